#pragma once

// Playing a sound shipped with the program (the new-order alert).
// Registrar "AudioPlugin", channel "zantrel/audio". UI thread only.
//
//   "play" {"asset": path under the assets folder, "loop": bool (false)} -> null
//          stops whatever was playing first
//   "stop" -> null
//   "isPlaying" -> bool
// A sound outside the assets folder or missing answers the error "AUDIO_ERROR".
//
// When a sound played once ends (or its playback fails), the plug-in calls
// "completed" {"asset": the path given to "play"} on the channel
// "zantrel/audio/events", so that the application learns of the end without
// waiting; a sound stopped by "stop" or replaced by another "play" sends nothing.

#include "platform/engine/plugin_api.h"

extern "C" ZANTREL_EXPORT void AudioPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar);

namespace audio {
inline constexpr const char *kChannelName = "zantrel/audio";
inline constexpr const char *kEventsChannelName = "zantrel/audio/events";
}
