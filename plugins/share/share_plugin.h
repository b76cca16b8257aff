#pragma once

// Handing a file to the desktop (there is no share sheet on Linux: the file's
// folder opens in the file manager, or the file in its default program).
// Registrar "SharePlugin", channel "zantrel/share".
//
//   "shareFile" {"path": text} -> null   opens the folder that holds the file
//   "openFile"  {"path": text} -> null   opens the file itself
// A missing file answers the error "FILE_NOT_FOUND"; a desktop that cannot open
// it, "SHARE_ERROR".

#include "platform/engine/plugin_api.h"

extern "C" ZANTREL_EXPORT void SharePluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar);

namespace share {
inline constexpr const char *kChannelName = "zantrel/share";
}
