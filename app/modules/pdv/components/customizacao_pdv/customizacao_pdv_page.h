#pragma once

#include "app/modules/pdv/components/customizacao_pdv/customizacao_pdv_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class AppController;
class FormTextField;
class PdvController;
class QCheckBox;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// "Customização PDV": the counter options of this device. The check mark
// stores them and closes the page answering the stored record; leaving
// otherwise answers nothing.
class CustomizacaoPdvPage : public QWidget {
    Q_OBJECT
public:
    CustomizacaoPdvPage(std::shared_ptr<CustomizacaoPdvController> controller, PdvController &pdv,
                        std::shared_ptr<AppController> app, QWidget *parent = nullptr);

    CustomizacaoPdvController &controller() const { return *c_; }
    QCheckBox *exibirEstoque() const { return exibirEstoque_; }
    QCheckBox *apenasComEstoque() const { return apenasComEstoque_; }
    QCheckBox *solicitarCpf() const { return solicitarCpf_; }
    QCheckBox *definirLimite() const { return definirLimite_; }
    FormTextField *limite() const { return limite_; }
    QToolButton *botaoSalvar() const { return salvar_; }
    QWidget *infoSincronizacao() const { return info_; }
    QWidget *grupoFiscal() const { return fiscal_; }
    // Reads the options and builds the form (run once after the page is built).
    void carregar();
    // The check mark: validates, stores and closes with the record. False when refused.
    bool salvar();
    // A back request: asks first when something was edited. True when the page was left.
    bool solicitarVoltar();

    static std::optional<QString> validarLimite(const QString &texto);

signals:
    void fechada(const std::optional<AppConfigDto> &resultado);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void montarFormulario();
    void atualizarHabilitados();
    void lerLimite();
    void fechar(const std::optional<AppConfigDto> &resultado);

    std::shared_ptr<CustomizacaoPdvController> c_;
    PdvController &pdv_;
    std::shared_ptr<AppController> app_;
    QStackedWidget *corpo_ = nullptr;
    QWidget *form_ = nullptr;
    QCheckBox *exibirEstoque_ = nullptr;
    QCheckBox *apenasComEstoque_ = nullptr;
    QCheckBox *solicitarCpf_ = nullptr;
    QCheckBox *definirLimite_ = nullptr;
    FormTextField *limite_ = nullptr;
    QWidget *fiscal_ = nullptr;
    QWidget *info_ = nullptr;
    QToolButton *salvar_ = nullptr;
    bool fechada_ = false;
};
