#pragma once

#include "app/modules/administrativo/catalogo_online/stores/configuracao_catalogo_store.h"

struct ConfiguracaoCatalogoHoraAtendimentoStoreFactory {
    static HoraAtendimentoPtr fromDto(const CatalogoHorarioAtendimentoDto &dto);
};

struct ConfiguracaoCatalogoFactory {
    // The defaults of a new record, claimed by this device.
    static ConfiguracaoCatalogoStorePtr newStore();
    // Fails when a colour text is not hexadecimal.
    static ConfiguracaoCatalogoStorePtr fromDto(const ConfiguracaoCatalogoDto &dto);
};
