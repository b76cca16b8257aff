/*
 * Holds the fixed table that ties each sync position to one entity name, and the slots in which
 * services are registered against it. Registration checks a service's reported name against the
 * table, so the slots can only fill in the table's order, whatever the order of the calls. The
 * forward and reverse listings, the search by name and the list of gaps walk those slots and pass
 * over or report the empty ones. Positions are 1-based for callers and 0-based inside the arrays.
 */
#include "app/shared/controller/sinc_services_list.h"

#include <stdexcept>

// Built on the first call and shared from then on. The order of the rows is the sync order, so
// moving a row changes both its position number and when its entity is synchronised. A new row
// needs kTamanho raised with it: too many rows do not compile, while too few compile and leave
// null names at the end.
const std::array<SincServicesList::Posicao, SincServicesList::kTamanho> &SincServicesList::posicoes() {
    static const std::array<Posicao, kTamanho> lista{{
        {"ICidadeSincService", "cidade"},
        {"IConfiguracaoFiscalSincService", "config_fiscal"},
        {"IFinanceiroConfigSincService", "financeiro_config"},
        {"IFechamentoCaixaSincService", "fechamento_caixa"},
        {"IClienteSincService", "cliente"},
        {"IDadosEmpresaSincService", "dados_empresa"},
        {"IInstituicaoFinanceiraSincService", "instituicao_financeira"},
        {"IFornecedorSincService", "fornecedor"},
        {"IUnidadeSincService", "prod_unidade"},
        {"IGrupoSincService", "prod_grupo"},
        {"IComplementoSincService", "prod_complemento"},
        {"IComplementoItemSincService", "prod_complemento_item"},
        {"IDispositivoClienteSincService", "dispositivo_cliente"},
        {"IPontoImpressaoConfigSincService", "config_ponto_impressao"},
        {"IProdutoSincService", "produto"},
        {"INotaFiscalSincService", "nota_fiscal"},
        {"INotaFiscalInutilizacaoSincService", "nota_fiscal_inutilizacao"},
        {"ITaxaDeliverySincService", "taxa_delivery"},
        {"IPixConfigSincService", "config_pix"},
        {"IConfiguracaoIFoodSincService", "config_ifood"},
        {"ICatalogoOnlineSincService", "config_catalogo"},
        {"IOperadorSincService", "operador"},
        {"IPermissoesSincService", "permissoes_operadores"},
        {"ISangriaSincService", "sangria"},
        {"ISuprimentoSincService", "suprimento"},
        {"ILogAutenticacaoSincService", "log_autenticacao"},
        {"IProdFotoSincService", "prod_foto"},
        {"IProdutoFornecedorSincService", "produto_fornecedor"},
        {"INfeConfigSincService", "config_nfe"},
        {"IDfeConfigSincService", "config_dfe"},
        {"IProdComposicaoItemSincService", "prod_composicao_item"},
        {"IConfigMesasComandasSincService", "config_mesas_comandas"},
        {"IComandaConfigSincService", "comanda_config"},
        {"IMesaConfigSincService", "mesa_config"},
        {"IVendaAtendimentoSincService", "venda_atendimento"},
        {"ITaxaServicoSincService", "taxa_servico"},
        {"IContaPagarReceberSincService", "conta_pagar_receber"},
        {"IVendaItemTransferenciaSincService", "venda_item_transferencia"},
        {"IVendaSincService", "venda"},
        {"IVincularVendaNotaFiscalSincService", "vincular_venda_nota_fiscal"},
        {"INotaFiscalCompraSincService", "nota_fiscal_compra"},
        {"IEntradaSincService", "entrada"},
        {"IProdAjusteEstoqueSincService", "prod_ajuste_estoque"},
        {"IOrdemPagamentoConfigSincService", "config_ordem_pagamento"},
        {"IOrdemPagamentoConfigPosSincService", "config_ordem_pagamento_pos"},
        {"IBalancoEstoqueSincService", "balanco_estoque"},
        {"IContaDigitalConfigSincService", "config_conta_digital"},
        {"IAutorizacaoObterXmlSincService", "autorizacao_obter_xml"},
        {"IConfigBalancaEtiquetadoraSincService", "config_balanca_etiquetadora"},
        {"IPesagemAutomaticaConfigSincService", "config_pesagem_automatica"},
        {"IPesagemAutomaticaVinculacaoSincService", "pesagem_automatica_vinculacao"},
        {"IBuscaPrecoConfigSincService", "busca_preco_config"},
        {"IBuscaPrecoVinculacaoSincService", "busca_preco_vinculacao"},
    }};
    return lista;
}

// Turns the array index into a position: "cidade" at index 0 gives 1 and "cliente" at index 4
// gives 5. That leaves 0 free to mean an unknown entity, a value registrar rejects. The comparison
// is case-sensitive.
int SincServicesList::posicaoDe(const QString &nomeEntidade) {
    const auto &lista = posicoes();
    for (int i = 0; i < kTamanho; ++i)
        if (nomeEntidade == QLatin1String(lista[i].nomeEntidade)) return i + 1;
    return 0;
}

// The checks run before the slot is written, so a rejected call leaves the list as it was.
void SincServicesList::registrar(int posicao, std::shared_ptr<ISincService> service) {
    // Comes first because the lines below index the table with posicao - 1 and call the service. A
    // null service is refused with the same message as a bad position.
    if (posicao < 1 || posicao > kTamanho || !service)
        throw std::logic_error("Posição inválida na lista de sincronização");
    // Position 15, for example, reads index 14, the row of "produto".
    const Posicao &reservada = posicoes()[posicao - 1];
    // Catches a position number that no longer agrees with the table, for instance after a row was
    // inserted above it.
    if (service->getNomeEntidade() != QLatin1String(reservada.nomeEntidade))
        throw std::logic_error(QStringLiteral("A posição %1 da lista de sincronização é de \"%2\", não de \"%3\"")
                                   .arg(posicao)
                                   .arg(QLatin1String(reservada.nomeEntidade), service->getNomeEntidade())
                                   .toStdString());
    // A second registration is an error, not a replacement; the first service keeps the slot.
    if (servicos_[posicao - 1]) throw std::logic_error("Posição da lista de sincronização já ocupada");
    servicos_[posicao - 1] = std::move(service);
}

// Empty slots are dropped, so an index in the result is not a position: with only positions 1 and
// 5 filled, the service of position 5 is at index 1. The result shares ownership of the services
// and does not follow later registrations.
std::vector<std::shared_ptr<ISincService>> SincServicesList::emOrdem() const {
    std::vector<std::shared_ptr<ISincService>> out;
    for (const auto &s : servicos_)
        if (s) out.push_back(s);
    return out;
}

std::vector<std::shared_ptr<ISincService>> SincServicesList::emOrdemReversa() const {
    auto out = emOrdem();
    // The braces pick the vector's iterator-range constructor, which copies the pointers from last
    // to first.
    return {out.rbegin(), out.rend()};
}

// Besides searching, this reports to the operation listener, so a call made only to test for an
// entity also changes the progress text.
std::shared_ptr<ISincService> SincServicesList::getSincServiceFromNomeEntidade(const QString &nomeEntidade) const {
    for (const auto &s : servicos_) {
        // The null test must stand first, since unfilled slots stay in the array.
        if (!s || s->getNomeEntidade() != nomeEntidade) continue;
        if (operacao_) operacao_(s->getDescricaoEntidade());
        return s;
    }
    // A miss sends an empty text, which replaces the description left by an earlier hit.
    if (operacao_) operacao_(QString());
    return nullptr;
}

// Takes the names from the table, as an empty slot has no service to ask. The result keeps list
// order and is empty once the 53 positions are filled.
QStringList SincServicesList::entidadesSemServico() const {
    QStringList out;
    for (int i = 0; i < kTamanho; ++i)
        if (!servicos_[i]) out << QLatin1String(posicoes()[i].nomeEntidade);
    return out;
}

void SincServicesList::limparTodasTabelasApi() const {
    // Going backwards clears, for example, "produto_fornecedor" at 28 before "produto" at 15. An
    // exception at position 15 leaves 14 down to 1 untouched, and nothing here restores the tables
    // already cleared.
    for (const auto &s : emOrdemReversa()) s->limparTabela();
}
