/*
 * Carries one voided range, with its justification and dates, between the service, the list and
 * the form. Both ends belong to the range, so a single number has the same start and end. base()
 * hands out the nested fields by reference, so changes made through it land in the record itself.
 */
#pragma once

#include "app/modules/nota_fiscal/dtos/dados_envio_nota_fiscal.h"
#include "app/modules/nota_fiscal/enums/modelo_enum.h"
#include "app/shared/dtos/base_dto_fields.h"

// A range of numbers of one model and series voided at the tax authority.
struct NotaFiscalInutilizacaoDto : IBaseDto, ISincTriggerDto {
    BaseDtoFields fields;
    int numeracaoInicial = 0;
    int numeracaoFinal = 0;
    EnumModelo modelo = EnumModelo::NFCe;
    int serie = 0;
    QString justificativa;
    QDateTime dataInutilizacao;
    std::optional<QDateTime> dataRecebimento;
    std::optional<DadosEnvioNotaFiscal> autorizacao;
    std::optional<QString> dispositivo;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    std::optional<QString> idDispositivo() const override { return dispositivo; }
};
