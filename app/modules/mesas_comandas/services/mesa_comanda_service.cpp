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

namespace {

using Json = nlohmann::ordered_json;

Json textoOuNulo(const std::optional<QString> &v) { return v ? Json(v->toStdString()) : Json(nullptr); }

bool temOrdemPendente(const VendaDto &venda) {
    for (const auto &o : venda.ordensPagamento)
        if (o.status == EnumStatusOrdemPagamento::pendente && !(o.base && o.base->dataHoraDeletado)) return true;
    return false;
}

// What a refresh from the cloud changes in a live sale.
std::tuple<std::optional<QString>, int, int> versoesDe(const VendaStore &v) {
    const auto a = v.atendimento.value();
    return {v.base.value().id, v.versao.value(), a ? a->versao.value() : 0};
}

}  // namespace

bool IMesaComandaService::conferirAntesDeGravar(const VendaPtr &venda, MesaComandaStore *card) {
    if (!venda || !venda->atendimento.value()) return true;
    const auto antes = versoesDe(*venda);
    validarComCloud(card, venda->atendimento.value(), venda);
    return versoesDe(*venda) == antes;
}

MesaComandaService::MesaComandaService(Dependencias d) : d_(std::move(d)), pendentes_(d_.vendaSinc) {
    if (!d_.cloudAtivada) d_.cloudAtivada = [] { return BaseDtoFields::cloudSyncActive(); };
}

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

bool MesaComandaService::validarVersoesCloud(const std::optional<VendaAtendimentoDto> &atendimento,
                                             const std::optional<MesaConfigDto> &mesa, const std::optional<VendaDto> &venda) {
    if (!d_.cloudAtivada()) return true;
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

std::tuple<std::optional<VendaAtendimentoDto>, std::optional<MesaConfigDto>, std::optional<VendaDto>>
MesaComandaService::buscarVersoesAtualizadasCloud(const std::optional<VendaAtendimentoDto> &atendimento,
                                                  const std::optional<MesaConfigDto> &mesa,
                                                  const std::optional<VendaDto> &venda) {
    std::optional<VendaAtendimentoDto> novoAtendimento;
    std::optional<MesaConfigDto> novaMesa;
    std::optional<VendaDto> vendaNuvem;

    if (venda && venda->base.dataHoraCriado && venda->base.id) {
        if (auto v = d_.vendaSinc->getById(*venda->base.id)) {
            vendaNuvem = d_.vendaSinc->antesDeSalvar(*v);
            novoAtendimento = vendaNuvem->atendimento;
            // As a pull stores it: the lines it no longer names leave here too.
            d_.vendaSinc->gravarDaNuvem(*vendaNuvem);
        }
    }
    auto abertaDe = [this, &vendaNuvem, &novoAtendimento](std::optional<VendaDto> v) {
        if (!v) return;
        vendaNuvem = d_.vendaSinc->antesDeSalvar(*v);
        d_.vendaSinc->gravarDaNuvem(*vendaNuvem);
        novoAtendimento = vendaNuvem->atendimento;
    };
    if (!vendaNuvem && !mesa && atendimento && atendimento->idComanda)
        abertaDe(d_.nuvem->getVendaByIdComanda(*atendimento->idComanda));
    if (mesa && mesa->fields.id) {
        if (auto m = d_.nuvem->getMesaById(*mesa->fields.id)) {
            novaMesa = *m;
            d_.mesaConfigRepository->update(*novaMesa);
        }
        if (!vendaNuvem) abertaDe(d_.nuvem->getVendaByIdMesa(*mesa->fields.id));
    }
    std::optional<VendaDto> novaVenda = venda;
    // Without the lines the cloud deleted (a line moved away stays stored
    // deleted, not cancelled); a deleted sale is read deleted.
    if (vendaNuvem) {
        novaVenda = d_.vendaRepository->getById(vendaNuvem->base.id);
        if (!novaVenda) novaVenda = d_.vendaRepository->getById(vendaNuvem->base.id, true);
    }
    return {novoAtendimento ? novoAtendimento : atendimento, novaMesa ? novaMesa : mesa, novaVenda};
}

void MesaComandaService::validarComCloud(MesaComandaStore *card, const AtendimentoPtr &atendimento, const VendaPtr &venda) {
    // A move of these services whose answer was lost is settled first: the
    // versions below then find the copies here stale and refresh them.
    {
        QStringList vendas, mesas;
        if (venda) vendas << venda->base.value().id.value_or(QString());
        if (atendimento) {
            vendas << atendimento->idVenda.value().value_or(QString());
            mesas << atendimento->idMesa.value().value_or(QString());
        }
        if (card) {
            if (const auto v = card->venda.value()) vendas << v->idVenda;
            if (const auto m = card->mesa.value()) mesas << m->base.id.value_or(QString());
        }
        pendentes_.conferir(vendas, mesas);
    }
    auto registros = [&] {
        std::optional<MesaConfigDto> m;
        if (card && card->mesa.value()) m = card->mesa.value()->toDto();
        std::optional<VendaDto> v;
        if (venda) v = venda->toDto();
        std::optional<VendaAtendimentoDto> a;
        if (atendimento) a = atendimento->toDto();
        return std::make_tuple(a, m, v);
    };
    {
        const auto [a, m, v] = registros();
        if (validarVersoesCloud(a, m, v)) return;
    }
    const bool bloqueadaAntes = card && card->mesa.value() && card->mesa.value()->bloqueada.value();
    const auto [a0, m0, v0] = registros();
    const auto [a, m, v] = buscarVersoesAtualizadasCloud(a0, m0, v0);

    // Every store is refreshed before any of the failures below is raised.
    std::optional<QString> falha;
    if (card && m) {
        card->setMesa(MesaConfigStoreFactory::fromDto(*m));
        if (!bloqueadaAntes && m->bloqueada) falha = QStringLiteral("A mesa foi bloqueada por outro dispositivo.");
    }
    if (atendimento && a) {
        atendimento->copyWith(*VendaAtendimentoStoreFactory::fromDto(*a));
        if (card) card->setAtendimento(atendimento);
    }
    if (venda && v) {
        venda->copyWith(*VendaStoreFactory::fromDto(*v));
        if (card) {
            auto resumo = std::make_shared<VendaAtendimentoSimpleStore>();
            resumo->idVenda = v->base.id.value_or(QString());
            resumo->atendimento = venda->atendimento.value();
            resumo->observacao = venda->observacao.value();
            resumo->temPagamento = venda->temPagamento();
            resumo->versao = venda->versao.value();
            card->venda = resumo;
        }
        if (!falha && v->dataHoraFinalizada) falha = QStringLiteral("A venda foi finalizada por outro dispositivo.");
        if (!falha && v->base.dataHoraDeletado) falha = QStringLiteral("A venda foi excluída por outro dispositivo.");
    }
    if (falha) throw AppException(*falha);
}

std::optional<VendaAtendimentoDto> MesaComandaService::updateEmFechamento(VendaAtendimentoDto record,
                                                                          ConfirmarReabertura reabrir,
                                                                          ConfirmarFechamento fechar,
                                                                          EscolherPosOrdemPagamento escolherPos,
                                                                          AoCriarOrdemPagamento onOrdemPagamentoCompleted) {
    std::optional<VendaDto> salva;
    if (record.emFechamento) {
        if (!fechar || !fechar()) return std::nullopt;
        auto venda = d_.vendaService->getById(record.idVenda);
        // A sale that already holds a pending order (a closing whose flag never
        // reached the cloud) gets no second one: only the flag is stored again.
        if (!(venda && temOrdemPendente(*venda))) {
            const auto dispositivos = d_.ordemPagamentoConfigPosService ? d_.ordemPagamentoConfigPosService->getAll()
                                                                        : std::vector<OrdemPagamentoConfigPosDto>{};
            if (!dispositivos.empty()) {
                const auto escolhido = escolherPos ? escolherPos(dispositivos) : std::nullopt;
                if (!escolhido) return std::nullopt;
                const bool ignorar = escolhido->fields.id.value_or(QString()).toUpper() == QStringLiteral("IGNORAR");
                if (escolhido->idPos != 0 && !ignorar && venda) {
                    const auto enviada = d_.ordemPagamentoApiService->enviarOrdemPagamento(
                        OrdemPagamentoFactory::fromVendaDto(escolhido->idPos, escolhido->serial, *venda));
                    if (!enviada.id)
                        throw AppException(QStringLiteral("A ordem de pagamento enviada não retornou o seu código."));
                    auto ordem = VendaOrdemPagamentoDto::novo(std::nullopt, *enviada.id, venda->base.id, escolhido->nome,
                                                              EnumStatusOrdemPagamento::pendente);
                    venda->ordensPagamento.push_back(ordem);
                    salva = d_.vendaService->saveOrUpdate(*venda);
                    if (onOrdemPagamentoCompleted) onOrdemPagamentoCompleted(ordem);
                }
            }
        }
    } else {
        auto venda = d_.vendaService->getById(record.idVenda);
        if (venda) {
            if (!reabrir || !reabrir(*venda)) return std::nullopt;
            for (size_t i = 0; i < venda->ordensPagamento.size(); ++i) {
                auto &o = venda->ordensPagamento[i];
                if (o.status != EnumStatusOrdemPagamento::pendente) continue;
                d_.ordemPagamentoApiService->cancelarOrdemPagamento(o.idOrdemPagamento);
                o.status = EnumStatusOrdemPagamento::cancelada;
                if (!o.base) o.base = BaseDtoFields{};
                o.base->dataHoraDeletado = QDateTime::currentDateTime();
                salva = d_.vendaService->saveOrUpdate(*venda);
                venda = salva;
            }
        }
    }
    if (salva && salva->atendimento) record.versao = salva->atendimento->versao;
    return d_.vendaAtendimentoService->updateEmFechamento(record);
}

bool MesaComandaService::conferirAntesDeGravar(const VendaPtr &venda, MesaComandaStore *card) {
    // Without a card, the table's, as the board checks it: a table another
    // terminal blocked or opened meanwhile is seen too.
    std::optional<MesaConfigDto> mesa;
    if (!card && venda && venda->atendimento.value())
        if (const auto idMesa = venda->atendimento.value()->idMesa.value()) mesa = d_.mesaConfigRepository->getById(idMesa, true);
    if (!mesa) return IMesaComandaService::conferirAntesDeGravar(venda, card);
    MesaComandaDto linha;
    linha.mesa = mesa;
    const auto daMesa = MesaComandaStoreFactory::fromDto(linha);
    daMesa->dispose();
    return IMesaComandaService::conferirAntesDeGravar(venda, daMesa.get());
}
