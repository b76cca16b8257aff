/*
 * Runs one HTTP request on a curl handle made for that call and turns the outcome into an
 * HttpResponse or a TransportError. perform sets the options and then blocks in curl_easy_perform,
 * during which curl calls onHeader, onBody and onXfer. These share one Transfer on perform's
 * stack: the first two fill the reply and note activity, the third watches for silence. A callback
 * can stop curl only through its return value, so it also leaves a flag saying why, which perform
 * reads when it picks the error kind.
 */
#include "libs/kordan/src/http/http_client.h"

#include "platform/async/fora_da_ui.h"
#include "platform/os/installation_settings.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>

namespace kordan {

namespace {

using Clock = std::chrono::steady_clock;

// State of a single exchange, reached by the callbacks through curl's user pointer. It borrows the
// request, which must outlive the transfer; perform guarantees this by keeping both in scope until
// curl returns.
struct Transfer {
    const HttpRequest *request = nullptr;
    HttpResponse response;
    Clock::time_point lastActivity = Clock::now();
    // The counters start at -1 so that the first progress call, which reports 0 bytes, already
    // counts as a change and starts the idle clock there.
    curl_off_t lastDown = -1;
    curl_off_t lastUp = -1;
    bool idleTimedOut = false;
    bool sinkAborted = false;
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 127 would be where char is signed.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string trim(const std::string &s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// curl hands over one complete header line per call, line end included. Names keep the server's
// spelling and repeated headers stay as separate entries; only the comparison key is lowered.
// Lines with no colon, such as the blank one that closes the headers, are skipped. Returning the
// full size tells curl to go on.
size_t onHeader(char *data, size_t size, size_t count, void *user) {
    auto *t = static_cast<Transfer *>(user);
    std::string line(data, size * count);
    t->lastActivity = Clock::now();
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after a 100 Continue, for instance) starts the headers over.
        t->response.headers.clear();
        t->response.reason.clear();
        auto first = line.find(' ');
        if (first != std::string::npos) {
            auto second = line.find(' ', first + 1);
            if (second != std::string::npos) t->response.reason = trim(line.substr(second + 1));
        }
        return size * count;
    }
    auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        t->response.headers.emplace_back(name, value);
        std::string key = lower(name);
        if (key == "content-type") t->response.contentType = lower(value);
        if (key == "content-length") {
            // std::stoll throws on text that is not a number or does not fit. An exception must
            // not unwind through curl's C frames, so it ends here as -1, the mark for an unknown
            // length.
            try {
                t->response.contentLength = std::stoll(value);
            } catch (...) {
                t->response.contentLength = -1;
            }
        }
    }
    return size * count;
}

// With a sink set, response.body stays empty. Returning 0 for a non-empty chunk makes curl fail
// with a write error; sinkAborted is what lets perform report that as Aborted and not as a general
// failure.
size_t onBody(char *data, size_t size, size_t count, void *user) {
    auto *t = static_cast<Transfer *>(user);
    size_t n = size * count;
    t->lastActivity = Clock::now();
    if (t->request->onData) {
        if (!t->request->onData(data, n)) {
            t->sinkAborted = true;
            return 0;
        }
    } else {
        t->response.body.append(data, n);
    }
    return n;
}

// The limit is on silence, not on total time: a change in either byte counter restarts the clock.
// With timeoutMs at 180000 an hour-long download passes as long as no gap exceeds three minutes.
// curl keeps calling this while nothing moves, which is how a stalled transfer gets noticed.
// Returning 1 makes curl abort.
int onXfer(void *user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t ulNow) {
    auto *t = static_cast<Transfer *>(user);
    auto now = Clock::now();
    if (dlNow != t->lastDown || ulNow != t->lastUp) {
        // Upload movement alone does not report progress, and neither does a count of 0. When curl
        // has no total, the Content-Length read by onHeader stands in, or -1 if there was none.
        if (dlNow != t->lastDown && t->request->onProgress && dlNow > 0)
            t->request->onProgress(int64_t(dlNow), dlTotal > 0 ? int64_t(dlTotal) : t->response.contentLength);
        t->lastDown = dlNow;
        t->lastUp = ulNow;
        t->lastActivity = now;
        return 0;
    }
    auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(now - t->lastActivity).count();
    if (idle > t->request->timeoutMs) {
        t->idleTimedOut = true;
        return 1;
    }
    return 0;
}

// Several workers may make their first request at once, and curl_global_init is not thread-safe in
// every libcurl build, so call_once lets one in while the others wait.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist *s) const { curl_slist_free_all(s); }
};
struct MimeDeleter {
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};

}  // namespace

// A status outside the table comes back as its number, 418 as "418", so the result is never empty.
std::string HttpClient::reasonPhrase(long status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 203: return "Non-Authoritative Information";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 423: return "Locked";
    case 426: return "Upgrade Required";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return std::to_string(status);
    }
}

// Connect, Resolve, ConnectTimeout and Tls fall to the default, since each fails before the
// request is sent. Aborted counts as reached because a sink can refuse data only after body bytes
// have arrived. For Other the curl code decides: CURLE_GOT_NOTHING gives true, CURLE_URL_MALFORMAT
// false.
bool TransportError::mayHaveReachedServer() const {
    switch (kind_) {
    case Kind::Timeout:
    case Kind::Aborted:
        return true;
    case Kind::Other:
        // Refused before anything went out: a bad address, a protocol not offered.
        return curlCode_ != CURLE_URL_MALFORMAT && curlCode_ != CURLE_UNSUPPORTED_PROTOCOL && curlCode_ != CURLE_FAILED_INIT;
    default:
        return false;
    }
}

// Works byte by byte, so a UTF-8 "ã" (C3 A3) becomes "%C3%A3", and "/" becomes "%2F". Encode the
// pieces before joining them, never a whole URL. The unsigned loop variable keeps c >> 4 within 0
// to 15, the range of the hex table.
std::string HttpClient::percentEncode(const std::string &text) {
    static const char *hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

HttpResponse HttpClient::perform(const HttpRequest &request) {
    // The query may carry keys: the name of the call stops before it.
    async::exigirForaDaTela(QString::fromStdString(request.method + " " + request.url.substr(0, request.url.find('?'))));
    globalInit();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) throw TransportError(TransportError::Kind::Other, CURLE_FAILED_INIT, 0, "Falha ao iniciar a conexão.", "curl_easy_init");
    CURL *h = curl.get();
    Transfer t;
    t.request = &request;
    char errbuf[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps libcurl from using signals for its time-outs, which would be unsafe in a process with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (auto ca = os::InstallationSettings::value(QStringLiteral("TLS_CA_BUNDLE")); ca && !ca->isEmpty()) {
        std::string path = ca->toStdString();
        curl_easy_setopt(h, CURLOPT_CAINFO, path.c_str());
    }
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    // Progress calls are off by default in curl. Without this line onXfer would never run, and
    // neither the idle limit nor onProgress would work.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onXfer);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);

    std::unique_ptr<curl_slist, SlistDeleter> headers;
    // release() comes first because curl_slist_append returns the head of the same list: a reset()
    // that still owned the old head would free the list just extended.
    auto addHeader = [&](const std::string &line) {
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    };
    for (const auto &[name, value] : request.headers) {
        // "Name;" is curl's way to send a header whose value is empty.
        addHeader(value.empty() ? name + ";" : name + ": " + value);
    }
    // No "Expect: 100-continue" round trip.
    addHeader("Expect:");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, MimeDeleter> mime;
    if (!request.multipart.empty()) {
        mime.reset(curl_mime_init(h));
        for (const auto &f : request.multipart) {
            curl_mimepart *part = curl_mime_addpart(mime.get());
            curl_mime_name(part, f.name.c_str());
            if (f.filePath) {
                // The order matters: curl_mime_filedata also sets the file name sent, taken from
                // the path, and the next call replaces it with fileName.
                curl_mime_filedata(part, f.filePath->c_str());
                curl_mime_filename(part, f.fileName.c_str());
            } else {
                curl_mime_data(part, f.value.data(), f.value.size());
            }
            if (!f.contentType.empty()) curl_mime_type(part, f.contentType.c_str());
        }
        curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
    } else if (request.body) {
        // curl does not copy this buffer; it reads from request.body during the transfer. The
        // explicit size lets a body contain zero bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body->size()));
    }
    if (request.method == "POST" && !request.body && request.multipart.empty()) {
        // A POST without a body still goes out as a POST.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(0));
    }
    if (request.method == "GET" && !request.body && request.multipart.empty()) {
        // Other verbs only replace the method word: a PUT with a body travels as curl's POST
        // transfer renamed, a DELETE without one as a renamed GET. A POST needs nothing here, as
        // its body options already select it.
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (request.method != "POST") {
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK) {
        long osErr = 0;
        curl_easy_getinfo(h, CURLINFO_OS_ERRNO, &osErr);
        // curl's own words (in English) go to the log only, with its code.
        const std::string detail = (errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc))) + " (curl " +
                                   std::to_string(int(rc)) + (osErr ? ", errno " + std::to_string(osErr) : std::string()) + ")";
        using K = TransportError::Kind;
        // Tested before the switch because an idle abort arrives as curl's aborted-by-callback
        // code, which would otherwise end in the default case.
        if (t.idleTimedOut || rc == CURLE_OPERATION_TIMEDOUT) {
            // No request went out yet: the connection itself never came up.
            curl_off_t pretransfer = 0;
            curl_easy_getinfo(h, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
            if (pretransfer == 0)
                throw TransportError(K::ConnectTimeout, rc, 0, "Tempo limite de requisição expirado.", detail);
            throw TransportError(K::Timeout, rc, 0, "Tempo limite de requisição expirado.", detail);
        }
        if (t.sinkAborted) throw TransportError(K::Aborted, rc, 0, "Transferência interrompida.", detail);
        switch (rc) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            throw TransportError(K::Resolve, rc, int(osErr), "Não foi possível encontrar o servidor.", detail);
        case CURLE_COULDNT_CONNECT:
            throw TransportError(K::Connect, rc, int(osErr), "Não foi possível se conectar ao servidor.", detail);
        case CURLE_PEER_FAILED_VERIFICATION:
            throw TransportError(K::Tls, rc, int(osErr),
                                 "Falha na conexão segura com o servidor: o certificado do servidor não foi aceito.", detail);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            throw TransportError(K::Tls, rc, int(osErr), "Falha na conexão segura com o servidor.", detail);
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
            throw TransportError(K::Other, rc, int(osErr), "A conexão com o servidor foi interrompida antes do fim da resposta.",
                                 detail);
        case CURLE_GOT_NOTHING:
            throw TransportError(K::Other, rc, int(osErr), "O servidor encerrou a conexão sem responder.", detail);
        case CURLE_SEND_ERROR:
            throw TransportError(K::Other, rc, int(osErr), "A conexão com o servidor foi interrompida durante o envio.", detail);
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            throw TransportError(K::Other, rc, int(osErr), "Endereço do servidor inválido.", detail);
        default:
            throw TransportError(K::Other, rc, int(osErr), "Falha na comunicação com o servidor.", detail);
        }
    }
    // curl returns CURLE_OK for whatever status the server gave, and redirects are not followed,
    // so a 302 or a 500 also gets here and is left to the caller.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &t.response.status);
    // HTTP/2 status lines carry no phrase, so the reason is usually filled from the table there.
    if (t.response.reason.empty()) t.response.reason = reasonPhrase(t.response.status);
    return std::move(t.response);
}

}  // namespace kordan
