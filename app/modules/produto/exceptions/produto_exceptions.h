#pragma once

#include "app/modules/produto/exceptions/csosn_invalido_exception.h"

// A barcode the product-lookup service does not know.
class CadastroAutomaticoProdutoNaoEncontradoException : public AppException {
public:
    explicit CadastroAutomaticoProdutoNaoEncontradoException(const QString &codigoBarras)
        : AppException(QStringLiteral("Nenhum produto encontrado com o código de barras: ") + codigoBarras) {}
};

// A database abort carrying the CSOSN sentence reaches callers as its type,
// like the cloud's answer 415. Called by the product repository (not at
// static initialisation: the database core's registry may not exist yet).
void registrarExcecoesProduto();
