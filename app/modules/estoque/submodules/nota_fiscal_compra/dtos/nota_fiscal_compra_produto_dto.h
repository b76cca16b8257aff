#pragma once

#include "libs/tessaly/src/nfe_builder/env_nfe/det.h"

#include <QString>

// The read-only view of one item (det) of a purchase NF-e: every value is
// read from the parsed item when asked for. Numbers in the NF-e notation;
// an absent, empty or malformed one reads as 0.
class NotaFiscalCompraProdutoDto {
public:
    NotaFiscalCompraProdutoDto(tessaly::Det det, QString cpfCnpjFornecedor, QString chaveNota = {})
        : det(std::move(det)), cpfCnpjFornecedor(std::move(cpfCnpjFornecedor)), chaveNota(std::move(chaveNota)) {}

    tessaly::Det det;
    QString cpfCnpjFornecedor;
    // The access key of the invoice the item belongs to ("" when not told).
    QString chaveNota;

    std::optional<QString> codigoProduto() const { return det.prod ? det.prod->cProd : std::nullopt; }
    QString descricao() const { return texto(det.prod ? det.prod->xProd : std::nullopt); }
    QString ncm() const { return texto(det.prod ? det.prod->NCM : std::nullopt); }
    QString cest() const { return texto(det.prod ? det.prod->CEST : std::nullopt); }
    QString exTipi() const { return texto(det.prod ? det.prod->EXTIPI : std::nullopt); }
    QString unidade() const { return texto(det.prod ? det.prod->uCom : std::nullopt); }
    double qtd() const { return numero(det.prod ? det.prod->qCom : std::nullopt); }
    // Decimal places of qtd as written shortest (trailing zeros dropped).
    int qtdCasasDecimais() const;
    // qtd in pt_BR with its own decimal places, a blank and the commercial unit.
    QString qtdDisplay() const;
    QString unidadeTrib() const { return texto(det.prod ? det.prod->uTrib : std::nullopt); }
    double qtdTrib() const { return numero(det.prod ? det.prod->qTrib : std::nullopt); }
    // The taxable GTIN; the layout's "SEM GTIN" (any case, untrimmed) means none.
    QString eanTrib() const;
    // eanTrib, or "Não informado" when it is blank.
    QString eanTribDisplay() const;
    // The ICMS variant's orig as an integer; none without it.
    std::optional<int> origemMercadoria() const;
    double valorProduto() const { return numero(det.prod ? det.prod->vProd : std::nullopt); }
    double valorFrete() const { return numero(det.prod ? det.prod->vFrete : std::nullopt); }
    double valorSeguro() const { return numero(det.prod ? det.prod->vSeg : std::nullopt); }
    double valorDesconto() const { return numero(det.prod ? det.prod->vDesc : std::nullopt); }
    double valorOutrasDespesas() const { return numero(det.prod ? det.prod->vOutro : std::nullopt); }
    double valorIPI() const;
    double valorICMSST() const;
    // The cost of the whole line: goods, freight, insurance, other costs, ICMS-ST
    // and IPI, less the discount; not divided by any quantity.
    double precoCusto() const;
    // Refuses, naming the item and the field, a number that is not finite or
    // lies outside what the layout allows (no sign; 11 integer digits for
    // quantities and unit values, 13 for the line's values): the entry
    // multiplies and rounds them. Text that is no number is left to the entry.
    void exigirNumerosNoLimite() const;

private:
    static QString texto(const tessaly::Texto &t) { return t.value_or(QString()); }
    static double numero(const tessaly::Texto &t);
};

// A number of a supplier's note that the layout cannot carry: not finite (an
// overflow, or infinity and NaN written out in any case), signed, or not under
// the limit. Text that is no number at all is not one of them.
bool numeroNotaForaDoLimite(const QString &texto, double limite);
