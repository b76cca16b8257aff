/*
 * Declares the page that shows the printer and drawer settings and lets the user test them. It
 * shares ownership of the controller, whose store holds the values, and keeps raw pointers to
 * widgets that belong to Qt's parent tree. Store changes reach the page through notifiers, which
 * trigger a complete redraw.
 */
#pragma once

#include "app/modules/administrativo/impressora_config/controllers/impressora_config_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <vector>

// Forward declarations suffice because the header uses these types only through pointers; code
// that calls their methods must include their headers.
class DropDownButtonWidget;
class FormTextField;
class ImpressoraConfiguracaoBluetoothWidget;
class ImpressoraConfiguracaoRedeWidget;
class ImpressoraConfiguracaoUSBWidget;
class NumeroColunasWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TamanhoBobinaImpressoraWidget;

// "Impressora": the terminal's receipt printer and cash drawer, with a test print.
class ImpressoraConfigPage : public QWidget {
    Q_OBJECT
public:
    explicit ImpressoraConfigPage(std::shared_ptr<ImpressoraConfigController> controller, QWidget *parent = nullptr);
    // Disconnects the device, swallowing any failure.
    ~ImpressoraConfigPage() override;

    // The accessors return pointers the page still owns or shares; callers must not delete them or
    // keep them after the page is gone.
    ScaffoldForm *scaffold() const { return scaffold_; }
    ImpressoraConfigController *controller() const { return controller_.get(); }
    QWidget *cartaoImpressora() const { return cartaoImpressora_; }
    QCheckBox *habilitarImpressao() const { return habilitar_; }
    QRadioButton *viaUsb() const { return usb_; }
    QRadioButton *viaRede() const { return rede_; }
    ImpressoraConfiguracaoRedeWidget *campoRede() const { return campoRede_; }
    ImpressoraConfiguracaoUSBWidget *campoUsb() const { return campoUsb_; }
    ImpressoraConfiguracaoBluetoothWidget *campoBluetooth() const { return campoBluetooth_; }
    TamanhoBobinaImpressoraWidget *tamanhoBobina() const { return bobina_; }
    DropDownButtonWidget *modoCompatibilidade() const { return modo_; }
    QCheckBox *aumentarFonte() const { return fonte_; }
    NumeroColunasWidget *colunas() const { return colunas_; }
    QCheckBox *habilitarGaveta() const { return gaveta_; }
    DropDownButtonWidget *modeloGaveta() const { return modelo_; }
    FormTextField *comandoGaveta() const { return comando_; }
    QPushButton *botaoTeste() const { return teste_; }
    QLabel *sobreposicao() const { return overlay_; }

    // The test print with the drawer command of the screen.
    void imprimirTeste();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // Performs the test with a fixed command and is called again by the error dialog for a retry.
    void executarTeste(const std::optional<QString> &command);
    // Draws the widgets from the store and can be called any number of times.
    void atualizar();
    // Must run after the store has been filled, since it copies texts from it.
    void aposCarregar();
    std::shared_ptr<ImpressoraConfigController> controller_;
    ScaffoldForm *scaffold_ = nullptr;
    QWidget *cartaoImpressora_ = nullptr;
    QCheckBox *habilitar_ = nullptr;
    QRadioButton *usb_ = nullptr;
    QRadioButton *rede_ = nullptr;
    ImpressoraConfiguracaoRedeWidget *campoRede_ = nullptr;
    ImpressoraConfiguracaoUSBWidget *campoUsb_ = nullptr;
    ImpressoraConfiguracaoBluetoothWidget *campoBluetooth_ = nullptr;
    TamanhoBobinaImpressoraWidget *bobina_ = nullptr;
    DropDownButtonWidget *modo_ = nullptr;
    QLabel *dicaModo_ = nullptr;
    QCheckBox *fonte_ = nullptr;
    NumeroColunasWidget *colunas_ = nullptr;
    QCheckBox *gaveta_ = nullptr;
    DropDownButtonWidget *modelo_ = nullptr;
    FormTextField *comando_ = nullptr;
    QPushButton *teste_ = nullptr;
    // Covers the page while `imprimindo` is true; kept outside the layout.
    QLabel *overlay_ = nullptr;
    // The page's texts: Bluetooth name and address, the model's command.
    QString nomeBluetooth_;
    // The Bluetooth widget holds pointers to this text and the name, so both must stay members at
    // a stable address.
    QString enderecoBluetooth_;
    // Command of the model last drawn, compared in atualizar() to detect a change of model.
    QString comandoModelo_;
    // Declared last and so destroyed first: the notifiers are gone before the controller is
    // released and before Qt deletes the child widgets, so no late change can redraw a dying page.
    std::vector<QPropertyNotifier> observadores_;
};
