#include "app/modules/pdv/submodules/venda/services/venda_transferencia_service.h"

#include "app/shared/api/api_exceptions.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/utils/logger.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"

#include <algorithm>
#include <map>

namespace {

// What a move asks for: the destination (its table, else its open sale; the
// screen may not know yet that a table has a sale) and each line with its
// quantity.
QString pedidoDe(const std::vector<ItemTransferencia> &itens, const DestinoTransferencia &destino) {
    QStringList partes{destino.idMesa.isEmpty() ? destino.idVendaAberta.value_or(QString()) : destino.idMesa};
    for (const auto &i : itens)
        if (i.qtd > 0) partes << i.idVendaOriginal + QLatin1Char('/') + i.idVendaItem + QLatin1Char('=') + QString::number(i.qtd, 'g', 17);
    return partes.join(QLatin1Char(';'));
}

// Whether the cloud may have stored what a failed call sent: its own failure
// (5xx) or an answer that never came (a time-out, a dropped connection); not
// a refusal (4xx) nor a connection never made (the transport's own codes).
bool talvezGravada(const ApiException &e) { return !e.code() || (*e.code() >= 500 && *e.code() < 600); }

QString codigoDe(const std::optional<int> &codigo) {
    return codigo ? QStringLiteral("código %1").arg(*codigo) : QStringLiteral("sem resposta");
}

}  // namespace

VendaTransferenciaService::VendaTransferenciaService(Dependencias d) : d_(std::move(d)), pendentes_(d_.sinc) {}

VendaPtr VendaTransferenciaService::novaVendaMesa(const DestinoTransferencia &destino) const {
    VendaStore::Dados dados;
    dados.tipoVenda = EnumTipoVenda::atendimento;
    dados.codigoDispositivo = d_.codigoDispositivo();
    dados.idDispositivo = d_.idDispositivo();
    auto venda = std::make_shared<VendaStore>(false, 1, std::move(dados));
    const auto idVenda = venda->base.value().id;
    // The table's fees, as a service opened on the board would get them.
    QList<TaxaServicoPtr> taxas;
    if (d_.taxas)
        for (const auto &t : d_.taxas->getAllTaxas()) taxas << VendaTaxaServicoStoreFactory::fromTaxaServicoDto(idVenda, t);
    venda->setTaxasServico(taxas);
    auto atendimento = std::make_shared<VendaAtendimentoStore>();
    atendimento->base = BaseStoreFields();
    atendimento->idVenda = idVenda;
    atendimento->identificador = QString::number(destino.numero);
    atendimento->versao = 1;
    atendimento->idMesa = destino.idMesa;
    atendimento->emFechamento = false;
    venda->atendimento = atendimento;
    return venda;
}

void VendaTransferenciaService::transferirItens(std::vector<ItemTransferencia> itens, const DestinoTransferencia &escolhido,
                                                const ConferirComNuvem &conferir) {
    if (itens.empty()) throw AppException(QStringLiteral("Nenhum item selecionado para a transferência."));
    if (escolhido.bloqueada) throw AppException(QStringLiteral("Não é possível transferir itens para uma mesa bloqueada."));
    if (!d_.transferencias) throw AppException(QStringLiteral("A transferência de itens entre atendimentos não está disponível."));
    // A move of these services whose answer was lost is settled first: the
    // same move asked again is then done; another was chosen over stale lines.
    const QString pedido = pedidoDe(itens, escolhido);
    for (const auto &p : pendentes_.conferir({itens.front().idVendaOriginal, escolhido.idVendaAberta.value_or(QString())},
                                             {escolhido.idMesa})) {
        if (p.pedido == pedido) return;
        throw TransferenciaDesatualizadaException(
            QStringLiteral("A transferência anterior entre %1 e %2 foi confirmada pela nuvem e já está gravada. Confira os "
                           "itens e transfira novamente.")
                .arg(p.descricaoOrigem, p.descricaoDestino));
    }

    const DestinoTransferencia destino = conferir ? conferir(escolhido) : escolhido;
    if (destino.bloqueada) throw AppException(QStringLiteral("Não é possível transferir itens para uma mesa bloqueada."));

    const auto lida = d_.repository->getById(itens.front().idVendaOriginal, true);
    if (!lida) throw AppException(QStringLiteral("Negociação não cadastrada."));
    // Both sales are rebuilt as live sales: their totals, the discount (kept
    // as its percentage) and the fees follow the lines that remain.
    const VendaPtr origem = VendaStoreFactory::fromDto(*lida);
    // Lines deleted earlier count nowhere.
    std::map<QString, bool> canceladoAntes;
    for (const auto &i : origem->itens.value())
        if (i->base.value().isDeleted()) {
            canceladoAntes[i->base.value().id.value_or(QString())] = i->cancelado.value();
            i->cancelado = true;
        }

    const std::optional<VendaDto> aberta = vendaDoDestino(destino);
    const VendaPtr alvo = aberta ? VendaStoreFactory::fromDto(*aberta) : novaVendaMesa(destino);
    const auto idAlvo = alvo->base.value().id;

    const QString prefixo = origem->atendimento.value()
                                ? QStringLiteral("Transf. da ") + origem->tituloVendaPAFDisplay() + QStringLiteral("\n")
                                : QString();
    // The lines of one composition move into one new composition.
    std::map<const VendaItemComposicaoStore *, ComposicaoPtr> composicoesNovas;
    std::vector<VendaItemTransferenciaDto> registros;
    const RateioVenda rateio = origem->rateio();
    for (auto &sel : itens) {
        if (!(sel.qtd > 0)) continue;
        const auto lista = origem->itens.value();
        const auto it = std::find_if(lista.begin(), lista.end(),
                                     [&](const VendaItemPtr &i) { return i->base.value().id == sel.idVendaItem; });
        if (it == lista.end()) throw AppException(QStringLiteral("Item da transferência não encontrado."));
        const VendaItemPtr &original = *it;
        if (sel.qtd > original->qtd.value())
            throw AppException(QStringLiteral("Não é permitido transferir uma quantidade superior a quantidade do item transferido."));

        ComposicaoPtr composicao;
        if (const auto &c = original->composicao) {
            auto &nova = composicoesNovas[c.get()];
            if (!nova) {
                nova = std::make_shared<VendaItemComposicaoStore>();
                nova->base = BaseStoreFields(std::nullopt, c->base.dataHoraCriado);
                nova->idProduto = c->idProduto;
                nova->idVenda = idAlvo;
                nova->descricao = c->descricao;
                nova->tipoProdutoComposicao = c->tipoProdutoComposicao;
                nova->qtd = c->qtd.value();
                nova->descricaoUnidade = c->descricaoUnidade.value();
                nova->casasDecimaisUnidade = c->casasDecimaisUnidade.value();
                nova->idPontoImpressaoConfig = c->idPontoImpressaoConfig;
                nova->observacao = (prefixo + c->observacao.value().value_or(QString())).trimmed();
            }
            composicao = nova;
        }

        VendaItemDto dados = original->toDto(rateio);
        dados.base = BaseDtoFields{generateUuidV1(), original->base.value().dataHoraCriado, std::nullopt, std::nullopt};
        dados.idVenda = idAlvo;
        for (auto &c : dados.vendaItemComplementoItems) {
            c.base = BaseDtoFields{generateUuidV1(), std::nullopt, c.base ? c.base->dataHoraDeletado : std::nullopt, std::nullopt};
            c.idVendaItem = dados.base.id;
        }
        dados.observacao = prefixo + dados.observacao.value_or(QString());
        const VendaItemPtr copia = VendaItemStoreFactory::fromDto(dados, composicao);

        if (sel.qtd != original->qtd.value()) {
            copia->setQtd(sel.qtd);
            original->setQtd(original->qtd.value() - sel.qtd);
        } else {
            BaseStoreFields b = original->base.value();
            b.dataHoraDeletado = QDateTime::currentDateTime();
            original->base = b;
            original->cancelado = true;
        }
        VendaItemTransferenciaDto registro;
        // Its creation time is given here: the cloud's copy (written inside
        // the line) and the row stored here are the same record.
        registro.base = BaseDtoFields{generateUuidV1(), QDateTime::currentDateTime(), std::nullopt, std::nullopt};
        registro.idVendaOriginal = sel.idVendaOriginal;
        registro.idVendaItem = copia->base.value().id;
        registro.dataHoraAberturaVendaOriginal = sel.dataHoraAberturaVendaOriginal;
        registro.qtd = sel.qtd;
        registro.operacao = EnumOperacaoTransferencia::transferenciaItens;
        copia->itemTransferencia = VendaItemTransferenciaStore::fromDto(registro);
        sel.idVendaItem = *registro.idVendaItem;
        alvo->adicionarItem(copia);
        registros.push_back(registro);
    }

    const bool origemVazia = origem->itensNaoCancelados().isEmpty();
    if (origemVazia && !alvo->base.value().dataHoraCriado) {
        // A new table takes over the payments and the opening time.
        if (const auto pagamento = origem->pagamento.value()) {
            auto copia = pagamento->clone();
            copia->renovarIds(idAlvo);
            alvo->setPagamento(copia);
        }
        std::optional<QDateTime> abertura;
        for (const auto &r : registros)
            if (r.dataHoraAberturaVendaOriginal && (!abertura || *r.dataHoraAberturaVendaOriginal < *abertura))
                abertura = r.dataHoraAberturaVendaOriginal;
        if (const auto at = alvo->atendimento.value(); abertura && at) {
            BaseStoreFields b = at->base.value();
            if (b.dataHoraCriado.value_or(QDateTime::currentDateTime()) > *abertura) b.dataHoraCriado = abertura;
            at->base = b;
        }
    }
    // A removed origin keeps no discount.
    if (origemVazia) origem->setDescontoPercentual(0);

    VendaDto origemDto = origem->toDto();
    VendaDto alvoDto = alvo->toDto();
    d_.vendaService->validarVenda(origemDto);
    d_.vendaService->validarVenda(alvoDto);
    // A line that left is written deleted but not cancelled: the deletion
    // gives its stock back and the copy takes it again, so the shelf count
    // stays as it was. Lines deleted before keep their stored flag.
    for (auto &i : origemDto.itens) {
        if (!i.base.isDeleted()) continue;
        const auto antes = canceladoAntes.find(i.base.id.value_or(QString()));
        i.cancelado = antes != canceladoAntes.end() && antes->second;
    }
    VendaTransferenciaPendenteDto pendente;
    pendente.idVendaOrigem = origemDto.base.id.value_or(QString());
    pendente.idVendaDestino = alvoDto.base.id.value_or(QString());
    if (const auto a = origem->atendimento.value()) pendente.idMesaOrigem = a->idMesa.value();
    if (!destino.idMesa.isEmpty()) pendente.idMesaDestino = destino.idMesa;
    pendente.descricaoOrigem = origem->tituloVendaDisplay();
    pendente.descricaoDestino = alvo->tituloVendaDisplay();
    pendente.pedido = pedido;
    for (const auto &r : registros) pendente.itensDestino << r.idVendaItem.value_or(QString());
    salvarTransferencia(std::move(origemDto), std::move(alvoDto), std::move(registros), origemVazia, std::move(pendente));
}

std::optional<VendaDto> VendaTransferenciaService::vendaDoDestino(const DestinoTransferencia &destino) const {
    if (!destino.idMesa.isEmpty()) {
        VendaConsulta c;
        c.where = QStringLiteral("venda.id_venda IN (SELECT id_venda FROM venda_atendimento WHERE id_mesa_config = ? AND "
                                 "data_hora_deletado IS NULL) AND venda.data_hora_finalizada IS NULL");
        c.whereArgs = {destino.idMesa};
        auto abertas = d_.repository->getFull(c);
        if (abertas.empty()) return std::nullopt;
        return std::move(abertas.front());
    }
    if (!destino.idVendaAberta) throw AppException(QStringLiteral("É necessário selecionar um destino."));
    auto aberta = d_.repository->getById(destino.idVendaAberta);
    if (!aberta || aberta->dataHoraFinalizada)
        throw TransferenciaDesatualizadaException(QStringLiteral("O atendimento de destino não está mais aberto. Escolha outro destino."));
    return aberta;
}

void VendaTransferenciaService::salvarTransferencia(VendaDto origem, VendaDto destino,
                                                    std::vector<VendaItemTransferenciaDto> registros, bool removida,
                                                    VendaTransferenciaPendenteDto pendente) {
    if (removida) d_.repository->markDeleted(origem, QDateTime::currentDateTime());
    d_.repository->incrementarVersao(&origem);
    if (destino.base.dataHoraCriado) d_.repository->incrementarVersao(&destino);
    // The cloud sees the number first: it is held until the sale is stored.
    // After a repair that could not count its lost sales, the cloud's copy
    // says which number to go on from first, as for any new sale.
    std::unique_ptr<ReservaCodigoVenda> reserva;
    if (!destino.codigoVenda) {
        if (d_.sinc) d_.sinc->antesDeNumerar();
        reserva = d_.repository->reservarCodigoVenda();
        destino.codigoVenda = reserva->codigo();
    }
    if (!BaseDtoFields::cloudSyncActive()) {
        gravarLocal(origem, destino, registros, removida, std::nullopt);
        return;
    }
    if (SQFLiteHelper::getDb()->inTransaction() || !ConnectivityUtils::isOnline()) throw SemConexaoInternetBaseCentralizada();
    pendentes_.guardar(pendente);
    std::optional<std::pair<VendaDto, VendaDto>> resposta;
    try {
        resposta = d_.sinc->postVendaTransferencia(origem, destino, d_.idDispositivo());
    } catch (const ApiException &e) {
        if (!talvezGravada(e)) {
            // Refused, or never sent: the cloud holds nothing of it.
            pendentes_.concluir(pendente);
            if (e.code() && *e.code() >= 400 && *e.code() < 500)
                throw AppException(QStringLiteral("A nuvem recusou a transferência: %1").arg(e.message()));
            throw;
        }
        conferirAposFalha(pendente, codigoDe(e.code()),
                          QStringLiteral("Não foi possível confirmar a transferência na nuvem (%1). Tente transferir novamente.")
                              .arg(codigoDe(e.code())),
                          e.code().has_value());
        return;
    }
    // An answer without both sales: the cloud may have stored them all the same.
    if (!resposta) {
        conferirAposFalha(pendente, QStringLiteral("resposta sem as vendas"),
                          QStringLiteral("Houve um erro ao retornar os dados da nuvem."), true);
        return;
    }
    gravarLocal(resposta->first, resposta->second, registros, removida, pendente);
}

void VendaTransferenciaService::conferirAposFalha(const VendaTransferenciaPendenteDto &pendente, const QString &falha,
                                                  const QString &seNaoGravada, bool respondida) {
    // The HTTP reason (in English) goes to the log only.
    Logger::saveLogFile(QStringLiteral("Transferência de itens entre %1 e %2: a nuvem não confirmou (%3); conferindo.")
                            .arg(pendente.descricaoOrigem, pendente.descricaoDestino, falha),
                        std::nullopt, true);
    bool gravada = false;
    try {
        // Its own time, whatever the post took.
        const LimiteDeTempoNuvem limite;
        gravada = pendentes_.conferir(pendente, respondida);
    } catch (const TransferenciaEmGravacaoException &) {
        // No answer, and not in the cloud yet: it may still be written there.
        throw AppException(QStringLiteral("A nuvem não respondeu à transferência entre %1 e %2 e ainda pode gravá-la. Ela será "
                                          "conferida com a nuvem antes do próximo uso de %1 ou de %2.")
                               .arg(pendente.descricaoOrigem, pendente.descricaoDestino));
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, std::nullopt);
        throw AppException(QStringLiteral("A nuvem não confirmou a transferência (%1) e não foi possível conferir se ela foi "
                                          "gravada. Ela será conferida com a nuvem antes do próximo uso de %2 ou de %3.")
                               .arg(falha, pendente.descricaoOrigem, pendente.descricaoDestino));
    }
    if (!gravada) throw AppException(seNaoGravada);
}

void VendaTransferenciaService::gravarLocal(VendaDto &origem, VendaDto &destino, std::vector<VendaItemTransferenciaDto> &registros,
                                            bool removida, const std::optional<VendaTransferenciaPendenteDto> &pendente) {
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        if (removida) {
            d_.repository->deleteInTransaction(origem, txn);
            // The deletion writes only its own columns: the emptied sale's
            // discount and raised version go with it.
            txn.execute(QStringLiteral("UPDATE venda SET desconto_percentual = 0, desconto_reais = 0, versao = ? WHERE id_venda = ?"),
                        {origem.versao, origem.base.id.value_or(QString())});
        } else {
            d_.repository->updateInTransaction(origem, txn);
        }
        if (d_.repository->dataExists(destino.base.id, txn))
            d_.repository->updateInTransaction(destino, txn);
        else
            d_.repository->saveInTransaction(destino, txn);
        for (auto &r : registros) d_.transferencias->saveInTransaction(r, txn);
        if (pendente) pendentes_.concluirInTransaction(*pendente, txn);
    });
}
