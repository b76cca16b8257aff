#pragma once

// Symbols of the engine and of plug-in libraries that cross shared-library
// boundaries.
#if defined(__GNUC__)
#define ZANTREL_EXPORT __attribute__((visibility("default")))
#else
#define ZANTREL_EXPORT
#endif
