#pragma once

#include "app/shared/api/api.h"

// Client of the online catalogue and digital menu service (15 s time-out).
class CatalogoOnlineApi {
public:
    using Json = Api::Json;
    static constexpr int kTimeout = 15000;
    // Replies held whole hold a settings record or a domain: larger ones are refused.
    static constexpr size_t kMaxResposta = 16 * 1024 * 1024;

    static Json get(const QString &path);
    // The reply body piece by piece as it arrives (the new orders, whose
    // reader bounds what it keeps), never held whole.
    static void getStream(const QString &path, const std::function<void(const char *data, size_t size)> &parte);
    static Json post(const Json &body);  // to "/domains"
    static Json delete_(const QString &path, std::optional<Json> data = std::nullopt,
                        std::optional<Json> headers = std::nullopt);

private:
    static Api api();
};
