#include "app/main.h"

#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/database/sqflite_utils.h"
#include "app/shared/plugins/plugin_manager.h"
#include "app/shared/utils/encrypt.h"
#include "app/shared/utils/logger.h"
#include "app/shared/values/styles/app_theme.h"
#include "app/shared/utils/restart_app_utils.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/async/error_zone.h"
#include "platform/async/fora_da_ui.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

namespace {
PluginManager *g_plugin = nullptr;
}

PluginManager *plugin() { return g_plugin; }

namespace app_entry {

bool checkSqliteLibrary(int minimumVersion) {
    try {
        SQFliteUtils::trocarFactoryWindows(minimumVersion);
        return true;
    } catch (...) {
        return false;
    }
}

void installErrorZoneHandler() {
    ErrorZone::setHandler([](std::exception_ptr error, const std::optional<QString> &stack) {
        // One failure handed to several callers (the database's opening,
        // given to every caller of the start) is written once.
        static std::mutex mutex;
        static std::deque<std::exception_ptr> escritas;
        {
            std::lock_guard lock(mutex);
            if (error && std::find(escritas.begin(), escritas.end(), error) != escritas.end()) return;
            escritas.push_back(error);
            if (escritas.size() > 16) escritas.pop_front();
        }
        // The handler runs inside the catching frame: its stack shows where the
        // error surfaced.
        Logger::saveLogFile(error, stack ? stack : std::optional<QString>(captureStackTrace(2)));
    });
}

}  // namespace app_entry

QWidget *appMain(const QStringList &) {
    // 1. The plug-in manager comes first: every subsystem reaches the
    //    platform plug-ins through it.
    g_plugin = &PluginManager::getInstance();

    // 2. The SQLite library, outside the error zone: without it the start ends.
    if (!app_entry::checkSqliteLibrary()) return nullptr;

    // 3. A hidden console for a process without one has no Linux counterpart:
    //    standard output and error stay where the runner's parent put them.

    // 4. The error zone: from here on every error nobody caught goes to the
    //    daily log and the program goes on.
    app_entry::installErrorZoneHandler();
    // A network call left on the screen's thread freezes it: the log says which, and from where.
    async::registrarChamadasNaTela([](const QString &texto) { Logger::saveLogFile(texto, captureStackTrace(2), true); });
    // A shop still running on the shipped data key is told so in the log.
    Encrypt::warnIfShippedKey();

    // 5. The root module, mounted with the root view and the app's theme.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        AppTheme::apply(*app);
        // Every screen draws its icons from this font.
        app_icons::loadFont();
    }
    AppWidget *root = nullptr;
    ErrorZone::run([&] { root = new AppWidget([] { return std::make_shared<AppModule>(); }); });
    if (root) {
        QPointer<AppWidget> view(root);
        RestartAppUtils::setHandler([view] {
            if (view) view->restart();
        });
    }
    return root;
}
