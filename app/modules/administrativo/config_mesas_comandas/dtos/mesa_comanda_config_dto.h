#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// A numbered table; `versao` grows with every save so the board sees when
// another device changed it.
struct MesaConfigDto : IBaseDto {
    BaseDtoFields fields;
    int numero = 0;
    bool bloqueada = false;
    int versao = 1;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const MesaConfigDto &o) const {
        return fields == o.fields && numero == o.numero && bloqueada == o.bloqueada && versao == o.versao;
    }
};

// A numbered tab.
struct ComandaConfigDto : IBaseDto {
    BaseDtoFields fields;
    int numero = 0;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const ComandaConfigDto &o) const { return fields == o.fields && numero == o.numero; }
};

// What the digital-menu settings give the QR codes of tables and tabs.
struct MenuDigitalConfig {
    bool menuDigitalHabilitado = false;
    std::optional<QString> subdominio;
};

class IMenuDigitalConfigSource {
public:
    virtual ~IMenuDigitalConfigSource() = default;
    // The settings record, or none while never saved.
    virtual std::optional<MenuDigitalConfig> getFirstMenuDigital() const = 0;
};
