/*
 * Passes channel calls on to the main-window functions in os and keeps no state of its own. Asking
 * for the state without a window answers false, while trying to change it answers an error.
 */
#include "plugins/full_screen/full_screen_plugin.h"

#include "platform/engine/plugin_registrar.h"
#include "platform/os/main_window.h"

namespace full_screen {
namespace {

class FullScreenPlugin : public engine::Plugin {
public:
    void handleMethodCall(const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
        if (call.method == "isFullScreen") {
            result->success(engine::EncodableValue(os::isFullScreen()));
        } else if (call.method == "setFullScreen") {
            // False comes back only when there is no window; being already in the requested state
            // counts as success.
            if (os::setFullScreen(call.arguments["fullScreen"].toBool()))
                result->success();
            else
                result->error("NO_WINDOW", "A janela principal ainda não existe.");
        } else {
            result->notImplemented();
        }
    }
};

}  // namespace
}  // namespace full_screen

extern "C" void FullScreenPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar) {
    engine::registerChannelPlugin(registrar, full_screen::kChannelName,
                                  std::make_unique<full_screen::FullScreenPlugin>());
}
