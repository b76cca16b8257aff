#pragma once

#include "app/modules/administrativo/base_centralizada/stores/base_centralizada_store.h"

#include <QProperty>
#include <QString>

#include <optional>

// The global observable state of the application, one instance for the run
// (bound eagerly by the root module). Touched on the UI thread only.
class AppController {
public:
    AppController();
    AppController(const AppController &) = delete;
    AppController &operator=(const AppController &) = delete;

    // Name of the page route shown last; null until the first page shows.
    QProperty<std::optional<QString>> rotaAtual;
    QString setRotaAtual(const QString &rota);

    // The cloud-sync state of this terminal.
    BaseCentralizadaStore baseCentralizada;

    // The program's version ("" until loadAppVersion).
    const QString &versaoApp() const { return versaoApp_; }
    void loadAppVersion();

    // Starts the start-up loads of the global state, one after the other
    // without awaiting any.
    void load();

    QString toString() const;

private:
    QString versaoApp_;
};
