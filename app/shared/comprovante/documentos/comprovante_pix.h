#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/comprovante/comprovante_documento.h"

// The Pix payments of a sale, also of a cancelled one.
class ComprovantePix : public ComprovanteDocumento {
public:
    ComprovantePix(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada, VendaDto venda,
                   std::vector<VendaFormaPagamentoDto> formas)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), venda_(std::move(venda)),
          formas_(std::move(formas)) {}
    IComprovante &build() override;

private:
    VendaDto venda_;
    std::vector<VendaFormaPagamentoDto> formas_;
};

// The Pix QR code of one charge, for the customer to scan from paper.
class ComprovanteQrCodePix : public ComprovanteDocumento {
public:
    ComprovanteQrCodePix(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada, QString payload,
                         int total, int ordinal, QString texto)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), payload_(std::move(payload)),
          total_(total), ordinal_(ordinal), texto_(std::move(texto)) {}
    IComprovante &build() override;

private:
    QString payload_;
    int total_, ordinal_;
    QString texto_;
};

// The store-credit instalments received in a sale.
class ComprovanteRecebimento : public ComprovanteDocumento {
public:
    ComprovanteRecebimento(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada, VendaDto venda)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), venda_(std::move(venda)) {}
    IComprovante &build() override;

private:
    VendaDto venda_;
};

// The instalment booklet of a sale on store credit.
class ComprovanteCrediario : public ComprovanteDocumento {
public:
    ComprovanteCrediario(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada, VendaDto venda,
                         std::vector<ContaPagarReceberDto> contas)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), venda_(std::move(venda)),
          contas_(std::move(contas)) {}
    IComprovante &build() override;

private:
    VendaDto venda_;
    std::vector<ContaPagarReceberDto> contas_;
};

// The customer copy of one payment-terminal transaction or its cancellation.
class ComprovanteTransacaoPOS : public ComprovanteDocumento {
public:
    ComprovanteTransacaoPOS(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada,
                            VendaFormaPagamentoDto forma)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), forma_(std::move(forma)) {}
    // Throws "Transação não informada" for a line without a transaction.
    IComprovante &build() override;

private:
    VendaFormaPagamentoDto forma_;
};
