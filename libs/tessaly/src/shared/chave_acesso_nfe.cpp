/*
 * Cuts the series and the number out of an access key by fixed offsets, after checking only its
 * length.
 */
#include "libs/tessaly/src/shared/chave_acesso_nfe.h"

#include "app/shared/exceptions/app_exception.h"

namespace tessaly {

ChaveAcessoNFe ChaveAcessoNFe::extract(const QString &chave) {
    if (chave.size() != 44) throw AppException(QStringLiteral("A chave de acesso deve ter 44 caracteres."));
    return {chave.mid(22, 3), chave.mid(25, 9)};
}

}  // namespace tessaly
