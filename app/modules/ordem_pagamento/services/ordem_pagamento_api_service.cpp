#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"

#include "app/shared/api/gravacao_incerta.h"
#include "app/shared/api/ordem_pagamento_api.h"
#include "app/shared/utils/logger.h"

OrdemPagamentoDto OrdemPagamentoApiService::enviarOrdemPagamento(const OrdemPagamentoDto &ordem) {
    try {
        return OrdemPagamentoDto::fromJson(OrdemPagamentoApi::post(QStringLiteral("ordemPagamento"), ordem.toJson()));
    } catch (const std::exception &e) {
        // The service gives the order its number: one whose answer was lost
        // cannot be read back, and may wait on the POS already. Sending it
        // again would put a second bill there.
        if (!podeTerGravado(e)) throw;
        Logger::saveLogFile(e, std::nullopt);
        throw AppException(QStringLiteral("O serviço de ordens de pagamento não confirmou o envio, e a ordem pode ter chegado à "
                                          "maquininha. Confira a maquininha antes de enviar de novo."));
    }
}

OrdemPagamentoDto OrdemPagamentoApiService::getById(int id) {
    return OrdemPagamentoDto::fromJson(OrdemPagamentoApi::get(QStringLiteral("ordemPagamento/") + QString::number(id)));
}

void OrdemPagamentoApiService::cancelarOrdemPagamento(int id) {
    OrdemPagamentoApi::delete_(QStringLiteral("ordemPagamento/") + QString::number(id));
}
