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

}  // namespace engine
