/*
 * Turns the chosen entries either into deletions or into one sale ready to be paid. Both paths
 * first reload the full sales by id, since the entries carry only a summary. Work that may reach
 * the cloud is packed into a function and handed to the caller's runner, or run on the spot when
 * there is none. Merging goes through refusals, the cloud check and the applying of its answers
 * before any line is copied, and the copies keep a reference to the lines they came from.
 */
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/services/finalizar_atendimentos_service.h"

#include "app/modules/mesas_comandas/factories/mesa_comanda_store_factory.h"
#include "app/modules/mesas_comandas/services/mesa_comanda_service.h"
#include "app/modules/pdv/submodules/venda/preco/preco_utils.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/stores/venda_pagamento_store.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/enums/enum_operacao_transferencia.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"

#include <algorithm>
#include <map>

// Entries without a sale, such as unused tabs, and sales that getById does not return are skipped.
// The result can therefore be shorter than the list, and positions in the two must not be matched.
std::vector<VendaDto> FinalizarAtendimentosService::carregarVendas(const std::vector<FinalizacaoAtendimentoDto> &lista) const {
    std::vector<VendaDto> vendas;
    for (const auto &a : lista)
        if (a.venda)
            if (auto v = vendaService_->getById(a.venda->idVenda)) vendas.push_back(std::move(*v));
    return vendas;
}

// An empty list is refused, while a list holding only unused tabs passes and deletes nothing.
// Items and totals are not examined here, so the caller decides which entries belong on this path.
void FinalizarAtendimentosService::finalizarAtendimentosSemItens(const std::vector<FinalizacaoAtendimentoDto> &lista,
                                                                 const NaNuvem &naNuvem) {
    if (lista.empty()) throw AppException(QStringLiteral("Nenhum atendimento para finalizar."));
    auto vendas = carregarVendas(lista);
    const auto servico = vendaService_;
    // Without sync, the deletions share one transaction through the txn pointer. The lambda holds
    // vendas by reference, so a runner must finish it before returning; otherwise it would work on
    // a destroyed vector.
    std::function<void()> apagar = [&vendas, servico] {
        SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
            for (auto &v : vendas) servico->deleteVenda(v, &txn);
        });
    };
    // With sync on each sale leaves the cloud and then this terminal, one at a
    // time and outside any transaction: a failure part way leaves every sale
    // whole on both sides (never deleted in the cloud and kept here).
    if (BaseDtoFields::cloudSyncActive())
        apagar = [&vendas, servico] {
            for (auto &v : vendas) servico->deleteVenda(v);
        };
    if (naNuvem) naNuvem(apagar);
    else apagar();
}

namespace {

// A line copied for the merged sale, leaving the source line and its
// composition untouched.
VendaItemPtr copiarLinha(const VendaItemPtr &linha) {
    // The composition is detached while cloning so that the clone does not take it along, then put
    // back on the source line. The copy comes out with no composition, and the caller attaches the
    // copied one.
    const auto composicao = linha->composicao;
    linha->composicao = nullptr;
    auto copia = linha->clone();
    linha->composicao = composicao;
    return copia;
}

// The list of lines is deliberately not copied: it would point at the source lines. It starts
// empty and finalizarAtendimentos fills it with the copied ones.
ComposicaoPtr copiarComposicao(const VendaItemComposicaoStore &c) {
    auto n = std::make_shared<VendaItemComposicaoStore>();
    n->base = c.base.clone();
    n->idProduto = c.idProduto;
    n->idVenda = c.idVenda;
    n->descricao = c.descricao;
    n->tipoProdutoComposicao = c.tipoProdutoComposicao;
    n->qtd = c.qtd.value();
    n->descricaoUnidade = c.descricaoUnidade.value();
    n->casasDecimaisUnidade = c.casasDecimaisUnidade.value();
    n->observacao = c.observacao.value();
    n->idPontoImpressaoConfig = c.idPontoImpressaoConfig;
    return n;
}

}  // namespace

// One sale comes back as itself, flagged but not copied; several are merged into a new sale.
// Receipts and pending payment orders are refused in both cases, before the cloud is asked
// anything.
VendaPtr FinalizarAtendimentosService::finalizarAtendimentos(const std::vector<FinalizacaoAtendimentoDto> &lista,
                                                             const NaNuvem &naNuvem) {
    std::vector<VendaPtr> vendas;
    for (const auto &dto : carregarVendas(lista)) vendas.push_back(VendaStoreFactory::fromDto(dto));

    for (const auto &v : vendas)
        if (v->recebimentos.value() && !v->recebimentos.value()->isEmpty())
            throw AppException(QStringLiteral("Não é possível finalizar atendimentos com recebimentos."));
    for (const auto &v : vendas)
        for (const auto &o : v->ordensPagamento.value())
            if (o->pendente.value())
                throw AppException(QStringLiteral("Não é possível finalizar atendimentos com ordens de pagamento pendentes."));

    QStringList ids;
    for (const auto &v : vendas) {
        const auto a = v->atendimento.value();
        ids << (a ? a->base.value().id.value_or(QString()) : QString());
    }
    // Keeps together what one check needs: the card and sale that will receive the answer, the
    // records that are sent, and the answer itself.
    struct Conferida {
        std::shared_ptr<MesaComandaStore> card;
        VendaPtr venda;
        RegistrosConferencia registros;
        ConferenciaNuvem conferencia;
    };
    std::vector<Conferida> conferidas;
    for (const auto &entrada : mesaComandaService_->getByIds(ids)) {
        if (!entrada.venda) continue;
        // Cards are paired with sales by sale id, not by position, because entries without a sale
        // are skipped and the order returned by getByIds is not relied on.
        for (const auto &v : vendas)
            if (v->base.value().id == entrada.venda->idVenda) {
                auto card = MesaComandaStoreFactory::fromDto(entrada);
                card->dispose();
                auto registros = IMesaComandaService::registrosDe(card.get(), v->atendimento.value(), v);
                conferidas.push_back({std::move(card), v, std::move(registros), {}});
                break;
            }
    }
    // Only records travel to the cloud's side; the answers land here.
    const auto servico = mesaComandaService_;
    // Reads the records and writes only the conferencia fields, leaving the stores alone. It
    // refers to the local conferidas, so the runner has to wait for it to end.
    const std::function<void()> conferir = [&conferidas, servico] {
        for (auto &c : conferidas) c.conferencia = servico->conferirNaNuvem(c.registros);
    };
    if (!conferidas.empty()) {
        if (naNuvem) naNuvem(conferir);
        else conferir();
    }
    // The answers reach the stores only here, after the runner has returned, back in the flow of
    // the calling method.
    for (auto &c : conferidas)
        IMesaComandaService::aplicarConferencia(c.card.get(), c.venda->atendimento.value(), c.venda, c.conferencia);

    if (vendas.size() == 1) {
        vendas.front()->finalizacaoAtendimentos = true;
        return vendas.front();
    }

    // Reached only with several sales, so a sale with payment can still be finalised alone. All
    // the titles are gathered first, to name every such sale in a single message.
    QStringList comPagamento;
    for (const auto &v : vendas)
        if (v->temPagamento()) comPagamento << v->tituloVendaDisplay();
    if (!comPagamento.isEmpty()) {
        // Case and accents are dropped for the comparison only; the message shows the titles
        // unchanged.
        std::sort(comPagamento.begin(), comPagamento.end(), [](const QString &a, const QString &b) {
            return ext::removerAcentos(a.toLower()) < ext::removerAcentos(b.toLower());
        });
        QString msg = QStringLiteral("Atendimentos com pagamento devem ser finalizados separadamente.\n\nAtendimentos com pagamento:");
        for (const QString &t : comPagamento) msg += QStringLiteral("\n•") + t;
        throw AppException(msg);
    }

    VendaStore::Dados dados;
    dados.base = BaseStoreFields();
    dados.tipoVenda = EnumTipoVenda::atendimento;
    dados.pagamento = std::make_shared<VendaPagamentoStore>();
    auto nova = std::make_shared<VendaStore>(false, 1, dados);
    nova->finalizacaoAtendimentos = true;
    // The source sales stay attached to the merged one, which holds only copies of their lines.
    nova->vendasFinalizadas = vendas;
    auto atendimento = std::make_shared<VendaAtendimentoStore>();
    atendimento->base = BaseStoreFields();
    atendimento->idVenda = nova->base.value().id;
    atendimento->identificador = QString::fromUtf8(kIdentificadorFinalizacao);
    atendimento->versao = 1;
    nova->atendimento = atendimento;

    // Taken once, so that all transfer records of this merge carry the same time.
    const QDateTime agora = QDateTime::currentDateTime();
    for (const auto &v : vendas) {
        // Maps each source composition to its single copy, so lines that shared one still share
        // one. If two lines point to the same composition, both copies get the same new object,
        // whose list ends up with both of them. The map starts afresh for each sale.
        std::map<const VendaItemComposicaoStore *, ComposicaoPtr> composicoes;
        for (const auto &c : v->composicoes()) composicoes[c.get()] = copiarComposicao(*c);
        for (const auto &linha : v->itens.value()) {
            auto copia = copiarLinha(linha);
            // The transfer record ties the copy to its origin: the source sale, the source line
            // and the full quantity of that line.
            auto t = std::make_shared<VendaItemTransferenciaStore>();
            t->base = BaseStoreFields();
            t->idVendaOriginal = linha->idVenda;
            t->idVendaItem = linha->base.value().id;
            t->qtd = linha->qtd.value();
            t->dataHoraAberturaVendaOriginal = agora;
            t->operacao = EnumOperacaoTransferencia::finalizacaoAtendimentos;
            copia->itemTransferencia = t;
            if (linha->composicao) {
                auto &c = composicoes[linha->composicao.get()];
                // A composition missing from v->composicoes() gives a null entry in the map, so it
                // is copied on first use.
                if (!c) c = copiarComposicao(*linha->composicao);
                copia->composicao = c;
                auto itens = c->itens.value();
                itens.append(copia.get());
                c->itens = itens;
            }
            nova->adicionarItem(copia);
        }
        auto taxas = nova->taxasServico.value();
        for (const auto &taxa : v->taxasServicoSelecionadas()) {
            auto copia = taxa->clone();
            copia->nome += QStringLiteral(" (") + v->tituloVendaDisplay() + QStringLiteral(")");
            // A percentage is fixed as an amount over its own sale's items, since in the merged
            // sale it would also fall on the other sales. For example, 10 percent on items worth
            // 80.00 becomes a fee of 8.00.
            if (copia->tipo == EnumTipoTaxaServico::percentual) {
                copia->valor = v->valorTotalLiquidoItens() * copia->valor / 100;
                copia->tipo = EnumTipoTaxaServico::valor;
            }
            taxas.append(copia);
        }
        nova->setTaxasServico(taxas);
        const double d = PrecoUtils::calcularDescontoReais(v->preco.baseCalculoDesconto(), v->descontoPercentual.value());
        if (d > 0) {
            const double base = nova->preco.baseCalculoDesconto();
            const double a = PrecoUtils::calcularDescontoReais(base, nova->descontoPercentual.value());
            nova->setDescontoPercentual(PrecoUtils::calcularDescontoPercentual(base, a + d));
        }
    }
    // Comes last, when the lines, compositions, transfer records and fees are already in place.
    nova->recriarIds();
    return nova;
}
