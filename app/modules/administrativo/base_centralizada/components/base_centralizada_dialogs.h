#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <functional>

class AppController;
class LoadingDialogController;

// The dialogs around cloud synchronisation. Each `show` opens its dialog
// modally over the screen of `ctx` and answers when it is closed.

// What the sync does and which modules work offline.
class AjudaSincronizacaoCloudDialog {
public:
    static void show(QWidget *ctx);
};

// The company already has data in the cloud: back up, download or cancel.
// True only for "BAIXAR DA NUVEM".
class BaixarDadosCloudConfirmDialog {
public:
    // backup: the database backup, run with the dialog as its screen (the
    // dialog stays open); without one, the backup route is opened.
    static bool show(QWidget *ctx, std::function<void(QWidget *)> backup = {});
};

// This terminal's data goes to the cloud. True only for "ENVIAR PARA NUVEM".
class EnviarDadosCloudConfirmDialog {
public:
    static bool show(QWidget *ctx);
};

// True only for "DESABILITAR".
class DesabilitarSincronizacaoCloudConfirmDialog {
public:
    static bool show(QWidget *ctx);
};

// An initial load began and did not finish: abort it or try again. Both run
// off the UI thread behind a progress dialog.
class CancelarSincronizacaoDialog {
public:
    using Tentativa = std::function<void(LoadingDialogController &)>;
    static void show(QWidget *ctx, Tentativa tentarNovamente, std::function<void()> abortar);
};

// After this terminal's data was sent; only "OK" closes it.
class SincronizacaoHabilitadaSuccessDialog {
public:
    static void show(QWidget *ctx);
};

// Once a first load has ended: the records it set aside, told in Portuguese
// over the screen that ran it, and taken (nothing opens when there were none).
class CargaInicialDeixadosDialog {
public:
    static void show(QWidget *ctx);
};

// The stored status, its error and the time of the last sync.
class StatusSincronizacaoCloudDialog {
public:
    // app: the application state (default: the bound one).
    static void show(QWidget *ctx, AppController *app = nullptr);
};

// Sales numbered here after a repair, before the cloud's copy could be asked,
// with numbers the cloud holds for other sales. Opened over the program's
// window without waiting for it; `lido` runs once the shop has closed it.
// Answers the dialog (none without a window to show it over).
class VendasComNumeroRepetidoDialog {
public:
    static QDialog *show(const QString &texto, std::function<void()> lido);
};
