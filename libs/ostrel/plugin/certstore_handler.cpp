#include "libs/ostrel/plugin/certstore_plugin.h"

namespace certstore {

// Placeholder until the certificate reading lands: every method, including
// "getCertificate", answers not implemented.
void CertstorePlugin::handleMethodCall(const engine::MethodCall &, std::unique_ptr<engine::MethodResult> result) {
    result->notImplemented();
}

}  // namespace certstore
