#pragma once

// Full screen of the main window.
// Registrar "FullScreenPlugin", channel "zantrel/full_screen".
//
//   "isFullScreen"  -> bool
//   "setFullScreen" {"fullScreen": bool} -> null
// Without a main window "setFullScreen" answers the error "NO_WINDOW".

#include "platform/engine/plugin_api.h"

extern "C" ZANTREL_EXPORT void FullScreenPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar);

namespace full_screen {
inline constexpr const char *kChannelName = "zantrel/full_screen";
}
