#pragma once

#include "app/modules/nota_fiscal/enums/modelo_enum.h"
#include "app/shared/dtos/base_dto_fields.h"

// A number of a series that the tax authority already holds for a note this
// file does not have (539) or as voided (206), met when a note sent with it
// was refused and the numbering passed over it. Kept for the shop to look
// into; marking it dealt with soft-deletes it (the row stays).
struct NotaFiscalNumeroUsadoDto : IBaseDto {
    BaseDtoFields fields;
    EnumModelo modelo = EnumModelo::NFCe;
    int serie = 0;
    int numero = 0;
    bool ambienteProducao = false;
    QString codigo;                          // the refusal's cStat
    std::optional<QString> chaveAcessoSefaz; // the key of the note that holds it, as the authority named it
    // The note of this file that was issued with that number (printed in
    // contingency) and is sent again under another one.
    std::optional<QString> idNotaFiscal;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const NotaFiscalNumeroUsadoDto &o) const {
        return fields == o.fields && modelo == o.modelo && serie == o.serie && numero == o.numero &&
               ambienteProducao == o.ambienteProducao && codigo == o.codigo && chaveAcessoSefaz == o.chaveAcessoSefaz &&
               idNotaFiscal == o.idNotaFiscal;
    }
};
