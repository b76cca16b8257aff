#include "app/modules/pdv/submodules/venda/services/venda_transferencia_service.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"

#include <algorithm>
#include <map>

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

void VendaTransferenciaService::transferirItens(std::vector<ItemTransferencia> itens, const DestinoTransferencia &destino) {
    if (itens.empty()) throw AppException(QStringLiteral("Nenhum item selecionado para a transferência."));
    if (destino.bloqueada) throw AppException(QStringLiteral("Não é possível transferir itens para uma mesa bloqueada."));
    if (!d_.transferencias) throw AppException(QStringLiteral("A transferência de itens entre atendimentos não está disponível."));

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

    std::optional<VendaDto> aberta;
    if (destino.idVendaAberta) aberta = d_.repository->getById(destino.idVendaAberta);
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
    salvarTransferencia(std::move(origemDto), std::move(alvoDto), std::move(registros), origemVazia);
}

void VendaTransferenciaService::salvarTransferencia(VendaDto origem, VendaDto destino,
                                                    std::vector<VendaItemTransferenciaDto> registros, bool removida) {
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
    });
}
