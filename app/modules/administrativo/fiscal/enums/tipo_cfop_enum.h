#pragma once

#include <QString>

// Kind of operation that selects a CFOP; never stored.
enum class EnumTipoCfop {
    VendaCompraNormal,
    VendaCompraSubstituicao,
    VendaCompraRecebidaConsignacao,
    VendaCompraProducaoPropriaNormal,
    VendaCompraProducaoPropriaSubstituicao,
    VendaCompraCombustivel,
    VendaCompraProducaoPropriaNormalForaDoEstabelecimento,
    VendaCompraNormalForaDoEstabelecimento,
    VendaCompraCombustivelOutraUF,
};

struct EnumTipoCfopHelper {
    // Empty for the kinds that have no description.
    static QString getDescription(EnumTipoCfop tipo);
};
