/*
 * Gives an entry item its parent key and finds the barcode that belongs to its invoice line.
 */
#include "app/modules/estoque/submodules/entrada/dtos/entrada_dto.h"

#include "app/shared/exceptions/app_exception.h"

void EntradaItemDto::setParentId(const std::optional<QString> &parentId) {
    // Thrown before the assignment, so a refused call leaves idEntrada as it was.
    if (!parentId) throw AppException(QStringLiteral("Identificador da entrada não informado."));
    idEntrada = *parentId;
}

std::optional<QString> EntradaItemDto::codigoBarras() const {
    if (!notaFiscalCompraProduto) return std::nullopt;
    const QString ean = notaFiscalCompraProduto->eanTrib();
    if (produto)
        for (const auto &c : produto->codigosBarras)
            if (c.codigoBarra == ean) return c.codigoBarra;
    return ean;
}
