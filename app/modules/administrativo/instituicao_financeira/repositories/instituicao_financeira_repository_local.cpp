/*
 * Stores institutions in SQLite and keeps live names and CNPJs unique. Two static objects register
 * the table and its triggers, handing over create and createTrigger as the functions that add the
 * SQL to a batch. toMap and fromMap translate between record and row, and getAll fixes the order.
 * The uniqueness rule sits in the database, so it also holds for writes that do not come from the
 * dialog.
 */
#include "app/modules/administrativo/instituicao_financeira/repositories/instituicao_financeira_repository_local.h"

#include "app/shared/database/schema_registry.h"

// Registers as a side effect of being constructed during static initialisation; nothing else
// refers to the object.
static const RegisterTable instituicaoFinanceiraTable(CreationOrder::instituicao_financeira,
                                                      QStringLiteral("instituicao_financeira"),
                                                      &InstituicaoFinanceiraRepositoryLocal::create);
static const RegisterTriggers instituicaoFinanceiraTriggers(TriggerOrder::instituicao_financeira,
                                                            QStringLiteral("instituicao_financeira"),
                                                            &InstituicaoFinanceiraRepositoryLocal::createTrigger);

// A row is live while data_hora_deletado is null; the triggers rely on that. No UNIQUE constraint
// is used on name or CNPJ, since it would count deleted rows too.
void InstituicaoFinanceiraRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE instituicao_financeira (
  id_instituicao_financeira TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  cnpj TEXT NOT NULL,
  padrao INTEGER NOT NULL DEFAULT 0
))"));
}

// RAISE(ABORT) fails the statement and undoes its changes. The comparison trims spaces but
// respects case: " Banco X" clashes with "Banco X", while "banco x" does not.
void InstituicaoFinanceiraRepositoryLocal::createTrigger(Batch &batch) {
    // Runs before the row exists, so no id has to be left out. Inserting a live row again under
    // its own id is therefore refused as a duplicate of itself.
    batch.add(QStringLiteral(
        "CREATE TRIGGER instituicao_financeira_insert_validate BEFORE INSERT ON instituicao_financeira "
        "WHEN new.data_hora_deletado IS NULL BEGIN "
        "SELECT RAISE(ABORT, 'Já existe uma instituição financeira cadastrada com este nome.') WHERE EXISTS "
        "(SELECT 1 FROM instituicao_financeira i WHERE i.data_hora_deletado IS NULL AND TRIM(i.nome) = TRIM(new.nome)); "
        "SELECT RAISE(ABORT, 'Já existe uma instituição financeira cadastrada com este CNPJ.') WHERE EXISTS "
        "(SELECT 1 FROM instituicao_financeira i WHERE i.data_hora_deletado IS NULL AND TRIM(i.cnpj) = TRIM(new.cnpj)); "
        "END;"));
    // Leaves out the row's own id, or each update that keeps the name would clash with itself.
    // Marking a row deleted skips the checks; bringing it back runs them, as the new row is live
    // again.
    batch.add(QStringLiteral(
        "CREATE TRIGGER instituicao_financeira_update_validate BEFORE UPDATE ON instituicao_financeira "
        "WHEN new.data_hora_deletado IS NULL BEGIN "
        "SELECT RAISE(ABORT, 'Já existe uma instituição financeira cadastrada com o nome.') WHERE EXISTS "
        "(SELECT 1 FROM instituicao_financeira i WHERE i.data_hora_deletado IS NULL AND TRIM(i.nome) = TRIM(new.nome) "
        "AND i.id_instituicao_financeira <> new.id_instituicao_financeira); "
        "SELECT RAISE(ABORT, 'Já existe uma instituição financeira cadastrada com este CNPJ.') WHERE EXISTS "
        "(SELECT 1 FROM instituicao_financeira i WHERE i.data_hora_deletado IS NULL AND TRIM(i.cnpj) = TRIM(new.cnpj) "
        "AND i.id_instituicao_financeira <> new.id_instituicao_financeira); "
        "END;"));
}

QVariantMap InstituicaoFinanceiraRepositoryLocal::toMap(const InstituicaoFinanceiraDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("nome"), r.nome);
    m.insert(QStringLiteral("cnpj"), r.cnpj);
    // The column is an integer, so the mark is written as 1 or 0.
    m.insert(QStringLiteral("padrao"), r.padrao ? 1 : 0);
    return m;
}

// A missing name or CNPJ is read as empty text, as the record has no absent state for them.
InstituicaoFinanceiraDto InstituicaoFinanceiraRepositoryLocal::fromMap(const QVariantMap &row) const {
    InstituicaoFinanceiraDto r(baseFromMap(row));
    r.nome = text(row, QStringLiteral("nome")).value_or(QString());
    r.cnpj = text(row, QStringLiteral("cnpj")).value_or(QString());
    r.padrao = boolean(row, QStringLiteral("padrao"));
    return r;
}

std::vector<InstituicaoFinanceiraDto> InstituicaoFinanceiraRepositoryLocal::getAll(
    const QueryOptions<InstituicaoFinanceiraDto> &options) const {
    // The options arrive const, so a copy takes the fixed order; any other option passes through
    // as given.
    QueryOptions<InstituicaoFinanceiraDto> o = options;
    o.orderBy = QStringLiteral("instituicao_financeira.nome");
    // The qualified name calls the base version; a plain getAll would come back to this override
    // without end.
    return SingleTableRepositoryLocal::getAll(o);
}
