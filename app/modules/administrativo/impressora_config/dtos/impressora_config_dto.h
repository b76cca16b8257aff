/*
 * Holds one terminal's printer and drawer settings as plain values passed between the repository
 * and its callers. Identity and timestamps sit in the shared base fields, while the rest maps one
 * to one to columns of the impressora_config table. Nearly all the members are optional, so a
 * record can exist before the user has chosen anything, and the rules on which must be filled are
 * checked in the repository's validate.
 */
#pragma once

#include "app/modules/administrativo/impressora_config/enums/enum_gaveta_dinheiro_impressora.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "libs/drovik/src/enums/enum_printer_mode.h"
#include "libs/drovik/src/enums/enum_printer_type.h"

#include <optional>

// The terminal's receipt printer and its cash drawer (one row per terminal,
// never synchronised with the cloud).
struct ImpressoraConfigDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<EnumPrinterType> tipoComunicacaoImpressora;
    std::optional<bool> impressoraHabilitada;
    std::optional<bool> gavetaDinheiroHabilitado;
    std::optional<QString> nomeImpressora;
    // Bluetooth device address.
    std::optional<QString> serialImpressora;
    // USB or serial port as the operating system names it.
    std::optional<QString> portaComunicacao;
    // "host:port"
    std::optional<QString> ipComunicacao;
    // Characters per line; required by validate only while printing is on, although the column
    // itself is NOT NULL.
    std::optional<int> numeroColunas;
    // Stored paper width value (58 or 80).
    std::optional<int> tamanhoBobinaImpressora;
    std::optional<EnumPrinterMode> configuracao;
    std::optional<bool> aumentarFonteImpressao;
    // Not optional, so a new record starts as false and is written as 0.
    bool isElginMiniPdv = false;
    // Opening command of the personalised drawer model ("27,112,0,25,250").
    std::optional<QString> gavetaComandoAbertura;
    // An empty model is treated as personalizado by validate and is stored as 0.
    std::optional<EnumGavetaDinheiroImpressora> gavetaModeloImpressora;

    ImpressoraConfigDto() = default;
    explicit ImpressoraConfigDto(BaseDtoFields base) : fields(std::move(base)) {}

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    // Compares the base fields too, so equal settings with different base data are unequal. A new
    // member must be added here or its changes go unnoticed by comparisons.
    bool operator==(const ImpressoraConfigDto &o) const {
        return fields == o.fields && tipoComunicacaoImpressora == o.tipoComunicacaoImpressora &&
               impressoraHabilitada == o.impressoraHabilitada && gavetaDinheiroHabilitado == o.gavetaDinheiroHabilitado &&
               nomeImpressora == o.nomeImpressora && serialImpressora == o.serialImpressora &&
               portaComunicacao == o.portaComunicacao && ipComunicacao == o.ipComunicacao &&
               numeroColunas == o.numeroColunas && tamanhoBobinaImpressora == o.tamanhoBobinaImpressora &&
               configuracao == o.configuracao && aumentarFonteImpressao == o.aumentarFonteImpressao &&
               isElginMiniPdv == o.isElginMiniPdv && gavetaComandoAbertura == o.gavetaComandoAbertura &&
               gavetaModeloImpressora == o.gavetaModeloImpressora;
    }
};
