#pragma once

#include "app/shared/api/api_exceptions.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace kordan {
struct HttpResponse;
class TransportError;
}  // namespace kordan

inline constexpr int kApiDefaultTimeout = 180000;  // ms, per phase

struct ApiGetOptions {
    std::optional<nlohmann::ordered_json> headersParams;  // replace the device-information headers
    std::optional<nlohmann::ordered_json> queryParameters;
    int timeout = kApiDefaultTimeout;
    bool withAuthentication = true;
};
struct ApiPostOptions {
    std::optional<nlohmann::ordered_json> headers;
    std::optional<nlohmann::ordered_json> queryParameters;  // travel inside the body
    int timeout = kApiDefaultTimeout;
    bool withAuthentication = true;
};
struct ApiDeleteOptions {
    std::optional<nlohmann::ordered_json> headers;
    int timeout = kApiDefaultTimeout;
};


// The one JSON client of the maker's services. A service client fills a fresh
// record per call and runs one operation. Blocking: call off the UI thread.
//
// Every failure arrives as a typed exception (api_exceptions.h). A text taken
// from a reply (a refusal's message, the status text) reaches the exception,
// and so the log and the error dialog, only as a masked excerpt: every known
// secret blanked, at most Logger::kExcerptChars characters. A leading "/" in
// the path is allowed. Path segments that come from outside values must be
// passed through encodeSegment.
struct Api {
    using Json = nlohmann::ordered_json;
    static constexpr int kDefaultTimeout = kApiDefaultTimeout;

    QString baseUrl;
    int version = 0;
    std::optional<QString> keyValue;
    std::optional<QString> keyName;
    std::optional<QString> bearerToken;
    // What this call sends that no error text may show, such as a password or
    // a client secret in the body (a server may echo the request). The key and
    // the bearer token are always masked too.
    QStringList secrets;
    // The most a reply body may hold; 0 for no bound. A larger one is refused.
    size_t maxReplyBytes = 0;

    using GetOptions = ApiGetOptions;
    using PostOptions = ApiPostOptions;
    using DeleteOptions = ApiDeleteOptions;

    Json get(const QString &path, const GetOptions &options = {}) const;
    Json getAll(const QString &path, int timeout = kDefaultTimeout) const;
    Json post(const QString &path, const std::optional<Json> &body = std::nullopt, const PostOptions &options = {}) const;
    Json postAll(const QString &path, const Json &list, int timeout = kDefaultTimeout) const;
    Json put(const QString &path, const Json &body, int timeout = kDefaultTimeout) const;
    Json patch(const QString &path, const Json &body, int timeout = kDefaultTimeout) const;
    Json delete_(const QString &path, std::optional<Json> body = std::nullopt, const DeleteOptions &options = {}) const;

    // The address of a path, as the request would use it.
    QString url(const QString &path) const;

    [[noreturn]] static void throwable(const kordan::TransportError &failure);
    [[noreturn]] static void throwable(long status, const QString &statusText, const Json &body,
                                       const QStringList &secrets = {});

    static QString encodeSegment(const QString &value);
    // What a person reads for an HTTP status the service did not explain.
    static QString textoDoStatus(long status);

    // The device-information headers sent with every request (the application
    // state installs it; it may throw the error of a failed load).
    static void setDeviceInfoProvider(std::function<Json()> provider);
};
