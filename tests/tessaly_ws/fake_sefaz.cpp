/*
 * Runs an HTTPS server on a free local port that answers SOAP requests as the tax authority would,
 * with canned XML and a little memory. The handler installed by the constructor chooses by path:
 * some paths give fixed failures, /Proxy unpacks a JSON wrapper, and the rest name a service for
 * answer(). That method checks schema and signatures, prefers a scripted reply if one is queued,
 * and otherwise branches by service. Numbers, statuses and receipts persist between calls, so the
 * reply to a query depends on what was sent before. Handlers run on the server's threads while a
 * test calls the setters from its own, hence the mutex.
 */
#include "tests/tessaly_ws/fake_sefaz.h"

#include "libs/tessaly/src/shared/gzip_utils.h"
#include "libs/tessaly/src/shared/xml.h"
#include "tests/support/esquemas_nfe.h"
#include "tests/tessaly_ws/ws_support.h"

#include <QFile>
#include <QStringEncoder>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstring>
#include <stdexcept>

using namespace tessaly;

namespace {

constexpr const char *kVerAplic = "SEFAZ-TESTE-1.0";
// The same moment serves as receipt, response and event registration time, so answers do not vary
// between runs.
constexpr const char *kDhRecbto = "2026-12-21T10:15:30-03:00";
// What a voided number is held by, in place of a note's key.
constexpr const char *kInutilizado = "inutilizado";

// An absent child and an empty one both come back as an empty string; callers that must tell them
// apart look up the node instead.
std::string text(const xmlNode *parent, const char *tag) {
    const Texto t = xml::childText(parent, tag);
    return t ? t->toStdString() : std::string();
}

// Searches depth first in document order, through the given node, its following siblings and their
// descendants. Only the local name is compared, so soap or nfe prefixes do not matter. A null
// start simply finds nothing.
xmlNode *findLocal(xmlNode *node, const char *name) {
    for (xmlNode *n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (std::strcmp(reinterpret_cast<const char *>(n->name), name) == 0) return n;
        if (xmlNode *f = findLocal(n->children, name)) return f;
    }
    return nullptr;
}

// Puts a result into the envelope of its service. The result is inserted without escaping, so it
// must already be well-formed XML; an empty one leaves an empty result element.
std::string wrap(const std::string &service, const std::string &result) {
    const std::string head = R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema"><soap:Body>)";
    const std::string tail = "</soap:Body></soap:Envelope>";
    const std::string ns = "http://www.portalfiscal.inf.br/nfe/wsdl/";
    // Distribution answers sit two elements deep, the other services only one.
    if (service == "NFeDistribuicaoDFe")
        return head + R"(<nfeDistDFeInteresseResponse xmlns=")" + ns + service + R"("><nfeDistDFeInteresseResult>)" +
               result + "</nfeDistDFeInteresseResult></nfeDistDFeInteresseResponse>" + tail;
    // The service can be called by this short name, but the namespace of its answer carries the
    // full one.
    const std::string wsdl = service == "RecepcaoEvento" ? "NFeRecepcaoEvento4" : service;
    return head + R"(<nfeResultMsg xmlns=")" + ns + wsdl + R"(">)" + result + "</nfeResultMsg>" + tail;
}

// A protocol number is present only for 100 and 101; a refusal such as 204 comes without nProt, so
// a client must not count on it.
std::string protNFe(const std::string &chave, const std::string &digVal, const std::string &cStat,
                    const std::string &xMotivo) {
    return R"(<protNFe versao="4.00"><infProt Id="ID141260000000001"><tpAmb>2</tpAmb><verAplic>)" + std::string(kVerAplic) +
           "</verAplic><chNFe>" + chave + "</chNFe><dhRecbto>" + kDhRecbto + "</dhRecbto>" +
           (cStat == "100" || cStat == "101" ? "<nProt>141260000000001</nProt>" : "") + "<digVal>" + digVal +
           "</digVal><cStat>" + cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo></infProt></protNFe>";
}

// Packs one distributed document: gzip first, then Base64 as element text. The NSU is padded to 15
// digits, so 1 becomes 000000000000001.
std::string docZip(int nsu, const std::string &schema, const std::string &document) {
    const QByteArray packed = GZipUtils::gzip(QByteArray::fromStdString(document)).toBase64();
    return "<docZip NSU=\"" + QString::number(nsu).rightJustified(15, u'0').toStdString() + "\" schema=\"" + schema +
           "\">" + packed.toStdString() + "</docZip>";
}

// The schema file of a message the system sends.
QString schemaOf(const xmlNode *message) {
    const std::string root = reinterpret_cast<const char *>(message->name);
    if (root == "enviNFe") return QStringLiteral("enviNFe_v4.00.xsd");
    if (root == "consReciNFe") return QStringLiteral("consReciNFe_v4.00.xsd");
    if (root == "consSitNFe") return QStringLiteral("consSitNFe_v4.00.xsd");
    if (root == "distDFeInt") return QStringLiteral("distDFeInt_v1.01.xsd");
    // The same root element has two schemas: an issuer identified by CPF is checked against
    // another file than one with a CNPJ.
    if (root == "inutNFe") {
        const xmlNode *inf = xml::firstChild(message, "infInut");
        return xml::firstChild(inf, "CPF") ? QStringLiteral("MT_inutNFe_v4.00.xsd") : QStringLiteral("inutNFe_v4.00.xsd");
    }
    if (root == "envEvento") {
        // The first event decides for the whole batch, so a batch mixing event types is checked
        // against the schema of its first one.
        const xmlNode *inf = xml::firstChild(xml::firstChild(message, "evento"), "infEvento");
        const std::string tp = text(inf, "tpEvento");
        if (tp == "110111") return QStringLiteral("envEventoCancNFe_v1.00.xsd");
        if (tp == "110112") return QStringLiteral("envEventoCancSubst_v1.00.xsd");
        // Event types other than the two cancellations are all checked against this schema.
        return QStringLiteral("envConfRecebto_v1.00.xsd");
    }
    // An empty name marks an unknown message; answer() reports it and treats the schema check as
    // failed.
    return {};
}

}  // namespace

// Creates the key and certificate files once per process, however many servers a test run starts;
// later instances reuse the files on disk.
void FakeSefaz::makeServerCertificate() {
    static std::once_flag once;
    std::call_once(once, [] {
        const TestCertificates &c = TestCertificates::instance();
        QFile ext(c.path("server.ext"));
        ext.open(QIODevice::WriteOnly);
        // The names must cover the host that url() uses, or a client that checks the host name
        // would refuse the connection.
        ext.write("basicConstraints=CA:FALSE\nsubjectAltName=DNS:localhost,IP:127.0.0.1\nextendedKeyUsage=serverAuth\n");
        // Closing writes the buffered text to disk; openssl reads this file two commands later.
        ext.close();
        // The order matters: this command makes the key and the request, and the next one has the
        // test authority sign that request.
        c.openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj",
                   "/CN=localhost"});
        c.openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-set_serial", "2001",
                   "-days", "30", "-extfile", "server.ext", "-out", "server.pem"});
        // The company's own key in a self-signed certificate naming this host.
        c.openssl({"req", "-x509", "-key", "ee.key", "-days", "30", "-subj", "/CN=localhost", "-addext",
                   "subjectAltName=DNS:localhost,IP:127.0.0.1", "-out", "selfsigned.pem"});
    });
}

FakeSefaz::FakeSefaz() : FakeSefaz(Options()) {}

FakeSefaz::FakeSefaz(Options options) : verificar_(options.verificar) {
    // Without the schemas every note would be refused: the test stops here, naming the folder.
    if (verificar_)
        if (const QString falta = faltaEsquemasNFe(); !falta.isEmpty()) throw std::runtime_error(falta.toStdString());
    // Has to run before the server object is built, which loads the certificate and key from these
    // files.
    makeServerCertificate();
    const TestCertificates &c = TestCertificates::instance();
    const std::string cert = c.path(options.certificate).toStdString();
    const std::string key = c.path(options.key).toStdString();
    const std::string ca = c.path("ca.pem").toStdString();
    // Passing an authority file makes the server demand a client certificate signed by it; null
    // means that none is asked for.
    server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str(),
                                                   options.requireClientCertificate ? ca.c_str() : nullptr);
    // The pattern takes every POST path, so the choice is made inside. The handler keeps this, so
    // the object must stay in place until the server thread has ended.
    server_->Post(R"(.*)", [this](const httplib::Request &req, httplib::Response &res) {
        // Read on each request, so a test can change the delay while the server runs; zero means
        // no wait.
        if (const int ms = demora_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        Request seen;
        seen.path = req.path;
        // Header names are stored in lower case, so a test looks them up in one spelling whatever
        // the client sent. A repeated header keeps a single value.
        for (const auto &[name, value] : req.headers) seen.headers[QString::fromStdString(name).toLower().toStdString()] = value;
        seen.body = req.body;

        std::string path = req.path;
        std::string contentType = "application/soap+xml; charset=utf-8";
        bool latin1 = false;
        // The two prefixes alter only how the answer is labelled or encoded; the rest of the path
        // is then handled as usual. The recorded request keeps the full path.
        if (path.rfind("/nocharset/", 0) == 0) {
            contentType = "application/soap+xml";
            // The prefix has 11 characters and only 10 are cut, which keeps the slash:
            // /nocharset/NFeAutorizacao4 becomes /NFeAutorizacao4, the form the comparisons below
            // expect.
            path = path.substr(10);
        } else if (path.rfind("/latin1/", 0) == 0) {
            contentType = "application/soap+xml; charset=ISO-8859-1";
            latin1 = true;
            path = path.substr(7);
        }
        std::string body;
        int status = 200;
        if (path == "/status403") {
            status = 403;
            body = "<html>Forbidden</html>";
        } else if (path == "/status500") {
            status = 500;
            body = "Erro interno do servidor";
            contentType = "text/plain; charset=utf-8";
        } else if (path.rfind("/echo", 0) == 0) {
            // The error text repeats the header, the password and the request, then adds 20000
            // dots, so it is long and contains what the client sent.
            status = 500;
            // With exceptions switched off, a body that is not JSON yields a discarded value, and
            // the password is then left empty.
            const auto json = nlohmann::ordered_json::parse(req.body, nullptr, false);
            const std::string senha = json.is_object() ? json.value("senhaCertificado", "") : "";
            body = "Chave: " + req.get_header_value("Chave") + " senhaCertificado: " + senha + " Recebido: " + req.body +
                   std::string(20000, '.');
            contentType = "text/plain; charset=utf-8";
        } else if (path == "/notxml") {
            body = "Servico indisponivel";
            contentType = "text/plain";
        } else if (path == "/stall") {
            // Holds the answer back for a second and a half, so a client with a shorter timeout
            // gives up first.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            body = wrap("NFeAutorizacao4", "<retEnviNFe/>");
        } else if (path == "/vazio") {
            body = wrap("NFeRecepcaoEvento4", "");
        } else if (path == "/outronamespace") {
            // Local names and status look like an authorised note, but the namespace is foreign; a
            // client matching by local name alone would accept it.
            body = wrap("NFeConsultaProtocolo4", R"(<retConsSitNFe xmlns="urn:outro" versao="4.00"><cStat>100</cStat></retConsSitNFe>)");
        } else if (path == "/enorme") {
            // A 50 MB text node.
            body = wrap("NFeConsultaProtocolo4", "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><xMotivo>" +
                                                     std::string(50 * 1024 * 1024, 'a') + "</xMotivo></retConsSitNFe>");
        } else if (path == "/Proxy") {
            const auto json = nlohmann::ordered_json::parse(req.body, nullptr, false);
            if (json.is_discarded()) {
                status = 400;
                body = "JSON invalido";
            } else {
                // The service name and the envelope travel as JSON fields here, and the answer
                // returns as plain SOAP, not JSON.
                const std::string service = json.value("soapAction", "");
                body = wrap(service, answer(service, json.value("soap", ""), &seen.problems));
            }
        } else {
            // Dropping the slash leaves the service name, so /NFeAutorizacao4 asks answer() for
            // NFeAutorizacao4.
            const std::string service = path.substr(1);
            body = wrap(service, answer(service, req.body, &seen.problems));
        }
        if (latin1) {
            const std::string declared = R"(<?xml version="1.0" encoding="utf-8"?>)";
            // The declaration inside the XML has to change together with the bytes, or a parser
            // would decode ISO-8859-1 text as UTF-8. A body without this declaration is only
            // re-encoded.
            if (body.rfind(declared, 0) == 0) body = R"(<?xml version="1.0" encoding="ISO-8859-1"?>)" + body.substr(declared.size());
            QStringEncoder encoder(QStringEncoder::Latin1);
            body = QByteArray(encoder(QString::fromStdString(body))).toStdString();
        }
        {
            // The request is recorded after answer() has filled in its problems and before the
            // response leaves, so a client that has its answer will find the request in
            // requests().
            std::lock_guard lock(mutex_);
            requests_.push_back(std::move(seen));
        }
        res.status = status;
        res.set_content(body, contentType.c_str());
    });
    // Each answer leaves at once, not held back until the client's delayed ACK.
    server_->set_tcp_nodelay(true);
    // Binding happens before the thread starts, so the port chosen by the system is known when the
    // constructor returns and url() can use it.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits for the listener at most 200 times 5 ms, about one second, and then goes on
    // regardless.
    for (int i = 0; i < 200 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

FakeSefaz::~FakeSefaz() {
    // Stopping makes the listening call return, and the join then waits for the thread, which uses
    // members of this object, before they are destroyed.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

QString FakeSefaz::url(const QString &path) const {
    return QStringLiteral("https://localhost:%1%2").arg(port_).arg(path);
}

// Returns a copy taken under the lock, so a test can walk through it while further requests
// arrive.
std::vector<FakeSefaz::Request> FakeSefaz::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Sets what a status query will find for this key. Only 100 and 101 have an answer of their own
// there; any other value is treated as a note not on file.
void FakeSefaz::setSituacao(const QString &chNFe, const QString &cStat) {
    std::lock_guard lock(mutex_);
    situacao_[chNFe] = cStat;
}

void FakeSefaz::guardarNumero(const QString &chNFe) {
    std::lock_guard lock(mutex_);
    // The 28 characters from position 6 are issuer (14), model (2), series (3) and number (9).
    // Assignment replaces an earlier holder, whereas authorising a note does not.
    numeros_[chNFe.mid(6, 28)] = chNFe;
    situacao_[chNFe] = QStringLiteral("100");
}

// Takes the lock itself, so callers must not be holding it.
void FakeSefaz::lembrar(const std::string &chNFe, const char *cStat) {
    std::lock_guard lock(mutex_);
    situacao_[QString::fromStdString(chNFe)] = QString::fromLatin1(cStat);
}

// Replies queue up per service and are used in the order they were added. The name must equal the
// one in the request: RecepcaoEvento and NFeRecepcaoEvento4 have separate queues.
void FakeSefaz::responderUmaVez(const std::string &service, std::string result) {
    std::lock_guard lock(mutex_);
    roteiro_[service].push_back(std::move(result));
}

// Returns the result element for wrap() and collects in problems whatever was wrong with the
// request. An envelope that cannot be parsed, or has no message, ends here with an empty result
// and leaves a scripted reply in its queue.
std::string FakeSefaz::answer(const std::string &service, const std::string &envelope, std::string *problems) {
    xml::Document doc;
    try {
        doc = xml::parse(QByteArray::fromStdString(envelope));
    } catch (const std::exception &e) {
        *problems = std::string("envelope: ") + e.what();
        return "";
    }
    xmlNode *message = xml::firstElementChild(findLocal(xml::root(doc), "nfeDadosMsg"));
    if (!message) {
        *problems = "sem nfeDadosMsg";
        return "";
    }
    // What a real authority checks first: the schema, then each signature.
    const QString schema = schemaOf(message);
    if (schema.isEmpty()) {
        *problems += "mensagem desconhecida; ";
    } else if (verificar_) {
        if (const QString err = ws::schemaErrors(xml::toBytes(message), schema); !err.isEmpty())
            *problems += "schema: " + err.toStdString();
    }
    // Starts out true, so with verification off each message counts as correctly signed.
    bool signatureOk = true;
    auto verify = [&](const char *tag, const char *idTag) {
        if (!verificar_) return;
        // Each signed child is serialised and checked by itself; one bad signature marks the whole
        // message as badly signed.
        for (const xmlNode *signedDoc : xml::children(message, tag)) {
            if (const QString err = ws::signatureErrors(xml::toBytes(signedDoc), QString::fromLatin1(idTag)); !err.isEmpty()) {
                signatureOk = false;
                *problems += std::string("assinatura: ") + err.toStdString();
            }
        }
    };
    const std::string root = reinterpret_cast<const char *>(message->name);
    if (root == "enviNFe") verify("NFe", "infNFe");
    if (root == "envEvento") verify("evento", "infEvento");
    // Here the message itself is the signed document, so verify(), which looks at its children,
    // does not fit.
    if (root == "inutNFe" && verificar_ && !ws::signatureErrors(xml::toBytes(message), QStringLiteral("infInut")).isEmpty()) {
        signatureOk = false;
        *problems += "assinatura do pedido de inutilização";
    }
    // The outcome is read back from the collected text, so the word schema in the entry written
    // above must stay. An unknown message fails even with verification off.
    const bool schemaOk = problems->find("schema") == std::string::npos && !schema.isEmpty();
    const std::string ns = R"( xmlns="http://www.portalfiscal.inf.br/nfe")";
    const std::string common = std::string("<tpAmb>2</tpAmb><verAplic>") + kVerAplic + "</verAplic>";
    {
        // Comes after the checks, so problems are still recorded for a scripted request, but
        // before the branches, so a scripted reply changes no stored number or status.
        std::lock_guard lock(mutex_);
        auto &fila = roteiro_[service];
        if (!fila.empty()) {
            // Copied out before the erase, which would leave a reference to the front element
            // dangling.
            std::string scripted = fila.front();
            fila.erase(fila.begin());
            return scripted;
        }
    }

    if (service == "NFeAutorizacao4") {
        // A schema failure is refused for the batch as a whole: there is no protocol for the note,
        // and its number stays free.
        if (!schemaOk)
            return "<retEnviNFe" + ns + R"( versao="4.00">)" + common +
                   "<cStat>225</cStat><xMotivo>Rejeição: Falha no Schema XML</xMotivo><cUF>41</cUF><dhRecbto>" + kDhRecbto +
                   "</dhRecbto></retEnviNFe>";
        const xmlNode *nfe = xml::firstChild(message, "NFe");
        // The Id is the key with the three letters NFe in front, which mid(3) removes.
        const std::string chave = xml::attribute(xml::firstChild(nfe, "infNFe"), "Id").value_or(QString()).mid(3).toStdString();
        const std::string digVal = xml::textContent(findLocal(const_cast<xmlNode *>(nfe), "DigestValue")).toStdString();
        // Like the real authority, a number of the issuer's model and series
        // is used once: another note of that number is refused naming the note
        // that holds it (539), the same note sent again is a duplicate (204).
        std::string dono;
        // A badly signed note must not claim its number, or the corrected note would later be
        // refused as a duplicate.
        if (signatureOk && chave.size() == 44) {
            std::lock_guard lock(mutex_);
            // emplace keeps an existing entry, so the first note holds the number for good; when
            // nothing was inserted, onde points at that holder.
            const auto [onde, novo] = numeros_.emplace(QString::fromStdString(chave.substr(6, 28)), QString::fromStdString(chave));
            if (!novo) dono = onde->second.toStdString();
        }
        std::string prot;
        // The signature is judged first, then the voided marker, and only then are keys compared,
        // because the marker is not a key and would otherwise be quoted as one in the 539 message.
        if (!signatureOk)
            prot = protNFe(chave, digVal, "297", "Rejeição: Assinatura difere do calculado");
        else if (dono == kInutilizado)
            prot = protNFe(chave, digVal, "206", "Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ");
        else if (dono == chave)
            prot = protNFe(chave, digVal, "204", "Rejeição: Duplicidade de NF-e [nRec:411000000000001]");
        else if (!dono.empty())
            prot = protNFe(chave, digVal, "539",
                           "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso [chNFe:" + dono + "][nRec:411000000000001]");
        else
            prot = protNFe(chave, digVal, "100", "Autorizado o uso da NF-e");
        // Only a newly accepted note gets status 100. A cancelled note sent again is answered 204
        // and stays at 101. The lock above has already been released, as lembrar takes it again.
        if (signatureOk && dono.empty()) lembrar(chave, "100");
        // For an asynchronous batch the verdict is already decided but is kept under a receipt
        // number for the later query. With nothing pending, the first receipt is 411000000000
        // followed by 100.
        if (text(message, "indSinc") == "0") {
            const std::string nRec = "411000000000" + std::to_string(100 + pendentes_.size());
            {
                std::lock_guard lock(mutex_);
                pendentes_[QString::fromStdString(nRec)] = QString::fromStdString(prot);
            }
            return "<retEnviNFe" + ns + R"( versao="4.00">)" + common +
                   "<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>41</cUF><dhRecbto>" + kDhRecbto +
                   "</dhRecbto><infRec><nRec>" + nRec + "</nRec><tMed>1</tMed></infRec></retEnviNFe>";
        }
        return "<retEnviNFe" + ns + R"( versao="4.00">)" + common +
               "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>41</cUF><dhRecbto>" + kDhRecbto + "</dhRecbto>" +
               prot + "</retEnviNFe>";
    }
    if (service == "NFeRetAutorizacao4") {
        const std::string nRec = text(message, "nRec");
        QString prot;
        {
            std::lock_guard lock(mutex_);
            // An unknown receipt yields an empty string, which leads to the 106 answer. A known
            // one is not removed, so asking again gives the same protocol.
            prot = pendentes_[QString::fromStdString(nRec)];
        }
        if (prot.isEmpty())
            return "<retConsReciNFe" + ns + R"( versao="4.00">)" + common + "<nRec>" + nRec +
                   "</nRec><cStat>106</cStat><xMotivo>Lote não localizado</xMotivo><cUF>41</cUF><dhRecbto>" + kDhRecbto +
                   "</dhRecbto></retConsReciNFe>";
        return "<retConsReciNFe" + ns + R"( versao="4.00">)" + common + "<nRec>" + nRec +
               "</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>41</cUF><dhRecbto>" + kDhRecbto +
               "</dhRecbto><cMsg>1</cMsg><xMsg>Mensagem da SEFAZ</xMsg>" + prot.toStdString() + "</retConsReciNFe>";
    }
    if (service == "NFeConsultaProtocolo4") {
        const std::string chave = text(message, "chNFe");
        QString situacao;
        {
            std::lock_guard lock(mutex_);
            situacao = situacao_[QString::fromStdString(chave)];
        }
        std::string head = "<retConsSitNFe" + ns + R"( versao="4.00">)" + common;
        // For a cancelled note the outer status is 101, while the protocol inside remains the
        // original authorisation with 100. Its digest is a fixed text, not that of the note sent.
        if (situacao == u"100" || situacao == u"101") {
            const std::string motivo = situacao == u"100" ? "Autorizado o uso da NF-e" : "Cancelamento de NF-e homologado";
            return head + "<cStat>" + situacao.toStdString() + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>41</cUF><dhRecbto>" +
                   kDhRecbto + "</dhRecbto><chNFe>" + chave + "</chNFe>" +
                   protNFe(chave, "ZGlnZXN0", "100", "Autorizado o uso da NF-e") + "</retConsSitNFe>";
        }
        // A key whose number the authority holds for another note.
        bool outraChave = false;
        if (chave.size() == 44) {
            std::lock_guard lock(mutex_);
            const auto it = numeros_.find(QString::fromStdString(chave.substr(6, 28)));
            // Looks up without inserting, so a query never claims a number. One that was voided
            // has no other note behind it and falls through to 217.
            outraChave = it != numeros_.end() && it->second != QLatin1String(kInutilizado) && it->second.toStdString() != chave;
        }
        if (outraChave)
            return head + "<cStat>613</cStat><xMotivo>Rejeição: Chave de Acesso difere da existente em BD</xMotivo><cUF>41</cUF><dhRecbto>" +
                   kDhRecbto + "</dhRecbto><chNFe>" + chave + "</chNFe></retConsSitNFe>";
        return head + "<cStat>217</cStat><xMotivo>Rejeição: NF-e não consta na base de dados da SEFAZ</xMotivo><cUF>41</cUF><dhRecbto>" +
               kDhRecbto + "</dhRecbto><chNFe>" + chave + "</chNFe></retConsSitNFe>";
    }
    if (service == "NFeRecepcaoEvento4" || service == "RecepcaoEvento") {
        std::string out = "<retEnvEvento" + ns + R"( versao="1.00"><idLote>)" + text(message, "idLote") + "</idLote>" + common +
                          "<cOrgao>41</cOrgao>";
        // The batch is refused before any event is looked at, so no note changes status. When both
        // checks fail, the schema error is the one reported.
        if (!schemaOk || !signatureOk)
            return out + (schemaOk ? "<cStat>297</cStat><xMotivo>Rejeição: Assinatura difere do calculado</xMotivo>"
                                   : "<cStat>225</cStat><xMotivo>Rejeição: Falha no Schema XML</xMotivo>") +
                   "</retEnvEvento>";
        out += "<cStat>128</cStat><xMotivo>Lote de evento processado</xMotivo>";
        int n = 0;
        for (const xmlNode *evento : xml::children(message, "evento")) {
            const xmlNode *inf = xml::firstChild(evento, "infEvento");
            const std::string tp = text(inf, "tpEvento");
            // The position in the batch ends both the Id and the protocol number, which keeps them
            // distinct within one answer.
            const std::string seq = std::to_string(++n);
            const std::string xEvento = tp == "110111" ? "Cancelamento registrado" : tp == "110112" ? "Cancelamento por substituicao registrado" : "Ciencia da Operacao registrada";
            // Both kinds of cancellation move the note to 101, which a later status query reports.
            // The number stays taken, so it cannot be used for another note.
            if (tp == "110111" || tp == "110112") lembrar(text(inf, "chNFe"), "101");
            out += R"(<retEvento versao="1.00"><infEvento Id="ID89126000000000)" + seq + R"(">)" + common +
                   "<cOrgao>" + text(inf, "cOrgao") + "</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>" +
                   text(inf, "chNFe") + "</chNFe><tpEvento>" + tp + "</tpEvento><xEvento>" + xEvento +
                   "</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>" + kDhRecbto + "</dhRegEvento><nProt>14126000000000" + seq + "</nProt></infEvento></retEvento>";
        }
        return out + "</retEnvEvento>";
    }
    if (service == "NFeInutilizacao4") {
        const xmlNode *inf = xml::firstChild(message, "infInut");
        bool ok = schemaOk && signatureOk;
        // A voided number is held as a used one is: a range holding a used
        // number is refused (241), and a note of a voided number later (206).
        std::string usado;
        if (ok) {
            // An issuer has either a CNPJ or a CPF; the CPF is used when the CNPJ is missing or
            // empty.
            const std::string cnpj = text(inf, "CNPJ").empty() ? text(inf, "CPF") : text(inf, "CNPJ");
            const QString serie = QString::fromStdString(text(inf, "serie")).rightJustified(3, u'0');
            const int ini = std::atoi(text(inf, "nNFIni").c_str()), fim = std::atoi(text(inf, "nNFFin").c_str());
            // Builds the same 28 characters that are cut from a note's key: an 11-digit CPF is
            // filled to 14, series 1 becomes 001 and number 1234 becomes 000001234. A mismatch
            // here would let voided and used numbers miss each other.
            auto numero = [&](int n) {
                return QString::fromStdString(cnpj.size() == 11 ? "000" + cnpj : cnpj) + QString::fromStdString(text(inf, "mod")) +
                       serie + QString::number(n).rightJustified(9, u'0');
            };
            // One lock spans the check and the marking, so no note can take a number of the range
            // in between.
            std::lock_guard lock(mutex_);
            // At most 10000 numbers from the start of the range are looked at. Numbers voided
            // earlier do not count as used, so the same range can be voided twice; of several used
            // ones the last is named.
            for (int n = ini; n <= fim && n - ini < 10000; ++n)
                if (const auto it = numeros_.find(numero(n)); it != numeros_.end() && it->second != QLatin1String(kInutilizado))
                    usado = std::to_string(n);
            // Nothing is marked unless the whole range is free, so a refused request leaves no
            // number voided.
            if (usado.empty())
                for (int n = ini; n <= fim && n - ini < 10000; ++n) numeros_.emplace(numero(n), QLatin1String(kInutilizado));
        }
        if (!usado.empty())
            return "<retInutNFe" + ns + R"( versao="4.00"><infInut Id="ID141260000000009">)" + common +
                   "<cStat>241</cStat><xMotivo>Rejeição: Um número da faixa já foi utilizado [nNF:" + usado + "]</xMotivo><cUF>" +
                   text(inf, "cUF") + "</cUF><dhRecbto>" + kDhRecbto + "</dhRecbto></infInut></retInutNFe>";
        // The answer repeats the kind of document that the request carried.
        const std::string documento = xml::firstChild(inf, "CPF") ? "<CPF>" + text(inf, "CPF") + "</CPF>" : "<CNPJ>" + text(inf, "CNPJ") + "</CNPJ>";
        return "<retInutNFe" + ns + R"( versao="4.00"><infInut Id="ID141260000000009">)" + common +
               (ok ? "<cStat>102</cStat><xMotivo>Inutilização de número homologado</xMotivo>"
                   : "<cStat>241</cStat><xMotivo>Rejeição: Um número da faixa já foi utilizado</xMotivo>") +
               "<cUF>" + text(inf, "cUF") + "</cUF><ano>" + text(inf, "ano") + "</ano>" + documento + "<mod>" + text(inf, "mod") +
               "</mod><serie>" + text(inf, "serie") + "</serie><nNFIni>" + text(inf, "nNFIni") + "</nNFIni><nNFFin>" +
               text(inf, "nNFFin") + "</nNFFin><dhRecbto>" + kDhRecbto + "</dhRecbto>" +
               (ok ? "<nProt>141260000000009</nProt>" : "") + "</infInut></retInutNFe>";
    }
    if (service == "NFeDistribuicaoDFe") {
        const std::string ultNSU = text(xml::firstChild(message, "distNSU"), "ultNSU");
        const std::string head = "<retDistDFeInt" + ns + R"( versao="1.01"><tpAmb>2</tpAmb><verAplic>1.4.0</verAplic>)";
        // Only a query from the very beginning finds documents. Any other position is returned as
        // both last and highest NSU, which tells the client that nothing is left to fetch.
        if (ultNSU != "000000000000000")
            return head + "<cStat>137</cStat><xMotivo>Nenhum documento localizado</xMotivo><dhResp>" + kDhRecbto +
                   "</dhResp><ultNSU>" + ultNSU + "</ultNSU><maxNSU>" + ultNSU + "</maxNSU></retDistDFeInt>";
        const std::string chave = "41261211222333000181550010000012341000012345";
        const std::string resNFe = "<resNFe" + ns + R"( versao="1.01"><chNFe>)" + chave +
                                   "</chNFe><CNPJ>11222333000181</CNPJ><xNome>Distribuidora São João Ltda</xNome><IE>1234567890</IE><dhEmi>2026-12-20T09:30:00-03:00</dhEmi><tpNF>1</tpNF><vNF>1520.75</vNF><digVal>ZGlnZXN0</digVal><dhRecbto>" +
                                   kDhRecbto + "</dhRecbto><nProt>141260000000321</nProt><cSitNFe>1</cSitNFe></resNFe>";
        const std::string resEvento = "<resEvento" + ns + R"( versao="1.01"><cOrgao>41</cOrgao><CNPJ>11222333000181</CNPJ><chNFe>)" + chave +
                                      "</chNFe><dhEvento>2026-12-20T11:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento><dhRecbto>" +
                                      kDhRecbto + "</dhRecbto><nProt>141260000000322</nProt></resEvento>";
        // The last and highest NSU are both 2, matching the two documents packed below, so a
        // client that continues from there gets the 137 answer.
        return head + "<cStat>138</cStat><xMotivo>Documento localizado</xMotivo><dhResp>" + kDhRecbto +
               "</dhResp><ultNSU>000000000000002</ultNSU><maxNSU>000000000000002</maxNSU><loteDistDFeInt>" +
               docZip(1, "resNFe_v1.01.xsd", resNFe) + docZip(2, "resEvento_v1.01.xsd", resEvento) +
               "</loteDistDFeInt></retDistDFeInt>";
    }
    *problems += "serviço desconhecido";
    // The empty result still goes through wrap(), so the client receives a valid envelope with
    // nothing in it.
    return "";
}
