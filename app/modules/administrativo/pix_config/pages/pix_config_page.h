/*
 * Declares the settings page for the static PIX key, a widget that shares ownership of its
 * controller and exposes its inputs through read-only accessors. Private steps fill the form from
 * the store, rebuild the key field and apply the enabled state. Two public callables stand for the
 * interactions that leave the page, and the constructor gives both a default.
 */
#pragma once

#include "app/modules/administrativo/pix_config/pix_config_controller.h"

#include <QWidget>

#include <functional>
#include <memory>

class DropDownButtonWidget;
class FormTextField;
class QCheckBox;
class QVBoxLayout;
class ScaffoldForm;

// "Pix": where the static key is offered and the key itself.
class PixConfigPage : public QWidget {
    Q_OBJECT
public:
    explicit PixConfigPage(std::shared_ptr<PixConfigController> controller, QWidget *parent = nullptr);
    PixConfigController &controller() const { return *controller_; }
    ScaffoldForm *scaffold() const { return scaffold_; }
    QCheckBox *caixa() const { return caixa_; }
    QCheckBox *catalogo() const { return catalogo_; }
    DropDownButtonWidget *tipoChave() const { return tipo_; }
    // Ask again after the key type changes or a load finishes: the field is replaced then, and an
    // earlier pointer no longer refers to the one on screen.
    FormTextField *chave() const { return chave_; }
    FormTextField *titular() const { return titular_; }
    FormTextField *cidade() const { return cidade_; }
    FormTextField *descricao() const { return descricao_; }

    // The key field's check for a type ("Campo obrigatório", "CPF/CNPJ inválido", ...).
    static std::optional<QString> validarChave(EnumTipoChave tipo, const QString &text);

    // Replaceable in tests: the digital-account question and how the page closes.
    std::function<bool(QWidget *, PixConfigController &)> perguntarContaDigital;
    // Receives the saved store; assign it after construction, since the constructor sets its own.
    std::function<void(const std::shared_ptr<PixConfigStore> &)> fechar;

private:
    void preencher();
    void pedirContaDigital();
    void montarChave();
    void aplicarHabilitado();
    std::shared_ptr<PixConfigController> controller_;
    ScaffoldForm *scaffold_ = nullptr;
    QCheckBox *caixa_ = nullptr;
    QCheckBox *catalogo_ = nullptr;
    class QLabel *contaDigital_ = nullptr;
    DropDownButtonWidget *tipo_ = nullptr;
    QVBoxLayout *chaveArea_ = nullptr;
    FormTextField *chave_ = nullptr;
    FormTextField *titular_ = nullptr;
    FormTextField *cidade_ = nullptr;
    FormTextField *descricao_ = nullptr;
    // Declared after controller_, so it is destroyed first and lets go while the observed property
    // still exists.
    QPropertyNotifier enabledNotifier_;
};
