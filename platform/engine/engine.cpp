#include "platform/engine/engine.h"

namespace engine {

Engine &Engine::instance() {
    // Never destroyed: plug-ins are released by shutdown() while Qt still runs.
    static Engine *engine = new Engine;
    return *engine;
}

PluginRegistrar *Engine::registrarForPlugin(const std::string &pluginName) {
    std::lock_guard lock(mutex_);
    auto &slot = registrars_[pluginName];
    if (!slot) slot = std::make_unique<PluginRegistrar>(pluginName, &messenger_);
    return slot.get();
}

void Engine::shutdown() {
    std::map<std::string, std::unique_ptr<PluginRegistrar>> old;
    {
        std::lock_guard lock(mutex_);
        old.swap(registrars_);
    }
    messenger_.clear();
    old.clear();
}

}  // namespace engine

extern "C" ZantrelPluginRegistrarRef ZantrelEngineGetPluginRegistrar(const char *pluginName) {
    return engine::Engine::instance().registrarForPlugin(pluginName ? pluginName : "")->ref();
}
