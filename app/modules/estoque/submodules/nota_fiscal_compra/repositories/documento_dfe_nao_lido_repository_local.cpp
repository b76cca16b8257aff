/*
 * Refused documents go in one at a time inside the caller's transaction, come out as a list with
 * the latest data_hora_criado first, and are cleared together by stamping data_hora_deletado.
 */
#include "app/modules/estoque/submodules/nota_fiscal_compra/repositories/documento_dfe_nao_lido_repository_local.h"

#include "app/shared/database/schema_registry.h"

// Created beside the invoices; a file made before it gets it when opened.
static const RegisterTable documentoDfeNaoLidoTable(CreationOrder::nota_fiscal_compra, QStringLiteral("documento_dfe_nao_lido"),
                                                    &DocumentoDfeNaoLidoRepositoryLocal::create);

void DocumentoDfeNaoLidoRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE documento_dfe_nao_lido (
  id_documento_dfe_nao_lido TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nsu TEXT NOT NULL,
  schema TEXT NOT NULL,
  chave_acesso TEXT,
  motivo TEXT NOT NULL
))"));
}

QVariantMap DocumentoDfeNaoLidoRepositoryLocal::toMap(const DocumentoDfeNaoLidoDto &d) const {
    QVariantMap m = baseToMap(d.fields);
    m.insert(QStringLiteral("nsu"), d.nsu);
    m.insert(QStringLiteral("schema"), d.schema);
    // The key is the one optional value of the four, so it is written as a nullable and read back
    // as an optional; the other three fall back to an empty string when read.
    m.insert(QStringLiteral("chave_acesso"), nullable(d.chaveAcesso));
    m.insert(QStringLiteral("motivo"), d.motivo);
    return m;
}

DocumentoDfeNaoLidoDto DocumentoDfeNaoLidoRepositoryLocal::fromMap(const QVariantMap &row) const {
    DocumentoDfeNaoLidoDto d;
    d.fields = baseFromMap(row);
    d.nsu = text(row, QStringLiteral("nsu")).value_or(QString());
    d.schema = text(row, QStringLiteral("schema")).value_or(QString());
    d.chaveAcesso = text(row, QStringLiteral("chave_acesso"));
    d.motivo = text(row, QStringLiteral("motivo")).value_or(QString());
    return d;
}

std::vector<DocumentoDfeNaoLidoDto> DocumentoDfeNaoLidoRepositoryLocal::listar() const {
    return getAll(QueryOptions<DocumentoDfeNaoLidoDto>().withOrderBy(QStringLiteral("data_hora_criado DESC, nsu DESC")));
}

// The lookup runs through the same transaction as the insert, so a document stored earlier in that
// transaction counts as a match too.
void DocumentoDfeNaoLidoRepositoryLocal::guardarInTransaction(DocumentoDfeNaoLidoDto &documento, Transaction &txn) {
    const auto mesmo = getAll(QueryOptions<DocumentoDfeNaoLidoDto>()
                                  .withWhere(QStringLiteral("nsu = ?"), {documento.nsu})
                                  .withTxn(&txn)
                                  .withLimit(1));
    if (!mesmo.empty()) {
        // The caller's object turns into the stored row, so the first refusal keeps its id and
        // reason and the new reason is dropped.
        documento = mesmo.front();
        return;
    }
    saveInTransaction(documento, txn);
}

// The WHERE leaves earlier deletion stamps as they were and keeps those rows out of the answered
// count.
int DocumentoDfeNaoLidoRepositoryLocal::descartarTodos() {
    return db()->execute(QStringLiteral("UPDATE documento_dfe_nao_lido SET data_hora_deletado = ? WHERE data_hora_deletado IS NULL"),
                         {dateTimeToIso(QDateTime::currentDateTime())});
}
