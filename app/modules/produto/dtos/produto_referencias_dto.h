#pragma once

// The least the product needs of records owned by the fiscal settings and the
// printing-point settings: the tax situations by their code, and the printing
// point with the columns the product query reads. Replace with the owners'
// records once they exist.
#include "app/shared/dtos/base_dto_fields.h"

struct SituacaoTributariaIcmsDto {
    QString codigo;
    bool operator==(const SituacaoTributariaIcmsDto &o) const { return codigo == o.codigo; }
};

struct SituacaoTributariaPisCofinsDto {
    QString codigo;
    bool operator==(const SituacaoTributariaPisCofinsDto &o) const { return codigo == o.codigo; }
};

struct PontoImpressaoConfigDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> descricao;
    std::optional<QString> servidor;
    std::optional<int> porta;
    std::optional<int> tamanhoBobinaImpressora;
    std::optional<int> numeroColunas;
    bool aumentarFonteImpressao = false;
    bool impressaoHabilitada = false;
    bool monitorKdsHabilitado = false;
    std::optional<QString> monitorKdsIdVinculacao;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};
