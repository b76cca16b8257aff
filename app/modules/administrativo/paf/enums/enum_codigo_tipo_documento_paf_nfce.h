#pragma once

#include <optional>

// The fiscal document behind a day's payment total (its integer is the code written).
enum class EnumCodigoTipoDocumentoPAFNFCe { NFCe = 1, NFe = 2, OperacaoNaoTributavel = 3 };

inline int codigoTipoDocumento(EnumCodigoTipoDocumentoPAFNFCe t) { return static_cast<int>(t); }

inline std::optional<EnumCodigoTipoDocumentoPAFNFCe> tipoDocumentoPorCodigo(int codigo) {
    if (codigo < 1 || codigo > 3) return std::nullopt;
    return static_cast<EnumCodigoTipoDocumentoPAFNFCe>(codigo);
}
