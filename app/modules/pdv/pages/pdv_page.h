#pragma once

#include "app/modules/mesas_comandas/enums/enum_status_mesa_comanda.h"
#include "app/modules/pdv/submodules/venda/enums/enum_tipo_venda.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class MenuLateralWidget;
class PdvController;
class PdvProdutosPage;
class PdvResumoWidget;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class VendaStore;
class VendaClienteStore;

// The counter page: one sale built by keyboard, scanner and taps, in a
// landscape layout (catalogue | summary) or a portrait one (two tabs).
class PdvPage : public QWidget {
    Q_OBJECT
public:
    PdvPage(std::shared_ptr<PdvController> controller, EnumTipoVenda tipoVenda,
            std::optional<EnumStatusMesaComanda> statusMesaComanda = std::nullopt, std::shared_ptr<VendaStore> venda = nullptr,
            std::shared_ptr<VendaClienteStore> vendaCliente = nullptr, QWidget *parent = nullptr);
    ~PdvPage() override;

    PdvController &controller() const { return *c_; }
    EnumTipoVenda tipoVenda() const { return tipoVenda_; }
    bool paisagem() const { return paisagem_; }
    QWidget *layoutAtual() const { return layout_; }
    PdvProdutosPage *produtos() const { return produtos_; }
    PdvResumoWidget *resumo() const { return resumo_; }
    QTabWidget *abas() const { return abas_; }
    QToolButton *botaoMenu() const { return menu_; }
    QLabel *titulo() const { return titulo_; }
    // The side menu while it is open (built anew at each opening).
    MenuLateralWidget *menuLateral() const;
    void abrirMenuLateral();
    void fecharMenuLateral();

    // The opening steps (run once after the first frame): load, catalogue, till.
    void abrir();
    // A back request: the counter asks whether the sale may be left.
    void solicitarVoltar();

    // The key handler. Keys are handled one at a time in the order they
    // arrived: a key that comes while an earlier one is still being handled
    // (a dialog's loop) waits for it, so the digits of a second scan never
    // join the first code.
    void _handleKeyEvent(const QKeyEvent &e);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Tecla {
        int key = 0;
        Qt::KeyboardModifiers modificadores;
        QString texto;
        bool repeticao = false;
    };
    void tratar(const Tecla &t);
    void construirLayout(bool paisagem);
    QWidget *criarAppBar(bool paisagem);
    void atualizarAppBar();
    void atualizarBadgeResumo();
    void erro(const std::exception &e);
    void posicionarMenuLateral();

    std::shared_ptr<PdvController> c_;
    EnumTipoVenda tipoVenda_;
    std::optional<EnumStatusMesaComanda> statusMesaComanda_;
    std::shared_ptr<VendaStore> venda_;
    std::shared_ptr<VendaClienteStore> vendaCliente_;
    bool aberto_ = false;
    bool carregada_ = false;  // the opening steps have run
    std::optional<bool> orientacao_;  // the orientation of the layout built last
    bool paisagem_ = false;
    QStackedWidget *corpo_;
    QWidget *carregando_;
    QWidget *layout_ = nullptr;
    PdvProdutosPage *produtos_ = nullptr;
    PdvResumoWidget *resumo_ = nullptr;
    QTabWidget *abas_ = nullptr;
    QLabel *badgeResumo_ = nullptr;
    QLabel *titulo_ = nullptr;
    QLabel *status_ = nullptr;
    QToolButton *lapis_ = nullptr;
    QToolButton *menu_ = nullptr;
    QPointer<QWidget> veuMenu_;
    QPointer<MenuLateralWidget> menuLateral_;
    bool tratando_ = false;
    std::vector<Tecla> fila_;
    std::vector<QPropertyNotifier> notificadores_;
    QPropertyNotifier notificadorItens_;
};
