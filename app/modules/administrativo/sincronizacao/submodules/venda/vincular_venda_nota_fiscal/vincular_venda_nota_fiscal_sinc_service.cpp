/*
 * Pushes the link between a sale and its fiscal note to the cloud. sincToCloud loads the sale
 * named by the queue entry, post wraps it in a contract with the current device id, and toJson
 * turns that into the request body. Only a conflict is absorbed in sincToCloud; other errors pass
 * on to its caller.
 */
#include "app/modules/administrativo/sincronizacao/submodules/venda/vincular_venda_nota_fiscal/vincular_venda_nota_fiscal_sinc_service.h"

#include "app/modules/administrativo/sincronizacao/dtos/sincronizacao_dto.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

VincularVendaNotaFiscalContract::Json VincularVendaNotaFiscalContract::toJson() const {
    // Plain pointers stand in for the nested optionals: a missing sale or a missing client becomes
    // null, so each key below is still set.
    const VendaDto *v = dto ? &*dto : nullptr;
    const VendaClienteDto *c = v && v->cliente ? &*v->cliente : nullptr;
    Json j = Json::object();
    j["idDispositivo"] = contrato::idDispositivo(idDispositivo);
    j["idNotaFiscal"] = contrato::texto(v ? v->idNotaFiscal : std::nullopt);
    j["idVenda"] = contrato::texto(v ? v->base.id : std::nullopt);
    j["versao"] = v ? Json(v->versao) : Json(nullptr);
    j["cpfCliente"] = contrato::texto(c ? c->cpfCliente : std::nullopt);
    j["cnpjCliente"] = contrato::texto(c ? c->cnpjCliente : std::nullopt);
    return j;
}

void VincularVendaNotaFiscalContract::fromJson(const Json &) {
    throw AppException(QStringLiteral("O vínculo da venda com a nota fiscal não é lido da nuvem."));
}

VincularVendaNotaFiscalContract VincularVendaNotaFiscalSincService::post(const VendaDto &venda) {
    VincularVendaNotaFiscalContract c(venda, sinc_base::idDispositivoAtual());
    // No content counts as success. The bare rethrow keeps the exception's own type, which lets
    // sincToCloud pick out ConflictException.
    try {
        BaseCentralizadaApi::post(endPoint(), c.toJson());
    } catch (const NoContentException &) {
    } catch (const std::exception &e) {
        qWarning().noquote() << QString::fromUtf8(e.what());
        throw;
    }
    return c;
}

void VincularVendaNotaFiscalSincService::sincToCloud(const SincronizacaoDto &entry) {
    // Deleted sales too: the link of a sale deleted meanwhile still goes up.
    const auto venda = vendas_->getById(entry.idEntidade, true);
    // A sale that is no longer stored ends the entry quietly, without a request.
    if (!venda) return;
    qInfo().noquote() << QStringLiteral("# >> ") + entry.nomeEntidade + QStringLiteral(" (") + entry.operacao + QStringLiteral(")");
    try {
        post(*venda);
    } catch (const ConflictException &e) {
        qInfo().noquote() << QStringLiteral("# >> ") + entry.nomeEntidade + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
}
