/*
 * Keeps the table of cities: its schema and triggers, the mapping between rows and CidadeDto, and
 * lookups by code, name and state. Refusals come at two levels: validate checks a record's own
 * fields, while rules that depend on other rows, such as duplicates or a city still in use, sit in
 * triggers that abort the statement with a Portuguese message. Lookups build a QueryOptions and go
 * through getFull, except getByIdInTransaction, which reads directly on the caller's executor.
 */
#include "app/shared/repositories/cidade_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/extensions/string_extensions.h"

static const RegisterTable cidadeTable(CreationOrder::cidade, QStringLiteral("cidade"), &CidadeRepositoryLocal::create);
static const RegisterTriggers cidadeTriggers(TriggerOrder::cidade, QStringLiteral("cidade"),
                                             &CidadeRepositoryLocal::createTrigger);

void CidadeRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE cidade (
  id_cidade TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  codigo_cidade INTEGER NOT NULL,
  descricao TEXT NOT NULL,
  sigla_estado TEXT NOT NULL
))"));
}

void CidadeRepositoryLocal::createTrigger(Batch &batch) {
    // %1 is the slot for an extra condition: empty for inserts, the exclusion of the row itself
    // for updates. Only live cities count, so a soft-deleted one does not block reuse of its name
    // or code.
    const QString nameTest = QStringLiteral(
        "WHEN EXISTS (SELECT 1 FROM cidade WHERE cidade.data_hora_deletado IS NULL%1 "
        "AND TRIM(cidade.descricao) = TRIM(new.descricao) AND cidade.sigla_estado = new.sigla_estado) "
        "THEN RAISE(ABORT, 'Já existe uma cidade cadastrada com esta descrição para este estado.') ");
    const QString codeTest = QStringLiteral(
        "WHEN EXISTS (SELECT 1 FROM cidade WHERE cidade.data_hora_deletado IS NULL%1 "
        "AND cidade.codigo_cidade = new.codigo_cidade) "
        "THEN RAISE(ABORT, 'Já existe uma cidade cadastrada com este código IBGE.') ");
    // The update trigger runs AFTER the change, when the table already holds the new values;
    // without this exclusion a city saved with its name unchanged would match itself and be
    // refused. The insert trigger runs BEFORE, so the new row is not there to match.
    const QString others = QStringLiteral(" AND cidade.id_cidade <> new.id_cidade");
    // CASE stops at the first test that holds: a city repeating both name and code reports the
    // name.
    batch.add(QStringLiteral("CREATE TRIGGER cidade_insert_validate BEFORE INSERT ON cidade "
                             "WHEN new.data_hora_deletado IS NULL BEGIN SELECT CASE ") +
              nameTest.arg(QString()) + codeTest.arg(QString()) + QStringLiteral("END; END;"));
    // data_hora_deletado is in the column list so that restoring a deleted city checks for
    // duplicates again.
    batch.add(QStringLiteral("CREATE TRIGGER cidade_update_validate AFTER UPDATE OF descricao, sigla_estado, codigo_cidade, "
                             "data_hora_deletado ON cidade "
                             "WHEN new.data_hora_deletado IS NULL BEGIN SELECT CASE ") +
              nameTest.arg(others) + codeTest.arg(others) + QStringLiteral("END; END;"));
    // SQLite compiles a trigger into every statement it may fire on, so a test
    // of a table not in the schema yet would break every update of a city;
    // each test joins once its table is registered (re-created at the next
    // upgrade or trigger reinstall).
    const QStringList tables = SchemaRegistry::tableNames();
    QString tests;
    if (tables.contains(QStringLiteral("cliente_endereco")))
        tests += QStringLiteral(
            "WHEN EXISTS (SELECT 1 FROM cliente_endereco WHERE cliente_endereco.data_hora_deletado IS NULL "
            "AND cliente_endereco.id_cidade = new.id_cidade) "
            "THEN RAISE(ABORT, 'Há cliente(s) utilizando esta cidade.') ");
    if (tables.contains(QStringLiteral("dados_empresa")))
        tests += QStringLiteral(
            "WHEN EXISTS (SELECT 1 FROM dados_empresa WHERE dados_empresa.data_hora_deletado IS NULL "
            "AND dados_empresa.id_cidade = new.id_cidade) "
            "THEN RAISE(ABORT, 'A empresa está utilizando esta cidade.') ");
    // CASE needs at least one WHEN to be valid SQL; this one never holds and keeps the trigger
    // well formed.
    if (tests.isEmpty()) tests = QStringLiteral("WHEN 0 THEN NULL ");
    // Fires on the soft delete, which is an UPDATE; the physical DELETE of deleteAll does not pass
    // through it.
    batch.add(QStringLiteral("CREATE TRIGGER cidade_delete_validate AFTER UPDATE OF data_hora_deletado ON cidade "
                             "WHEN new.data_hora_deletado IS NOT NULL BEGIN SELECT CASE ") +
              tests + QStringLiteral("END; END;"));
}

QVariantMap CidadeRepositoryLocal::toMap(const CidadeDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("codigo_cidade"), r.codigoCidade ? QVariant(*r.codigoCidade) : QVariant());
    m.insert(QStringLiteral("descricao"), nullable(r.descricao));
    m.insert(QStringLiteral("sigla_estado"), nullable(r.siglaEstado));
    return m;
}

CidadeDto CidadeRepositoryLocal::fromMap(const QVariantMap &row) const {
    CidadeDto c;
    c.fields = baseFromMap(row);
    if (auto code = integer(row, QStringLiteral("codigo_cidade"))) c.codigoCidade = static_cast<int>(*code);
    c.descricao = text(row, QStringLiteral("descricao"));
    c.siglaEstado = text(row, QStringLiteral("sigla_estado"));
    return c;
}

// The unnamed flag is ignored, so an initial load gets the same checks as an ordinary save.
void CidadeRepositoryLocal::validate(const CidadeDto &r, bool) const {
    const int code = r.codigoCidade.value_or(0);
    // Accepts exactly seven digits: 999999 is refused, 1000000 and 9999999 pass. A missing code
    // becomes 0 and is refused here too.
    if (code <= 999999 || code > 9999999) throw AppException(QStringLiteral("Código IBGE inválido"));
    if (r.descricao.value_or(QString()).isEmpty()) throw AppException(QStringLiteral("Descrição da cidade inválida"));
    if (r.siglaEstado.value_or(QString()).isEmpty()) throw AppException(QStringLiteral("UF inválida"));
}

std::optional<CidadeDto> CidadeRepositoryLocal::getByCodigoCidade(int codigo) const {
    QueryOptions<CidadeDto> o;
    o.where = QStringLiteral("codigo_cidade = ?");
    o.whereArgs = {codigo};
    auto list = getFull(o);
    if (list.empty()) return std::nullopt;
    // The triggers refuse a second live city with the same code, so the first row is enough.
    return list.front();
}

// LIKE compares the number as text, so 55 finds 3550308.
std::vector<CidadeDto> CidadeRepositoryLocal::getContainsCodigoCidade(int codigo) const {
    return getFull(QueryOptions<CidadeDto>().withWhere(QStringLiteral("codigo_cidade LIKE ?"),
                                                       {QStringLiteral("%") + QString::number(codigo) + QStringLiteral("%")}));
}

// Exact matches, sensitive to case and accents; an empty argument drops its condition, and two
// empty ones leave no filter.
std::vector<CidadeDto> CidadeRepositoryLocal::getByFilters(const QString &descricao, const QString &siglaEstado) const {
    QStringList where;
    QVariantList args;
    if (!descricao.isEmpty()) {
        where << QStringLiteral("descricao = ?");
        args << descricao;
    }
    if (!siglaEstado.isEmpty()) {
        where << QStringLiteral("sigla_estado = ?");
        args << siglaEstado;
    }
    return getFull(QueryOptions<CidadeDto>().withWhere(where.join(QStringLiteral(" AND ")), args));
}

// Both sides of a comparison must pass through here: "D'Oeste" and "doeste" then give the same
// key.
QString CidadeRepositoryLocal::normalizarDescricao(const QString &descricao) {
    return ext::removerAcentos(descricao).remove(QLatin1Char('\'')).toLower();
}

std::optional<CidadeDto> CidadeRepositoryLocal::getByDescription(const QString &descricao, const QString &siglaEstado) const {
    QueryOptions<CidadeDto> o;
    if (!siglaEstado.isEmpty()) o.withWhere(QStringLiteral("sigla_estado = ?"), {siglaEstado});
    const QString procurado = normalizarDescricao(descricao);
    // The normalising is C++ code, so names are compared here and not in SQL, after loading the
    // cities of the state, or of every state when none is given. In that case a name shared by two
    // states returns whichever comes first.
    for (auto &c : getFull(o))
        if (normalizarDescricao(c.descricao.value_or(QString())) == procurado) return c;
    return std::nullopt;
}

CidadeDto CidadeRepositoryLocal::getByIdInTransaction(const CidadeDto &cidade, SqlExecutor &txn) const {
    // No live-row condition, so a soft-deleted city is found as well. A missing id binds NULL,
    // which equals nothing in SQL, and ends in the exception below.
    const auto rows = txn.query(QStringLiteral("SELECT * FROM cidade WHERE id_cidade = ?"), {nullable(cidade.fields.id)});
    if (rows.isEmpty()) throw AppException(QStringLiteral("Cidade não encontrada"));
    return fromMap(rows.first());
}
