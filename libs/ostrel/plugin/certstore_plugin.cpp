#include "libs/ostrel/plugin/certstore_plugin.h"

#include "platform/engine/method_channel.h"

extern "C" void CertstorePluginRegisterWithRegistrar(ZantrelPluginRegistrarRef ref) {
    auto *registrar = engine::PluginRegistrar::fromRef(ref);
    engine::MethodChannel channel(registrar->messenger(), certstore::kChannelName);
    auto plugin = std::make_unique<certstore::CertstorePlugin>();
    certstore::CertstorePlugin *raw = plugin.get();
    channel.setMethodCallHandler(
        [raw](const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
            raw->handleMethodCall(call, std::move(result));
        });
    registrar->addPlugin(std::move(plugin));
}
