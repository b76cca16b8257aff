/*
 * Declares the till receipts, each a document that takes its data by value in the constructor and
 * prints it in build(). The constructors pass company, printer and logo flag on to the base class
 * and move the rest into members. A receipt therefore shows the till as it was when the document
 * was created, not later changes to the caller's object.
 */
#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_dto.h"
#include "app/shared/comprovante/comprovante_documento.h"

// The till summary: totals by payment kind, cash split by operation type and
// credit card by instalment kind.
class ComprovanteFechamentoCaixa : public ComprovanteDocumento {
public:
    ComprovanteFechamentoCaixa(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada,
                               FechamentoCaixaDto caixa, std::optional<QString> nomeDispositivo)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), caixa_(std::move(caixa)),
          nomeDispositivo_(std::move(nomeDispositivo)) {}
    IComprovante &build() override;

private:
    FechamentoCaixaDto caixa_;
    // Missing or blank leaves out the device line.
    std::optional<QString> nomeDispositivo_;
};

// Every operation of one payment kind in the till's period.
class ComprovanteConferenciaDeCaixa : public ComprovanteDocumento {
public:
    ComprovanteConferenciaDeCaixa(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada,
                                  FechamentoCaixaDto caixa, EnumFormaPagamento formaPagamento,
                                  std::optional<QString> nomeDispositivo)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), caixa_(std::move(caixa)),
          formaPagamento_(formaPagamento), nomeDispositivo_(std::move(nomeDispositivo)) {}
    IComprovante &build() override;

private:
    FechamentoCaixaDto caixa_;
    // Chooses the label and which of the till's totals is printed; it does not select operations.
    EnumFormaPagamento formaPagamento_;
    std::optional<QString> nomeDispositivo_;
};

// A cash withdrawal (negative amount) or deposit.
class ComprovanteSangriaSuprimento : public ComprovanteDocumento {
public:
    ComprovanteSangriaSuprimento(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada,
                                 double valor, std::optional<QString> observacao)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), valor_(valor),
          observacao_(std::move(observacao)) {}
    IComprovante &build() override;
    // Wording that follows the sign of valor_; build() uses it as the heading.
    QString title() const;
    QString valorDisplay() const;

private:
    // Signed: below zero is a withdrawal, zero or more a deposit. title() reads the sign and
    // valorDisplay() removes it.
    double valor_;
    std::optional<QString> observacao_;
};

// The receipt for a cancelled cash movement, with the reason when one is given. It uses the
// simplified header instead of the one on the other till receipts.
class ComprovanteCancelamentoSangriaSuprimento : public ComprovanteDocumento {
public:
    ComprovanteCancelamentoSangriaSuprimento(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora,
                                             bool logoHabilitada, double valor, std::optional<QString> motivoExclusao)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), valor_(valor),
          motivoExclusao_(std::move(motivoExclusao)) {}
    IComprovante &build() override;

private:
    // Same sign rule as in ComprovanteSangriaSuprimento; it decides which kind of movement the
    // heading names.
    double valor_;
    // Missing or empty leaves out the reason line.
    std::optional<QString> motivoExclusao_;
};
