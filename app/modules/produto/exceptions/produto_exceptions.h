#pragma once

#include "app/shared/exceptions/app_exception.h"

// The cloud (HTTP 415) or a database abort with this text refuse the tax
// situation of an own-production product.
class CSOSNInvalidoException : public AppException {
public:
    CSOSNInvalidoException() : AppException(texto()) {}
    static QString texto() { return QStringLiteral("CSOSN inválido para produtos de produção própria."); }
};

// A barcode the product-lookup service does not know.
class CadastroAutomaticoProdutoNaoEncontradoException : public AppException {
public:
    explicit CadastroAutomaticoProdutoNaoEncontradoException(const QString &codigoBarras)
        : AppException(QStringLiteral("Nenhum produto encontrado com o código de barras: ") + codigoBarras) {}
};
