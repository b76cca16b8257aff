/*
 * Declares the page that edits the store held by the controller. Data flows both ways: field
 * handlers write edits into the store, and preencher writes the store back into the fields after a
 * load or a port refresh. The accessors return the page's own widgets without handing over
 * ownership.
 */
#pragma once

#include "app/modules/administrativo/balanca_checkout_config/balanca_checkout_config_controller.h"

#include <QWidget>

#include <memory>

class DropDownButtonWidget;
class FormTextField;
class QCheckBox;
class QPushButton;
class ScaffoldForm;
class ExpansionTileDefault;

// "Balança checkout": model, port and line settings, and a test reading with
// the values on screen.
class BalancaCheckoutConfigPage : public QWidget {
    Q_OBJECT
public:
    explicit BalancaCheckoutConfigPage(std::shared_ptr<BalancaCheckoutConfigController> controller,
                                       QWidget *parent = nullptr);

    ScaffoldForm *scaffold() const { return scaffold_; }
    QCheckBox *habilitar() const { return habilitar_; }
    DropDownButtonWidget *modelo() const { return modelo_; }
    DropDownButtonWidget *porta() const { return porta_; }
    DropDownButtonWidget *baudRate() const { return baudRate_; }
    DropDownButtonWidget *bits() const { return bits_; }
    DropDownButtonWidget *parity() const { return parity_; }
    DropDownButtonWidget *stopBits() const { return stopBits_; }
    FormTextField *sleep() const { return sleep_; }
    FormTextField *tempoLimite() const { return tempoLimite_; }
    QPushButton *naoEncontrei() const { return naoEncontrei_; }
    QPushButton *testar() const { return testar_; }
    ExpansionTileDefault *avancadas() const { return avancadas_; }

    // Button "Testar comunicação".
    void testarComunicacao();
    // Link "Não encontrei a porta...": the options dialog.
    void abrirOpcoesPorta();

private:
    // Store to fields, leaving the form's changed mark as it was.
    void preencher();
    void aplicarHabilitada();
    void marcarAlterado();
    // Stores a typed port; blank input changes nothing.
    void informarPortaManualmente();
    // Lists the ports again and refills the fields, also when the listing failed.
    void atualizarPortas();

    // Keeps the controller alive for the field handlers, which reach its store through a raw
    // pointer.
    std::shared_ptr<BalancaCheckoutConfigController> controller_;
    // The widget pointers are null only until the constructor fills them.
    ScaffoldForm *scaffold_ = nullptr;
    QCheckBox *habilitar_ = nullptr;
    DropDownButtonWidget *modelo_ = nullptr, *porta_ = nullptr, *baudRate_ = nullptr, *bits_ = nullptr,
                         *parity_ = nullptr, *stopBits_ = nullptr;
    FormTextField *sleep_ = nullptr, *tempoLimite_ = nullptr;
    QPushButton *naoEncontrei_ = nullptr, *testar_ = nullptr;
    ExpansionTileDefault *avancadas_ = nullptr;
};
