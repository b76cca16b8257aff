/*
 * Links and unlinks POS apps on the payment-order service and keeps the local records in step with
 * it. Both operations call the remote service first and touch the local table only after it has
 * answered. The onXxxBaseCentralizada hooks pass a record on to the cloud resource held in sinc_.
 */
#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"

#include "app/shared/api/ordem_pagamento_api.h"

using Json = nlohmann::ordered_json;

// The hooks reach sinc_ through here, so without a cloud resource they throw instead of using a
// null pointer.
IOrdemPagamentoConfigPosSincService &OrdemPagamentoConfigPosService::sinc() {
    if (!sinc_) throw GravacaoNuvemIndisponivelException();
    return *sinc_;
}

OrdemPagamentoConfigPosDto OrdemPagamentoConfigPosService::onPostBaseCentralizada(OrdemPagamentoConfigPosDto record) {
    return sinc().post(record);
}

OrdemPagamentoConfigPosDto OrdemPagamentoConfigPosService::onPutBaseCentralizada(OrdemPagamentoConfigPosDto record) {
    return sinc().put(record);
}

// Deletion is soft, so the cloud base receives the record as an update, by put.
OrdemPagamentoConfigPosDto OrdemPagamentoConfigPosService::onDeleteBaseCentralizada(OrdemPagamentoConfigPosDto record) {
    return sinc().put(record);
}

OrdemPagamentoConfigPosDto OrdemPagamentoConfigPosService::vincular(const QString &codigo) {
    const Json reply = OrdemPagamentoApi::post(QStringLiteral("empresa/vincularPOS"), Json{{"codigoVinculacao", codigo.toStdString()}});
    const auto pos = reply.find("pos");
    // value("id", Json()) gives null when the id is missing, which fails the integer test as well.
    // A reply with {"pos": {"id": "7"}} is refused too, because that id is text.
    if (pos == reply.end() || !pos->is_object() || !pos->value("id", Json()).is_number_integer())
        throw AppException(QStringLiteral("Resposta inválida do serviço de ordens de pagamento ao vincular o POS."));
    OrdemPagamentoConfigPosDto d;
    d.idPos = pos->at("id").get<int>();
    // Name and serial may be absent from the reply and are then stored as empty text.
    d.nome = QString::fromStdString(pos->value("nome", std::string()));
    d.serial = QString::fromStdString(pos->value("serial", std::string()));
    // The linking code does not tell which POS it stands for; its id is first known from the
    // reply, so the check comes after the call.
    if (repository().existsByIdPos(d.idPos)) throw AppException(QStringLiteral("Este POS já foi cadastrado."));
    return saveOrUpdate(std::move(d));
}

void OrdemPagamentoConfigPosService::desvincular(OrdemPagamentoConfigPosDto record) {
    // If this call throws, the local record is left as it was and the unlinking can be repeated.
    OrdemPagamentoApi::post(QStringLiteral("empresa/desvincularPOS"), Json{{"idPOS", record.idPos}});
    deleteRecord(std::move(record));
}
