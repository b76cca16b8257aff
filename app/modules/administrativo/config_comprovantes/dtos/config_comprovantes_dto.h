#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <optional>

// Which receipts print by themselves, whether receipts carry the company logo,
// and the counter's service numbering. One row per terminal, never synchronised.
// The defaults of a new terminal come from ConfigComprovantesFactory, not from
// the member initialisers here.
struct ConfigComprovantesDto : IBaseDto {
    BaseDtoFields fields;
    bool habilitadoCancelamento = false;
    bool habilitadoCarnePagamento = false;
    bool habilitadoFechamentoCaixa = false;
    bool habilitadoNFCe = false;
    bool habilitadoNumeroAtendimento = false;
    // The service number the next new counter sale takes; empty: none.
    std::optional<int> proximoNumeroAtendimento;
    bool habilitadoPix = false;
    bool habilitadoRecebimento = false;
    bool habilitadoSangria = false;
    bool habilitadoSuprimento = false;
    bool habilitadoTicket = false;
    bool habilitadoTransacaoPOS = false;
    bool habilitadoVenda = false;
    bool habilitadoPedidoAtendimento = false;
    bool habilitadoLogoEmpresa = false;  // column habilitado_impressao_logo

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    ConfigComprovantesDto clone() const { return *this; }
    bool operator==(const ConfigComprovantesDto &o) const {
        return fields == o.fields && habilitadoCancelamento == o.habilitadoCancelamento &&
               habilitadoCarnePagamento == o.habilitadoCarnePagamento &&
               habilitadoFechamentoCaixa == o.habilitadoFechamentoCaixa && habilitadoNFCe == o.habilitadoNFCe &&
               habilitadoNumeroAtendimento == o.habilitadoNumeroAtendimento &&
               proximoNumeroAtendimento == o.proximoNumeroAtendimento && habilitadoPix == o.habilitadoPix &&
               habilitadoRecebimento == o.habilitadoRecebimento && habilitadoSangria == o.habilitadoSangria &&
               habilitadoSuprimento == o.habilitadoSuprimento && habilitadoTicket == o.habilitadoTicket &&
               habilitadoTransacaoPOS == o.habilitadoTransacaoPOS && habilitadoVenda == o.habilitadoVenda &&
               habilitadoPedidoAtendimento == o.habilitadoPedidoAtendimento &&
               habilitadoLogoEmpresa == o.habilitadoLogoEmpresa;
    }
};
