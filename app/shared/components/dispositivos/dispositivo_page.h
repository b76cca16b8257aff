#pragma once

#include "app/shared/components/list/default_list.h"
#include "app/shared/components/list/i_default_list_controller.h"

#include <functional>
#include <optional>

// Name and device id of a company device record; the device register (cloud
// sync) supplies them with its records.
struct DispositivoCampos {
    std::function<std::optional<QString>(const RecordPtr &)> nome;
    std::function<std::optional<QString>(const RecordPtr &)> idDispositivo;
};

// The list controller of the device search page: every device, searched by
// name (accents and case ignored, every word must match).
class DispositivoController : public IDefaultListController {
public:
    DispositivoController(std::function<Records()> getAll, DispositivoCampos campos)
        : getAll_(std::move(getAll)), campos_(std::move(campos)) {}
    Records fetch() override { return getAll_(); }
    Records where(const Records &all, const QString &search) override;
    void sort(Records &) override {}
    void onTap(const RecordPtr &) override {}
    void addItem() override {}
    const DispositivoCampos &campos() const { return campos_; }

private:
    std::function<Records()> getAll_;
    DispositivoCampos campos_;
};

// "Dispositivos": the devices of the company; a tapped row closes the page
// with its record. This terminal's own row reads "<name> (Meu dispositivo)".
class DispositivoPage : public DefaultList {
    Q_OBJECT
public:
    DispositivoPage(std::shared_ptr<DispositivoController> controller, std::optional<QString> meuIdDispositivo,
                    QWidget *parent = nullptr);
    static DefaultListItem item(const DispositivoController &c, const std::optional<QString> &meuId,
                                const RecordPtr &record);
};
