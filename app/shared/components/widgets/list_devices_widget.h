#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DropDownButtonWidget;

// A company device as the chooser lists it.
struct DispositivoOpcao {
    std::optional<QString> nome;
    QString idDispositivo;
};

// Chooser of the company device that receives online orders. This terminal's
// own entry is marked " (Meu dispositivo)"; with one device only it is shown
// but cannot be changed.
class ListDevicesWidget : public QWidget {
    Q_OBJECT
public:
    ListDevicesWidget(bool visible, std::optional<QString> selectedDeviceId, QList<DispositivoOpcao> devices,
                      std::function<void(const QString &)> onChanged, QString ownDeviceId, QWidget *parent = nullptr);
    // The device list changed: the chooser redraws.
    void setDevices(QList<DispositivoOpcao> devices);
    void setSelectedDeviceId(std::optional<QString> id);

    static QString label(const DispositivoOpcao &d, const QString &ownDeviceId);
    DropDownButtonWidget *field() const { return field_; }

private:
    void refresh();
    std::optional<QString> selected_;
    QList<DispositivoOpcao> devices_;
    std::function<void(const QString &)> onChanged_;
    QString ownDeviceId_;
    DropDownButtonWidget *field_ = nullptr;
};
