#pragma once

#include "platform/engine/binary_messenger.h"
#include "platform/engine/plugin_registrar.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

// The one engine of the process: the messenger every channel runs over and the
// registrars of the plug-ins.
class ZANTREL_EXPORT Engine {
public:
    static Engine &instance();

    BinaryMessenger *messenger() { return &messenger_; }
    // The registrar for a plug-in name; the same object on every call.
    PluginRegistrar *registrarForPlugin(const std::string &pluginName);

    // Drops every plug-in and handler. The runner calls this before the
    // application object goes away (plug-ins may own Qt objects); tests call it
    // between cases.
    void shutdown();

private:
    Engine() = default;
    BinaryMessenger messenger_;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars_;
};

}  // namespace engine
