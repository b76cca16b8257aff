/*
 * Answers permission queries with a constant, touching neither the system nor the user, and holds
 * no state.
 */
#include "plugins/permissions/permissions_plugin.h"

#include "platform/engine/plugin_registrar.h"

namespace permissions {
namespace {

class PermissionsPlugin : public engine::Plugin {
public:
    void handleMethodCall(const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
        // The "permission" argument is not read, so any name, even an unknown one, gets the same
        // answer.
        if (call.method == "checkPermission" || call.method == "requestPermission")
            result->success(engine::EncodableValue("granted"));
        else
            result->notImplemented();
    }
};

}  // namespace
}  // namespace permissions

extern "C" void PermissionsPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar) {
    engine::registerChannelPlugin(registrar, permissions::kChannelName,
                                  std::make_unique<permissions::PermissionsPlugin>());
}
