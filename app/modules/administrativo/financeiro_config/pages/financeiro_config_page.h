/*
 * Declares the settings form page, which shares ownership of its controller and keeps pointers to
 * the fields so that it can refill them after a load.
 */
#pragma once

#include "app/modules/administrativo/financeiro_config/financeiro_config_controller.h"

#include <QWidget>

#include <memory>

class DropDownButtonWidget;
class FormTextField;
class NumericUpDownFormFieldWidget;
class ScaffoldForm;

// "Crediário": interest type, interest and fine percentages, grace days.
class FinanceiroConfigPage : public QWidget {
    Q_OBJECT
public:
    explicit FinanceiroConfigPage(std::shared_ptr<FinanceiroConfigController> controller, QWidget *parent = nullptr);
    FinanceiroConfigController &controller() const { return *controller_; }
    ScaffoldForm *scaffold() const { return scaffold_; }
    FormTextField *juros() const { return juros_; }
    FormTextField *multa() const { return multa_; }
    DropDownButtonWidget *tipoJuros() const { return tipo_; }
    NumericUpDownFormFieldWidget *carencia() const { return carencia_; }

    // Static so that it can be handed to the fields as a plain validator function; blank text is
    // valid.
    static std::optional<QString> validarMaximo(const QString &text);

private:
    // Copies the controller's row into the fields and clears formChanged.
    void preencher();
    std::shared_ptr<FinanceiroConfigController> controller_;
    ScaffoldForm *scaffold_ = nullptr;
    DropDownButtonWidget *tipo_ = nullptr;
    FormTextField *juros_ = nullptr;
    FormTextField *multa_ = nullptr;
    NumericUpDownFormFieldWidget *carencia_ = nullptr;
};
