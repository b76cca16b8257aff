/*
 * Holds in memory one entry that can be finalised, made of an optional sale summary and an
 * optional tab. The factories build entries from DTOs and hand them out as shared pointers, and
 * toDto leads back to the form the service takes. Which of the two parts is present decides the
 * label and whether the entry counts as empty.
 */
#pragma once

#include "app/modules/administrativo/config_mesas_comandas/stores/mesa_comanda_config_store.h"
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/dtos/finalizacao_atendimento_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"

#include <memory>

class _FinalizacaoVendaAtendimentoStore {
public:
    _FinalizacaoVendaAtendimentoStore() = default;
    // Copying is deleted, here and so in the derived class, which leaves the shared pointer as the
    // way to pass an entry around.
    _FinalizacaoVendaAtendimentoStore(const _FinalizacaoVendaAtendimentoStore &) = delete;
    _FinalizacaoVendaAtendimentoStore &operator=(const _FinalizacaoVendaAtendimentoStore &) = delete;
    FinalizacaoVendaAtendimentoDto toDto() const;

    std::shared_ptr<VendaAtendimentoStore> atendimento;
    // This and the fields below are plain values taken from the DTO, so they do not follow later
    // changes to the sale.
    QString idVenda;
    std::optional<QString> observacao;
    bool possuiItens = false;
    double valorTotalLiquido = 0;
};
class FinalizacaoVendaAtendimentoStore : public _FinalizacaoVendaAtendimentoStore {};

class _FinalizacaoAtendimentoStore {
public:
    _FinalizacaoAtendimentoStore() = default;
    _FinalizacaoAtendimentoStore(const _FinalizacaoAtendimentoStore &) = delete;
    _FinalizacaoAtendimentoStore &operator=(const _FinalizacaoAtendimentoStore &) = delete;
    FinalizacaoAtendimentoDto toDto() const;

    // The tab number, else the service's identifier, else empty.
    QString identificador() const;
    bool possuiItens() const { return venda && venda->possuiItens; }
    // "Comanda 7", "#A1"; " (vazia)" after an entry without items.
    QString identificadorDisplay() const;
    QString valorTotalLiquidoDisplay() const;

    // Null for a tab without an open sale, so test it before use.
    std::shared_ptr<FinalizacaoVendaAtendimentoStore> venda;
    // Null for a loose service; a tab in use has both pointers set.
    std::shared_ptr<ComandaConfigStore> comanda;
};
class FinalizacaoAtendimentoStore : public _FinalizacaoAtendimentoStore {};
using FinalizacaoAtendimentoPtr = std::shared_ptr<FinalizacaoAtendimentoStore>;

struct FinalizacaoVendaAtendimentoStoreFactory {
    static std::shared_ptr<FinalizacaoVendaAtendimentoStore> fromDto(const FinalizacaoVendaAtendimentoDto &d);
};
struct FinalizacaoAtendimentoStoreFactory {
    static FinalizacaoAtendimentoPtr fromDto(const FinalizacaoAtendimentoDto &d);
};
