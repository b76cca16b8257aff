/*
 * Carries the label scale settings between storage and the form store. A default record is
 * disabled, uses value mode with two decimal places and the Filizola model.
 */
#pragma once

#include "app/modules/administrativo/balanca_etiquetadora_config/enums/enums_balanca_etiquetadora.h"
#include "app/shared/dtos/base_dto_fields.h"

// The company's label-printing scale settings (one row, shared through the cloud).
struct ConfigBalancaEtiquetadoraDto : IBaseDto {
    BaseDtoFields fields;
    // The Toledo version picked on the page has no field here, so it does not survive a save and
    // reload.
    bool habilitadoBalancaEtiquetadora = false;
    int casasDecimais = 2;  // 3 for weight, 2 for value
    EnumModoUtilizacaoBalancaEtiquetadora modoUtilizacao = EnumModoUtilizacaoBalancaEtiquetadora::Valor;
    EnumModeloBalancaEtiquetadora modeloBalancaEtiquetadora = EnumModeloBalancaEtiquetadora::filizola;

    ConfigBalancaEtiquetadoraDto() = default;
    // Fills only the base fields; the settings keep the defaults above until the caller sets them.
    explicit ConfigBalancaEtiquetadoraDto(BaseDtoFields base) : fields(std::move(base)) {}
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    // The base fields take part too, so two records with equal settings still differ when their
    // base fields do. A new setting must be added here to be noticed.
    bool operator==(const ConfigBalancaEtiquetadoraDto &o) const {
        return fields == o.fields && habilitadoBalancaEtiquetadora == o.habilitadoBalancaEtiquetadora &&
               casasDecimais == o.casasDecimais && modoUtilizacao == o.modoUtilizacao &&
               modeloBalancaEtiquetadora == o.modeloBalancaEtiquetadora;
    }
};
