#pragma once

#include "app/modules/estoque/submodules/nota_fiscal_compra/enums/nota_fiscal_compra_enums.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"
#include "libs/tessaly/src/nfe_builder/nfe_proc/nfe_proc.h"
#include "libs/tessaly/src/nfe_builder/res_nfe/res_nfe.h"

#include <QByteArray>
#include <QDateTime>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A purchase invoice: an NF-e of a supplier in which the company is the
// recipient. Known first as a distribution summary (no XML) or at once with
// its authorised document; `xmlCompactado` holds that document zipped (one
// deflated entry "<chave>.xml" carrying the supplier's bytes unchanged).
struct NotaFiscalCompraDto : IBaseDto {
    BaseDtoFields fields;
    QString nomeFornecedor;
    QString cpfCnpjFornecedor;
    QString chaveAcesso;
    int serie = 0;
    int numero = 0;
    QDateTime dataHoraEmissao;
    std::optional<QByteArray> xmlCompactado;
    EnumSituacaoNotaFiscalCompra situacao = EnumSituacaoNotaFiscalCompra::aguardandoXml;
    double valorTotal = 0;
    bool manifestacaoRealizada = false;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }

    // A stand-in carrying only the key of a linked invoice.
    static NotaFiscalCompraDto novo(const QString &id);
    // From a distribution summary; refuses one without the facts a row needs.
    static NotaFiscalCompraDto fromResNfe(const tessaly::ResNfe &res);
    // From an authorised document and the bytes it was read from (kept as
    // they came, not yet zipped: compactarXML does that before storing).
    static NotaFiscalCompraDto fromNfeProc(const tessaly::NFeProc &proc, const QByteArray &xml);

    // The document's bytes, or none without XML or with an empty archive.
    std::optional<QByteArray> descompactarZipXml() const;
    // The note of the stored document, or none without XML.
    std::optional<tessaly::NFe> toNFe() const;
};

// A row of the invoice list.
struct NotaFiscalCompraSimpleDto {
    BaseDtoFields base;
    QString nomeFornecedor;
    double valorTotal = 0;
    EnumSituacaoNotaFiscalCompra situacao = EnumSituacaoNotaFiscalCompra::aguardandoXml;
    int serie = 0;
    int numero = 0;
    QDateTime dataHoraEmissao;
};

// Access keys name the files an invoice's document passes through: anything
// but 44 digits is refused before it reaches a path.
void validarChaveAcessoArquivo(const QString &chaveAcesso);

// A folder of its own, under the application's temporary folder, for the
// files one archiving or one reading of a document passes through: two of
// them never share a file, and it goes with the object, whatever happens.
std::unique_ptr<QTemporaryDir> pastaTemporariaPropria();
// Writes the bytes to the file, or fails saying which file.
void escreverArquivo(const QString &path, const QByteArray &bytes);
