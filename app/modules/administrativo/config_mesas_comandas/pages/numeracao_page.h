#pragma once

#include "app/modules/administrativo/config_mesas_comandas/controllers/numeracao_controller.h"
#include "app/shared/plugins/share/share_plugin.h"

#include <QWidget>

class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// What the numbering page does with its controller, the same for tables and tabs.
class INumeracaoPageOps {
public:
    virtual ~INumeracaoPageOps() = default;
    virtual void load() = 0;
    virtual void save() = 0;
    virtual GravacaoEmEtapas gravacao() = 0;
    virtual void adicionar(int inicial, int final_) = 0;
    virtual void remover(int inicial, int final_) = 0;
    virtual int proximoNumero() const = 0;
    virtual QList<int> numerosAtivos() const = 0;
    virtual bool formChanged() const = 0;
    virtual void validarGerarQRCode() const = 0;
    // Generates and shares the codes of the active records in the range.
    virtual std::optional<SharePluginResponse> gerarQRCodes(int inicial, int final_, SharePlugin &share) = 0;
};

struct NumeracaoPageTextos {
    QString titulo;      // "Mesas"
    QString vazio;       // "Nenhuma mesa cadastrada."
    QString adicionar;   // "Adicionar mesas"
    QString remover;     // "Remover mesas"
    bool mesas = true;   // grid colour
};

// The numbering page of tables or tabs: the grid of active numbers, add and
// remove by range, the digital-menu QR codes.
class NumeracaoPage : public QWidget {
    Q_OBJECT
public:
    NumeracaoPage(std::shared_ptr<INumeracaoPageOps> ops, NumeracaoPageTextos textos, bool abrirCadastro = false,
                  QWidget *parent = nullptr);

    void abrirAdicionar();
    void abrirRemover();
    void gerarQRCodes();
    void salvar();
    // Leaving asks while something changed; true when the page was left.
    bool requestBack();
    QToolButton *acoes() const { return acoes_; }
    QToolButton *adicionarSimples() const { return adicionarSimples_; }
    QWidget *corpo() const { return corpo_; }
    // The share used for the codes (the application's by default).
    SharePlugin *share = nullptr;

signals:
    void left();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void atualizar();
    void sair();
    std::shared_ptr<INumeracaoPageOps> ops_;
    NumeracaoPageTextos textos_;
    QVBoxLayout *corpoLayout_;
    QWidget *corpo_ = nullptr;
    QToolButton *acoes_;
    QToolButton *adicionarSimples_;
};

// The page's operations over a table or tab controller.
template <class Controller>
class NumeracaoPageOps : public INumeracaoPageOps {
public:
    explicit NumeracaoPageOps(std::shared_ptr<Controller> c) : c_(std::move(c)) {}
    void load() override { c_->load(); }
    void save() override { c_->save(); }
    GravacaoEmEtapas gravacao() override { return c_->gravacao(); }
    void adicionar(int i, int f) override { c_->adicionar(i, f); }
    void remover(int i, int f) override { c_->remover(i, f); }
    int proximoNumero() const override { return c_->proximoNumero(); }
    QList<int> numerosAtivos() const override {
        QList<int> out;
        for (const auto &s : c_->ativos()) out << s->numero.value();
        return out;
    }
    bool formChanged() const override { return c_->formChanged.value(); }
    void validarGerarQRCode() const override { c_->validarGerarQRCode(); }
    std::optional<SharePluginResponse> gerarQRCodes(int i, int f, SharePlugin &share) override;
    Controller &controller() { return *c_; }

private:
    std::shared_ptr<Controller> c_;
};

using MesaConfigPageOps = NumeracaoPageOps<MesaConfigController>;
using ComandaConfigPageOps = NumeracaoPageOps<ComandaConfigController>;

// "Mesas"; with abrirCadastro the add dialog opens at once.
NumeracaoPage *novaMesaConfigPage(std::shared_ptr<MesaConfigController> controller, bool abrirCadastro = false);
// "Comandas".
NumeracaoPage *novaComandaConfigPage(std::shared_ptr<ComandaConfigController> controller);
