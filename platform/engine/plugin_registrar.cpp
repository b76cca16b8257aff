#include "platform/engine/plugin_registrar.h"

namespace engine {

Plugin::~Plugin() = default;

PluginRegistrar::PluginRegistrar(std::string pluginName, BinaryMessenger *messenger)
    : name_(std::move(pluginName)), messenger_(messenger) {}

PluginRegistrar::~PluginRegistrar() = default;

void PluginRegistrar::addPlugin(std::unique_ptr<Plugin> plugin) {
    std::lock_guard lock(mutex_);
    plugins_.push_back(std::move(plugin));
}

}  // namespace engine
