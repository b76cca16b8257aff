/*
 * Switches the main window in and out of full screen through the engine's method channel, and
 * shows short messages that remove themselves.
 */
#include "app/shared/plugins/fullscreen/fullscreen_plugin.h"

#include "app/shared/exceptions/app_exception.h"
#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"
#include "platform/os/main_window.h"
#include "plugins/full_screen/full_screen_plugin.h"
#include "platform/modular/modular.h"

#include <QLabel>
#include <QTimer>

FullscreenPlugin &FullscreenPlugin::instance() {
    static FullscreenPlugin plugin;
    return plugin;
}

void FullscreenPlugin::toggle() {
    engine::MethodChannel channel(engine::Engine::instance().messenger(), full_screen::kChannelName);
    engine::EncodableMap args;
    // Sends the wanted state, not a request to flip, so fullscreen_ must match the window.
    args[engine::EncodableValue(std::string("fullScreen"))] = engine::EncodableValue(!fullscreen_);
    engine::MethodReply reply = channel.invokeMethodSync("setFullScreen", engine::EncodableValue(args));
    if (!reply.isSuccess())
        throw AppException(QStringLiteral("Não foi possível alterar o modo de tela cheia.") +
                           (reply.errorMessage.empty() ? QString() : QStringLiteral(" (%1)").arg(QString::fromStdString(reply.errorMessage))));
    // Changed only after the channel reports success, so a refusal leaves isFullscreen() as it
    // was.
    fullscreen_ = !fullscreen_;
    if (fullscreen_) Toast::show(QStringLiteral("Pressione F11 para sair da tela cheia."));
}

void Toast::show(const QString &text, int milliseconds) {
    QWidget *window = os::mainWindow();
    // Without a main window the label becomes a top-level tooltip; otherwise it is a child,
    // destroyed with the window.
    auto *label = new QLabel(text, window, window ? Qt::Widget : Qt::ToolTip);
    label->setObjectName(QStringLiteral("toast"));
    label->setStyleSheet(QStringLiteral("QLabel#toast { background: #424242; color: white; padding: 10px 18px;"
                                        " border-radius: 18px; }"));
    label->adjustSize();
    // Needs the size set by adjustSize(). A label 200 wide in a window 1000 wide starts at x =
    // 400.
    if (window) label->move((window->width() - label->width()) / 2, window->height() - label->height() - 48);
    label->show();
    label->raise();
    // With the label as context, the callback is dropped if the label is destroyed first.
    QTimer::singleShot(milliseconds, label, [label] { modular::Modular::discard(label); });
}
