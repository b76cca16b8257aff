#pragma once

// A write whose answer was lost. The cloud may hold what a failed call sent
// (its answer lost on the way back, a time limit passed, the connection cut
// mid-answer, a failure on the cloud's side): before anything is told the
// record is read back, and what the cloud holds is what is told.

#include "app/shared/exceptions/app_exception.h"

#include <QString>

#include <exception>
#include <functional>
#include <optional>

// Whether the server may hold what the failed call sent: not a refusal (4xx)
// nor a call that never left (no connection, no name, no secure channel).
bool podeTerGravado(const std::exception &e);
// Whether, besides, the server itself never answered (its time limit, a cut
// connection, a gateway's 502, 503 or 504): it may still be writing it.
bool podeAindaGravar(const std::exception &e);

// The cloud may hold the change, or still write it, and could not tell now:
// the change is neither told as done nor as failed; the next sync pass
// brings what the cloud holds.
class GravacaoIncertaException : public AppException {
public:
    using AppException::AppException;
};

namespace gravacao_incerta {

// `enviar` writes; when it fails in a way the cloud may have stored,
// `conferir` reads the record back (under a time limit of its own) and
// answers it when the cloud holds the change. `oQue` names the change for
// the person ("o fechamento da conta"). A change the cloud holds is answered
// as if the write had; one it refused or answered as failed (and does not
// hold) passes its own failure on; one it may still write, or that could not
// be read back, ends in GravacaoIncertaException.
template <class T>
T gravar(const QString &oQue, const std::function<T()> &enviar, const std::function<std::optional<T>()> &conferir);

// The log line and the texts of that end; for callers with a flow of their own.
void registrar(const QString &oQue, const std::exception &e);
[[noreturn]] void aindaPodeGravar(const QString &oQue);
[[noreturn]] void naoConferida(const QString &oQue, const std::exception &leitura);
// Reads back under a time limit of its own, whatever the write took.
void comLimiteProprio(const std::function<void()> &leitura);

template <class T>
T gravar(const QString &oQue, const std::function<T()> &enviar, const std::function<std::optional<T>()> &conferir) {
    try {
        return enviar();
    } catch (const std::exception &e) {
        if (!podeTerGravado(e)) throw;
        registrar(oQue, e);
        std::optional<T> naNuvem;
        try {
            comLimiteProprio([&] { naNuvem = conferir(); });
        } catch (const std::exception &leitura) {
            naoConferida(oQue, leitura);
        }
        if (naNuvem) return *naNuvem;
        if (podeAindaGravar(e)) aindaPodeGravar(oQue);
        // The cloud answered that it failed, and holds none of it.
        throw;
    }
}

}  // namespace gravacao_incerta
