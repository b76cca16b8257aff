#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"

std::shared_ptr<VendaItemTransferenciaStore> VendaItemTransferenciaStore::fromDto(const VendaItemTransferenciaDto &d) {
    auto s = std::make_shared<VendaItemTransferenciaStore>();
    s->base = baseStoreDe(d.base);
    s->idVendaOriginal = d.idVendaOriginal;
    s->idVendaItem = d.idVendaItem;
    s->dataHoraAberturaVendaOriginal = d.dataHoraAberturaVendaOriginal;
    s->qtd = d.qtd;
    s->operacao = d.operacao;
    return s;
}

VendaItemTransferenciaDto VendaItemTransferenciaStore::toDto() const {
    return {base.value().toBaseDtoFields(), idVendaOriginal, idVendaItem.value(), dataHoraAberturaVendaOriginal, qtd,
            operacao};
}

std::shared_ptr<VendaItemTransferenciaStore> VendaItemTransferenciaStore::clone() const { return fromDto(toDto()); }

std::shared_ptr<VendaAtendimentoStore> VendaAtendimentoStoreFactory::fromDto(const VendaAtendimentoDto &d) {
    auto s = std::make_shared<VendaAtendimentoStore>();
    s->base = baseStoreDe(d.base);
    s->idVenda = d.idVenda;
    s->identificador = d.identificador;
    s->versao = d.versao;
    s->idMesa = d.idMesa;
    s->idComanda = d.idComanda;
    s->emFechamento = d.emFechamento;
    return s;
}

VendaAtendimentoDto VendaAtendimentoStore::toDto() const {
    return {base.value().toBaseDtoFields(), idVenda.value(), idMesa.value(), idComanda.value(), identificador.value(),
            emFechamento.value(), versao.value()};
}

void VendaAtendimentoStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("base", base)
        .add("idVenda", idVenda)
        .add("identificador", identificador)
        .add("versao", versao)
        .add("idMesa", idMesa)
        .add("idComanda", idComanda)
        .add("emFechamento", emFechamento);
    t.fim();
}

std::shared_ptr<VendaTaxaServicoStore> VendaTaxaServicoStoreFactory::fromDto(const VendaTaxaServicoDto &d) {
    auto s = std::make_shared<VendaTaxaServicoStore>();
    s->base = baseStoreDe(d.base);
    s->selecionada = d.selecionada;
    s->idVenda = d.idVenda;
    s->idTaxaServico = d.idTaxaServico;
    s->nome = d.nome;
    s->tipo = d.tipo;
    s->valor = d.valor;
    s->obrigatoria = d.obrigatoria;
    return s;
}

double VendaTaxaServicoStore::calcularValor(double baseCalculo) const {
    switch (tipo) {
    case EnumTipoTaxaServico::valor:
        return valor;
    case EnumTipoTaxaServico::percentual:
        return baseCalculo * valor / 100;
    }
    throw AppException(QStringLiteral("Tipo de cálculo de taxa não implementado"));
}

VendaTaxaServicoDto VendaTaxaServicoStore::toDto(double baseCalculo) const {
    return {base.value().toBaseDtoFields(), idVenda, idTaxaServico, nome, tipo, valor,
            toRound(calcularValor(baseCalculo), 2), obrigatoria, selecionada.value()};
}

void VendaTaxaServicoStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("selecionada", selecionada);
    t.fim();
}

std::shared_ptr<VendaOrdemPagamentoStore> VendaOrdemPagamentoStoreFactory::fromDto(const VendaOrdemPagamentoDto &d) {
    auto s = std::make_shared<VendaOrdemPagamentoStore>();
    s->base = baseStoreDe(d.base);
    s->idOrdemPagamento = d.idOrdemPagamento;
    s->idVenda = d.idVenda;
    s->nomePOS = d.nomePOS;
    s->status = d.status;
    return s;
}

VendaOrdemPagamentoDto VendaOrdemPagamentoStore::toDto() const {
    return {base.toBaseDtoFields(), idOrdemPagamento, idVenda, nomePOS, status.value()};
}

void VendaOrdemPagamentoStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("status", status);
    t.fim();
}

std::shared_ptr<VendaFormaPagamentoTransacaoStore>
VendaFormaPagamentoTransacaoStoreFactory::fromDto(const VendaFormaPagamentoTransacaoDto &d) {
    auto s = std::make_shared<VendaFormaPagamentoTransacaoStore>();
    s->base = baseStoreDe(d.base);
    s->idVendaFormaPagamento = d.idVendaFormaPagamento;
    s->idTransacao = d.idTransacao;
    s->codigoAutorizacao = d.codigoAutorizacao;
    s->codigoTransacao = d.codigoTransacao;
    s->nsuTransacao = d.nsuTransacao;
    s->parcelas = d.parcelas;
    s->modeloPos = d.modeloPos;
    s->serialDispositivo = d.serialDispositivo;
    s->dataHoraTransacao = d.dataHoraTransacao;
    return s;
}

VendaFormaPagamentoTransacaoDto VendaFormaPagamentoTransacaoStore::toDto() const {
    return {base.value().toBaseDtoFields(), idVendaFormaPagamento.value(), idTransacao, codigoAutorizacao,
            codigoTransacao, nsuTransacao, parcelas, modeloPos, serialDispositivo, dataHoraTransacao};
}

std::shared_ptr<VendaFormaPagamentoTransacaoStore> VendaFormaPagamentoTransacaoStore::clone() const {
    return VendaFormaPagamentoTransacaoStoreFactory::fromDto(toDto());
}

std::shared_ptr<RecebimentoPagamentoStore> RecebimentoPagamentoStoreFactory::fromDto(const RecebimentoPagamentoDto &d) {
    auto s = std::make_shared<RecebimentoPagamentoStore>();
    s->base = baseStoreDe(d.base);
    s->idVenda = d.idVenda;
    s->contaPagarReceber = d.contaPagarReceber;
    s->valorLiquidoConta = d.valorLiquido;
    s->valorLiquidadoReceb = d.valorLiquidado;
    return s;
}

RecebimentoPagamentoDto RecebimentoPagamentoStore::toDto() const {
    return {base.value().toBaseDtoFields(), idVenda.value(), contaPagarReceber, valorLiquidoConta.value(),
            valorLiquidadoReceb};
}

void RecebimentoPagamentoStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("base", base).add("valorLiquido", valorLiquido());
    t.fim();
}
