/*
 * Keeps the register of note numbers that were passed over and tells which still need attention.
 * New numbers are added inside the caller's transaction, after a check that they are not already
 * there. The pending list and the pending count share one condition, so they agree. Marking
 * numbers as resolved soft-deletes them, which takes them out of both but leaves them in the
 * history of their note.
 */
#include "app/modules/nota_fiscal/repositories/nota_fiscal_numero_usado_repository_local.h"

#include "app/shared/database/schema_registry.h"

void NotaFiscalNumeroUsadoRepositoryLocal::create(Batch &batch) {
    // No unique constraint covers model, series, number and environment, because a resolved row
    // stays in the table and the same number may be registered again. Keeping live duplicates out
    // is left to registrar.
    batch.add(QStringLiteral(R"(CREATE TABLE nota_fiscal_numero_usado (
  id_nota_fiscal_numero_usado TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  modelo TEXT NOT NULL,
  serie INTEGER NOT NULL,
  numero INTEGER NOT NULL,
  is_ambiente_producao INTEGER NOT NULL,
  codigo TEXT NOT NULL,
  chave_acesso_sefaz TEXT,
  id_nota_fiscal TEXT
))"));
}

static const RegisterTable numeroUsadoTable(CreationOrder::nota_fiscal_numero_usado, QStringLiteral("nota_fiscal_numero_usado"),
                                            &NotaFiscalNumeroUsadoRepositoryLocal::create);

QVariantMap NotaFiscalNumeroUsadoRepositoryLocal::toMap(const NotaFiscalNumeroUsadoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("modelo"), modeloTexto(r.modelo));
    m.insert(QStringLiteral("serie"), r.serie);
    m.insert(QStringLiteral("numero"), r.numero);
    m.insert(QStringLiteral("is_ambiente_producao"), r.ambienteProducao ? 1 : 0);
    m.insert(QStringLiteral("codigo"), r.codigo);
    m.insert(QStringLiteral("chave_acesso_sefaz"), nullable(r.chaveAcessoSefaz));
    m.insert(QStringLiteral("id_nota_fiscal"), nullable(r.idNotaFiscal));
    return m;
}

NotaFiscalNumeroUsadoDto NotaFiscalNumeroUsadoRepositoryLocal::fromMap(const QVariantMap &row) const {
    NotaFiscalNumeroUsadoDto r;
    r.fields = baseFromMap(row);
    // Throws on anything but 55 or 65, so one such row makes the whole read fail, whereas a
    // missing serie or numero merely becomes 0.
    r.modelo = modeloDaColuna(row.value(QStringLiteral("modelo")));
    r.serie = static_cast<int>(integer(row, QStringLiteral("serie")).value_or(0));
    r.numero = static_cast<int>(integer(row, QStringLiteral("numero")).value_or(0));
    r.ambienteProducao = boolean(row, QStringLiteral("is_ambiente_producao"));
    r.codigo = text(row, QStringLiteral("codigo")).value_or(QString());
    r.chaveAcessoSefaz = text(row, QStringLiteral("chave_acesso_sefaz"));
    r.idNotaFiscal = text(row, QStringLiteral("id_nota_fiscal"));
    return r;
}

std::optional<NotaFiscalNumeroUsadoDto> NotaFiscalNumeroUsadoRepositoryLocal::registrar(NotaFiscalNumeroUsadoDto registro, Transaction &txn) {
    QueryOptions<NotaFiscalNumeroUsadoDto> o;
    // The environment is part of the identity: number 120 of series 1 in production and in
    // homologation are two separate records.
    o.withWhere(QStringLiteral("modelo = ? AND serie = ? AND numero = ? AND is_ambiente_producao = ?"),
                {modeloTexto(registro.modelo), registro.serie, registro.numero, registro.ambienteProducao ? 1 : 0});
    // Check and save use the same transaction, so a number registered earlier in it is found too.
    o.txn = &txn;
    if (!selectRecords(o).empty()) return std::nullopt;
    saveInTransaction(registro, txn);
    return registro;
}

namespace {
// A number passed over for a note the file lacked, whose note the file now
// holds (pulled from another terminal of the shop), is no longer lacking.
const char *kAindaAusente =
    "NOT (id_nota_fiscal IS NULL AND EXISTS (SELECT 1 FROM nota_fiscal n WHERE n.data_hora_deletado IS NULL "
    "AND n.modelo = nota_fiscal_numero_usado.modelo AND n.serie = nota_fiscal_numero_usado.serie "
    "AND n.numero = nota_fiscal_numero_usado.numero AND n.is_ambiente_producao = nota_fiscal_numero_usado.is_ambiente_producao))";
}  // namespace

std::vector<NotaFiscalNumeroUsadoDto> NotaFiscalNumeroUsadoRepositoryLocal::pendentes() const {
    QueryOptions<NotaFiscalNumeroUsadoDto> o;
    // A record without id_nota_fiscal drops out once a live note with the same model, series,
    // number and environment exists. A record that names its own note stays pending although that
    // note is in the file, until it is marked resolved.
    o.withWhere(QString::fromLatin1(kAindaAusente)).withOrderBy(QStringLiteral("modelo, serie, numero"));
    return selectRecords(o);
}

int NotaFiscalNumeroUsadoRepositoryLocal::quantidadePendentes() const {
    // This SQL bypasses selectRecords, so it has to exclude the soft-deleted rows itself to match
    // pendentes.
    const auto rows = db()->query(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal_numero_usado WHERE data_hora_deletado IS NULL AND ") +
                                  QString::fromLatin1(kAindaAusente));
    return rows.isEmpty() ? 0 : rows.first().first().toInt();
}

std::vector<NotaFiscalNumeroUsadoDto> NotaFiscalNumeroUsadoRepositoryLocal::daNota(const QString &idNotaFiscal) const {
    QueryOptions<NotaFiscalNumeroUsadoDto> o;
    o.withWhere(QStringLiteral("id_nota_fiscal = ?"), {idNotaFiscal}).withOrderBy(QStringLiteral("numero"));
    // Brings in the soft-deleted rows, which are the numbers already resolved.
    o.deleted = true;
    return selectRecords(o);
}

void NotaFiscalNumeroUsadoRepositoryLocal::marcarResolvidos(const std::vector<NotaFiscalNumeroUsadoDto> &registros) {
    // One transaction covers the whole list, so the numbers are resolved together; an empty list
    // changes nothing.
    db()->transaction([&](Transaction &txn) {
        for (const auto &r : registros) deleteInTransaction(r, txn);
    });
}
