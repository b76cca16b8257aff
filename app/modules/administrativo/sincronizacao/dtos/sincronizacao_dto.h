#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <QString>

// One entry of the change queue `sincronizacao`, and the payload of one change
// of the cloud's change log. base.id holds the key as decimal text and
// base.dataHoraCriado the time of queuing; the other base fields stay empty.
struct SincronizacaoDto : IBaseDto {
    BaseDtoFields fields;
    QString nomeEntidade;  // the changed record's table, or "vincular_venda_nota_fiscal"
    QString idEntidade;
    QString operacao;      // "insert", "update" ("delete" only in the change log)

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const SincronizacaoDto &o) const {
        return fields == o.fields && nomeEntidade == o.nomeEntidade && idEntidade == o.idEntidade && operacao == o.operacao;
    }
};
