/*
 * Plays the native side of the audio channel for tests: a handler on the engine's shared messenger
 * turns each incoming call into one line of text, and an event sent the other way reports that a
 * sound has ended.
 */
#pragma once

#include "app/modules/integracoes/delivery/controllers/aviso_sonoro_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"
#include "plugins/audio/audio_plugin.h"

#include <string>
#include <vector>

// The audio channel as the plug-in answers it, recording every call; the
// test tells the end of a sound as the plug-in would.
class CanalGravado {
public:
    CanalGravado() {
        // The handler captures this, so it must not outlive the object; the destructor puts an
        // empty handler in its place.
        engine::MethodChannel(engine::Engine::instance().messenger(), audio::kChannelName)
            .setMethodCallHandler([this](const engine::MethodCall &c, std::unique_ptr<engine::MethodResult> r) {
                std::string linha = c.method;
                // Only "play" has its loop flag written out, as in "play loop"; a stop is recorded
                // as plain "stop".
                if (c.method == "play") linha += c.arguments["loop"].toBool() ? " loop" : " once";
                chamadas.push_back(linha);
                r->success();
            });
    }
    ~CanalGravado() {
        engine::MethodChannel(engine::Engine::instance().messenger(), audio::kChannelName).setMethodCallHandler({});
    }
    void terminou() {
        engine::EncodableMap args;
        args[engine::EncodableValue(std::string("asset"))] =
            engine::EncodableValue(std::string(AvisoSonoroController::kAsset));
        engine::MethodChannel(engine::Engine::instance().messenger(), audio::kEventsChannelName)
            .invokeMethod("completed", engine::EncodableValue(args));
    }
    std::vector<std::string> chamadas;
};

