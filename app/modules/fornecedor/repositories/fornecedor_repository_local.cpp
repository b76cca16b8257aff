/*
 * Stores suppliers in the local table and reads them back joined with their city. Table and
 * triggers are registered when the program starts, and the triggers refuse duplicate live
 * suppliers whatever path the write takes. toMap writes plain column names, while getFull selects
 * prefixed aliases and fromMap reads those, so the two maps are not interchangeable.
 */
#include "app/modules/fornecedor/repositories/fornecedor_repository_local.h"

#include "app/modules/cidade/repositories/linha_unida.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/extensions/string_extensions.h"

// File-scope objects, so registration happens during static initialisation; the order constant is
// passed along because initialisation order across source files is not fixed.
static const RegisterTable fornecedorTable(CreationOrder::fornecedor, QStringLiteral("fornecedor"),
                                           &FornecedorRepositoryLocal::create);
static const RegisterTriggers fornecedorTriggers(TriggerOrder::fornecedor, QStringLiteral("fornecedor"),
                                                 &FornecedorRepositoryLocal::createTrigger);

namespace {

using linha_unida::aliases;
using linha_unida::texto;
// Feeds the SELECT in getFull. A new column has to be added here, in create, in toMap and in
// fromMap, or it is lost on writing or reading.
const QStringList colunasFornecedor{"id_fornecedor", "data_hora_criado", "data_hora_deletado",
                                    "data_hora_ultima_alteracao", "razao_social", "nome_fantasia", "cpf_cnpj",
                                    "inscricao_estadual", "fone", "logradouro", "numero", "cep", "complemento",
                                    "bairro", "id_cidade"};




// Builds the CASE branch that aborts a write when a live supplier has the same document and the
// same state registration, spaces at the ends ignored. Document "123" with registration "45"
// clashes with "123" and " 45 ", but not with "123" and "46". The argument adds a further
// condition on the row found.
QString testeDuplicado(const QString &outros) {
    return QStringLiteral("WHEN EXISTS (SELECT 1 FROM fornecedor WHERE fornecedor.data_hora_deletado IS NULL%1 "
                          "AND TRIM(fornecedor.cpf_cnpj) = TRIM(new.cpf_cnpj) "
                          "AND TRIM(fornecedor.inscricao_estadual) = TRIM(new.inscricao_estadual)) "
                          "THEN RAISE(ABORT, 'Já existe um fornecedor cadastrado com este CPF/CNPJ.') ")
        .arg(outros);
}
}  // namespace

void FornecedorRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE fornecedor (
  id_fornecedor TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  razao_social TEXT NOT NULL,
  nome_fantasia TEXT NOT NULL,
  cpf_cnpj TEXT NOT NULL,
  inscricao_estadual TEXT,
  fone TEXT,
  logradouro TEXT,
  numero TEXT,
  cep TEXT,
  complemento TEXT,
  bairro TEXT,
  id_cidade TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE
))"));
}

// Both triggers run only when the new row is live, so marking a supplier as deleted is never
// refused as a duplicate, while bringing one back is checked again.
void FornecedorRepositoryLocal::createTrigger(Batch &batch) {
    batch.add(QStringLiteral("CREATE TRIGGER fornecedor_insert_validate BEFORE INSERT ON fornecedor "
                             "WHEN new.data_hora_deletado IS NULL BEGIN SELECT CASE ") +
              testeDuplicado(QString()) + QStringLiteral("END; END;"));
    // The update check leaves out the row's own id; otherwise a supplier would clash with itself
    // on each edit.
    batch.add(QStringLiteral("CREATE TRIGGER fornecedor_update_validate BEFORE UPDATE ON fornecedor "
                             "WHEN new.data_hora_deletado IS NULL BEGIN SELECT CASE ") +
              testeDuplicado(QStringLiteral(" AND fornecedor.id_fornecedor <> new.id_fornecedor")) +
              QStringLiteral("END; END;"));
}

// Flattens the address into the supplier's own columns. Without an address these are all written
// as null, which also clears what an earlier version of the row held.
QVariantMap FornecedorRepositoryLocal::toMap(const FornecedorDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("razao_social"), r.razaoSocial);
    m.insert(QStringLiteral("nome_fantasia"), r.nomeFantasia);
    m.insert(QStringLiteral("cpf_cnpj"), r.cpfCnpj);
    m.insert(QStringLiteral("inscricao_estadual"), nullable(r.inscricaoEstadual));
    m.insert(QStringLiteral("fone"), nullable(r.fone));
    const EnderecoDto *e = r.endereco ? &*r.endereco : nullptr;
    m.insert(QStringLiteral("logradouro"), e ? nullable(e->logradouro) : QVariant());
    m.insert(QStringLiteral("numero"), e ? nullable(e->numero) : QVariant());
    m.insert(QStringLiteral("cep"), e ? nullable(e->cep) : QVariant());
    m.insert(QStringLiteral("complemento"), e ? nullable(e->complemento) : QVariant());
    m.insert(QStringLiteral("bairro"), e ? nullable(e->bairro) : QVariant());
    // Only the city's id is written; changes to the city's other fields are not saved through a
    // supplier.
    m.insert(QStringLiteral("id_cidade"), e && e->cidade ? nullable(e->cidade->fields.id) : QVariant());
    return m;
}

// Expects a row from getFull, with keys such as "fornecedor_cep". The address is always built,
// even when all its columns are null, so readers get an empty address and not an absent one.
FornecedorDto FornecedorRepositoryLocal::fromMap(const QVariantMap &row) const {
    const QString p = QStringLiteral("fornecedor_");
    EnderecoDto e;
    e.logradouro = texto(row, p + QStringLiteral("logradouro"));
    e.numero = texto(row, p + QStringLiteral("numero"));
    e.cep = texto(row, p + QStringLiteral("cep"));
    e.complemento = texto(row, p + QStringLiteral("complemento"));
    e.bairro = texto(row, p + QStringLiteral("bairro"));
    e.cidade = linha_unida::cidade(row);
    return FornecedorDto(linha_unida::base(row, p, QStringLiteral("id_fornecedor")),
                         texto(row, p + QStringLiteral("razao_social")).value_or(QString()),
                         texto(row, p + QStringLiteral("nome_fantasia")).value_or(QString()),
                         texto(row, p + QStringLiteral("cpf_cnpj")).value_or(QString()),
                         texto(row, p + QStringLiteral("inscricao_estadual")), texto(row, p + QStringLiteral("fone")), e);
}

// Stops at the first failure, so the user sees one message at a time. The document needs at least
// one digit: "-" fails and "123" passes here. The flag is ignored, so the same checks hold for
// either value.
void FornecedorRepositoryLocal::validate(const FornecedorDto &r, bool) const {
    if (ext::isNullOrWhiteSpace(r.nomeFantasia)) throw AppException(QStringLiteral("Informe o nome fantasia do fornecedor."));
    if (ext::isNullOrWhiteSpace(r.razaoSocial)) throw AppException(QStringLiteral("Informe a razão social do fornecedor."));
    if (ext::extractNumbers(r.cpfCnpj).isEmpty()) throw AppException(QStringLiteral("Informe o CPF/CNPJ do fornecedor."));
}

// Builds one query from the options. The caller's condition should name its columns with the
// table, because the joined cidade shares names such as data_hora_deletado and a bare one would be
// ambiguous.
std::vector<FornecedorDto> FornecedorRepositoryLocal::getFull(const QueryOptions<FornecedorDto> &o) const {
    QStringList where;
    // Placeholders are bound by position, so the caller's arguments come first and the id last,
    // like their conditions. A condition "fornecedor.cpf_cnpj = ?" with "123" and the id "a" binds
    // "123", then "a".
    QVariantList args = o.whereArgs;
    // The parentheses keep an OR in the caller's text from bypassing the conditions joined after
    // it.
    if (!o.where.trimmed().isEmpty()) where << QStringLiteral("(") + o.where + QStringLiteral(")");
    if (!o.deleted) where << QStringLiteral("fornecedor.data_hora_deletado IS NULL");
    if (o.id) {
        where << QStringLiteral("fornecedor.id_fornecedor = ?");
        args << *o.id;
    }
    // The left join keeps suppliers without a city. The test for a deleted city sits in the ON
    // part: in WHERE it would drop the supplier, here it only leaves the city empty.
    QString sql = QStringLiteral("SELECT ") + aliases(QStringLiteral("fornecedor"), colunasFornecedor) +
                  QStringLiteral(", ") + aliases(QStringLiteral("cidade"), linha_unida::colunasCidade()) +
                  QStringLiteral(" FROM fornecedor LEFT JOIN cidade ON fornecedor.id_cidade = cidade.id_cidade "
                                 "AND cidade.data_hora_deletado IS NULL");
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY fornecedor.data_hora_criado");
    if (o.limit) sql += QStringLiteral(" LIMIT ") + QString::number(*o.limit);
    if (o.offset) {
        // SQLite accepts OFFSET only after LIMIT, and -1 means no limit: an offset of 20 alone
        // gives "LIMIT -1 OFFSET 20".
        if (!o.limit) sql += QStringLiteral(" LIMIT -1");
        sql += QStringLiteral(" OFFSET ") + QString::number(*o.offset);
    }
    // Inside a transaction the query runs on its executor and sees its pending writes. Otherwise
    // shared keeps the database handle alive while exec refers to it.
    auto shared = o.txn ? nullptr : db();
    SqlExecutor &exec = o.txn ? *o.txn : *shared;
    std::vector<FornecedorDto> out;
    for (const auto &row : exec.query(sql, args)) out.push_back(fromMap(row));
    return out;
}

// Compares the stored text exactly, so punctuation counts. Several suppliers may share a document
// under different registrations; the order in getFull makes the earliest created one win.
std::optional<FornecedorDto> FornecedorRepositoryLocal::getByCpfCnpj(const QString &cpfCnpj) const {
    auto lista = getFull(QueryOptions<FornecedorDto>().withWhere(QStringLiteral("fornecedor.cpf_cnpj = ?"), {cpfCnpj}));
    if (lista.empty()) return std::nullopt;
    return std::move(lista.front());
}
