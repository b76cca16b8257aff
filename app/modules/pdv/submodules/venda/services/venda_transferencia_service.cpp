#include "app/modules/pdv/submodules/venda/services/venda_transferencia_service.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"

#include <algorithm>
#include <map>

namespace {

BaseDtoFields novaBase(const std::optional<QDateTime> &criado) {
    BaseDtoFields b;
    b.id = generateUuidV1();
    b.dataHoraCriado = criado;
    return b;
}

// A line split by quantity keeps its prices: its totals follow the share it keeps.
void escalar(VendaItemDto &i, double fator) {
    for (double *v : {&i.valorTotalBruto, &i.valorTotalLiquido, &i.valorTotalOperacao, &i.descontoReais})
        *v = toRound(*v * fator, 2);
    for (auto *v : {&i.valorTotalComplementos, &i.descontoReaisOperacao, &i.taxaEntregaReaisOperacao, &i.taxaServicoReaisOperacao})
        if (*v) **v = toRound(**v * fator, 2);
}

// The sale's line totals after lines left or arrived.
void totalizar(VendaDto &v) {
    double bruto = 0, liquido = 0, operacao = 0;
    for (const auto &i : v.itens)
        if (!i.cancelado && !i.base.isDeleted()) {
            bruto += i.valorTotalBruto;
            liquido += i.valorTotalLiquido;
            operacao += i.valorTotalOperacao;
        }
    v.valorTotalBrutoItens = toRound(bruto, 2);
    v.valorTotalLiquidoItens = toRound(liquido, 2);
    v.valorTotalLiquido = v.valorTotal = toRound(operacao, 2);
    if (!v.valorTotalComplementosItens) v.valorTotalComplementosItens = 0;
    if (!v.valorTotalDescontoReaisItens) v.valorTotalDescontoReaisItens = 0;
    if (!v.valorTotalTaxasServico) v.valorTotalTaxasServico = 0;
}

bool temItemVivo(const VendaDto &v) {
    return std::any_of(v.itens.begin(), v.itens.end(), [](const VendaItemDto &i) { return !i.cancelado && !i.base.isDeleted(); });
}

}  // namespace

void VendaTransferenciaService::transferirItens(std::vector<ItemTransferencia> itens, const DestinoTransferencia &destino) {
    if (itens.empty()) throw AppException(QStringLiteral("Nenhum item selecionado para a transferência."));
    if (destino.bloqueada) throw AppException(QStringLiteral("Não é possível transferir itens para uma mesa bloqueada."));
    if (!d_.transferencias) throw AppException(QStringLiteral("A transferência de itens entre atendimentos não está disponível."));

    auto lida = d_.repository->getById(itens.front().idVendaOriginal, true);
    if (!lida) throw AppException(QStringLiteral("Negociação não cadastrada."));
    VendaDto origem = std::move(*lida);

    std::optional<VendaDto> aberta;
    if (destino.idVendaAberta) aberta = d_.repository->getById(destino.idVendaAberta);
    VendaDto alvo = aberta ? std::move(*aberta) : VendaDto(BaseDtoFields{}, {}, 1);
    if (!aberta) {
        alvo.base.id = generateUuidV1();
        alvo.tipoVenda = EnumTipoVenda::atendimento;
        alvo.codigoDispositivo = d_.codigoDispositivo();
        alvo.idDispositivo = d_.idDispositivo();
        VendaAtendimentoDto atendimento;
        atendimento.base = novaBase(std::nullopt);
        atendimento.idVenda = alvo.base.id;
        atendimento.identificador = QString::number(destino.numero);
        atendimento.idMesa = destino.idMesa;
        alvo.atendimento = atendimento;
    }

    const QString prefixo = origem.atendimento ? QStringLiteral("Transf. da ") + origem.tituloVendaPAFDisplay() + QStringLiteral("\n")
                                               : QString();
    // Lines of one composition move into one new composition.
    std::map<QString, QString> composicoesNovas;
    std::vector<VendaItemTransferenciaDto> registros;
    for (auto &sel : itens) {
        if (!(sel.qtd > 0)) continue;
        auto it = std::find_if(origem.itens.begin(), origem.itens.end(),
                               [&](const VendaItemDto &i) { return i.base.id == sel.idVendaItem; });
        if (it == origem.itens.end()) throw AppException(QStringLiteral("Item da transferência não encontrado."));
        VendaItemDto &original = *it;
        if (sel.qtd > original.qtd)
            throw AppException(QStringLiteral("Não é permitido transferir uma quantidade superior a quantidade do item transferido."));
        VendaItemDto copia = original.clone();
        copia.base = novaBase(original.base.dataHoraCriado);
        copia.idVenda = alvo.base.id;
        copia.vendaItemTransferencia.reset();
        if (original.idVendaItemComposicao) {
            auto &nova = composicoesNovas[*original.idVendaItemComposicao];
            if (nova.isEmpty()) {
                auto c = std::find_if(origem.composicoes.begin(), origem.composicoes.end(), [&](const VendaItemComposicaoDto &x) {
                    return x.base && x.base->id == original.idVendaItemComposicao;
                });
                if (c != origem.composicoes.end()) {
                    VendaItemComposicaoDto composicao = *c;
                    composicao.base = novaBase(c->base ? c->base->dataHoraCriado : std::nullopt);
                    composicao.idVenda = alvo.base.id;
                    composicao.itens.clear();
                    composicao.observacao = (prefixo + composicao.observacao.value_or(QString())).trimmed();
                    nova = *composicao.base->id;
                    alvo.composicoes.push_back(composicao);
                }
            }
            copia.idVendaItemComposicao = nova.isEmpty() ? std::nullopt : std::optional<QString>(nova);
        }
        for (auto &c : copia.vendaItemComplementoItems) {
            c.base = novaBase(std::nullopt);
            c.idVendaItem = copia.base.id;
        }
        if (sel.qtd != original.qtd) {
            const double fator = sel.qtd / original.qtd;
            copia.qtd = sel.qtd;
            escalar(copia, fator);
            original.qtd -= sel.qtd;
            escalar(original, 1 - fator);
        } else {
            // Deleted but not cancelled: the deletion gives the stock back and
            // the copy takes it again, so the shelf count stays as it was.
            original.base.dataHoraDeletado = QDateTime::currentDateTime();
            original.cancelado = false;
        }
        VendaItemTransferenciaDto registro;
        registro.base = novaBase(std::nullopt);
        registro.idVendaOriginal = sel.idVendaOriginal;
        registro.idVendaItem = copia.base.id;
        registro.dataHoraAberturaVendaOriginal = sel.dataHoraAberturaVendaOriginal;
        registro.qtd = sel.qtd;
        registro.operacao = EnumOperacaoTransferencia::transferenciaItens;
        copia.vendaItemTransferencia = registro;
        copia.observacao = prefixo + copia.observacao.value_or(QString());
        alvo.itens.push_back(copia);
        registros.push_back(registro);
    }

    if (!temItemVivo(origem) && !alvo.base.dataHoraCriado) {
        alvo.pagamento = origem.pagamento;
        for (auto &f : alvo.pagamento.formasPagamento) {
            f.base = novaBase(std::nullopt);
            f.idVenda = alvo.base.id;
            if (f.transacao) {
                f.transacao->base = novaBase(std::nullopt);
                f.transacao->idVendaFormaPagamento = f.base.id;
            }
        }
        std::optional<QDateTime> abertura;
        for (const auto &r : registros)
            if (r.dataHoraAberturaVendaOriginal && (!abertura || *r.dataHoraAberturaVendaOriginal < *abertura))
                abertura = r.dataHoraAberturaVendaOriginal;
        if (abertura && alvo.atendimento) {
            auto &b = *alvo.atendimento->base;
            if (b.dataHoraCriado.value_or(QDateTime::currentDateTime()) > *abertura) b.dataHoraCriado = abertura;
        }
    }
    totalizar(origem);
    totalizar(alvo);
    d_.vendaService->validarVenda(origem);
    d_.vendaService->validarVenda(alvo);
    salvarTransferencia(std::move(origem), std::move(alvo), std::move(registros));
}

void VendaTransferenciaService::salvarTransferencia(VendaDto origem, VendaDto destino,
                                                    std::vector<VendaItemTransferenciaDto> registros) {
    const bool removida = !temItemVivo(origem);
    if (removida) d_.repository->markDeleted(origem, QDateTime::currentDateTime());
    d_.repository->incrementarVersao(&origem);
    if (destino.base.dataHoraCriado) d_.repository->incrementarVersao(&destino);
    // The cloud sees the number first: it is held until the sale is stored.
    std::unique_ptr<ReservaCodigoVenda> reserva;
    if (!destino.codigoVenda) {
        reserva = d_.repository->reservarCodigoVenda();
        destino.codigoVenda = reserva->codigo();
    }
    if (BaseDtoFields::cloudSyncActive()) {
        if (SQFLiteHelper::getDb()->inTransaction() || !ConnectivityUtils::isOnline())
            throw SemConexaoInternetBaseCentralizada();
        auto resposta = d_.sinc->postVendaTransferencia(origem, destino, d_.idDispositivo());
        if (!resposta) throw AppException(QStringLiteral("Houve um erro ao retornar os dados da nuvem."));
        origem = std::move(resposta->first);
        destino = std::move(resposta->second);
    }
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        if (removida) {
            origem.descontoPercentual = 0;
            d_.repository->deleteInTransaction(origem, txn);
        } else {
            d_.repository->updateInTransaction(origem, txn);
        }
        if (d_.repository->dataExists(destino.base.id, txn))
            d_.repository->updateInTransaction(destino, txn);
        else
            d_.repository->saveInTransaction(destino, txn);
        for (auto &r : registros) d_.transferencias->saveInTransaction(r, txn);
    });
}
