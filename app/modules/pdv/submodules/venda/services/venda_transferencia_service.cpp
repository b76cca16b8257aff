#include "app/modules/pdv/submodules/venda/services/venda_transferencia_service.h"

#include "app/shared/api/api_exceptions.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/utils/logger.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"

#include <algorithm>
#include <map>

namespace {

// What a move asks for: the destination and each line with its quantity.
QString pedidoDe(const std::vector<ItemTransferencia> &itens, const DestinoTransferencia &destino) {
    QStringList partes{destino.idVendaAberta.value_or(QString()), destino.idMesa};
    for (const auto &i : itens)
        if (i.qtd > 0) partes << i.idVendaOriginal + QLatin1Char('/') + i.idVendaItem + QLatin1Char('=') + QString::number(i.qtd, 'g', 17);
    return partes.join(QLatin1Char(';'));
}

// A failure of the cloud itself (5xx) comes with the HTTP reason in English:
// the user gets a Portuguese text, the reason goes to the log.
template <class F>
auto naNuvem(F &&chamada) -> decltype(chamada()) {
    try {
        return chamada();
    } catch (const ApiException &e) {
        if (!e.code() || *e.code() < 500 || *e.code() > 599) throw;
        Logger::saveLogFile(QStringLiteral("Transferência de itens: a nuvem respondeu %1 %2").arg(*e.code()).arg(e.message()),
                            std::nullopt);
        throw AppException(QStringLiteral("Não foi possível confirmar a transferência na nuvem (código %1). "
                                          "Tente transferir novamente.")
                               .arg(*e.code()));
    }
}

}  // namespace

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
    // The same move asked again after a failure may be in the cloud already.
    const QString pedido = pedidoDe(itens, destino);
    if (naoConfirmada_) {
        const bool mesma = naoConfirmada_->pedido == pedido;
        if (resolverNaoConfirmada() && mesma) return;
    }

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
    salvarTransferencia(std::move(origemDto), std::move(alvoDto), std::move(registros), origemVazia, pedido);
}

bool VendaTransferenciaService::resolverNaoConfirmada() {
    if (!BaseDtoFields::cloudSyncActive()) {
        naoConfirmada_.reset();
        return false;
    }
    if (!ConnectivityUtils::isOnline()) throw SemConexaoInternetBaseCentralizada();
    const NaoConfirmada &n = *naoConfirmada_;
    if (n.registros.empty()) {
        naoConfirmada_.reset();
        return false;
    }
    std::optional<VendaDto> destino = naNuvem([&] { return d_.sinc->getById(n.idDestino); });
    const auto linhaDe = [&](const VendaItemTransferenciaDto &r) -> const VendaItemDto * {
        if (!destino) return nullptr;
        for (const auto &i : destino->itens)
            if (i.base.id && i.base.id == r.idVendaItem && !i.base.isDeleted()) return &i;
        return nullptr;
    };
    if (!std::all_of(n.registros.begin(), n.registros.end(), [&](const auto &r) { return linhaDe(r) != nullptr; })) {
        naoConfirmada_.reset();
        return false;
    }
    std::optional<VendaDto> origem = naNuvem([&] { return d_.sinc->getById(n.idOrigem); });
    if (!origem) throw AppException(QStringLiteral("Houve um erro ao retornar os dados da nuvem."));
    // The transfer records as the cloud keeps them inside the lines.
    std::vector<VendaItemTransferenciaDto> registros;
    for (const auto &r : n.registros) {
        const VendaItemDto *linha = linhaDe(r);
        VendaItemTransferenciaDto t = linha->vendaItemTransferencia ? *linha->vendaItemTransferencia : r;
        t.idVendaItem = linha->base.id;
        registros.push_back(std::move(t));
    }
    gravarLocal(*origem, *destino, registros, origem->base.isDeleted());
    naoConfirmada_.reset();
    return true;
}

void VendaTransferenciaService::salvarTransferencia(VendaDto origem, VendaDto destino,
                                                    std::vector<VendaItemTransferenciaDto> registros, bool removida,
                                                    const QString &pedido) {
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
        // Until it is stored here, the cloud may hold it whatever the answer.
        naoConfirmada_ = NaoConfirmada{pedido, origem.base.id.value_or(QString()), destino.base.id.value_or(QString()), registros};
        auto resposta = naNuvem([&] { return d_.sinc->postVendaTransferencia(origem, destino, d_.idDispositivo()); });
        if (!resposta) throw AppException(QStringLiteral("Houve um erro ao retornar os dados da nuvem."));
        origem = std::move(resposta->first);
        destino = std::move(resposta->second);
    }
    gravarLocal(origem, destino, registros, removida);
    naoConfirmada_.reset();
}

void VendaTransferenciaService::gravarLocal(VendaDto &origem, VendaDto &destino, std::vector<VendaItemTransferenciaDto> &registros,
                                            bool removida) {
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
