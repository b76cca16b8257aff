#pragma once

// Playing a sound shipped with the program (the new-order alert).
// Registrar "AudioPlugin", channel "zantrel/audio". UI thread only.
//
//   "play" {"asset": path under the assets folder, "loop": bool (false)} -> null
//          stops whatever was playing first
//   "stop" -> null
//   "isPlaying" -> bool
// A sound outside the assets folder or missing answers the error "AUDIO_ERROR".

#include "platform/engine/plugin_api.h"

extern "C" ZANTREL_EXPORT void AudioPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar);

namespace audio {
inline constexpr const char *kChannelName = "zantrel/audio";
}
