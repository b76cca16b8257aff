/*
 * Converts the finalising entries between DTO and store in both directions and builds the texts
 * shown for them. The factories and the toDto methods mirror each other field by field, so a field
 * added to one side is lost on a round trip unless the other side gets it too.
 */
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/stores/finalizacao_atendimento_store.h"

#include "app/shared/extensions/number_extensions.h"

FinalizacaoVendaAtendimentoDto _FinalizacaoVendaAtendimentoStore::toDto() const {
    FinalizacaoVendaAtendimentoDto d;
    // Without a service store the DTO keeps its default one. The factory below fills this pointer
    // from the DTO, whose service is not optional.
    if (atendimento) d.atendimento = atendimento->toDto();
    d.idVenda = idVenda;
    d.observacao = observacao;
    d.possuiItens = possuiItens;
    d.valorTotalLiquido = valorTotalLiquido;
    return d;
}

FinalizacaoAtendimentoDto _FinalizacaoAtendimentoStore::toDto() const {
    FinalizacaoAtendimentoDto d;
    if (venda) d.venda = venda->toDto();
    if (comanda) d.comanda = comanda->toDto();
    return d;
}

// The tab number wins even when the tab has an open service with an identifier of its own.
QString _FinalizacaoAtendimentoStore::identificador() const {
    if (comanda) return QString::number(comanda->numero.value());
    if (venda && venda->atendimento) return venda->atendimento->identificador.value();
    return {};
}

QString _FinalizacaoAtendimentoStore::identificadorDisplay() const {
    QString t = comanda ? QStringLiteral("Comanda ") + identificador() : identificador();
    // An unused tab has no sale and so counts as having no items: tab 7 then reads "Comanda 7
    // (vazia)".
    if (!possuiItens()) t += QStringLiteral(" (vazia)");
    return t;
}

QString _FinalizacaoAtendimentoStore::valorTotalLiquidoDisplay() const {
    return ext::money(venda ? venda->valorTotalLiquido : 0);
}

std::shared_ptr<FinalizacaoVendaAtendimentoStore> FinalizacaoVendaAtendimentoStoreFactory::fromDto(
    const FinalizacaoVendaAtendimentoDto &d) {
    auto s = std::make_shared<FinalizacaoVendaAtendimentoStore>();
    s->atendimento = VendaAtendimentoStoreFactory::fromDto(d.atendimento);
    s->idVenda = d.idVenda;
    s->observacao = d.observacao;
    s->possuiItens = d.possuiItens;
    s->valorTotalLiquido = d.valorTotalLiquido;
    return s;
}

// A part absent from the DTO stays a null pointer, which is how the store tells an unused tab from
// a loose service.
FinalizacaoAtendimentoPtr FinalizacaoAtendimentoStoreFactory::fromDto(const FinalizacaoAtendimentoDto &d) {
    auto s = std::make_shared<FinalizacaoAtendimentoStore>();
    if (d.venda) s->venda = FinalizacaoVendaAtendimentoStoreFactory::fromDto(*d.venda);
    if (d.comanda) s->comanda = ComandaConfigStoreFactory::fromDto(*d.comanda);
    return s;
}
