#pragma once

#include "app/modules/administrativo/impressora_config/controllers/impressora_config_controller.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <QWidget>

#include <optional>

class FormTextField;
class QVBoxLayout;

// Host and port of a network printer; every change stores "host:port".
class ImpressoraConfiguracaoRedeWidget : public QWidget {
    Q_OBJECT
public:
    explicit ImpressoraConfiguracaoRedeWidget(ImpressoraConfigController *controller, QWidget *parent = nullptr);
    // Fills the fields from the stored address and follows the printing switch.
    void preencher();
    void atualizar();
    FormTextField *servidor() const { return servidor_; }
    FormTextField *porta() const { return porta_; }

private:
    ImpressoraConfigController *controller_;
    FormTextField *servidor_;
    FormTextField *porta_;
};

// The USB port, chosen from the connected printers (or typed).
class ImpressoraConfiguracaoUSBWidget : public QWidget {
    Q_OBJECT
public:
    explicit ImpressoraConfiguracaoUSBWidget(ImpressoraConfigController *controller, QWidget *parent = nullptr);
    void preencher();
    void atualizar();
    // The tap on the field: the list of ports, then the choice.
    void escolher();
    FormTextField *porta() const { return porta_; }

private:
    ImpressoraConfigController *controller_;
    FormTextField *porta_;
};

// "Impressoras USB conectadas": answers the chosen or typed port.
class DispositivosUsbWidget : public DefaultDialog {
    Q_OBJECT
public:
    explicit DispositivosUsbWidget(ImpressoraConfigController *controller, QWidget *parent = nullptr);
    static std::optional<QString> show(QWidget *ctx, ImpressoraConfigController *controller);
    void recarregar();
    void informarManualmente();

private:
    void montar();
    ImpressoraConfigController *controller_;
    QVBoxLayout *lista_;
};

// The Bluetooth device name; the tap lists the paired devices.
class ImpressoraConfiguracaoBluetoothWidget : public QWidget {
    Q_OBJECT
public:
    ImpressoraConfiguracaoBluetoothWidget(ImpressoraConfigController *controller, QString *nome, QString *endereco,
                                          QWidget *parent = nullptr);
    void preencher();
    void atualizar();
    void escolher();
    FormTextField *nome() const { return nome_; }

private:
    ImpressoraConfigController *controller_;
    QString *nomeTexto_;
    QString *enderecoTexto_;
    FormTextField *nome_;
};

// "Dispositivos pareados": tapping a device puts it in the page's store.
class DispositivosPareadosWidget : public DefaultDialog {
    Q_OBJECT
public:
    explicit DispositivosPareadosWidget(ImpressoraConfigController *controller, QWidget *parent = nullptr);
    void montar();
    void escolher(const std::shared_ptr<ImpressoraConfigStore> &dispositivo);
    // The desktop's Bluetooth settings program, when one is installed.
    static std::optional<QString> programaConfiguracaoBluetooth();

private:
    ImpressoraConfigController *controller_;
    QVBoxLayout *lista_;
};
