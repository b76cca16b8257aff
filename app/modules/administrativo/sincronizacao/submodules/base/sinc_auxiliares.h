#pragma once

// Small pieces the sync services of the movements share.

#include "app/modules/mesas_comandas/services/registros_salvos_nuvem.h"
#include "app/shared/api/api_exceptions.h"
#include "app/shared/utils/logger.h"

#include <optional>

namespace sinc_base {

// Listens to a stream of saved records; a listener's failure goes to the
// daily log, never back to the sync engine that published.
template <class T>
int ouvirSalvos(StreamRegistrosSalvos<T> &stream, typename StreamRegistrosSalvos<T>::Ouvinte ouvinte) {
    return stream.listen([ouvinte = std::move(ouvinte)](const T &r) {
        try {
            ouvinte(r);
        } catch (const std::exception &e) {
            Logger::saveLogFile(e, std::nullopt);
        }
    });
}

// The record a cloud read answers, or none when the cloud has none
// (an empty answer or "not found").
template <class F>
auto ouNenhum(F &&ler) -> decltype(ler()) {
    try {
        return ler();
    } catch (const NoContentException &) {
        return std::nullopt;
    } catch (const NotFoundException &) {
        return std::nullopt;
    }
}

// COUNT(*) of a table, its deleted rows too or not.
int contarLinhas(const QString &tabela, bool deleted);

}  // namespace sinc_base
