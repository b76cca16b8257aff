#pragma once

// The certificate plug-in. Channel "Ostrel", registrar name "CertstorePlugin".
//
//   "getCertificate"  arguments {"certificate": bytes of the PKCS#12 file, "password": text}
//                     answers {"subject", "rootCertBase64", "chainCertBase64",
//                     "privateKeyCertBase64", "expirationTime"} or the error
//                     "BAD_PASSWORD" / "CERTIFICATE_ERROR".
//   any other method  not implemented.

#include "platform/engine/method_call.h"
#include "platform/engine/method_result.h"
#include "platform/engine/plugin_api.h"
#include "platform/engine/plugin_registrar.h"

#include <memory>

extern "C" ZANTREL_EXPORT void CertstorePluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar);

namespace certstore {

inline constexpr const char *kChannelName = "Ostrel";

// Keeps nothing between calls.
class CertstorePlugin : public engine::Plugin {
public:
    // Defined in certstore_handler.cpp.
    void handleMethodCall(const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result);
};

}  // namespace certstore
