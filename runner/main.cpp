// The program "Zantrel": one window per user hosting the application.
#include "app/main.h"
#include "platform/async/guarded_application.h"
#include "platform/engine/engine.h"
#include "platform/os/main_window.h"
#include "platform/os/paths.h"
#include "platform/os/process_environment.h"
#include "runner/runner_window.h"
#include "runner/single_instance.h"
#include "runner/startup.h"

#include <QApplication>

#include <memory>

int main(int argc, char **argv) {
    os::prepareProcessEnvironment();
    GuardedApplication app(argc, argv);
    QApplication::setApplicationVersion(os::appVersion());
    // Only Yes in the close question ends the program, never a closed dialog.
    QApplication::setQuitOnLastWindowClosed(false);
    runner::installTranslations(app);

    runner::SingleInstance instance;
    if (!instance.tryBecomePrimary()) return 1;

    int code = 1;
    {
        auto window = std::make_unique<runner::RunnerWindow>();
        os::setMainWindow(window.get());
        runner::registerNativePlugins();

        if (QWidget *content = appMain(app.arguments().mid(1))) {
            window->setCentralWidget(content);
            QObject::connect(window.get(), &runner::RunnerWindow::exitRequested, &app, &QCoreApplication::exit);
            QObject::connect(&instance, &runner::SingleInstance::raiseRequested, window.get(),
                             &runner::RunnerWindow::bringToFront);
            window->show();
            code = app.exec();
        }
        os::setMainWindow(nullptr);
    }
    // Plug-ins may own Qt objects: release them while the application still exists.
    engine::Engine::instance().shutdown();
    return code;
}
