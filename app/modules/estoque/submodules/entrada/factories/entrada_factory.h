#pragma once

#include "app/modules/estoque/submodules/entrada/stores/entrada_store.h"

struct EntradaItemFactory {
    // The record's stored total is not carried: the store computes it.
    static EntradaItemPtr fromDto(const EntradaItemDto &dto);
};

struct EntradaFactory {
    // An empty entry of that kind, dated now.
    static EntradaStorePtr newStore(EnumTipoEntrada tipoEntrada);
    static EntradaStorePtr fromDto(const EntradaDto &dto);
    // The same entry under fresh keys (entry and items) and without times,
    // item totals recomputed: a new version to be inserted.
    static EntradaDto recriarIds(const EntradaDto &dto);
};
