#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/det.h"

#include <QString>

// The read-only view of one item (det) of a purchase NF-e: every value is
// read from the parsed item when asked for. Numbers in the NF-e notation;
// an absent, empty or malformed one reads as 0.
class NotaFiscalCompraProdutoDto {
public:
    NotaFiscalCompraProdutoDto(tessaly::Det det, QString cpfCnpjFornecedor)
        : det(std::move(det)), cpfCnpjFornecedor(std::move(cpfCnpjFornecedor)) {}

    tessaly::Det det;
    QString cpfCnpjFornecedor;

    QString descricao() const { return texto(det.prod ? det.prod->xProd : std::nullopt); }
    QString unidade() const { return texto(det.prod ? det.prod->uCom : std::nullopt); }
    double qtd() const { return numero(det.prod ? det.prod->qCom : std::nullopt); }
    QString unidadeTrib() const { return texto(det.prod ? det.prod->uTrib : std::nullopt); }
    double qtdTrib() const { return numero(det.prod ? det.prod->qTrib : std::nullopt); }
    // The taxable GTIN; the layout's "SEM GTIN" (any case, untrimmed) means none.
    QString eanTrib() const;
    // eanTrib, or "Não informado" when it is blank.
    QString eanTribDisplay() const;

private:
    static QString texto(const tessaly::Texto &t) { return t.value_or(QString()); }
    static double numero(const tessaly::Texto &t);
};
