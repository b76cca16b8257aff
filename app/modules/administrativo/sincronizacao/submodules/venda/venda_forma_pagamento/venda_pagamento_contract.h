#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contrato_familia.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_pagamento_dto.h"

// The terminal transaction of a payment line, inside its line.
class VendaFormaPagamentoTransacaoContract : public contrato::Contrato<VendaFormaPagamentoTransacaoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// A payment line: the one part of a sale that keeps a device id of its own
// (the device that took the payment); one without goes up with the sender's.
// Whether a till closing counted it stays on this terminal.
class VendaFormaPagamentoContract : public contrato::Contrato<VendaFormaPagamentoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// A payment order sent to a linked terminal.
class VendaOrdemPagamentoContract : public contrato::Contrato<VendaOrdemPagamentoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

// A service fee offered on the sale, selected or not.
class VendaTaxaServicoContract : public contrato::Contrato<VendaTaxaServicoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};
