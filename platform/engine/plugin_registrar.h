#pragma once

#include "platform/engine/binary_messenger.h"
#include "platform/engine/plugin_api.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Base of every plug-in object; the registrar owns it while the engine lives.
class ZANTREL_EXPORT Plugin {
public:
    virtual ~Plugin();
};

// What the engine gives one plug-in: its messenger, and a home for its object.
class ZANTREL_EXPORT PluginRegistrar {
public:
    PluginRegistrar(std::string pluginName, BinaryMessenger *messenger);
    ~PluginRegistrar();
    PluginRegistrar(const PluginRegistrar &) = delete;
    PluginRegistrar &operator=(const PluginRegistrar &) = delete;

    const std::string &pluginName() const { return name_; }
    BinaryMessenger *messenger() const { return messenger_; }
    void addPlugin(std::unique_ptr<Plugin> plugin);

    // The C handle that crosses into plug-in libraries, and back.
    ZantrelPluginRegistrarRef ref() { return reinterpret_cast<ZantrelPluginRegistrarRef>(this); }
    static PluginRegistrar *fromRef(ZantrelPluginRegistrarRef ref) { return reinterpret_cast<PluginRegistrar *>(ref); }

private:
    std::string name_;
    BinaryMessenger *messenger_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Plugin>> plugins_;
};

// What most plug-in libraries do in their ...RegisterWithRegistrar: answer one
// method channel with a plug-in object that has
//     void handleMethodCall(const MethodCall &, std::unique_ptr<MethodResult>);
// The registrar owns the object; the handler holds a plain pointer to it.
template <typename P>
P *registerChannelPlugin(ZantrelPluginRegistrarRef ref, const std::string &channelName, std::unique_ptr<P> plugin);

}  // namespace engine

#include "platform/engine/method_channel.h"

template <typename P>
P *engine::registerChannelPlugin(ZantrelPluginRegistrarRef ref, const std::string &channelName,
                                 std::unique_ptr<P> plugin) {
    PluginRegistrar *registrar = PluginRegistrar::fromRef(ref);
    P *raw = plugin.get();
    MethodChannel(registrar->messenger(), channelName)
        .setMethodCallHandler([raw](const MethodCall &call, std::unique_ptr<MethodResult> result) {
            raw->handleMethodCall(call, std::move(result));
        });
    registrar->addPlugin(std::move(plugin));
    return raw;
}
