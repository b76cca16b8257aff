#pragma once

#include "app/modules/nota_fiscal/dtos/nota_fiscal_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/comprovante/comprovante_documento.h"

#include <functional>

// The receipts of one sale: the sale receipt, the bill and the cancellation.
// A receipt is laid out while its sale's record lives (the caller's): it
// reads the record without a copy of it, which for a party order is a large one.
class ComprovanteVendaBase : public ComprovanteDocumento {
public:
    ComprovanteVendaBase(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada,
                         const VendaDto &venda, std::optional<NotaFiscalDto> nota)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), venda_(venda),
          nota_(std::move(nota)) {}
    ComprovanteVendaBase(DadosEmpresaDto, ImpressoraConfigDto, bool, VendaDto &&, std::optional<NotaFiscalDto>) = delete;

protected:
    bool estreito() const { return colunas() < 48; }
    const VendaDto &venda_;
    std::optional<NotaFiscalDto> nota_;
};

// Items, totals, payments, change and the note's number.
class ComprovanteVendaNaoFiscal : public ComprovanteVendaBase {
public:
    using ComprovanteVendaBase::ComprovanteVendaBase;
    IComprovante &build() override;
};

// The bill of a table, tab or delivery sale before it is closed.
class ComprovanteConferencia : public ComprovanteVendaBase {
public:
    ComprovanteConferencia(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada,
                           const VendaDto &venda, std::optional<NotaFiscalDto> nota, std::function<bool()> isPAFNFCe)
        : ComprovanteVendaBase(std::move(dadosEmpresa), std::move(impressora), logoHabilitada, venda, std::move(nota)),
          isPAFNFCe_(std::move(isPAFNFCe)) {}
    ComprovanteConferencia(DadosEmpresaDto, ImpressoraConfigDto, bool, VendaDto &&, std::optional<NotaFiscalDto>,
                           std::function<bool()>) = delete;
    IComprovante &build() override;
    bool isPAFNFCe() const { return isPAFNFCe_ && isPAFNFCe_(); }

private:
    void entrega(IComprovante &c);
    std::function<bool()> isPAFNFCe_;
};

class ComprovanteCancelamento : public ComprovanteVendaBase {
public:
    using ComprovanteVendaBase::ComprovanteVendaBase;
    IComprovante &build() override;
};
