/*
 * Keeps stock counts and their lines in two SQLite tables and rebuilds them as objects together
 * with their products. Static objects hand the table and trigger creators to the schema registry
 * at program start. toMap, validate and getItens are the overrides that the parent and child base
 * classes work with, while fromMap turns a row back into an object. getFull reads counts and lines
 * in one joined query, groups the rows by count, then fills in the products through the product
 * repository. filtrar builds conditions and arguments and leaves the reading to getFull.
 */
#include "app/modules/estoque/submodules/balanco_estoque/repositories/balanco_estoque_repository_local.h"

#include "app/shared/database/schema_registry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

static const RegisterTable balancoEstoqueTable(CreationOrder::balanco_estoque, QStringLiteral("balanco_estoque"),
                                               &BalancoEstoqueRepositoryLocal::create);
static const RegisterTable balancoEstoqueItemTable(CreationOrder::balanco_estoque_item, QStringLiteral("balanco_estoque_item"),
                                                   &BalancoEstoqueItemRepositoryLocal::create);
static const RegisterTriggers balancoEstoqueTriggers(TriggerOrder::balanco_estoque, QStringLiteral("balanco_estoque"),
                                                     &BalancoEstoqueRepositoryLocal::createTrigger);


namespace {

using Json = nlohmann::ordered_json;

// getFull selects exactly these columns, and fromMap finds them by the aliases built from them. A
// new column has to be added here as well as in create, toMap and fromMap; if it is left out here,
// a joined row has no value for it and a required column throws.
const QStringList colunasBalanco{"id_balanco_estoque", "data_hora_criado", "data_hora_deletado", "data_hora_ultima_alteracao",
                                 "status", "grupos"};
const QStringList colunasItem{"id_balanco_estoque_item", "data_hora_criado", "data_hora_deletado", "data_hora_ultima_alteracao",
                              "qtd_estoque", "estoque_anterior", "id_produto", "id_balanco_estoque"};

// Stands for "all groups"; never stored.
const QString idTodos = QStringLiteral("00000000-0000-0000-0000-000000000000");

QString aliases(const QString &tabela, const QStringList &colunas) {
    QStringList out;
    for (const QString &c : colunas) out << tabela + QLatin1Char('.') + c + QStringLiteral(" AS ") + tabela + QLatin1Char('_') + c;
    return out.join(QStringLiteral(", "));
}

AppException tipoInvalido(const QString &coluna) {
    return AppException(QStringLiteral("Valor inválido na coluna %1 do balanço de estoque.").arg(coluna));
}

// A joined row names its columns "<table>_<column>"; a plain read does not.
QVariant coluna(const QVariantMap &row, const QString &prefixo, const QString &nome) {
    // A null under the prefixed name falls through to the plain name too. getFull selects aliased
    // names only, so for its rows the second lookup finds nothing and the value stays null.
    const QVariant v = row.value(prefixo + nome);
    if (v.isValid() && !v.isNull()) return v;
    return row.value(nome);
}

bool nulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

std::optional<QString> texto(const QVariantMap &row, const QString &prefixo, const QString &nome) {
    const QVariant v = coluna(row, prefixo, nome);
    if (nulo(v)) return std::nullopt;
    if (v.typeId() != QMetaType::QString) throw tipoInvalido(nome);
    return v.toString();
}

double decimal(const QVariantMap &row, const QString &prefixo, const QString &nome) {
    const QVariant v = coluna(row, prefixo, nome);
    // Null is mapped to UnknownType so that it reaches the default branch and throws, which makes
    // these columns required. A quantity of 5 held as an integer reads as 5.0, while a number held
    // as text is refused.
    switch (nulo(v) ? QMetaType::UnknownType : v.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toDouble();
    default:
        throw tipoInvalido(nome);
    }
}

BaseDtoFields base(const QVariantMap &row, const QString &prefixo, const QString &colunaId) {
    BaseDtoFields f;
    f.id = texto(row, prefixo, colunaId);
    f.dataHoraCriado = dateTimeFromIso(texto(row, prefixo, QStringLiteral("data_hora_criado")));
    f.dataHoraDeletado = dateTimeFromIso(texto(row, prefixo, QStringLiteral("data_hora_deletado")));
    f.dataHoraUltimaAlteracao = dateTimeFromIso(texto(row, prefixo, QStringLiteral("data_hora_ultima_alteracao")));
    return f;
}

QString marcas(qsizetype n) {
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(","));
}

}  // namespace

// ---- balanco_estoque_item --------------------------------------------------

void BalancoEstoqueItemRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE balanco_estoque_item (
  id_balanco_estoque_item TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  qtd_estoque REAL NOT NULL,
  estoque_anterior REAL NOT NULL,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  id_balanco_estoque TEXT NOT NULL REFERENCES balanco_estoque(id_balanco_estoque) ON UPDATE CASCADE
))"));
}

QVariantMap BalancoEstoqueItemRepositoryLocal::toMap(const BalancoEstoqueItemDto &i) const {
    QVariantMap m = baseToMap(i.fields);
    m.insert(QStringLiteral("id_produto"), i.produto.fields.id ? QVariant(*i.produto.fields.id) : QVariant());
    m.insert(QStringLiteral("qtd_estoque"), i.qtdEstoque);
    m.insert(QStringLiteral("estoque_anterior"), i.estoqueAnterior);
    m.insert(QStringLiteral("id_balanco_estoque"), i.idBalancoEstoque);
    return m;
}

BalancoEstoqueItemDto BalancoEstoqueItemRepositoryLocal::fromMap(const QVariantMap &row) const {
    const QString p = QStringLiteral("balanco_estoque_item_");
    BalancoEstoqueItemDto i;
    i.fields = base(row, p, QStringLiteral("id_balanco_estoque_item"));
    const auto idBalanco = texto(row, p, QStringLiteral("id_balanco_estoque"));
    if (!idBalanco) throw tipoInvalido(QStringLiteral("id_balanco_estoque"));
    i.idBalancoEstoque = *idBalanco;
    // A bare product carrying the stored id holds the place until getFull swaps in the full one.
    // Using fromMap alone reads no description or stock from the database.
    i.produto = ProdutoDto::novo();
    i.produto.fields.id = texto(row, p, QStringLiteral("id_produto"));
    i.qtdEstoque = decimal(row, p, QStringLiteral("qtd_estoque"));
    i.estoqueAnterior = decimal(row, p, QStringLiteral("estoque_anterior"));
    return i;
}

void BalancoEstoqueItemRepositoryLocal::validate(const BalancoEstoqueItemDto &i, bool) const {
    if (i.qtdEstoque < 0)
        throw AppException(QStringLiteral("A quantidade de estoque do produto \"%1\" deve ser maior ou igual a zero.")
                               .arg(i.produto.descricao));
}

std::vector<BalancoEstoqueItemDto *> BalancoEstoqueItemRepositoryLocal::getItens(BalancoEstoqueDto &balanco) const {
    std::vector<BalancoEstoqueItemDto *> out;
    // The pointers refer to the lines inside balanco itself, so a change made through them changes
    // the count. They hold only as long as itens is not resized.
    for (auto &i : balanco.itens) out.push_back(&i);
    return out;
}

// ---- balanco_estoque -------------------------------------------------------

BalancoEstoqueRepositoryLocal::BalancoEstoqueRepositoryLocal(std::shared_ptr<ProdutoRepositoryLocal> produtos)
    : Base(ChildList{std::make_shared<BalancoEstoqueItemRepositoryLocal>()}), produtos_(std::move(produtos)) {}

void BalancoEstoqueRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE balanco_estoque (
  id_balanco_estoque TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  status INTEGER NOT NULL,
  grupos TEXT NOT NULL
))"));
}

// A finished count can be neither changed nor deleted; the step that
// finishes a pending one passes, since the stored row is still pending then.
void BalancoEstoqueRepositoryLocal::createTrigger(Batch &batch) {
    // The body looks at the table and not at new.status: in a BEFORE UPDATE trigger the table
    // still has the old row, so the status already stored decides. A row already marked deleted
    // does not match and passes. The %1 takes the message of each trigger.
    const QString corpo = QStringLiteral(
        "BEGIN SELECT CASE WHEN EXISTS (SELECT 1 FROM balanco_estoque WHERE data_hora_deletado IS NULL AND status = 1 "
        "AND id_balanco_estoque = new.id_balanco_estoque) THEN RAISE(ABORT, '%1') END; END;");
    batch.add(QStringLiteral("CREATE TRIGGER balanco_estoque_update_validate BEFORE UPDATE ON balanco_estoque "
                             "WHEN new.data_hora_deletado IS NULL ") +
              corpo.arg(QStringLiteral("Não é possível alterar um balanço de estoque finalizado.")));
    // Deleting is an update that sets data_hora_deletado, so this trigger watches UPDATE as well.
    // The two WHEN clauses are opposites, so an updated row fires exactly one of them, and that
    // picks the message.
    batch.add(QStringLiteral("CREATE TRIGGER balanco_estoque_delete_validate BEFORE UPDATE ON balanco_estoque "
                             "WHEN new.data_hora_deletado IS NOT NULL ") +
              corpo.arg(QStringLiteral("Não é possível excluir um balanço de estoque finalizado.")));
}

QString BalancoEstoqueRepositoryLocal::gruposToJson(const std::vector<GrupoBalancoEstoqueDto> &grupos) {
    // Starting from an explicit array makes an empty list come out as "[]" and not as null, which
    // gruposFromJson would refuse. ordered_json keeps id before descricao in the text.
    Json a = Json::array();
    for (const auto &g : grupos) a.push_back(Json{{"id", g.id.toStdString()}, {"descricao", g.descricao.toStdString()}});
    return QString::fromStdString(a.dump());
}

std::vector<GrupoBalancoEstoqueDto> BalancoEstoqueRepositoryLocal::gruposFromJson(const QString &texto) {
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // array, so broken JSON and JSON of the wrong shape end in the same exception.
    const Json a = Json::parse(texto.toStdString(), nullptr, false);
    if (!a.is_array()) throw tipoInvalido(QStringLiteral("grupos"));
    std::vector<GrupoBalancoEstoqueDto> out;
    for (const auto &g : a) {
        // One bad entry rejects the whole column. Skipping it could leave the list empty, and an
        // empty list means all groups. Further keys in an entry are ignored.
        if (!g.is_object() || !g.contains("id") || !g["id"].is_string() || !g.contains("descricao") ||
            !g["descricao"].is_string())
            throw tipoInvalido(QStringLiteral("grupos"));
        out.push_back({QString::fromStdString(g["id"].get<std::string>()),
                       QString::fromStdString(g["descricao"].get<std::string>())});
    }
    return out;
}

QVariantMap BalancoEstoqueRepositoryLocal::toMap(const BalancoEstoqueDto &b) const {
    QVariantMap m = baseToMap(b.fields);
    m.insert(QStringLiteral("status"), enumValor(b.status));
    // An entry standing for all groups is never stored: no entry means all.
    std::vector<GrupoBalancoEstoqueDto> grupos;
    for (const auto &g : b.grupos)
        if (!(g.id == idTodos && g.descricao.toLower() == QStringLiteral("todos"))) grupos.push_back(g);
    m.insert(QStringLiteral("grupos"), gruposToJson(grupos));
    return m;
}

BalancoEstoqueDto BalancoEstoqueRepositoryLocal::fromMap(const QVariantMap &row) const {
    const QString p = QStringLiteral("balanco_estoque_");
    BalancoEstoqueDto b;
    b.fields = base(row, p, QStringLiteral("id_balanco_estoque"));
    const QVariant status = coluna(row, p, QStringLiteral("status"));
    if (nulo(status) || (status.typeId() != QMetaType::LongLong && status.typeId() != QMetaType::Int))
        throw tipoInvalido(QStringLiteral("status"));
    b.status = statusBalancoEstoqueByValue(status.toInt());
    const auto grupos = texto(row, p, QStringLiteral("grupos"));
    if (!grupos) throw tipoInvalido(QStringLiteral("grupos"));
    b.grupos = gruposFromJson(*grupos);
    return b;
}

void BalancoEstoqueRepositoryLocal::validate(const BalancoEstoqueDto &b, bool) const {
    // Lines marked deleted count: they are still written (as deleted).
    if (b.itens.empty()) throw AppException(QStringLiteral("O balanço de estoque deve conter pelo menos um item."));
}

std::vector<BalancoEstoqueDto> BalancoEstoqueRepositoryLocal::getFull(const QueryOptions<BalancoEstoqueDto> &o) const {
    QStringList internas, externas;
    if (!o.deleted) internas << QStringLiteral("balanco_estoque.data_hora_deletado IS NULL");
    QVariantList args = o.whereArgs;
    if (!o.where.trimmed().isEmpty()) externas << QStringLiteral("(") + o.where + QStringLiteral(")");
    // The LEFT JOIN gives a count that has no line at all null item columns, so such a count still
    // passes this test.
    if (!o.deleted) externas << QStringLiteral("balanco_estoque_item.data_hora_deletado IS NULL");
    if (o.id) {
        externas << QStringLiteral("balanco_estoque.id_balanco_estoque = ?");
        // The id is bound after whereArgs because its placeholder follows the caller's condition
        // in the SQL. The subquery adds no placeholders of its own.
        args << *o.id;
    }
    // Paging happens in this subquery, before the join multiplies the rows. With a limit of 2 and
    // three lines in each count, the outer query yields six rows that still make two counts; the
    // same limit on the joined rows would cut the first count short.
    QString interna = QStringLiteral("SELECT * FROM balanco_estoque");
    if (!internas.isEmpty()) interna += QStringLiteral(" WHERE ") + internas.join(QStringLiteral(" AND "));
    interna += QStringLiteral(" ORDER BY balanco_estoque.data_hora_criado DESC");
    if (o.limit) interna += QStringLiteral(" LIMIT ") + QString::number(*o.limit);
    if (o.offset) {
        // SQLite accepts OFFSET only after a LIMIT, and a negative limit means none.
        if (!o.limit) interna += QStringLiteral(" LIMIT -1");
        interna += QStringLiteral(" OFFSET ") + QString::number(*o.offset);
    }
    QString sql = QStringLiteral("SELECT ") + aliases(QStringLiteral("balanco_estoque"), colunasBalanco) + QStringLiteral(", ") +
                  aliases(QStringLiteral("balanco_estoque_item"), colunasItem) + QStringLiteral(" FROM (") + interna +
                  QStringLiteral(") AS balanco_estoque LEFT JOIN balanco_estoque_item ON "
                                 "balanco_estoque_item.id_balanco_estoque = balanco_estoque.id_balanco_estoque");
    if (!externas.isEmpty()) sql += QStringLiteral(" WHERE ") + externas.join(QStringLiteral(" AND "));
    // A join need not keep the order of its subquery, so the order is stated again, with the
    // newest line first within a count.
    sql += QStringLiteral(" ORDER BY balanco_estoque.data_hora_criado DESC, balanco_estoque_item.data_hora_criado DESC");

    auto shared = o.txn ? nullptr : db();
    SqlExecutor &exec = o.txn ? *o.txn : *shared;
    // The constructor passes a single child, the item repository. front() and the unchecked cast
    // depend on it staying first and of that type.
    const auto itemRepo = std::static_pointer_cast<BalancoEstoqueItemRepositoryLocal>(childRepositories().front());
    std::vector<BalancoEstoqueDto> balancos;
    std::map<QString, size_t> posicao;
    for (const auto &row : exec.query(sql, args)) {
        const QString id = row.value(QStringLiteral("balanco_estoque_id_balanco_estoque")).toString();
        // Counts are recorded by index and not by address, because push_back may move the vector's
        // elements. For rows of counts A, B, A the map holds A=0 and B=1, and the third row adds
        // its line to balancos[0]. Rows of one count need not be adjacent, as when two counts
        // share a creation time.
        auto it = posicao.find(id);
        if (it == posicao.end()) {
            it = posicao.emplace(id, balancos.size()).first;
            balancos.push_back(fromMap(row));
        }
        // The column is NOT NULL in a stored line, so a null here means that the join found no
        // line for this count.
        const QVariant idItem = row.value(QStringLiteral("balanco_estoque_item_id_balanco_estoque"));
        if (!nulo(idItem)) balancos[it->second].itens.push_back(itemRepo->fromMap(row));
    }

    // The products, deleted ones included, in a few reads.
    std::set<QString> ids;
    for (const auto &b : balancos)
        for (const auto &i : b.itens) ids.insert(i.produto.fields.id.value_or(QString()));
    std::map<QString, ProdutoDto> produtos;
    const std::vector<QString> lista(ids.begin(), ids.end());
    constexpr size_t lote = 500;
    // Each id takes one bound variable, and SQLite limits those per statement, hence the batches:
    // 1200 ids are read as 500, 500 and 200. Without lines the loop does not run.
    for (size_t inicio = 0; inicio < lista.size(); inicio += lote) {
        QVariantList argsLote;
        for (size_t k = inicio; k < std::min(lista.size(), inicio + lote); ++k) argsLote << lista[k];
        // withDeleted lets old counts still show products that were deleted later. Passing o.txn
        // on keeps these reads on the same transaction as the query above.
        for (auto &p : produtos_->getFull(QueryOptions<ProdutoDto>()
                                              .withWhere(QStringLiteral("produto.id_produto IN (") + marcas(argsLote.size()) +
                                                             QStringLiteral(")"),
                                                         argsLote)
                                              .withDeleted()
                                              .withTxn(o.txn)))
            produtos.emplace(p.fields.id.value_or(QString()), std::move(p));
    }
    for (auto &b : balancos)
        for (auto &i : b.itens) {
            auto it = produtos.find(i.produto.fields.id.value_or(QString()));
            if (it != produtos.end()) i.produto = it->second;
        }

    // The test runs last, on counts with their lines and products in place, and so after limit and
    // offset have been applied.
    if (o.test) {
        std::vector<BalancoEstoqueDto> filtrados;
        for (auto &b : balancos)
            if (o.test(b)) filtrados.push_back(std::move(b));
        return filtrados;
    }
    return balancos;
}

std::vector<BalancoEstoqueDto> BalancoEstoqueRepositoryLocal::filtrar(const std::optional<QDateTime> &inicial,
                                                                      const std::optional<QDateTime> &final_,
                                                                      const std::optional<ProdutoDto> &produto,
                                                                      const std::vector<EnumStatusBalancoEstoque> &status) const {
    if (inicial && final_ && *inicial > *final_)
        throw AppException(QStringLiteral("Data inicial deve ser menor ou igual a data final."));
    QStringList where;
    QVariantList args;
    if (inicial) {
        where << QStringLiteral("balanco_estoque.data_hora_criado >= ?");
        args << dateTimeToIso(*inicial);
    }
    if (final_) {
        where << QStringLiteral("balanco_estoque.data_hora_criado <= ?");
        args << dateTimeToIso(*final_);
    }
    // Each condition appends its arguments along with its placeholders, so both lists stay in
    // step. Two statuses give "IN (?, ?)" and two arguments; an empty list adds no condition,
    // because an empty IN would match nothing.
    if (!status.empty()) {
        QStringList m;
        for (auto s : status) {
            m << QStringLiteral("?");
            args << enumValor(s);
        }
        where << QStringLiteral("balanco_estoque.status IN (") + m.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    if (produto) {
        where << QStringLiteral("balanco_estoque_item.id_produto = ?");
        args << produto->fields.id.value_or(QString());
    }
    // With no criteria the joined text is empty, and getFull then leaves the condition out.
    return getFull(QueryOptions<BalancoEstoqueDto>().withWhere(where.join(QStringLiteral(" AND ")), args));
}
