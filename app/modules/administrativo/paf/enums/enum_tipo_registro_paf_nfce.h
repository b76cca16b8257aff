#pragma once

#include <QString>

// The two characters that open every line of a register file: the value's name.
enum class EnumTipoRegistroPAFNFCe { U1, A2, P2, E2, S2, S3, J1, J2, Z1, Z2, Z3, Z4, Z9 };

inline QString codigoTipoRegistro(EnumTipoRegistroPAFNFCe t) {
    static const char *const codigos[] = {"U1", "A2", "P2", "E2", "S2", "S3", "J1", "J2", "Z1", "Z2", "Z3", "Z4", "Z9"};
    return QString::fromLatin1(codigos[static_cast<int>(t)]);
}
