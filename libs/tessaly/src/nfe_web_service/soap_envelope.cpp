/*
 * Wraps a message element in the SOAP 1.2 envelope its service expects, as UTF-8 bytes. The text
 * is joined by hand and the message's serialised bytes are inserted as they are, so every tag
 * opened in one piece must be closed by another.
 */
#include "libs/tessaly/src/nfe_web_service/soap_envelope.h"

#include "libs/tessaly/src/shared/xml.h"

namespace tessaly::soap {
namespace {

constexpr const char *kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
constexpr const char *kSoap12 = "http://www.w3.org/2003/05/soap-envelope";
constexpr const char *kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char *kXsd = "http://www.w3.org/2001/XMLSchema";

// Leaves Envelope and Body open; the two callers close them.
QByteArray headA() {
    return QByteArray(kDeclaration) + R"(<soap12:Envelope xmlns:xsi=")" + kXsi + R"(" xmlns:xsd=")" + kXsd +
           R"(" xmlns:soap12=")" + kSoap12 + R"("><soap12:Body>)";
}

}  // namespace

QString wsdlNamespace(const QString &service) {
    return QString::fromLatin1(xml::kNFeNamespace) + QStringLiteral("/wsdl/") + service;
}

QByteArray envelope(const xmlNode *message, const QString &service) {
    return headA() + R"(<nfeDadosMsg xmlns=")" + wsdlNamespace(service).toUtf8() + R"(">)" + xml::toBytes(message) +
           "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

// Here the WSDL namespace is bound to the prefix `ns1`, so it is no default namespace that the
// message could inherit.
QByteArray envelopeRetAutorizacao(const xmlNode *message) {
    return QByteArray(kDeclaration) + R"(<soap12:Envelope xmlns:soap12=")" + kSoap12 + R"(" xmlns:ns1=")" +
           wsdlNamespace(QStringLiteral("NFeRetAutorizacao4")).toUtf8() + R"("><soap12:Body><ns1:nfeDadosMsg>)" +
           xml::toBytes(message) + "</ns1:nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

// `nfeDadosMsg` takes its namespace from the default declared on `nfeDistDFeInteresse`.
QByteArray envelopeDistribuicao(const xmlNode *message) {
    return headA() + R"(<nfeDistDFeInteresse xmlns=")" + wsdlNamespace(QStringLiteral("NFeDistribuicaoDFe")).toUtf8() +
           R"("><nfeDadosMsg>)" + xml::toBytes(message) +
           "</nfeDadosMsg></nfeDistDFeInteresse></soap12:Body></soap12:Envelope>";
}

}  // namespace tessaly::soap
