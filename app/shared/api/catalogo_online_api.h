#pragma once

#include "app/shared/api/api.h"

// Client of the online catalogue and digital menu service (15 s time-out).
class CatalogoOnlineApi {
public:
    using Json = Api::Json;
    static constexpr int kTimeout = 15000;
    // Replies hold a few orders or a settings record: larger ones are refused.
    static constexpr size_t kMaxResposta = 16 * 1024 * 1024;

    static Json get(const QString &path);
    static Json getAll(const QString &path);
    static Json post(const Json &body);  // to "/domains"
    static Json delete_(const QString &path, std::optional<Json> data = std::nullopt,
                        std::optional<Json> headers = std::nullopt);

private:
    static Api api();
};
