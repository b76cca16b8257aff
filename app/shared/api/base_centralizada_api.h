#pragma once

#include "app/shared/api/api.h"
#include "app/shared/utils/json_patch_document.h"

#include <chrono>
#include <optional>

// A call of the cloud base that got no answer within the time limit of its
// thread (LimiteDeTempoNuvem): the cloud may still be writing what it sent.
// `enviada` false: the limit had passed before the call could go out.
class TempoEsgotadoNuvemException : public ApiException {
public:
    explicit TempoEsgotadoNuvemException(int segundos, bool enviada = true);
    bool enviada() const { return enviada_; }

private:
    bool enviada_;
};

// While it lives, every call of the cloud base made on this thread waits at
// most `porChamada` for each phase and ends, with the calls before it, within
// `total`: work a waiter watches (the tables' checks and moves) is answered in
// seconds, not after the minutes a slow link allows a sync pass. One made
// while another lives holds until it goes.
class LimiteDeTempoNuvem {
public:
    explicit LimiteDeTempoNuvem(std::chrono::milliseconds total = std::chrono::seconds(20),
                                std::chrono::milliseconds porChamada = std::chrono::seconds(10));
    ~LimiteDeTempoNuvem();
    LimiteDeTempoNuvem(const LimiteDeTempoNuvem &) = delete;
    LimiteDeTempoNuvem &operator=(const LimiteDeTempoNuvem &) = delete;

    // The time limit of a call made now on this thread; none without a limit.
    static std::optional<int> limiteMs();
    // The limits of the limits made from now on (0: the defaults); for tests
    // that cannot wait for them.
    static void setParaTeste(std::chrono::milliseconds total, std::chrono::milliseconds porChamada);

private:
    std::chrono::steady_clock::time_point fim_;
    int porChamadaMs_;
    int totalMs_;
    const LimiteDeTempoNuvem *anterior_;
    friend class BaseCentralizadaApi;
};

// Client of the central cloud base. A call answered 401 renews the bearer token
// (gerarToken) and is repeated once; `tentativasAutenticacao` is how many
// renewals the call may still make (0: none, the 401 passes on).
class BaseCentralizadaApi {
public:
    using Json = Api::Json;

    static Json get(const QString &path, int tentativasAutenticacao = 1);
    static Json getAll(const QString &path, int tentativasAutenticacao = 1);
    static Json post(const QString &path, std::optional<Json> data = std::nullopt, int tentativasAutenticacao = 1);
    static Json postAll(const QString &path, const Json &list, int tentativasAutenticacao = 1);
    static Json put(const QString &path, const Json &data, int tentativasAutenticacao = 1);
    static Json patch(const QString &path, const JsonPatchDocument &document, int tentativasAutenticacao = 1);
    static Json delete_(const QString &path, int tentativasAutenticacao = 1);

    // Authenticates the company and device; holds and answers the new token.
    static QString gerarToken(std::optional<QString> idDispositivo = std::nullopt);
    static void setBearerToken(const QString &token);
    // The base address with the version segment and no final "/".
    static QString baseUrl();

private:
    static Api api();
};
