#pragma once

#include "app/modules/mesas_comandas/stores/mesa_comanda_store.h"

// The board's records as observable stores; table and tab stores come from
// their own factories (MesaConfigStoreFactory, ComandaConfigStoreFactory).
struct VendaAtendimentoSimpleStoreFactory {
    static VendaAtendimentoSimplePtr fromDto(const VendaAtendimentoSimpleDto &d) {
        auto s = std::make_shared<VendaAtendimentoSimpleStore>();
        s->idVenda = d.idVenda;
        s->atendimento = VendaAtendimentoStoreFactory::fromDto(d.atendimento);
        s->observacao = d.observacao;
        s->temPagamento = d.temPagamento;
        s->versao = d.versao;
        return s;
    }
};

struct MesaComandaStoreFactory {
    // Starts the card's one-second ticker.
    static MesaComandaPtr fromDto(const MesaComandaDto &d) {
        return std::make_shared<MesaComandaStore>(
            d.mesa ? MesaConfigStoreFactory::fromDto(*d.mesa) : nullptr,
            d.ordemPagamento ? VendaOrdemPagamentoStoreFactory::fromDto(*d.ordemPagamento) : nullptr,
            d.venda ? VendaAtendimentoSimpleStoreFactory::fromDto(*d.venda) : nullptr);
    }
};
