#pragma once

// Lines several receipt documents print the same way.
#include "app/modules/nota_fiscal/dtos/nota_fiscal_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "libs/marquel/src/i_comprovante.h"

namespace comprovante_linhas {

inline const TextOptions centro{.alignment = ComprovanteAlignment::center};

// "1.234,56": the amounts after labels that end in "R$".
QString valor(double v);
// Title in upper case, as the receipts head their body.
QString maiusculo(const QString &texto);
// "Nro. atendimento N" centred and a rule, for a sale that has a number.
void numeroAtendimento(IComprovante &c, const VendaDto &venda);
// Sub total, delivery fee, service fees, discount and the total line.
void totais(IComprovante &c, const VendaDto &venda, const QString &rotuloTotal);
// A rule and "NFC-e Nro. 000000123 Série 1" when a note is given.
void notaFiscal(IComprovante &c, const std::optional<NotaFiscalDto> &nota);
// Name, address (not for a pick-up), phone and a rule, for a named customer;
// `linhaAposNome` puts an empty line under the name.
void clienteNomeado(IComprovante &c, const VendaDto &venda, bool linhaAposNome);
// The description of a payment line's kind.
QString descricaoForma(const VendaFormaPagamentoDto &forma);

}  // namespace comprovante_linhas
