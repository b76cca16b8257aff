#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// One row of the state's tax-burden table (rates in percent).
struct NcmConfigDto : IBaseDto {
    BaseDtoFields fields;
    QString siglaEstado;
    QString codigoNcm;
    QString excecao;
    double valorTributosNacionalFederal = 0;
    double valorTributosImportadosFederal = 0;
    double valorTributosEstadual = 0;
    double valorTributosMunicipal = 0;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};
