#pragma once

// The C interface between the engine and the plug-in libraries.
//
// Each plug-in library exports one function
//     extern "C" ZANTREL_EXPORT void <Name>RegisterWithRegistrar(ZantrelPluginRegistrarRef registrar);
// which the runner calls once at start with the registrar it got from
// ZantrelEngineGetPluginRegistrar("<Name>"). Inside, the library turns the
// handle into engine::PluginRegistrar with engine::PluginRegistrar::fromRef.

#include "platform/engine/export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZantrelPluginRegistrar *ZantrelPluginRegistrarRef;

// The registrar of the process's engine for one plug-in name (created on first
// use, the same handle afterwards).
ZANTREL_EXPORT ZantrelPluginRegistrarRef ZantrelEngineGetPluginRegistrar(const char *pluginName);

#ifdef __cplusplus
}
#endif
