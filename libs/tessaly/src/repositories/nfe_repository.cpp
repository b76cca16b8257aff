/*
 * Sends NF-e messages over HTTPS and returns the reply element found in the answer. Each public
 * operation builds an envelope, posts it directly or through the relay, checks the status and then
 * extracts a compact copy of the result. The constructor prepares the client certificate and extra
 * roots but stores a failure there in `tlsError_`, which is rethrown when something is sent.
 * Trusted root stores are shared by the whole process and guarded by a mutex; curl handles are
 * made per request and not shared.
 */
#include "libs/tessaly/src/repositories/nfe_repository.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/logger.h"
#include "libs/tessaly/src/nfe_web_service/soap_envelope.h"
#include "libs/tessaly/src/shared/crypt_utils.h"
#include "libs/tessaly/src/shared/tessaly_connection_exception.h"
#include "platform/async/fora_da_ui.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <map>
#include <mutex>
#include <vector>

namespace tessaly {

// TLS material prepared once by the constructor. It owns the `X509` references in `extraCa`; the
// PEM bytes are kept too, the chain and key for curl and `extraCaPem` as the key of the shared
// store map.
struct NFeRepository::Tls {
    QByteArray chainPem;
    QByteArray keyPem;
    std::vector<X509 *> extraCa;
    QByteArray extraCaPem;
    ~Tls() {
        for (X509 *c : extraCa) X509_free(c);
    }
};

namespace {

using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;

BioPtr memBio(const QByteArray &data) { return BioPtr(BIO_new_mem_buf(data.constData(), int(data.size())), BIO_free); }

// Reads certificates up to the first one that fails to parse; the caller must free them. An empty
// list means none was readable.
std::vector<X509 *> readCertificates(const QByteArray &pem) {
    std::vector<X509 *> out;
    BioPtr bio = memBio(pem);
    while (X509 *c = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) out.push_back(c);
    // The loop ends by failing to find another certificate, which leaves an error in OpenSSL's
    // thread queue; left there, it could be taken for a later call's failure.
    ERR_clear_error();
    return out;
}

struct CtxData {
    X509_STORE *confiaveis;
    bool legacy;
};

// The roots every connection trusts: the system's and the configured ones.
// Reading the system's bundle costs more than the whole exchange with the
// tax authority, so each set is read once for the process and shared by
// every connection (OpenSSL counts its users).
X509_STORE *confiaveis(const QByteArray &extraCaPem, const std::vector<X509 *> &extraCa) {
    static std::mutex mutex;
    // Never destroyed: the stores live as long as the process, and a map torn
    // down at exit would leave them unreachable while OpenSSL still holds them.
    static auto &lidos = *new std::map<QByteArray, X509_STORE *>;
    std::lock_guard lock(mutex);
    // The PEM text is the map key: an empty one stands for the system roots alone. If creation
    // fails the entry stays null and the next call tries again.
    X509_STORE *&store = lidos[extraCaPem];
    if (!store) {
        store = X509_STORE_new();
        if (!store) throw AppException(QStringLiteral("Falha ao preparar a conexão segura."));
        X509_STORE_set_default_paths(store);
        // The store takes its own reference to each root, so it can outlive the repository that
        // supplied them.
        for (X509 *c : extraCa) X509_STORE_add_cert(store, c);  // a root already there is no error worth stopping for
        ERR_clear_error();
    }
    return store;
}

CURLcode sslContext(CURL *, void *sslctx, void *parm) {
    auto *ctx = static_cast<SSL_CTX *>(sslctx);
    const auto *data = static_cast<const CtxData *>(parm);
    // `set1` adds a reference; without it, freeing the first connection's context would also free
    // the store the other connections use.
    SSL_CTX_set1_cert_store(ctx, data->confiaveis);
    // Lets OpenSSL talk to a server without secure renegotiation, which OpenSSL 3 refuses by
    // default; it applies to this connection only.
    if (data->legacy) SSL_CTX_set_options(ctx, SSL_OP_LEGACY_SERVER_CONNECT);
    return CURLE_OK;
}

// curl calls this for each received chunk. A return value other than the chunk's size makes it
// abort the transfer.
size_t collect(char *ptr, size_t size, size_t nmemb, void *userdata) {
    static_cast<QByteArray *>(userdata)->append(ptr, qsizetype(size * nmemb));
    return size * nmemb;
}

// Example: `text/xml; charset="UTF-8"` splits into two parts; the second is trimmed, its
// eight-character prefix is cut and the quotes are removed, giving `UTF-8`. Empty means no charset
// was named.
QByteArray charsetOf(const char *contentType) {
    if (!contentType) return {};
    for (QByteArray part : QByteArray(contentType).split(';')) {
        part = part.trimmed();
        if (part.toLower().startsWith("charset=")) {
            QByteArray value = part.mid(8).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// Connection failures before or during the exchange, as opposed to TLS or address errors; the
// result travels in `TessalyHttpException`. Timeouts are not listed because `post` handles them
// first.
bool isSocketError(CURLcode rc) {
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return true;
    default:
        return false;
    }
}

bool isTlsError(CURLcode rc) {
    switch (rc) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CLIENTCERT:
        return true;
    default:
        return false;
    }
}

// What a person reads; curl's own words (in English) are the failure's
// detail, for the log.
QString httpErrorMessage(CURLcode rc, const QString &url) {
    switch (rc) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("Endereço do serviço inválido: \"%1\".").arg(url);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("Não foi possível comunicar com o servidor: o endereço do servidor não foi encontrado. Verifique a "
                              "conexão com a internet.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Não foi possível comunicar com o servidor: ele não aceitou a conexão.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("Não foi possível comunicar com o servidor: a conexão foi interrompida antes da resposta.");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Falha na conexão segura com o servidor: o certificado do servidor não foi aceito.");
    default:
        if (isTlsError(rc)) return QStringLiteral("Falha na conexão segura com o servidor.");
        return QStringLiteral("Falha na comunicação com o servidor.");
    }
}

QString curlDetail(CURLcode rc, const char *detail) {
    // When curl leaves the buffer empty, its generic text for the code is used instead. The number
    // is kept for the log, such as `(curl 6)` for an unresolved host.
    return QStringLiteral("%1 (curl %2)").arg(QString::fromUtf8(*detail ? detail : curl_easy_strerror(rc))).arg(int(rc));
}

// Global initialisation has to come before the first handle; a function-local static in the
// constructor runs it once for the process, even when several threads arrive together.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// Depth-first search in document order for the first element with this name. `*found` must be null
// on entry, as a non-null value stops every loop.
void walk(xmlNode *node, const char *name, xmlNode **found) {
    for (xmlNode *n = node; n && !*found; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xml::hasName(n, name)) {
            *found = n;
            return;
        }
        walk(n->children, name, found);
    }
}

}  // namespace

NFeRepository::NFeRepository(const ostrel::Certificate &certificate, std::optional<QString> proxyApi,
                             std::chrono::milliseconds timeout)
    : certificate_(certificate), proxyApi_(std::move(proxyApi)), timeout_(timeout) {
    if (proxyApi_ && !proxyApi_->isEmpty()) proxyUrl_ = *proxyApi_ + QStringLiteral("/Proxy");
    static CurlGlobal global;
    // Nothing thrown in this block escapes: a bad certificate does not stop the object from being
    // made, and the error waits for a send, with `tls_` still null.
    try {
        auto tls = std::make_shared<Tls>();
        X509 *first = nullptr;
        std::vector<X509 *> chain;
        if (certificate.chainCertBase64()) {
            tls->chainPem = certificate.chainCertBase64()->toUtf8();
            chain = readCertificates(tls->chainPem);
            if (chain.empty()) throw AppException(QStringLiteral("Cadeia do certificado digital inválida."));
            // Only borrowed from `chain`. The first certificate is taken as the one the private
            // key belongs to.
            first = chain.front();
        }
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(nullptr, EVP_PKEY_free);
        if (certificate.privateKeyCertBase64()) {
            tls->keyPem = certificate.privateKeyCertBase64()->toUtf8();
            key.reset(PEM_read_bio_PrivateKey(memBio(tls->keyPem).get(), nullptr, nullptr, nullptr));
            ERR_clear_error();
        }
        // Compared before the chain is freed, since `first` points into it. The result is only
        // acted on after the loop below, so that throwing leaks no certificate.
        const bool mismatch = key && first && X509_check_private_key(first, key.get()) != 1;
        ERR_clear_error();
        for (X509 *c : chain) X509_free(c);
        if (certificate.privateKeyCertBase64() && !key)
            throw AppException(QStringLiteral("Chave privada do certificado digital inválida."));
        if (mismatch) throw AppException(QStringLiteral("A chave privada não corresponde ao certificado digital."));

        const QString caFile = os::InstallationSettings::value(QString::fromLatin1(kCaFileSetting), QString()).trimmed();
        if (!caFile.isEmpty()) {
            const QString path = QDir::isAbsolutePath(caFile) ? caFile : os::Paths::asset(caFile);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw AppException(QStringLiteral("Arquivo de certificados confiáveis não encontrado: %1").arg(path));
            tls->extraCaPem = file.readAll();
            tls->extraCa = readCertificates(tls->extraCaPem);
            // A configured file with no readable certificate is an error, so a damaged file does
            // not quietly leave the system roots alone in use.
            if (tls->extraCa.empty())
                throw AppException(QStringLiteral("Arquivo de certificados confiáveis inválido: %1").arg(path));
        }
        tls_ = std::move(tls);
    } catch (...) {
        tlsError_ = std::current_exception();
    }
}

NFeRepository::~NFeRepository() = default;

// Hosts are compared whole, after trimming and without regard to case: with `a.b, C.d` configured,
// `c.D` matches and `x.a.b` does not. An empty host never matches.
bool NFeRepository::legacyRenegotiationAllowed(const QString &host) {
    const QString hosts = os::InstallationSettings::value(QString::fromLatin1(kLegacyHostsSetting), QString());
    for (const QString &h : hosts.split(u',', Qt::SkipEmptyParts))
        if (!host.isEmpty() && h.trimmed().compare(host, Qt::CaseInsensitive) == 0) return true;
    return false;
}

HttpResponse NFeRepository::post(const QString &url, const QByteArray &body,
                                 const std::map<QByteArray, QByteArray> &headers) {
    async::exigirForaDaTela(QStringLiteral("POST ") + url.section(u'?', 0, 0));
    // Has to come before `tls_` is used, which is null whenever the constructor stored an error.
    if (tlsError_) std::rethrow_exception(tlsError_);
    const QByteArray address = url.toUtf8();
    // Declared before the handle so that it is destroyed after it; curl keeps only its address.
    CtxData ctxData{confiaveis(tls_->extraCaPem, tls_->extraCa), legacyRenegotiationAllowed(QUrl(url).host())};

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw AppException(QStringLiteral("Falha ao iniciar o cliente HTTPS."));
    curl_slist *list = nullptr;
    for (const auto &[name, value] : headers) list = curl_slist_append(list, (name + ": " + value).constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(list, curl_slist_free_all);

    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {0};
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    // Any other scheme, `http` included, fails with an unsupported-protocol code, which is
    // reported as an invalid address.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // curl does not copy the body, so the caller's array must stay alive and unchanged until the
    // transfer ends. The explicit size below also keeps a zero byte from cutting it short.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes curl require that the server's certificate matches the host name; peer checking
    // alone accepts any certificate issued under a trusted root.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // The trusted roots are the shared store the context callback sets: curl
    // reads no bundle of its own.
    curl_easy_setopt(c, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(c, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, sslContext);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &ctxData);
    curl_blob cert{const_cast<char *>(tls_->chainPem.constData()), size_t(tls_->chainPem.size()), CURL_BLOB_COPY};
    curl_blob key{const_cast<char *>(tls_->keyPem.constData()), size_t(tls_->keyPem.size()), CURL_BLOB_COPY};
    if (!tls_->chainPem.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &cert);
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "PEM");
    }
    if (!tls_->keyPem.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_SSLKEY_BLOB, &key);
        curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, "PEM");
    }
    // Covers the whole exchange, connecting included, not a pause between bytes.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeout_.count()));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);

    const CURLcode rc = curl_easy_perform(c);
    // Reported apart from other failures: the request may have reached the service and been
    // processed even though no answer came in time.
    if (rc == CURLE_OPERATION_TIMEDOUT) {
        qWarning().noquote() << "Tempo de espera de resposta excedido:" << url;
        throw TessalyConnectionException(QStringLiteral("Tempo de espera de resposta excedido."));
    }
    if (rc != CURLE_OK) {
        TessalyHttpException e(httpErrorMessage(rc, url), int(rc), isSocketError(rc));
        e.setDetalhe(curlDetail(rc, error));
        qWarning().noquote() << e.message() << e.detalhe();
        throw e;
    }
    // Any HTTP status counts as a finished exchange here; `validate` or the caller decides what to
    // do with it.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.statusCode);
    char *contentType = nullptr;
    // The string belongs to the handle and may be null, so it is parsed into our own bytes before
    // the handle goes.
    curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &contentType);
    response.charset = charsetOf(contentType);
    return response;
}

HttpResponse NFeRepository::postSoap(const QString &url, const QByteArray &envelope, const QString &service) {
    return post(url, envelope,
                {{"content-type", "application/soap+xml; charset=utf-8"}, {"SOAPAction", service.toUtf8()}});
}

// The JSON holds the target address, the envelope, the certificate file in Base64 and its password
// after `encryptAES`; the relay's key goes in a header.
HttpResponse NFeRepository::postRest(const QString &proxyUrl, const std::map<QString, QString> &request) {
    if (tlsError_) std::rethrow_exception(tlsError_);
    const QString chave = os::InstallationSettings::value(QString::fromLatin1(kProxyKeySetting), QString());
    if (chave.isEmpty()) throw AppException(QStringLiteral("Chave de acesso do proxy fiscal não configurada."));
    auto member = [&request](const char *name) {
        const auto it = request.find(QString::fromLatin1(name));
        return it == request.end() ? std::string() : it->second.toStdString();
    };
    nlohmann::ordered_json json;
    json["url"] = member("url");
    json["soap"] = member("soap");
    json["certificado"] = certificate_.certificadoDigitalArquivo().toBase64().toStdString();
    json["senhaCertificado"] = CryptUtils::encryptAES(certificate_.password()).toStdString();
    json["soapAction"] = member("soapAction");
    const std::string text = json.dump();
    return post(proxyUrl, QByteArray(text.data(), qsizetype(text.size())),
                {{"content-type", "application/json"}, {"Chave", chave.toUtf8()}});
}

void NFeRepository::_validaRetorno(long statusCode, const QString &body) {
    if (statusCode == 200) return;
    if (statusCode == 403) throw TessalyRespostaHttpException(QStringLiteral("403 - Acesso negado."), statusCode);
    throw TessalyRespostaHttpException(QString::number(statusCode) + QStringLiteral(" - ") + body, statusCode);
}

QString NFeRepository::replyExcerpt(const HttpResponse &response) const {
    // A relay or a server may echo the request: the certificate, its password
    // (plain and as sent to the relay) and the relay's key never go further.
    QStringList secrets{certificate_.password(),
                        QString::fromLatin1(certificate_.certificadoDigitalArquivo().toBase64()),
                        os::InstallationSettings::value(QString::fromLatin1(kProxyKeySetting), QString())};
    // Encryption may throw, and that must not replace the HTTP error being reported; the excerpt
    // is then made with the other secrets.
    try {
        if (!certificate_.password().isEmpty()) secrets << CryptUtils::encryptAES(certificate_.password());
    } catch (const std::exception &) {
    }
    return Logger::excerpt(bodyText(response), secrets);
}

void NFeRepository::validate(const HttpResponse &response) const {
    // The excerpt is built only on failure, since it means decoding the body and encrypting the
    // password.
    if (response.statusCode != 200) _validaRetorno(response.statusCode, replyExcerpt(response));
}

// Tries the named charset, then UTF-8, then Latin-1. A lone byte `E9` with no charset is invalid
// UTF-8 and so comes out as `é`. Latin-1 maps every byte, so the last step cannot fail; an unknown
// charset name falls through to UTF-8.
QString NFeRepository::bodyText(const HttpResponse &response) {
    if (!response.charset.isEmpty()) {
        QStringDecoder decoder(response.charset.constData());
        if (decoder.isValid()) return decoder.decode(response.body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(response.body);
    return utf8.hasError() ? QString::fromLatin1(response.body) : text;
}

xml::Node NFeRepository::findResult(const HttpResponse &response, const char *name) {
    // Without a charset in the content type the parser reads the bytes by the
    // document's own declaration (UTF-8 by default), never as ISO-8859-1.
    const xml::Document doc = xml::parse(response.body, response.charset.isEmpty() ? nullptr : response.charset.constData());
    xmlNode *found = nullptr;
    walk(xml::root(doc), name, &found);
    if (!found) return nullptr;
    xml::requireNFeElement(found, name);
    // `found` points into `doc`, which is freed on return, so the caller gets a copy of its own.
    return xml::copyCompact(found);
}

// Five NF-e operations pass through here; the two DF-e ones call `postSoap` directly, so a
// configured relay does not apply to them.
HttpResponse NFeRepository::route(const QString &url, const QByteArray &envelope, const QString &service) {
    if (proxyUrl_)
        return postRest(*proxyUrl_, {{QStringLiteral("url"), url},
                                     {QStringLiteral("soap"), QString::fromUtf8(envelope)},
                                     {QStringLiteral("soapAction"), service}});
    return postSoap(url, envelope, service);
}

namespace {

xml::Node required(xml::Node node, const char *name) {
    if (!node) throw AppException(QStringLiteral("Elemento %1 não encontrado no retorno do serviço.").arg(QString::fromLatin1(name)));
    return node;
}

template <class F>
xml::Node logged(const char *prefix, F &&f) {
    try {
        return f();
    } catch (const std::exception &e) {
        qWarning().noquote() << QString::fromUtf8(prefix) + exceptionText(e);
        // A bare `throw` keeps the exception's real type, so a caller can still tell a timeout
        // from an HTTP error.
        throw;
    }
}

}  // namespace

xml::Node NFeRepository::transmitir(const QString &url, const xmlNode *enviNFe) {
    return logged("Erro ao transmitir nfe: ", [&] {
        const QString service = QStringLiteral("NFeAutorizacao4");
        const HttpResponse r = route(url, soap::envelope(enviNFe, service), service);
        validate(r);
        return required(findResult(r, "retEnviNFe"), "retEnviNFe");
    });
}

xml::Node NFeRepository::consultarRetorno(const QString &url, const xmlNode *consReciNFe) {
    return logged("Erro ao consultar retorno nfe: ", [&] {
        const HttpResponse r = route(url, soap::envelopeRetAutorizacao(consReciNFe), QStringLiteral("NFeRetAutorizacao4"));
        validate(r);
        return required(findResult(r, "retConsReciNFe"), "retConsReciNFe");
    });
}

xml::Node NFeRepository::consultar(const QString &url, const xmlNode *consSitNFe) {
    return logged("Erro ao transmitir nfe: ", [&] {
        const QString service = QStringLiteral("NFeConsultaProtocolo4");
        const HttpResponse r = route(url, soap::envelope(consSitNFe, service), service);
        validate(r);
        return required(findResult(r, "retConsSitNFe"), "retConsSitNFe");
    });
}

xml::Node NFeRepository::evento(const QString &url, const xmlNode *envEvento) {
    return logged("Erro ao transmitir nfe: ", [&] {
        const QString service = QStringLiteral("NFeRecepcaoEvento4");
        const HttpResponse r = route(url, soap::envelope(envEvento, service), service);
        validate(r);
        // No `required` here: null is a valid answer and tells the caller the reply had no
        // `retEnvEvento`.
        return findResult(r, "retEnvEvento");
    });
}

xml::Node NFeRepository::inutilizar(const QString &url, const xmlNode *inutNFe) {
    const QString service = QStringLiteral("NFeInutilizacao4");
    const HttpResponse r = route(url, soap::envelope(inutNFe, service), service);
    // Has its own message layout instead of `validate`: 500 gives `Status Code: 500`, a blank line
    // and the excerpt. This operation also runs outside `logged`.
    if (r.statusCode != 200)
        throw TessalyRespostaHttpException(
            QStringLiteral("Status Code: ") + QString::number(r.statusCode) + QStringLiteral("\n\n") + replyExcerpt(r), r.statusCode);
    return required(findResult(r, "retInutNFe"), "retInutNFe");
}

xml::Node NFeRepository::manifestarDFe(const QString &url, const xmlNode *envEvento) {
    return logged("Erro ao consultar dfe: ", [&] {
        // The national event reception answers to this action under the event service's namespace.
        const HttpResponse r = postSoap(url, soap::envelope(envEvento, QStringLiteral("NFeRecepcaoEvento4")),
                                        QStringLiteral("RecepcaoEvento"));
        validate(r);
        // Unlike in `evento`, a reply without this element is an error here.
        return required(findResult(r, "retEnvEvento"), "retEnvEvento");
    });
}

xml::Node NFeRepository::consultarDFe(const QString &url, const xmlNode *distDFeInt) {
    return logged("Erro ao consultar dfe: ", [&] {
        const HttpResponse r = postSoap(url, soap::envelopeDistribuicao(distDFeInt), QStringLiteral("NFeDistribuicaoDFe"));
        validate(r);
        return required(findResult(r, "retDistDFeInt"), "retDistDFeInt");
    });
}

}  // namespace tessaly
