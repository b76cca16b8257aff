#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal_compra/nota_fiscal_compra_sinc_service.h"

#include "app/modules/administrativo/sincronizacao/submodules/dfe_config/dfe_config_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_ajuste_estoque/prod_ajuste_estoque_contract.h"

INotaFiscalCompraSincService::Exclusao NotaFiscalCompraSincService::excluir(const NotaFiscalCompraDto &nota) {
    validate();
    const Json resposta = BaseCentralizadaApi::put(endPoint(), createContract(nota).toJson());
    Exclusao out;
    try {
        contrato::Leitor l(resposta);
        if (const Json *n = l.valor("notaFiscalCompra")) {
            NotaFiscalCompraContract c;
            c.fromJson(*n);
            out.nota = c.dto;
        }
    } catch (const std::exception &) {
        out.nota.reset();  // the caller refuses an invoice it cannot read
        return out;
    }
    try {
        out.ajustesEstoque = contrato::Leitor(resposta).lista<ProdAjusteEstoqueContract>("ajustesEstoque");
    } catch (const std::exception &e) {
        sinc_base::registroIlegivel(endPoint(), e);
    }
    return out;
}

INotaFiscalCompraSincService::NotasConsultadas NotaFiscalCompraSincService::enviarNotasConsultadas(const NotasConsultadas &envio) {
    const QString eu = sinc_base::idDispositivoAtual();
    Json corpo;
    corpo["notasFiscais"] = contrato::lista<NotaFiscalCompraContract>(envio.notasFiscais, eu);
    corpo["dfeConfig"] = DfeConfigContract(envio.dfeConfig, eu).toJson();
    const Json resposta = BaseCentralizadaApi::post(endPoint() + QStringLiteral("/notasConsultadas"), corpo);
    NotasConsultadas out;
    try {
        contrato::Leitor l(resposta);
        const Json *notas = l.valor("notasFiscais");
        if (!notas || !notas->is_array()) contrato::falhar("notasFiscais", "lista obrigatória");
        out.notasFiscais = l.lista<NotaFiscalCompraContract>("notasFiscais");
        const Json *dfe = l.valor("dfeConfig");
        if (!dfe || !dfe->is_object()) contrato::falhar("dfeConfig", "objeto obrigatório");
        DfeConfigContract c;
        c.fromJson(*dfe);
        if (!c.dto) contrato::falhar("dfeConfig", "registro obrigatório");
        out.dfeConfig = *c.dto;
    } catch (const std::exception &e) {
        sinc_base::registroIlegivel(endPoint(), e);
    }
    return out;
}
