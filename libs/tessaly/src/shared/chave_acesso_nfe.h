#pragma once

#include <QString>

namespace tessaly {

// The series and the number inside a 44-character access key.
struct ChaveAcessoNFe {
    QString serie;  // positions 23-25
    QString nNF;    // positions 26-34

    // Throws AppException "A chave de acesso deve ter 44 caracteres." for any other length.
    static ChaveAcessoNFe extract(const QString &chave);
};

}  // namespace tessaly
