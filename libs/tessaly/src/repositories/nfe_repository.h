#pragma once

#include "libs/ostrel/src/certificate.h"
#include "libs/tessaly/src/shared/xml.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <optional>

namespace tessaly {

struct HttpResponse {
    long statusCode = 0;
    QByteArray body;
    // The charset the content type names ("" when none).
    QByteArray charset;
};

// The seven exchanges with the tax authority, each given the service address
// and the message's root element; each answers the reply's result element
// (a new element outside any document).
class INFeRepository {
public:
    virtual ~INFeRepository() = default;
    virtual xml::Node transmitir(const QString &url, const xmlNode *enviNFe) = 0;
    virtual xml::Node consultarRetorno(const QString &url, const xmlNode *consReciNFe) = 0;
    virtual xml::Node consultar(const QString &url, const xmlNode *consSitNFe) = 0;
    // Null when the reply holds no retEnvEvento.
    virtual xml::Node evento(const QString &url, const xmlNode *envEvento) = 0;
    virtual xml::Node inutilizar(const QString &url, const xmlNode *inutNFe) = 0;
    virtual xml::Node manifestarDFe(const QString &url, const xmlNode *envEvento) = 0;
    virtual xml::Node consultarDFe(const QString &url, const xmlNode *distDFeInt) = 0;
};

// Posts SOAP 1.2 envelopes over HTTPS with the company's certificate as the
// TLS client certificate, directly or, when a relay address is given, as JSON
// to the relay. Server certificates are always verified, against the system's
// roots and the CA roots the installation names ("nfe_ws_ca_file"); the
// company's own certificate is never trusted as a server's. Legacy TLS
// renegotiation is allowed only for the hosts the installation names
// ("nfe_ws_legacy_renegotiation_hosts", separated by commas).
class NFeRepository : public INFeRepository {
public:
    static constexpr std::chrono::milliseconds kTimeout{30000};
    static constexpr const char *kCaFileSetting = "nfe_ws_ca_file";
    static constexpr const char *kLegacyHostsSetting = "nfe_ws_legacy_renegotiation_hosts";
    static constexpr const char *kProxyKeySetting = "nfe_proxy_chave";

    // Checks the certificate material at once; a failure is kept and raised by every post.
    NFeRepository(const ostrel::Certificate &certificate, std::optional<QString> proxyApi,
                  std::chrono::milliseconds timeout = kTimeout);
    ~NFeRepository() override;

    xml::Node transmitir(const QString &url, const xmlNode *enviNFe) override;
    xml::Node consultarRetorno(const QString &url, const xmlNode *consReciNFe) override;
    xml::Node consultar(const QString &url, const xmlNode *consSitNFe) override;
    xml::Node evento(const QString &url, const xmlNode *envEvento) override;
    xml::Node inutilizar(const QString &url, const xmlNode *inutNFe) override;
    xml::Node manifestarDFe(const QString &url, const xmlNode *envEvento) override;
    xml::Node consultarDFe(const QString &url, const xmlNode *distDFeInt) override;

    // Relay address followed by "/Proxy"; none without a relay.
    const std::optional<QString> &proxyUrl() const { return proxyUrl_; }

    HttpResponse postSoap(const QString &url, const QByteArray &envelope, const QString &service);
    // request: "url", "soap" and "soapAction".
    HttpResponse postRest(const QString &proxyUrl, const std::map<QString, QString> &request);
    // 200 passes; 403 "403 - Acesso negado."; any other "<status> - <body>".
    static void _validaRetorno(long statusCode, const QString &body);

    // The body as text, in the reply's charset (bytes read as UTF-8 when none is named).
    static QString bodyText(const HttpResponse &response);
    // The first element anywhere in the reply whose name as written is `name`;
    // null when none. Throws the XML parser's error.
    static xml::Node findResult(const HttpResponse &response, const char *name);
    // Whether the installation allows legacy renegotiation with this host.
    static bool legacyRenegotiationAllowed(const QString &host);

private:
    struct Tls;
    // The reply's text as errors and logs may carry it: bounded, no known secret.
    QString replyExcerpt(const HttpResponse &response) const;
    void validate(const HttpResponse &response) const;
    HttpResponse route(const QString &url, const QByteArray &envelope, const QString &service);
    HttpResponse post(const QString &url, const QByteArray &body, const std::map<QByteArray, QByteArray> &headers);

    ostrel::Certificate certificate_;
    std::optional<QString> proxyApi_;
    std::optional<QString> proxyUrl_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<Tls> tls_;
    std::exception_ptr tlsError_;
};

}  // namespace tessaly
