/*
 * Sends the HTTP calls of an Api object and turns each outcome into JSON or a typed exception.
 * Each verb builds a temporary Request, whose send() assembles address, headers and body, runs the
 * transport and throws for a status outside 200 to 299. The verb then settles 204 for itself,
 * passes the rest to requireOk() and, unless the body was streamed, unwraps it with asMap() or
 * asList(). Failures go to the two throwable() overloads, which choose the text for the user and
 * keep the technical detail apart. The device-info provider is shared by all Api objects, behind a
 * mutex.
 */
#include "app/shared/api/api.h"
#include "app/shared/api/api_stream.h"

#include "app/modules/produto/exceptions/csosn_invalido_exception.h"
#include "app/shared/utils/logger.h"
#include "libs/kordan/src/http/descricao_status.h"
#include "libs/kordan/src/http/http_client.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>

using Json = Api::Json;

namespace {

// Guards g_deviceInfo, which can be replaced while requests are being sent.
std::mutex g_providerMutex;
std::function<Json()> g_deviceInfo;

// A string comes out without JSON quotes, anything else in its JSON form: "abc" gives abc, 5 gives
// 5 and true gives true. Query values, headers and error texts rely on this.
std::string textForm(const Json &value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

QString qText(const Json &value) { return QString::fromStdString(textForm(value)); }

struct Reply {
    long status = 0;
    QString statusText;
    Json body;  // decoded JSON, or a JSON string holding the raw text
    QStringList secrets;  // masked in every text taken from the reply
};

// The content type decides whether parsing is tried. A body announced as JSON that does not parse
// is kept as raw text, so an error page can still be reported instead of being lost.
Json decodeBody(const kordan::HttpResponse &response) {
    if (response.contentType.find("json") != std::string::npos) {
        // Checked on the raw text, before any nested value is built from it.
        if (jsonDeeperThan(response.body))
            throw ApiException(QStringLiteral("Resposta do servidor inválida: mais de %1 níveis de aninhamento.")
                                   .arg(kMaxJsonDepth));
        Json json = parseOrderedJson(response.body);
        if (!json.is_discarded()) return json;
    }
    return Json(response.body);
}

// dump() throws on a string that is not valid UTF-8. Converting that here lets callers deal with
// ApiException alone.
std::string encodeJson(const Json &value) {
    try {
        return value.dump();
    } catch (const std::exception &e) {
        throw ApiException(QStringLiteral("Não foi possível formar a requisição.\nValor: ") + QString::fromUtf8(e.what()));
    }
}

class Request {
public:
    // Keeps a reference to the Api and the bare method pointer, so both must outlive the request;
    // the verbs use it as a temporary within one statement.
    Request(const Api &api, const char *method, const QString &path) : api_(api), method_(method), path_(path) {}

    // With `parte` the body goes there as it arrives; only its head is kept,
    // for the text of a refusal.
    // The body is read where it lies: a sale's can be megabytes.
    Reply send(const Json *body, const std::optional<Json> &callerHeaders,
               const std::optional<Json> &query, int timeout, bool withAuthentication,
               const std::function<void(const char *, size_t)> *parte = nullptr) const {
        kordan::HttpRequest request;
        request.method = method_;
        request.url = api_.url(path_).toStdString();
        if (query && query->is_object() && !query->empty()) {
            std::string qs;
            for (auto it = query->begin(); it != query->end(); ++it) {
                // A null parameter is left out: {"a":1,"b":null,"c":"x"} becomes ?a=1&c=x.
                if (it.value().is_null()) continue;
                // Tests what has been written rather than the position, so a skipped first
                // parameter still leaves "?" for the next one.
                qs += qs.empty() ? "?" : "&";
                qs += kordan::HttpClient::percentEncode(it.key()) + "=" +
                      kordan::HttpClient::percentEncode(textForm(it.value()));
            }
            request.url += qs;
        }
        Json headers = Json::object();
        // Headers given by the caller replace the device headers entirely; the two sets are not
        // merged.
        if (callerHeaders) {
            headers = *callerHeaders;
        } else {
            // The provider is copied under the lock and called after it is released. Called
            // inside, a slow provider would hold up other requests, and one that sets a new
            // provider would deadlock.
            std::function<Json()> provider;
            {
                std::lock_guard lock(g_providerMutex);
                provider = g_deviceInfo;
            }
            if (provider) headers = provider();
        }
        // Header names are compared without regard to case, as HTTP defines them, so a caller's
        // "authorization" counts as Authorization.
        auto has = [&](const std::string &name) {
            for (const auto &[k, _] : request.headers)
                if (strcasecmp(k.c_str(), name.c_str()) == 0) return true;
            return false;
        };
        if (headers.is_object()) {
            for (auto it = headers.begin(); it != headers.end(); ++it) {
                if (it.value().is_null()) continue;
                request.headers.emplace_back(it.key(), textForm(it.value()));
            }
        }
        // Runs after the other headers are in place, because has() looks at those: a key or token
        // header already supplied wins over the Api's own.
        if (withAuthentication) {
            if (api_.keyValue && api_.keyName && !has(api_.keyName->toStdString()))
                request.headers.emplace_back(api_.keyName->toStdString(), api_.keyValue->toStdString());
            if (api_.bearerToken && !has("Authorization"))
                request.headers.emplace_back("Authorization", "Bearer " + api_.bearerToken->toStdString());
        }
        // A null pointer means no body and no Content-Type, whereas a pointer to a JSON null sends
        // the text null.
        if (body) {
            request.body = encodeJson(*body);
            request.headers.emplace_back("Content-Type", "application/json");
        }
        // Zero or a negative value selects the default timeout.
        request.timeoutMs = timeout > 0 ? timeout : Api::kDefaultTimeout;

        // A bounded client collects the body itself and stops at the bound.
        std::string corpo;
        // Zero means no bound.
        const size_t limite = api_.maxReplyBytes;
        // Carries the reader's exception past the transport: the callback stores it and returns
        // false to stop the transfer, and it is thrown again once perform() has failed.
        std::exception_ptr falhaParte;
        if (parte) {
            constexpr size_t kCabeca = 64 * 1024;
            request.onData = [&corpo, &falhaParte, parte](const char *data, size_t size) {
                // Keeps at most the first 65536 bytes: with 60000 held, a chunk of 10000 adds 5536
                // and later chunks add nothing.
                if (corpo.size() < kCabeca) corpo.append(data, std::min(size, kCabeca - corpo.size()));
                try {
                    (*parte)(data, size);
                } catch (...) {
                    falhaParte = std::current_exception();
                    return false;
                }
                return true;
            };
        } else if (limite > 0) {
            request.onData = [&corpo, limite](const char *data, size_t size) {
                // Tested before appending, so the buffer never passes the bound. With a limit of
                // 100 and 90 held, a chunk of 10 fits and one of 20 stops the transfer.
                if (corpo.size() + size > limite) return false;
                corpo.append(data, size);
                return true;
            };
        }
        kordan::HttpResponse response;
        try {
            response = kordan::HttpClient::perform(request);
        } catch (const kordan::TransportError &e) {
            // Comes first because the abort is only the consequence; the caller needs the reader's
            // own error.
            if (falhaParte) std::rethrow_exception(falhaParte);
            // The bounded callback stops a transfer by returning false, so an abort here is
            // reported as an oversized reply.
            if (!parte && limite > 0 && e.kind() == kordan::TransportError::Kind::Aborted)
                throw ApiException(QStringLiteral("A resposta do servidor excedeu o tamanho permitido."));
            Api::throwable(e);
        }
        // With a callback in use the body was gathered in corpo, and decodeBody() below expects it
        // in the response.
        if (parte || limite > 0) response.body = std::move(corpo);
        // A streamed body that arrived whole is its reader's, not decoded here.
        const bool lido = parte && response.status >= 200 && response.status <= 299;
        // A streamed success yields a null body. A streamed refusal is decoded from the head that
        // was kept, so its message can still be read.
        Reply reply{response.status, QString::fromStdString(response.reason), lido ? Json() : decodeBody(response),
                    knownSecrets()};
        // After this the verbs see only 200 to 299.
        if (reply.status < 200 || reply.status > 299)
            Api::throwable(reply.status, reply.statusText, reply.body, reply.secrets);
        return reply;
    }

private:
    // Adds the key value and the bearer token to the listed secrets, in case a server echoes them
    // in its reply.
    QStringList knownSecrets() const {
        QStringList secrets = api_.secrets;
        if (api_.keyValue) secrets << *api_.keyValue;
        if (api_.bearerToken) secrets << *api_.bearerToken;
        return secrets;
    }

    const Api &api_;
    const char *method_;
    QString path_;
};

[[noreturn]] void unexpected() { throw ApiException(QStringLiteral("Resposta inesperada do servidor.")); }

// Taken out of the reply, not copied: it can be megabytes.
Json asMap(Json &&reply) {
    // Unwraps an optional envelope: {"data":{"id":1}} gives {"id":1}, while {"id":1} and an object
    // whose data is null are returned whole. A data of another type, such as a list, throws.
    if (!reply.is_object()) unexpected();
    auto it = reply.find("data");
    if (it != reply.end() && !it->is_null()) {
        if (!it->is_object()) unexpected();
        return std::move(*it);
    }
    return std::move(reply);
}

// Lists have no envelope: an object holding a list under data is refused.
Json asList(Json &&reply) {
    if (!reply.is_array()) unexpected();
    return std::move(reply);
}

// 200 answers the reply; other success codes are failures carrying the status text.
void requireOk(const Reply &reply) {
    if (reply.status == 426) throw AplicativoDesatualizadoParaSincronizar();
    // Other success codes such as 201 fail here. A verb that accepts 204 must handle it before
    // calling this.
    if (reply.status != 200) {
        ApiException e = ApiException::comTexto(Api::textoDoStatus(reply.status), Logger::excerpt(reply.statusText, reply.secrets),
                                                std::nullopt);
        e.setDetalhe(QStringLiteral("HTTP %1 %2").arg(reply.status).arg(Logger::excerpt(reply.statusText, reply.secrets)));
        throw e;
    }
}

}  // namespace

QString Api::url(const QString &path) const {
    QString address = baseUrl;
    if (!address.endsWith('/')) address += '/';
    if (version > 0) address += QStringLiteral("v%1/").arg(version);
    address += path;
    int schemeEnd = address.indexOf(QStringLiteral("://"));
    // The collapsing starts after the scheme, whose own double slash must stay. A base without a
    // scheme is treated from its first character.
    int from = schemeEnd >= 0 ? schemeEnd + 3 : 0;
    QString rest = address.mid(from);
    static const QRegularExpression doubled(QStringLiteral("/{2,}"));
    rest.replace(doubled, QStringLiteral("/"));
    return address.left(from) + rest;
}

// Takes one segment at a time, before it is joined to a path; url() collapses slashes but escapes
// nothing.
QString Api::encodeSegment(const QString &value) {
    // A segment of only "." or ".." would be taken as this folder or the one
    // above it, and the request would reach another address.
    if (value == QLatin1String(".") || value == QLatin1String("..")) return QString(value).replace(QLatin1Char('.'), QLatin1String("%2E"));
    return QString::fromStdString(kordan::HttpClient::percentEncode(value.toStdString()));
}

// Affects later requests of every Api object that bring no headers of their own. An empty function
// turns the device headers off.
void Api::setDeviceInfoProvider(std::function<Json()> provider) {
    std::lock_guard lock(g_providerMutex);
    g_deviceInfo = std::move(provider);
}

Json Api::get(const QString &path, const GetOptions &o) const {
    Reply reply = Request(*this, "GET", path).send(nullptr, o.headersParams, o.queryParameters, o.timeout,
                                                   o.withAuthentication);
    // Handled before requireOk(), which would report 204 as an unexpected status.
    if (reply.status == 204) throw NoContentException();
    requireOk(reply);
    return asMap(std::move(reply.body));
}

Json Api::getAll(const QString &path, int timeout) const {
    Reply reply = Request(*this, "GET", path).send(nullptr, std::nullopt, std::nullopt, timeout, true);
    if (reply.status == 204) throw NoContentException();
    requireOk(reply);
    return asList(std::move(reply.body));
}

void apiGetStream(const Api &api, const QString &path, const std::function<void(const char *, size_t)> &parte, int timeout) {
    // The reader receives chunks as they arrive, before the status is judged, so what it gathered
    // counts only once this function returns normally.
    Reply reply = Request(api, "GET", path).send(nullptr, std::nullopt, std::nullopt, timeout, true, &parte);
    if (reply.status == 204) throw NoContentException();
    requireOk(reply);
}

Json Api::post(const QString &path, const std::optional<Json> &body, const PostOptions &o) const {
    // Points at the caller's body to avoid copying it; a copy is made only when parameters have to
    // be merged in.
    const Json *enviado = body ? &*body : nullptr;
    // Query parameters never go into the address: they travel in the body.
    Json comParametros;
    if (body && o.queryParameters && o.queryParameters->is_object() && !o.queryParameters->empty()) {
        // Only an object can take the extra key, so a list or plain value cannot be combined with
        // parameters.
        if (!body->is_object()) throw ApiException(QStringLiteral("Não foi possível formar a requisição."));
        comParametros = *body;
        // Body {"id":1} with parameters {"p":2} is sent as {"id":1,"queryParameters":{"p":2}}. A
        // key of that name already in the body is replaced.
        comParametros["queryParameters"] = *o.queryParameters;
        enviado = &comParametros;
    }
    Reply reply = Request(*this, "POST", path).send(enviado, o.headers, std::nullopt, o.timeout, o.withAuthentication);
    // Here no content counts as success with nothing to report, unlike get() and put(), which
    // throw.
    if (reply.status == 204) return Json::object();
    requireOk(reply);
    return asMap(std::move(reply.body));
}

Json Api::postAll(const QString &path, const Json &list, int timeout) const {
    Reply reply = Request(*this, "POST", path).send(&list, std::nullopt, std::nullopt, timeout, true);
    // An empty list, so callers can iterate the result as usual.
    if (reply.status == 204) return Json::array();
    requireOk(reply);
    return asList(std::move(reply.body));
}

Json Api::put(const QString &path, const Json &body, int timeout) const {
    Reply reply = Request(*this, "PUT", path).send(&body, std::nullopt, std::nullopt, timeout, true);
    if (reply.status == 204) throw NoContentException();
    requireOk(reply);
    return asMap(std::move(reply.body));
}

Json Api::patch(const QString &path, const Json &body, int timeout) const {
    Reply reply = Request(*this, "PATCH", path).send(&body, std::nullopt, std::nullopt, timeout, true);
    if (reply.status == 204) throw NoContentException();
    requireOk(reply);
    // The reply to a PATCH must be a list, although the one to a PUT must be an object.
    return asList(std::move(reply.body));
}

Json Api::delete_(const QString &path, std::optional<Json> body, const DeleteOptions &o) const {
    // Without a body a null pointer is passed, so no Content-Type is sent either.
    Reply reply = Request(*this, "DELETE", path).send(body ? &*body : nullptr, o.headers, std::nullopt, o.timeout, true);
    if (reply.status == 204) return Json::object();
    requireOk(reply);
    return asMap(std::move(reply.body));
}

namespace {

// Takes the exception by its concrete type, so the throw does not slice it and handlers for the
// derived class still match.
template <class E>
[[noreturn]] void comDetalhe(E e, const QString &detalhe) {
    e.setDetalhe(detalhe);
    throw e;
}

QString motivoDaFalha(kordan::TransportError::Kind kind) {
    using K = kordan::TransportError::Kind;
    switch (kind) {
    case K::ConnectTimeout: return QStringLiteral("o servidor não atendeu a conexão a tempo");
    case K::Timeout: return QStringLiteral("o servidor não respondeu a tempo");
    case K::Tls: return QStringLiteral("a conexão segura com o servidor falhou");
    case K::Aborted: return QStringLiteral("a conexão com o servidor foi interrompida");
    default: return QStringLiteral("a comunicação com o servidor falhou");
    }
}

// What an operating-system error on connecting means, for a person.
QString porqueNaoConectou(int err) {
    // Codes that mean the same share one text: 110 and 10060 both read as a connection not
    // answered in time. An unlisted code gets the general wording.
    switch (err) {
    case 113:  // EHOSTUNREACH
    case 1232:
        return QStringLiteral("o servidor está fora de alcance na rede");
    case 110:  // ETIMEDOUT
    case 10060:
        return QStringLiteral("o servidor não atendeu a conexão a tempo");
    case 104:  // ECONNRESET
    case 10054:
        return QStringLiteral("a conexão foi recusada pelo servidor");
    default:
        return QStringLiteral("a rede não completou a conexão");
    }
}

}  // namespace

// Chooses text, code and reason by precedence: system error 101 first, whatever the failure's
// kind, then a failed connection, then an unresolved name. Other kinds, such as a timeout, keep
// the failure's own message and carry no code.
void Api::throwable(const kordan::TransportError &failure) {
    using K = kordan::TransportError::Kind;
    const int err = failure.osErrno();
    QString texto = QString::fromUtf8(failure.what());
    std::optional<int> code;
    QString motivo = motivoDaFalha(failure.kind());
    if (err == 101) {
        texto = QStringLiteral("Conexão com a internet indisponível.");
        code = 101;
        motivo = QStringLiteral("sem conexão com a internet");
    } else if (failure.kind() == K::Connect) {
        motivo = QStringLiteral("não foi possível se conectar ao servidor");
        // These causes are folded into code 7, so callers test a single value: 111 arrives as 7,
        // while 113 stays 113 and gets the text for an unreachable server.
        if (err == 0 || err == 7 || err == 8 || err == 61 || err == 111 || err == 1225) {
            texto = QStringLiteral("Não foi possível se comunicar com o servidor.");
            code = 7;
            motivo = QStringLiteral("o servidor não aceitou a conexão");
        } else {
            texto = QStringLiteral("Não foi possível se comunicar com o servidor: %1.").arg(porqueNaoConectou(err));
            code = err;
        }
    } else if (failure.kind() == K::Resolve) {
        // The code callers know for a name that does not resolve.
        texto = QStringLiteral("Não foi possível encontrar o servidor. Verifique a conexão com a internet.");
        code = 11001;
        motivo = QStringLiteral("o endereço do servidor não foi encontrado");
    }
    // The transport's own words (curl's, the system's) go to the log only.
    comDetalhe(FalhaDeTransporteException(texto, code, motivo, failure.mayHaveReachedServer()),
               QString::fromStdString(failure.detail()));
}

namespace {

// Anything but a list gives an empty string.
QString joinTexts(const Json &list, const QString &separator) {
    QStringList parts;
    if (list.is_array())
        for (const auto &item : list) parts << qText(item);
    return parts.join(separator);
}

// Finds errors.messages, giving null when a step is absent or has the wrong type. The pointer
// leads into the body passed in, so it is valid only while that body lives unchanged.
const Json *errorsMessages(const Json &body) {
    if (!body.is_object()) return nullptr;
    auto errors = body.find("errors");
    if (errors == body.end() || !errors->is_object()) return nullptr;
    auto messages = errors->find("messages");
    if (messages == errors->end() || !messages->is_array()) return nullptr;
    return &*messages;
}

}  // namespace

// Gives a general sentence by class of status: 503 reads as a server failure, 418 as a refusal and
// 302 as an unexpected reply.
QString Api::textoDoStatus(long status) {
    const QString descricao = QString::fromStdString(kordan::descricaoStatusHttp(status));
    if (status >= 500 && status < 600)
        return QStringLiteral("O servidor falhou ao atender a requisição (código %1: %2). Tente novamente em instantes.")
            .arg(status)
            .arg(descricao);
    if (status >= 400 && status < 500)
        return QStringLiteral("O servidor recusou a requisição (código %1: %2).").arg(status).arg(descricao);
    return QStringLiteral("Resposta inesperada do servidor (código %1).").arg(status);
}

namespace {

// Finds the reason in the shapes a body may take: an errors object or list, Message or message, or
// else the whole body as text. {"errors":{"x":["a","b"],"y":"c"}} gives "a, b" and "c" on separate
// lines.
QString badRequestMessage(const QString &statusText, const Json &body) {
    if (!body.is_object()) return qText(body);
    auto errors = body.find("errors");
    if (errors == body.end()) {
        if (auto m = body.find("Message"); m != body.end()) return qText(*m);
        if (auto m = body.find("message"); m != body.end()) return qText(*m);
        return qText(body);
    }
    if (errors->is_object()) {
        // Both callers pass an empty statusText, so an empty errors object comes back as no reason
        // and they fall back to the text for the status.
        if (errors->empty()) return statusText;
        QStringList lines;
        for (auto it = errors->begin(); it != errors->end(); ++it)
            lines << (it.value().is_array() ? joinTexts(it.value(), QStringLiteral(", ")) : qText(it.value()));
        return lines.join('\n');
    }
    if (errors->is_array()) return joinTexts(*errors, QStringLiteral("\n"));
    return qText(*errors);
}

}  // namespace

// Turns a refused status into its exception. Each case ends by throwing, directly or through
// comDetalhe(), so none falls into the next.
void Api::throwable(long status, const QString &statusText, const Json &rawBody, const QStringList &secrets) {
    Json body = rawBody;
    if (body.is_string()) {
        // A server may send JSON under another content type, which decodeBody() leaves as text. It
        // is parsed again here so its message can be found; what does not parse stays text.
        Json parsed = parseOutsideJson(body.get_ref<const std::string &>());
        if (!parsed.is_discarded()) body = std::move(parsed);
    }
    // Text taken from the reply goes through this before it enters an exception, so that known
    // secrets are masked.
    auto safe = [&](const QString &text) { return Logger::excerpt(text, secrets); };
    // The status phrase (in English) and the body go to the log only.
    const QString detalhe = QStringLiteral("HTTP %1 %2%3")
                                .arg(status)
                                .arg(safe(statusText))
                                .arg(rawBody.is_null() || (rawBody.is_string() && rawBody.get_ref<const std::string &>().empty())
                                         ? QString()
                                         : QStringLiteral(": ") + safe(qText(rawBody)));
    switch (status) {
    case 400: {
        // A text that is no JSON (a proxy's page) says nothing to a person.
        if (body.is_string() || body.is_null()) comDetalhe(ApiException::comTexto(textoDoStatus(status), safe(qText(body)), 400), detalhe);
        const QString m = badRequestMessage(QString(), body);
        // An object that names no reason gets the general sentence for the status.
        if (m.isEmpty()) comDetalhe(ApiException::comTexto(textoDoStatus(status), safe(statusText), 400), detalhe);
        comDetalhe(ApiException(safe(m), 400), detalhe);
    }
    case 401: throw UnauthorizedException();
    case 403: throw ApiNoPermissionAccess();
    case 404: throw NotFoundException();
    case 409: {
        QString title;
        if (body.is_object() && body.contains("title") && !body["title"].is_null()) title = qText(body["title"]);
        const Json *messages = errorsMessages(body);
        // Without a title or messages there is only the general text and an empty second part.
        if (title.isEmpty() && !messages) comDetalhe(ConflictException(textoDoStatus(status), QString()), detalhe);
        // {"title":"T","errors":{"messages":["a","b"]}} gives T as the title and a and b on two
        // lines. With messages but no title, the title is empty.
        comDetalhe(ConflictException(safe(title), safe(messages ? joinTexts(*messages, QStringLiteral("\n")) : QString())), detalhe);
    }
    case 415: throw CSOSNInvalidoException();
    case 423: {
        const Json *messages = errorsMessages(body);
        // Only the first message is used; an absent or empty list gets the fixed text below.
        if (messages && !messages->empty()) throw LockedException(safe(qText(messages->front())));
        throw LockedException(QStringLiteral("Recurso indisponível no momento."));
    }
    case 426: throw AplicativoDesatualizadoParaSincronizar();
    case 502: comDetalhe(BadGatewayException(), detalhe);
    default:
        // A refusal tells its reason where the body carries one.
        if (status >= 400 && status < 500 && body.is_object() &&
            (body.contains("errors") || body.contains("message") || body.contains("Message"))) {
            // For instance, 422 with {"message":"x"} shows x and carries the code 422. Bodies of
            // 5xx replies are not searched, so they get the general text.
            const QString m = badRequestMessage(QString(), body);
            if (!m.isEmpty()) comDetalhe(ApiException(safe(m), int(status)), detalhe);
        }
        comDetalhe(ApiException::comTexto(textoDoStatus(status), safe(statusText), int(status)), detalhe);
    }
}
