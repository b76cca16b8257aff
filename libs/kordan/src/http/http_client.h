#pragma once

// One HTTP exchange over libcurl. TLS peers are always verified, against the
// machine's trusted roots or, when the installation names one, the CA bundle
// of the setting "TLS_CA_BUNDLE" (a PEM file). Blocking: run off the UI thread.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kordan {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct MultipartField {
    std::string name;
    std::string value;                    // text fields
    std::optional<std::string> filePath;  // file fields: streamed from disk
    std::string fileName;
    std::string contentType;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HeaderList headers;
    std::optional<std::string> body;
    std::vector<MultipartField> multipart;  // non-empty: multipart/form-data, body ignored
    // Applies to connecting and to every wait for bytes while sending or receiving.
    long timeoutMs = 180000;
    // When set, the body is handed over chunk by chunk instead of collected;
    // answering false aborts the transfer.
    std::function<bool(const char *data, size_t size)> onData;
    // Bytes received so far and the length the server declared (-1 when none).
    std::function<void(int64_t received, int64_t total)> onProgress;
};

struct HttpResponse {
    long status = 0;
    std::string reason;       // status text ("Created"); the standard phrase when the server sent none
    std::string contentType;  // lower case
    int64_t contentLength = -1;
    HeaderList headers;
    std::string body;
};

// A failure before a complete reply arrived. what() is a Portuguese text a
// person may read; detail() is the library's own words, for the log only.
class TransportError : public std::exception {
public:
    // ConnectTimeout: the bound passed before the connection (TLS included)
    // was up; Timeout: it passed while sending or waiting for the reply.
    enum class Kind { Connect, Resolve, ConnectTimeout, Timeout, Tls, Aborted, Other };
    TransportError(Kind kind, int curlCode, int osErrno, std::string message, std::string detail = {})
        : kind_(kind), curlCode_(curlCode), osErrno_(osErrno), message_(std::move(message)), detail_(std::move(detail)) {}
    Kind kind() const { return kind_; }
    int curlCode() const { return curlCode_; }
    int osErrno() const { return osErrno_; }  // 0 when the system gave none
    const char *what() const noexcept override { return message_.c_str(); }
    const std::string &detail() const { return detail_; }
    // Whether the request may have reached the server, which may then have
    // acted on it: the connection was up when the answer was lost (a time
    // limit passed while waiting, a connection cut mid-answer).
    bool mayHaveReachedServer() const;

private:
    Kind kind_;
    int curlCode_;
    int osErrno_;
    std::string message_;
    std::string detail_;
};

class HttpClient {
public:
    // Throws TransportError; any status is answered (never thrown).
    static HttpResponse perform(const HttpRequest &request);
    static std::string reasonPhrase(long status);
    // RFC 3986 percent-encoding of one path segment or query value.
    static std::string percentEncode(const std::string &text);
};

}  // namespace kordan
