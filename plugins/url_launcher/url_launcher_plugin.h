#pragma once

// Opening addresses with the desktop's programs (browser, mail, dialler, files).
// Only the schemes http, https, mailto, tel and file are opened.
// Registrar "UrlLauncherPlugin", channel "zantrel/url_launcher".
//
//   "canLaunch" {"url": text} -> bool   whether the address is well formed with an allowed scheme
//   "launch"    {"url": text} -> bool   true once the desktop took it
// An address with another scheme answers the error "URL_REFUSED".

#include "platform/engine/plugin_api.h"

extern "C" ZANTREL_EXPORT void UrlLauncherPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar);

namespace url_launcher {
inline constexpr const char *kChannelName = "zantrel/url_launcher";
}
