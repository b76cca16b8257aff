/*
 * Keeps a drop-down of devices in step with a stored device list and selected id. The setters
 * store their new value and call refresh(), which rebuilds the entries from that state. A pick by
 * the user travels the other way, into the stored id and then out through the callback.
 */
#include "app/shared/components/widgets/list_devices_widget.h"

#include "app/shared/components/widgets/drop_down_button_widget.h"

#include <QComboBox>
#include <QVBoxLayout>

ListDevicesWidget::ListDevicesWidget(bool visible, std::optional<QString> selectedDeviceId,
                                     QList<DispositivoOpcao> devices, std::function<void(const QString &)> onChanged,
                                     QString ownDeviceId, QWidget *parent)
    : QWidget(parent), selected_(std::move(selectedDeviceId)), devices_(std::move(devices)),
      onChanged_(std::move(onChanged)), ownDeviceId_(std::move(ownDeviceId)) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // When not visible, field_ stays null: field() returns null and the setters merely store what
    // they get, as refresh() stops at once.
    if (!visible) {
        hide();
        return;
    }
    DropDownButtonWidget::Options o;
    o.isExpanded = true;
    o.decoration.label = QStringLiteral("Dispositivo que receberá os pedidos");
    o.decoration.contentPadding = QMargins(16, 6, 16, 6);
    o.objectName = QStringLiteral("Drop dispositivo");
    o.onChanged = [this](const QVariant &v) {
        // Stored before the callback runs, so a refresh() triggered from inside it already shows
        // the new choice.
        selected_ = v.toString();
        if (onChanged_) onChanged_(v.toString());
    };
    field_ = new DropDownButtonWidget({}, QVariant(), o);
    col->addWidget(field_);
    refresh();
}

QString ListDevicesWidget::label(const DispositivoOpcao &d, const QString &ownDeviceId) {
    // A missing name is tested first, so an unnamed device gets this text even when it is this
    // terminal.
    if (!d.nome) return QStringLiteral("Dispositivo sem nome");
    if (d.idDispositivo == ownDeviceId) return *d.nome + QStringLiteral(" (Meu dispositivo)");
    return *d.nome;
}

void ListDevicesWidget::setDevices(QList<DispositivoOpcao> devices) {
    devices_ = std::move(devices);
    refresh();
}

void ListDevicesWidget::setSelectedDeviceId(std::optional<QString> id) {
    selected_ = std::move(id);
    refresh();
}

void ListDevicesWidget::refresh() {
    if (!field_) return;
    QList<DropDownButtonWidget::Entry> entries;
    bool present = false;
    for (const DispositivoOpcao &d : devices_) {
        entries.append({d.idDispositivo, label(d, ownDeviceId_)});
        if (selected_ && d.idDispositivo == *selected_) present = true;
    }
    // An id that no device has shows as no selection, yet selected_ keeps it: a later list
    // containing that device selects it again.
    field_->setItems(entries, present ? QVariant(*selected_) : QVariant());
    field_->combo()->setEnabled(devices_.size() > 1);
}
