#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"

#include <QFileInfo>
#include <QString>

#include <optional>

struct DadosEmpresaDto;
struct FechamentoCaixaDto;
struct ImpressoraConfigDto;

// The till receipts and the cash drawer. Printing failures are AppException
// with the user's message ("Impressora não configurada." and the printer's).
class IComprovanteService {
public:
    virtual ~IComprovanteService() = default;
    virtual void imprimirFechamentoCaixa(const FechamentoCaixaDto &caixa, const std::optional<QString> &nomeDispositivo,
                                         bool imprimirLogo) = 0;
    virtual void imprimirConferenciaDeCaixa(const FechamentoCaixaDto &caixa, EnumFormaPagamento formaPagamento,
                                            const std::optional<QString> &nomeDispositivo, bool imprimirLogo) = 0;
    virtual void imprimirCancelamentoSangriaSuprimento(double valor, const std::optional<QString> &motivo,
                                                       bool imprimirLogo) = 0;
    virtual void abrirGaveta(const ImpressoraConfigDto &impressora) = 0;
    // The closing receipt as a PDF file.
    virtual QFileInfo gerarPdfFechamentoCaixa(const DadosEmpresaDto &empresa, const FechamentoCaixaDto &caixa,
                                              const std::optional<QString> &nomeDispositivo) = 0;
};
