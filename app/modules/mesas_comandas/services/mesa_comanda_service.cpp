/*
 * Reads the rows of the tables or tabs board, keeps the records shown in step with the cloud, and
 * closes or reopens a service's bill together with its payment orders. A cloud check runs in three
 * stages: records are copied out of the live stores, the cloud is asked and its newer copies are
 * stored here, and the live stores are then refreshed. The middle stage works on plain records, so
 * it can leave the screen's thread, while the other two touch the stores. A failure found in the
 * middle stage travels in the result and is thrown at the end of the last one. The bill's closing
 * flag is written after the work on its payment orders, so an exception there leaves the flag as
 * it was.
 */
#include "app/modules/mesas_comandas/services/mesa_comanda_service.h"

#include "app/modules/mesas_comandas/factories/mesa_comanda_store_factory.h"
#include "app/modules/ordem_pagamento/factories/ordem_pagamento_factory.h"
#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/validar_versoes_cloud.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include "app/shared/api/api_exceptions.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/logger.h"

namespace {

using Json = nlohmann::ordered_json;

// An absent value becomes an explicit JSON null, so its key still appears in the request body.
Json textoOuNulo(const std::optional<QString> &v) { return v ? Json(v->toStdString()) : Json(nullptr); }

// An order counts while it is pending and has no deletion time; one without base fields has no
// such time and counts too.
bool temOrdemPendente(const VendaDto &venda) {
    for (const auto &o : venda.ordensPagamento)
        if (o.status == EnumStatusOrdemPagamento::pendente && !(o.base && o.base->dataHoraDeletado)) return true;
    return false;
}

// What a refresh from the cloud changes in a live sale.
std::tuple<std::optional<QString>, int, int> versoesDe(const VendaStore &v) {
    // A sale without a service gives 0 in the last place, so a service arriving at version 3
    // changes the tuple.
    const auto a = v.atendimento.value();
    return {v.base.value().id, v.versao.value(), a ? a->versao.value() : 0};
}

}  // namespace

// Copies the live stores into plain records, so the check that follows needs no store. A null
// card, service or sale becomes an absent record.
RegistrosConferencia IMesaComandaService::registrosDe(MesaComandaStore *card, const AtendimentoPtr &atendimento,
                                                     const VendaPtr &venda) {
    std::optional<MesaConfigDto> mesa;
    std::optional<QString> idVendaDoCard;
    if (card && card->mesa.value()) mesa = card->mesa.value()->toDto();
    if (card && card->venda.value()) idVendaDoCard = card->venda.value()->idVenda;
    return registrosDe(mesa, idVendaDoCard, atendimento ? std::optional(atendimento->toDto()) : std::nullopt,
                       venda ? std::optional(venda->toDto()) : std::nullopt);
}

// The id lists are not deduplicated: a card, a service and a sale that all name sale V1 put V1 in
// idsVenda three times. A record without an id adds an empty string.
RegistrosConferencia IMesaComandaService::registrosDe(const std::optional<MesaConfigDto> &mesa,
                                                     const std::optional<QString> &idVendaDoCard,
                                                     std::optional<VendaAtendimentoDto> atendimento, std::optional<VendaDto> venda) {
    RegistrosConferencia r;
    // A move of these services whose answer was lost is settled first: the
    // versions then find the copies here stale and refresh them.
    if (venda) r.idsVenda << venda->base.id.value_or(QString());
    if (atendimento) {
        r.idsVenda << atendimento->idVenda.value_or(QString());
        r.idsMesa << atendimento->idMesa.value_or(QString());
    }
    if (idVendaDoCard) r.idsVenda << *idVendaDoCard;
    if (mesa) r.idsMesa << mesa->fields.id.value_or(QString());
    r.mesa = mesa;
    // Moved only here, because the id lists above are read from both records.
    r.atendimento = std::move(atendimento);
    r.venda = std::move(venda);
    return r;
}

// Asks for the versions first and fetches copies only when something is stale. The failure is
// returned instead of thrown, since this may run away from the screen's thread.
ConferenciaNuvem IMesaComandaService::conferirNaNuvem(RegistrosConferencia r) {
    ConferenciaNuvem c;
    // The default result already says current and carries no copies, which makes
    // aplicarConferencia do nothing.
    if (validarVersoesCloud(r.atendimento, r.mesa, r.venda)) return c;
    c.atual = false;
    auto [a, m, v] = buscarVersoesAtualizadasCloud(r.atendimento, r.mesa, r.venda);
    // The failures are told once every store shows the cloud's copies.
    if (r.mesa && m && !r.mesa->bloqueada && m->bloqueada) c.falha = QStringLiteral("A mesa foi bloqueada por outro dispositivo.");
    // The first failure found is kept: a blocked table comes before a finished sale, and a
    // finished sale before a deleted one.
    if (r.venda && v) {
        if (!c.falha && v->dataHoraFinalizada) c.falha = QStringLiteral("A venda foi finalizada por outro dispositivo.");
        if (!c.falha && v->base.dataHoraDeletado) c.falha = QStringLiteral("A venda foi excluída por outro dispositivo.");
    }
    c.atendimento = std::move(a);
    c.mesa = std::move(m);
    c.venda = std::move(v);
    return c;
}

// Must run on the thread that owns the stores. Each store is refreshed only when both it and its
// counterpart in the result exist.
void IMesaComandaService::aplicarConferencia(MesaComandaStore *card, const AtendimentoPtr &atendimento, const VendaPtr &venda,
                                             const ConferenciaNuvem &c) {
    if (c.atual) return;
    if (card && c.mesa) card->setMesa(MesaConfigStoreFactory::fromDto(*c.mesa));
    if (atendimento && c.atendimento) {
        // The existing object is refreshed in place instead of replaced, so whoever holds the same
        // pointer sees the new values.
        atendimento->copyWith(*VendaAtendimentoStoreFactory::fromDto(*c.atendimento));
        if (card) card->setAtendimento(atendimento);
    }
    if (venda && c.venda) {
        venda->copyWith(*VendaStoreFactory::fromDto(*c.venda));
        if (card) {
            // The card's summary is rebuilt from the live sale, so this has to follow the copyWith
            // above. It takes the sale's own service pointer, leaving card and sale on one service
            // object.
            auto resumo = std::make_shared<VendaAtendimentoSimpleStore>();
            resumo->idVenda = c.venda->base.id.value_or(QString());
            resumo->atendimento = venda->atendimento.value();
            resumo->observacao = venda->observacao.value();
            resumo->temPagamento = venda->temPagamento();
            resumo->versao = venda->versao.value();
            card->venda = resumo;
        }
    }
    if (c.falha) throw AppException(*c.falha);
}

// conferirNaNuvem is virtual, so a derived service's extra steps, such as settling unsettled
// moves, also run through here.
void IMesaComandaService::validarComCloud(MesaComandaStore *card, const AtendimentoPtr &atendimento, const VendaPtr &venda) {
    aplicarConferencia(card, atendimento, venda, conferirNaNuvem(registrosDe(card, atendimento, venda)));
}

RegistrosConferencia IMesaComandaService::registrosAntesDeGravar(const VendaPtr &venda, MesaComandaStore *card) {
    RegistrosConferencia r = registrosDe(card, venda ? venda->atendimento.value() : nullptr, venda);
    // Without a card no table was recorded above; the flag tells conferirNaNuvem to look it up
    // through the service's table id.
    r.mesaDaVenda = !card;
    return r;
}

// Returns whether the live sale kept its id, version and service version. With the sale at 4 and
// its service at 2, a refresh to 5 and 2 gives false; a refresh of the table alone still gives
// true. A sale without a service has nothing to compare and gives true.
bool IMesaComandaService::aplicarAntesDeGravar(const VendaPtr &venda, MesaComandaStore *card, const ConferenciaNuvem &c) {
    if (!venda || !venda->atendimento.value()) return true;
    // Taken before the refresh, which overwrites these values in the same object.
    const auto antes = versoesDe(*venda);
    // Throws when the check found a failure, so the comparison below is reached only without one.
    aplicarConferencia(card, venda->atendimento.value(), venda, c);
    return versoesDe(*venda) == antes;
}

// The guard is the same as in aplicarAntesDeGravar, but here it also spares the cloud request.
bool IMesaComandaService::conferirAntesDeGravar(const VendaPtr &venda, MesaComandaStore *card) {
    if (!venda || !venda->atendimento.value()) return true;
    return aplicarAntesDeGravar(venda, card, conferirNaNuvem(registrosAntesDeGravar(venda, card)));
}

// pendentes_ is built from d_, not from the parameter, which has been moved from by then. This
// relies on d_ being declared before pendentes_ in the class.
MesaComandaService::MesaComandaService(Dependencias d) : d_(std::move(d)), pendentes_(d_.vendaSinc) {
    // Calling an empty std::function throws, so a default is set once here and the other methods
    // call it without testing.
    if (!d_.cloudAtivada) d_.cloudAtivada = [] { return BaseDtoFields::cloudSyncActive(); };
}

// The configuration is read on each call, so a change of service type applies from the next query.
// A missing or disabled configuration throws instead of giving an empty board; absent ids mean no
// filter.
std::vector<MesaComandaDto> MesaComandaService::consultar(const std::optional<QStringList> &ids) {
    const auto config = d_.configMesasComandas ? d_.configMesasComandas() : std::nullopt;
    if (!config) throw AppException(QStringLiteral("Não foi encontrada nenhuma configuração."));
    if (!config->habilitado) throw AppException(QStringLiteral("Configuração de mesas e comandas não está habilitada."));
    if (config->tipoAtendimento == EnumTipoAtendimentoConfig::mesas)
        return d_.repository->getVendasAtendimentosMesasSimples(ids);
    return d_.repository->getVendasAtendimentosComandasSimples(ids);
}

std::vector<MesaComandaDto> MesaComandaService::load() { return consultar(std::nullopt); }

std::optional<MesaComandaDto> MesaComandaService::getById(const QString &idAtendimento) {
    auto rows = consultar(QStringList{idAtendimento});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::vector<MesaComandaDto> MesaComandaService::getByIds(const QStringList &ids) { return consultar(ids); }

std::optional<VendaDto> MesaComandaService::getVendaById(const std::optional<QString> &idVenda) {
    // The sale service reads the same repository.
    if (d_.vendaService) return d_.vendaService->getById(idVenda);
    return d_.vendaRepository->getById(idVenda);
}

MesaConfigDto MesaComandaService::atualizarMesa(MesaConfigDto mesa) { return d_.mesaConfigService->salvar(std::move(mesa)); }

// True means nothing has to be refreshed, which is also the answer, without any request, while
// sync is off.
bool MesaComandaService::validarVersoesCloud(const std::optional<VendaAtendimentoDto> &atendimento,
                                             const std::optional<MesaConfigDto> &mesa, const std::optional<VendaDto> &venda) {
    if (!d_.cloudAtivada()) return true;
    // The seven keys are sent every time. When only a sale is given, as vendaAtual does, idVenda
    // and versaoVenda are filled and the other five are null.
    Json corpo;
    corpo["idMesa"] = mesa ? textoOuNulo(mesa->fields.id) : Json(nullptr);
    corpo["idComanda"] = atendimento ? textoOuNulo(atendimento->idComanda) : Json(nullptr);
    corpo["versaoMesa"] = mesa ? Json(mesa->versao) : Json(nullptr);
    corpo["idVenda"] = venda ? textoOuNulo(venda->base.id) : Json(nullptr);
    corpo["versaoVenda"] = venda ? Json(venda->versao) : Json(nullptr);
    corpo["idVendaAtendimento"] = atendimento && atendimento->base ? textoOuNulo(atendimento->base->id) : Json(nullptr);
    corpo["versaoVendaAtendimento"] = atendimento ? Json(atendimento->versao) : Json(nullptr);
    return postValidarVersoesCloud(corpo);
}

// Looks for the sale by its id, then through the tab, then through the table, and stops at the
// first copy found. What it finds is stored here before returning, so calling it changes local
// data.
std::tuple<std::optional<VendaAtendimentoDto>, std::optional<MesaConfigDto>, std::optional<VendaDto>>
MesaComandaService::buscarVersoesAtualizadasCloud(const std::optional<VendaAtendimentoDto> &atendimento,
                                                  const std::optional<MesaConfigDto> &mesa,
                                                  const std::optional<VendaDto> &venda) {
    std::optional<VendaAtendimentoDto> novoAtendimento;
    std::optional<MesaConfigDto> novaMesa;
    std::optional<VendaDto> vendaNuvem;

    // Only a sale with both an id and a creation time is asked for by id; otherwise the tab or the
    // table may still lead to one.
    if (venda && venda->base.dataHoraCriado && venda->base.id) {
        if (auto v = d_.vendaSinc->getById(*venda->base.id)) {
            vendaNuvem = d_.vendaSinc->antesDeSalvar(*v);
            // As a pull stores it: the lines it no longer names leave here
            // too; a copy older than the one a pull stored meanwhile gives
            // way to it.
            d_.vendaSinc->gravarDaNuvem(*vendaNuvem);
            novoAtendimento = vendaNuvem->atendimento;
        }
    }
    // Prepares and stores an open sale found through a tab or table just as one found by id; with
    // no sale, the results so far stay untouched.
    auto abertaDe = [this, &vendaNuvem, &novoAtendimento](std::optional<VendaDto> v) {
        if (!v) return;
        vendaNuvem = d_.vendaSinc->antesDeSalvar(*v);
        d_.vendaSinc->gravarDaNuvem(*vendaNuvem);
        novoAtendimento = vendaNuvem->atendimento;
    };
    // The tab is tried only when no table was given.
    if (!vendaNuvem && !mesa && atendimento && atendimento->idComanda)
        abertaDe(d_.nuvem->getVendaByIdComanda(*atendimento->idComanda));
    if (mesa && mesa->fields.id) {
        if (auto m = d_.nuvem->getMesaById(*mesa->fields.id)) {
            novaMesa = *m;
            d_.mesaConfigRepository->update(*novaMesa);
        }
        // Asked even if the cloud returned no table record, because the open sale is looked up
        // separately.
        if (!vendaNuvem) abertaDe(d_.nuvem->getVendaByIdMesa(*mesa->fields.id));
    }
    std::optional<VendaDto> novaVenda = venda;
    // Without the lines the cloud deleted (a line moved away stays stored
    // deleted, not cancelled); a deleted sale is read deleted.
    if (vendaNuvem) {
        // Read back instead of using the fetched copy, since the store may have kept a newer one.
        novaVenda = d_.vendaRepository->getById(vendaNuvem->base.id);
        if (!novaVenda) novaVenda = d_.vendaRepository->getById(vendaNuvem->base.id, true);
    }
    // Whatever the cloud did not supply falls back to the caller's own record, so an unchanged
    // table comes back as it was given.
    return {novoAtendimento ? novoAtendimento : atendimento, novaMesa ? novaMesa : mesa, novaVenda};
}

ConferenciaNuvem MesaComandaService::conferirNaNuvem(RegistrosConferencia r) {
    // Without a card, the table's, as the board checks it: a table another
    // terminal blocked or opened meanwhile is seen too.
    if (r.mesaDaVenda && !r.mesa && r.atendimento && r.atendimento->idMesa)
        r.mesa = d_.mesaConfigRepository->getById(r.atendimento->idMesa, true);
    // Settling comes before the version check, and the id lists must be read before r is moved
    // into the base call.
    auto transferencias = pendentes_.conferir(r.idsVenda, r.idsMesa);
    ConferenciaNuvem c = IMesaComandaService::conferirNaNuvem(std::move(r));
    // Set after the base call, which returns a fresh result; the settled moves are therefore
    // reported even when the copies were current.
    c.transferencias = std::move(transferencias);
    return c;
}

bool MesaComandaService::temTransferenciasPendentes() { return pendentes_.existe(); }

std::vector<VendaTransferenciaPendenteDto> MesaComandaService::conferirTransferenciasPendentes() {
    return pendentes_.conferirTodas();
}

std::optional<VendaDto> MesaComandaService::vendaAtual(const std::optional<QString> &idVenda) {
    auto venda = d_.vendaService->getById(idVenda);
    // With sync on, the cloud's copy when it holds a newer one (stored here
    // first). A cloud that cannot be asked now leaves the copy here: what was
    // already sent (a payment order) is still recorded on the sale.
    if (venda && d_.cloudAtivada()) {
        try {
            // Only the sale is passed, so no table or tab is looked up or refreshed here.
            if (!validarVersoesCloud(std::nullopt, std::nullopt, venda)) {
                auto nova = std::get<2>(buscarVersoesAtualizadasCloud(std::nullopt, std::nullopt, venda));
                // An empty answer keeps the copy read above.
                if (nova) venda = std::move(nova);
            }
        } catch (const std::exception &e) {
            Logger::saveLogFile(e, std::nullopt);
        }
    }
    return venda;
}

// The flag in the record picks the branch: set means closing, clear means reopening. Each empty
// return comes before any order is sent, cancelled or saved, so declining changes nothing.
std::optional<VendaAtendimentoDto> MesaComandaService::updateEmFechamento(VendaAtendimentoDto record,
                                                                          ConfirmarReabertura reabrir,
                                                                          ConfirmarFechamento fechar,
                                                                          EscolherPosOrdemPagamento escolherPos,
                                                                          AoCriarOrdemPagamento onOrdemPagamentoCompleted) {
    std::optional<VendaDto> salva;
    if (record.emFechamento) {
        // A missing callback counts as a refusal, here and in the reopening branch.
        if (!fechar || !fechar()) return std::nullopt;
        auto venda = d_.vendaService->getById(record.idVenda);
        // A sale that already holds a pending order (a closing whose flag never
        // reached the cloud) gets no second one: only the flag is stored again.
        if (!(venda && temOrdemPendente(*venda))) {
            // With no terminal service or no terminals configured, the bill closes without a
            // payment order.
            const auto dispositivos = d_.ordemPagamentoConfigPosService ? d_.ordemPagamentoConfigPosService->getAll()
                                                                        : std::vector<OrdemPagamentoConfigPosDto>{};
            if (!dispositivos.empty()) {
                const auto escolhido = escolherPos ? escolherPos(dispositivos) : std::nullopt;
                if (!escolhido) return std::nullopt;
                const bool ignorar = escolhido->fields.id.value_or(QString()).toUpper() == QStringLiteral("IGNORAR");
                // Position 0, the IGNORAR entry in any letter case, or a sale not found here all
                // skip the order, yet the closing flag is still stored.
                if (escolhido->idPos != 0 && !ignorar && venda) {
                    const auto enviada = d_.ordemPagamentoApiService->enviarOrdemPagamento(
                        OrdemPagamentoFactory::fromVendaDto(escolhido->idPos, escolhido->serial, *venda));
                    // Reopening needs this code to cancel the order, so without it neither the
                    // order nor the flag is stored.
                    if (!enviada.id)
                        throw AppException(QStringLiteral("A ordem de pagamento enviada não retornou o seu código."));
                    auto ordem = VendaOrdemPagamentoDto::novo(std::nullopt, *enviada.id, venda->base.id, escolhido->nome,
                                                              EnumStatusOrdemPagamento::pendente);
                    // The order goes on the sale as it stands after the wait:
                    // what another terminal added meanwhile stays.
                    auto atual = vendaAtual(record.idVenda);
                    if (!atual) atual = venda;
                    atual->ordensPagamento.push_back(ordem);
                    salva = d_.vendaService->saveOrUpdate(*atual);
                    // Called after the save, so the listener runs once the order is on the stored
                    // sale.
                    if (onOrdemPagamentoCompleted) onOrdemPagamentoCompleted(ordem);
                }
            }
        }
    } else {
        auto venda = d_.vendaService->getById(record.idVenda);
        // Without a stored sale there is nothing to confirm or cancel, and only the flag is
        // written.
        if (venda) {
            if (!reabrir || !reabrir(*venda)) return std::nullopt;
            // Collected up front because the loop below reloads the sale for each order.
            std::vector<VendaOrdemPagamentoDto> pendentes;
            for (const auto &o : venda->ordensPagamento)
                if (o.status == EnumStatusOrdemPagamento::pendente) pendentes.push_back(o);
            for (const auto &p : pendentes) {
                // Each order is cancelled and saved in turn. If the second of three throws, the
                // first stays recorded as cancelled, the other two stay pending and the flag is
                // not written.
                d_.ordemPagamentoApiService->cancelarOrdemPagamento(p.idOrdemPagamento);
                // Marked on the sale as it stands after the wait.
                auto atual = vendaAtual(record.idVenda);
                // Falls back to the last saved sale before the first one read, so cancellations
                // already marked in this loop are not lost.
                if (!atual) atual = salva ? salva : venda;
                for (auto &o : atual->ordensPagamento) {
                    // An order matches when both its base id and its order code agree; two orders
                    // without base fields are compared by code alone.
                    if (o.base.has_value() != p.base.has_value() || (o.base && o.base->id != p.base->id) ||
                        o.idOrdemPagamento != p.idOrdemPagamento)
                        continue;
                    o.status = EnumStatusOrdemPagamento::cancelada;
                    // The deletion time lives in the base fields, so an order without them gets
                    // them first. The order stays in the list, marked, and temOrdemPendente no
                    // longer counts it.
                    if (!o.base) o.base = BaseDtoFields{};
                    o.base->dataHoraDeletado = QDateTime::currentDateTime();
                }
                salva = d_.vendaService->saveOrUpdate(*atual);
            }
        }
    }
    // The caller's record predates the saves above, so it takes the service version of the last
    // saved sale; otherwise the flag would be written with the number the caller brought in.
    if (salva && salva->atendimento) record.versao = salva->atendimento->versao;
    return d_.vendaAtendimentoService->updateEmFechamento(record);
}
