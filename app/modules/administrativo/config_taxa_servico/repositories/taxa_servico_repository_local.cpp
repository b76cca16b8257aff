/*
 * Stores service fees in the table taxa_servico and converts between its rows and TaxaServicoDto.
 * A static object registers the table's create function with the schema registry. getFull fixes
 * the name order for the queries that pass through it, and validate holds the rules for a fee's
 * name and value.
 */
#include "app/modules/administrativo/config_taxa_servico/repositories/taxa_servico_repository_local.h"

#include "app/shared/database/schema_registry.h"

// Constructed during static initialization, so the table is registered without an explicit call.
static const RegisterTable taxaServicoTable(CreationOrder::taxa_servico, QStringLiteral("taxa_servico"),
                                            &TaxaServicoRepositoryLocal::create);

void TaxaServicoRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE taxa_servico (
  id_taxa_servico TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  tipo INTEGER NOT NULL,
  valor REAL NOT NULL DEFAULT 0,
  obrigatoria INTEGER NOT NULL DEFAULT 0
))"));
}

QVariantMap TaxaServicoRepositoryLocal::toMap(const TaxaServicoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("nome"), r.nome);
    m.insert(QStringLiteral("tipo"), enumValor(r.tipo));
    m.insert(QStringLiteral("valor"), r.valor);
    m.insert(QStringLiteral("obrigatoria"), r.obrigatoria ? 1 : 0);
    return m;
}

TaxaServicoDto TaxaServicoRepositoryLocal::fromMap(const QVariantMap &row) const {
    TaxaServicoDto r;
    r.fields = baseFromMap(row);
    r.nome = text(row, QStringLiteral("nome")).value_or(QString());
    // The kind decides whether a valor of 10 means ten percent or ten reais, so a number that
    // matches no kind throws instead of falling back to a default. A missing name or value is
    // milder and reads as empty or 0.
    const auto tipo = integer(row, QStringLiteral("tipo"));
    const auto e = enumGetByValue<EnumTipoTaxaServico>(tipo ? std::optional<int>(int(*tipo)) : std::nullopt);
    if (!e) throw AppException(QStringLiteral("Tipo de taxa de serviço inválida"));
    r.tipo = *e;
    r.valor = real(row, QStringLiteral("valor")).value_or(0);
    r.obrigatoria = boolean(row, QStringLiteral("obrigatoria"));
    return r;
}

void TaxaServicoRepositoryLocal::validate(const TaxaServicoDto &r, bool) const {
    // A name of spaces alone is refused too. The trimming serves the test and doesn't change the
    // record.
    if (r.nome.trimmed().isEmpty()) throw AppException(QStringLiteral("Informe o nome para a taxa."));
    // The negated comparison also refuses NaN, which a test for valor <= 0 would let through. 0
    // and -5 fail, 0.01 passes.
    if (!(r.valor > 0)) throw AppException(QStringLiteral("O valor da taxa deve ser maior que zero."));
}

std::vector<TaxaServicoDto> TaxaServicoRepositoryLocal::getFull(const QueryOptions<TaxaServicoDto> &options) const {
    QueryOptions<TaxaServicoDto> o = options;
    // Overwrites whatever order the caller asked for; the other options stay as given.
    o.orderBy = QStringLiteral("taxa_servico.nome ASC");
    return selectRecords(o);
}

std::optional<TaxaServicoDto> TaxaServicoRepositoryLocal::getByDescription(const QString &descricao, bool deleted) const {
    QueryOptions<TaxaServicoDto> o;
    // The comparison is with the name as stored, so the caller must pass it untrimmed and
    // unabridged.
    o.where = QStringLiteral("nome = ?");
    o.whereArgs = {descricao};
    o.deleted = deleted;
    // The table doesn't force names to be unique, so several fees may match; the first one is
    // enough.
    o.limit = 1;
    auto list = getFull(o);
    if (list.empty()) return std::nullopt;
    return std::move(list.front());
}
