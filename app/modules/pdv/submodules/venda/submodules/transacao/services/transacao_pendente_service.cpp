/*
 * Sends the waiting sales in one call and deletes them once the send function reports success.
 */
#include "app/modules/pdv/submodules/venda/submodules/transacao/services/transacao_pendente_service.h"

#include "app/shared/services/coleta_erros_util.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"

TransacaoPendenteService::TransacaoPendenteService(std::shared_ptr<TransacaoPendenteRepositoryLocal> repository, Envio envio)
    : repository_(std::move(repository)), envio_(std::move(envio)) {
    if (!envio_) envio_ = &ColetaErrosUtil::enviarTransacoesPendentes;
}

void TransacaoPendenteService::enviarTransacoesAnalytics() {
    try {
        const auto pendentes = repository_->buscarTransacoesParaEnviarAnalytics();
        std::vector<nlohmann::ordered_json> lista;
        for (const auto &p : pendentes) lista.push_back(p.toJson());
        // A false result keeps the rows for a later call. The list that was sent is also the list
        // deleted, so a sale stored during the network call is not taken for a sent one.
        if (envio_(lista)) repository_->deletarEnviadosAnalytics(pendentes);
    } catch (...) {
        Logger::saveLogFile(std::current_exception(), captureStackTrace());
    }
}
