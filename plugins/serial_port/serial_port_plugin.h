#pragma once

// Serial ports (the checkout scale and serial printers).
// Registrar "SerialPortPlugin", channel "zantrel/serial_port".
//
//   "listPorts"  -> [{"name": "/dev/ttyUSB0", "description": text}]
//   "open"       {"name", "baudRate": int, "dataBits": 5..8 (8), "parity": "none"|"odd"|"even" ("none"),
//                 "stopBits": 1|2 (1), "flowControl": "none"|"xonxoff"|"rtscts" ("none")}
//                -> int handle
//   "write"      {"handle", "data": bytes, "timeoutMs": int (1000)} -> int bytes written
//   "read"       {"handle", "maxBytes": int (1024), "timeoutMs": int (1000)}
//                -> bytes: what arrived, as soon as anything did; empty after the time-out
//   "close"      {"handle"} -> null
// Failures answer the error "SERIAL_ERROR" with a Portuguese message.
// Calls may come from a worker thread (reads block up to their time-out).

#include "platform/engine/plugin_api.h"

extern "C" ZANTREL_EXPORT void SerialPortPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar);

namespace serial_port {
inline constexpr const char *kChannelName = "zantrel/serial_port";
}
