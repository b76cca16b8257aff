#include "libs/ostrel/plugin/certstore_plugin.h"

#include "libs/ostrel/plugin/pkcs12_reader.h"

namespace certstore {

void CertstorePlugin::handleMethodCall(const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
    if (call.method != "getCertificate") {
        result->notImplemented();
        return;
    }
    const auto *certificate = call.arguments["certificate"].getIf<engine::EncodableBytes>();
    const auto *password = call.arguments["password"].getIf<std::string>();
    if (certificate == nullptr || password == nullptr) {
        // The application always sends both; anything else is a programming error.
        result->error("INVALID_ARGUMENTS", "Argumentos inválidos: esperados o certificado (bytes) e a senha (texto).");
        return;
    }

    const Pkcs12Result read = readPkcs12(*certificate, *password);
    if (const auto *error = std::get_if<CertificateError>(&read)) {
        result->error(error->code, error->message);
        return;
    }
    const auto &parts = std::get<CertificateParts>(read);
    result->success(engine::EncodableValue(engine::EncodableMap{
        {engine::EncodableValue("subject"), engine::EncodableValue(parts.subject)},
        {engine::EncodableValue("rootCertBase64"), engine::EncodableValue(parts.rootCertBase64)},
        {engine::EncodableValue("chainCertBase64"), engine::EncodableValue(parts.chainCertBase64)},
        {engine::EncodableValue("privateKeyCertBase64"), engine::EncodableValue(parts.privateKeyCertBase64)},
        {engine::EncodableValue("expirationTime"), engine::EncodableValue(parts.expirationTime)},
    }));
}

}  // namespace certstore
