#pragma once

#include "app/modules/administrativo/impressora_config/dtos/impressora_config_dto.h"
#include "app/modules/administrativo/impressora_config/enums/enum_tamanho_bobina_impressora.h"
#include "app/shared/dtos/base_dto_fields.h"

// A network printer of a production area (kitchen, bar) that prints the
// order tickets of the products routed to it.
struct PontoImpressaoConfigDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> descricao;
    std::optional<QString> servidor;
    // TCP port (digits).
    std::optional<QString> porta;
    EnumTamanhoBobinaImpressora tamanhoBobinaImpressora = EnumTamanhoBobinaImpressora::bobina80MM;
    bool aumentarFonteImpressao = false;
    std::optional<int> numeroColunas;
    bool impressaoHabilitada = false;
    bool monitorKdsHabilitado = false;
    // Present: linked to a kitchen display.
    std::optional<QString> monitorKdsIdVinculacao;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const PontoImpressaoConfigDto &o) const {
        return fields == o.fields && descricao == o.descricao && servidor == o.servidor && porta == o.porta &&
               tamanhoBobinaImpressora == o.tamanhoBobinaImpressora &&
               aumentarFonteImpressao == o.aumentarFonteImpressao && numeroColunas == o.numeroColunas &&
               impressaoHabilitada == o.impressaoHabilitada && monitorKdsHabilitado == o.monitorKdsHabilitado &&
               monitorKdsIdVinculacao == o.monitorKdsIdVinculacao;
    }

    // Receipt-printer settings that print on this point (a new id each call).
    ImpressoraConfigDto toImpressoraConfig() const;
};
