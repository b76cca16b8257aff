#pragma once

#include "app/modules/administrativo/fiscal/dtos/situacao_tributaria_icms_dto.h"

#include <QString>

#include <optional>

// The tax situation of a product line; its letter is also the letter of the
// partial totaliser of an offline note's item.
enum class EnumCodigoSituacoesTributariasPAFNFCe { tributadoPeloICMS, isento, naoTributado, substituicaoTributaria };

QString codigoSituacaoTributaria(EnumCodigoSituacoesTributariasPAFNFCe s);

// A situation with tax substitution, or none given, is substitution; else by
// its code: 102 taxed, 103 and 300 exempt, 400 not taxed, 500 substitution,
// any other code taxed.
EnumCodigoSituacoesTributariasPAFNFCe getBySituacaoTributariaIcmsDto(const std::optional<SituacaoTributariaIcmsDto> &situacao);
