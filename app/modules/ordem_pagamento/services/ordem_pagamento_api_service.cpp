#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"

#include "app/shared/api/ordem_pagamento_api.h"

OrdemPagamentoDto OrdemPagamentoApiService::enviarOrdemPagamento(const OrdemPagamentoDto &ordem) {
    return OrdemPagamentoDto::fromJson(OrdemPagamentoApi::post(QStringLiteral("ordemPagamento"), ordem.toJson()));
}

OrdemPagamentoDto OrdemPagamentoApiService::getById(int id) {
    return OrdemPagamentoDto::fromJson(OrdemPagamentoApi::get(QStringLiteral("ordemPagamento/") + QString::number(id)));
}

void OrdemPagamentoApiService::cancelarOrdemPagamento(int id) {
    OrdemPagamentoApi::delete_(QStringLiteral("ordemPagamento/") + QString::number(id));
}
