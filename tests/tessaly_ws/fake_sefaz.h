#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
}

// A local tax authority over HTTPS on 127.0.0.1. Its certificate comes from the
// test CA; it demands a client certificate from that CA. It validates what it
// receives against the official schemas, verifies every signed document with
// xmlsec1 and answers the documented messages (a number of the issuer's
// series authorised once: a second note of it is refused as a duplicate; a
// voided number is refused to a note, and a range holding a used number is
// not voided):
//   /<service>            a service by name (NFeAutorizacao4, NFeRetAutorizacao4,
//                         NFeConsultaProtocolo4, NFeRecepcaoEvento4, NFeInutilizacao4,
//                         RecepcaoEvento, NFeDistribuicaoDFe)
//   /nocharset/<service>  the same, the content type naming no charset
//   /latin1/<service>     the same, in ISO-8859-1 with that charset named
//   /Proxy                the fiscal relay (JSON with the envelope)
//   /status403 /status500 /notxml /stall /vazio
//   /echo...              500 repeating the request's body and relay key
class FakeSefaz {
public:
    struct Options {
        bool requireClientCertificate = true;
        // Server certificate and key file names in the test certificate folder.
        QString certificate = QStringLiteral("server.pem");
        QString key = QStringLiteral("server.key");
        // Off: no schema or signature check (each one starts a program), the
        // answers come at once (benchmarks of the issuing road).
        bool verificar = true;
    };

    struct Request {
        std::string path;
        std::map<std::string, std::string> headers;  // lower-case names
        std::string body;
        // What the fake thought of it: empty when the schema and signatures were fine.
        std::string problems;
    };

    FakeSefaz();
    explicit FakeSefaz(Options options);
    ~FakeSefaz();

    QString url(const QString &path) const;
    int port() const { return port_; }

    std::vector<Request> requests() const;
    // Protocol query answers by access key: "100" or "101" (absent: 217).
    // Like the real authority, the fake remembers what it authorised (100)
    // and cancelled (101); this overrides it.
    void setSituacao(const QString &chNFe, const QString &cStat);
    // The authority holds the number of this key (issuer, model, series,
    // number) for this very key, as if it had authorised it: a note from
    // another copy of the shop's data.
    void guardarNumero(const QString &chNFe);

    // The next answer of `service` is `result` (the result element, wrapped
    // as usual) instead of the documented one; queued in order.
    void responderUmaVez(const std::string &service, std::string result);

    // Every answer from now on comes `ms` late (0: at once): a slow authority.
    void demorar(int ms) { demora_ = ms; }

    // Makes the server certificate once per test program.
    static void makeServerCertificate();

private:
    void lembrar(const std::string &chNFe, const char *cStat);
    // The result element for a service, from the received envelope.
    std::string answer(const std::string &service, const std::string &envelope, std::string *problems);
    std::unique_ptr<httplib::SSLServer> server_;
    bool verificar_ = true;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::atomic<int> demora_{0};
    std::vector<Request> requests_;
    std::map<QString, QString> situacao_;
    std::map<QString, QString> pendentes_;  // nRec -> the protocol it will answer
    std::map<QString, QString> numeros_;    // issuer, model, series and number -> the key authorised with it, or kInutilizado
    std::map<std::string, std::vector<std::string>> roteiro_;  // service -> answers still to give
};
