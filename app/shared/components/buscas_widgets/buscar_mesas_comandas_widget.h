#pragma once

#include "app/modules/administrativo/config_mesas_comandas/services/i_config_mesas_comandas_service.h"
#include "app/modules/administrativo/config_mesas_comandas/stores/config_mesas_comandas_store.h"
#include "platform/observable/observable.h"

#include <QProperty>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

// The table or tab identifier typed in a filter (no search page).
class BuscarMesasComandasWidgetController {
public:
    explicit BuscarMesasComandasWidgetController(std::shared_ptr<IConfigMesasComandasService> service);
    BuscarMesasComandasWidgetController(const BuscarMesasComandasWidgetController &) = delete;
    BuscarMesasComandasWidgetController &operator=(const BuscarMesasComandasWidgetController &) = delete;

    QProperty<std::optional<QString>> identificador;
    QProperty<std::shared_ptr<ConfigMesasComandasStore>> config{ConfigMesasComandasStoreFactory::novo()};
    // Served by tabs rather than tables.
    QProperty<bool> isComandaOrMesa;

    // An empty text is none; blanks are kept as typed.
    void setIdentificador(const QString &value);
    // Reads the settings; a failure keeps the current ones.
    void load();
    QString toString() const;

private:
    std::shared_ptr<IConfigMesasComandasService> service_;
    observable::Reaction tipo_;
};

// "Comanda" or "Mesa" above a one-line text field; shown only while tables
// and tabs are enabled. Runs load when it starts.
class BuscarMesasComandasWidget : public QWidget {
    Q_OBJECT
public:
    explicit BuscarMesasComandasWidget(BuscarMesasComandasWidgetController &controller, QWidget *parent = nullptr);

    QLabel *heading() const { return heading_; }
    QLineEdit *edit() const { return edit_; }

private:
    void refresh();

    BuscarMesasComandasWidgetController &controller_;
    QLabel *heading_;
    QLineEdit *edit_;
    observable::Reactions reactions_;
};
