/*
 * Stores tills and their totals per payment kind in two SQLite tables and rebuilds them as one
 * record with its list of totals. The static objects at the top register the table builders and
 * the synchronization triggers with the schema. Tills are loaded through getFull, which joins both
 * tables and folds the rows. The current and the neighbouring till are first found by id with a
 * small query and then loaded through buscarPorId. Times are stored as text, so every comparison
 * and MAX or MIN on them relies on one uniform text format.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/repositories/fechamento_caixa_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/database/tables/sincronizacao_tables.h"

#include <QHash>

// These objects register themselves during static initialization, so no explicit call is needed.
// The name given here must match the one in the CREATE TABLE statement of the builder beside it.
static const RegisterTable fechamentoCaixaTable(CreationOrder::fechamento_caixa, QStringLiteral("fechamento_caixa"),
                                                &FechamentoCaixaRepositoryLocal::create);
static const RegisterTable formaPagamentoTable(CreationOrder::fechamento_caixa_forma_pagamento,
                                               QStringLiteral("fechamento_caixa_forma_pagamento"),
                                               &FechamentoCaixaFormaPagamentoRepositoryLocal::create);
// The trigger is built from the table name alone. Renaming a table therefore means changing this
// literal as well as the registration above and the SQL below.
static const RegisterTriggers fechamentoCaixaFila(TriggerOrder::sincronizacaoFechamentoCaixa,
                                                  QStringLiteral("sincronizacao_fechamento_caixa"), [](Batch &b) {
                                                      SincronizacaoTables::createTrigger(b, QStringLiteral("fechamento_caixa"));
                                                  });
static const RegisterTriggers formaPagamentoFila(
    TriggerOrder::sincronizacaoFechamentoCaixaFormaPagamento, QStringLiteral("sincronizacao_fechamento_caixa_forma_pagamento"),
    [](Batch &b) { SincronizacaoTables::createTrigger(b, QStringLiteral("fechamento_caixa_forma_pagamento")); });

namespace {
// Both tables have columns such as data_hora_criado, so the joined query renames those of the
// totals with this prefix and fromMap looks for them under it. The two uses must stay the same.
const QString kPrefixo = QStringLiteral("fechamento_caixa_forma_pagamento_");
// Used when the terminal has no device id, because id_dispositivo is NOT NULL in both tables and
// the queries compare it with =.
const QString kSemDispositivo = QStringLiteral("00000000-0000-0000-0000-000000000000");
// A till is open while its closing time is empty.
const QString kAberto = QStringLiteral("(fechamento_caixa.data_fechamento IS NULL OR fechamento_caixa.data_fechamento = '')");
}  // namespace

// ---- totals ----

void FechamentoCaixaFormaPagamentoRepositoryLocal::create(Batch &batch) {
    // Nothing in the table limits a till to one row per payment kind. That rule is kept by the
    // code that closes a till, which checks again inside its transaction that the till is still
    // open.
    batch.add(QStringLiteral(R"(CREATE TABLE fechamento_caixa_forma_pagamento (
  id_fechamento_caixa_forma_pagamento TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_fechamento_caixa TEXT NOT NULL REFERENCES fechamento_caixa(id_fechamento_caixa) ON UPDATE CASCADE,
  forma_pagamento INTEGER NOT NULL,
  valor REAL NOT NULL,
  id_dispositivo TEXT NOT NULL
))"));
}

// The pointers lead into the till's own vector, so a change made through them changes the till.
// They become invalid as soon as a total is added to or removed from that vector, or the till is
// destroyed.
std::vector<FechamentoCaixaFormaPagamentoDto *> FechamentoCaixaFormaPagamentoRepositoryLocal::getItens(
    FechamentoCaixaDto &caixa) const {
    std::vector<FechamentoCaixaFormaPagamentoDto *> itens;
    for (auto &f : caixa.fechamentoCaixaFormaPagamentos) itens.push_back(&f);
    return itens;
}

// The till's id has to be set before the row is stored, since id_fechamento_caixa is NOT NULL. The
// payment kind is written as its numeric code, which fromMap turns back into the enum.
QVariantMap FechamentoCaixaFormaPagamentoRepositoryLocal::toMap(const FechamentoCaixaFormaPagamentoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_fechamento_caixa"), nullable(r.idFechamentoCaixa));
    m.insert(QStringLiteral("forma_pagamento"), enumValor(r.formaPagamento));
    m.insert(QStringLiteral("valor"), r.valor);
    m.insert(QStringLiteral("id_dispositivo"), r.idDispositivo);
    return m;
}

FechamentoCaixaFormaPagamentoDto FechamentoCaixaFormaPagamentoRepositoryLocal::fromMap(const QVariantMap &row) const {
    // Chooses the column name row by row: for "valor" it gives
    // fechamento_caixa_forma_pagamento_valor when the row came from the join and plain valor when
    // it came from the table itself.
    auto coluna = [&](const QString &nome) {
        return row.contains(kPrefixo + nome) ? kPrefixo + nome : nome;
    };
    FechamentoCaixaFormaPagamentoDto f;
    // The id column already carries the table name, so the join returns it without an alias and no
    // lookup is needed.
    f.fields.id = text(row, getIdColumnName());
    f.fields.dataHoraCriado = readDate(row, coluna(QStringLiteral("data_hora_criado")));
    f.fields.dataHoraDeletado = readDate(row, coluna(QStringLiteral("data_hora_deletado")));
    f.fields.dataHoraUltimaAlteracao = readDate(row, coluna(QStringLiteral("data_hora_ultima_alteracao")));
    // A missing code and an unknown code both end in the exception below. No default kind is
    // assumed, as that would show the amount under the wrong payment kind; one such row makes the
    // whole getFull call fail.
    const auto codigo = integer(row, coluna(QStringLiteral("forma_pagamento")));
    const auto forma = codigo ? enumGetByValue<EnumFormaPagamento>(int(*codigo)) : std::nullopt;
    if (!forma)
        throw AppException(QStringLiteral("Forma de pagamento desconhecida no fechamento de caixa: ") +
                           row.value(coluna(QStringLiteral("forma_pagamento"))).toString());
    f.formaPagamento = *forma;
    f.valor = real(row, coluna(QStringLiteral("valor"))).value_or(0);
    // The join is made on this column and returns it only under its plain name, so the lookup
    // falls back to that.
    f.idFechamentoCaixa = text(row, coluna(QStringLiteral("id_fechamento_caixa")));
    // In a joined row the plain column belongs to the till, so the total then carries the device
    // of its till.
    f.idDispositivo = text(row, QStringLiteral("id_dispositivo")).value_or(QString());
    return f;
}

// ---- tills ----

FechamentoCaixaRepositoryLocal::FechamentoCaixaRepositoryLocal()
    : ParentTableRepositoryLocal({std::make_shared<FechamentoCaixaFormaPagamentoRepositoryLocal>()}) {}

void FechamentoCaixaRepositoryLocal::create(Batch &batch) {
    // data_fechamento may be NULL because a till has no closing time while it is open; the opening
    // time is required from the start.
    batch.add(QStringLiteral(R"(CREATE TABLE fechamento_caixa (
  id_fechamento_caixa TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  data_abertura TEXT NOT NULL,
  data_fechamento TEXT,
  id_dispositivo TEXT NOT NULL
))"));
}

// The result is never empty: a missing id and an empty one both give the fallback constant, so it
// can be bound to a query as it is.
QString FechamentoCaixaRepositoryLocal::idDispositivoAtual() {
    const auto id = BaseDtoFields::currentDeviceId();
    return id && !id->isEmpty() ? *id : kSemDispositivo;
}

// An absent id, "" and "  " all mean this terminal. Any other text is returned unchanged, without
// trimming, so it has to match the stored id exactly.
QString FechamentoCaixaRepositoryLocal::resolverDispositivo(const std::optional<QString> &idDispositivo) {
    return idDispositivo && !idDispositivo->trimmed().isEmpty() ? *idDispositivo : idDispositivoAtual();
}

// Covers the till's own columns only; the totals are rows of the child table and are mapped by its
// repository.
QVariantMap FechamentoCaixaRepositoryLocal::toMap(const FechamentoCaixaDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("data_abertura"), isoOrNull(r.dataAbertura));
    m.insert(QStringLiteral("data_fechamento"), isoOrNull(r.dataFechamento));
    m.insert(QStringLiteral("id_dispositivo"), r.idDispositivo);
    return m;
}

// Leaves the list of totals empty. getFull calls this once per till and appends the totals itself.
FechamentoCaixaDto FechamentoCaixaRepositoryLocal::fromMap(const QVariantMap &row) const {
    FechamentoCaixaDto c;
    c.fields = baseFromMap(row);
    c.dataAbertura = readDate(row, QStringLiteral("data_abertura"));
    c.dataFechamento = readDate(row, QStringLiteral("data_fechamento"));
    c.idDispositivo = text(row, QStringLiteral("id_dispositivo")).value_or(QString());
    return c;
}

// Reads tills through a subquery and joins the totals outside it. The conditions are collected in
// two lists, one for the subquery and one for the joined rows. All placeholders are positional, so
// args must grow in the order in which they appear in the final SQL: inner device, caller's
// arguments, id, outer device.
std::vector<FechamentoCaixaDto> FechamentoCaixaRepositoryLocal::getFull(const QueryOptions<FechamentoCaixaDto> &o,
                                                                        const std::optional<QString> &idDispositivo) const {
    QStringList internas, externas;
    QVariantList args;
    if (!o.deleted) internas << QStringLiteral("fechamento_caixa.data_hora_deletado IS NULL");
    if (idDispositivo) {
        internas << QStringLiteral("fechamento_caixa.id_dispositivo = ?");
        args << *idDispositivo;
    }
    // The parentheses keep an OR in the caller's condition from escaping the AND that joins the
    // other conditions.
    if (!o.where.trimmed().isEmpty()) {
        externas << QStringLiteral("(") + o.where + QStringLiteral(")");
        args << o.whereArgs;
    }
    // A till without totals passes the second test too, because the LEFT JOIN fills its total
    // columns with NULL.
    if (!o.deleted)
        externas << QStringLiteral("fechamento_caixa.data_hora_deletado IS NULL AND "
                                   "fechamento_caixa_forma_pagamento.data_hora_deletado IS NULL");
    if (o.id) {
        externas << QStringLiteral("fechamento_caixa.id_fechamento_caixa = ?");
        args << *o.id;
    }
    // The device was already bound for the subquery; this second placeholder needs its own
    // argument.
    if (idDispositivo) {
        externas << QStringLiteral("fechamento_caixa.id_dispositivo = ?");
        args << *idDispositivo;
    }

    // Limit and offset belong in the subquery so that they count tills and not joined rows. With
    // two tills of eight totals each, LIMIT 2 gives sixteen rows and both tills complete.
    QString sub = QStringLiteral("SELECT * FROM fechamento_caixa");
    if (!internas.isEmpty()) sub += QStringLiteral(" WHERE ") + internas.join(QStringLiteral(" AND "));
    if (o.limit) sub += QStringLiteral(" LIMIT ") + QString::number(*o.limit);
    // SQLite accepts OFFSET only after LIMIT, and a negative limit means no limit. An offset of 20
    // alone becomes " LIMIT -1 OFFSET 20".
    if (o.offset) sub += (o.limit ? QString() : QStringLiteral(" LIMIT -1")) + QStringLiteral(" OFFSET ") + QString::number(*o.offset);

    QString colunas = QStringLiteral("fechamento_caixa.*, fechamento_caixa_forma_pagamento.id_fechamento_caixa_forma_pagamento");
    // Without the aliases these columns would share their names with those of the till, and a row
    // keyed by name could not hold both values.
    for (const char *c : {"data_hora_criado", "data_hora_deletado", "data_hora_ultima_alteracao", "forma_pagamento", "valor"})
        colunas += QStringLiteral(", fechamento_caixa_forma_pagamento.") + QLatin1String(c) + QStringLiteral(" AS ") + kPrefixo +
                   QLatin1String(c);
    // The subquery takes the name of the table it reads, so conditions written as
    // fechamento_caixa.column work outside it as well.
    QString sql = QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM (") + sub +
                  QStringLiteral(") AS fechamento_caixa LEFT JOIN fechamento_caixa_forma_pagamento USING (id_fechamento_caixa)");
    if (!externas.isEmpty()) sql += QStringLiteral(" WHERE ") + externas.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY fechamento_caixa.id_fechamento_caixa") +
           ((o.limit && o.offset) ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));

    // shared keeps the connection object alive while exec refers to it. With a transaction given,
    // the query runs inside it and sees its uncommitted changes.
    auto shared = o.txn ? nullptr : db();
    SqlExecutor &exec = o.txn ? *o.txn : *shared;
    // The cast holds because the constructor registers exactly this child repository, and as the
    // first one. Changing that list means changing this line.
    const auto &filho = static_cast<const FechamentoCaixaFormaPagamentoRepositoryLocal &>(*childRepositories().front());

    std::vector<FechamentoCaixaDto> caixas;
    // Maps a till's id to its position in caixas. Positions stay valid when the vector grows,
    // which pointers or references would not.
    QHash<QString, size_t> posicao;
    // Each row repeats the till next to one of its totals. For a till with three totals the first
    // row creates the till and each of the three adds one total.
    for (const auto &row : exec.query(sql, args)) {
        const QString id = row.value(getIdColumnName()).toString();
        auto it = posicao.find(id);
        if (it == posicao.end()) {
            it = posicao.insert(id, caixas.size());
            caixas.push_back(fromMap(row));
        }
        // No key means that the join found no total for this till; it stays in the result with an
        // empty list.
        const auto chave = text(row, filho.getIdColumnName());
        if (!chave) continue;
        auto &totais = caixas[*it].fechamentoCaixaFormaPagamentos;
        // Keeps a total from being added twice should its id come up in more than one row.
        const bool jaTem = std::any_of(totais.begin(), totais.end(), [&](const auto &f) { return f.fields.id == chave; });
        if (!jaTem) totais.push_back(filho.fromMap(row));
    }
    // The test runs on the finished tills, so it can look at their totals, and it comes after the
    // limit, so a page may shrink.
    if (o.test) std::erase_if(caixas, [&](const FechamentoCaixaDto &c) { return !o.test(c); });
    return caixas;
}

// An empty id is a caller's mistake and throws, while an id that finds no till gives an empty
// result.
std::optional<FechamentoCaixaDto> FechamentoCaixaRepositoryLocal::buscarPorId(const QString &id, SqlExecutor *txn) const {
    if (id.isEmpty()) throw ArgumentError("id");
    QueryOptions<FechamentoCaixaDto> o;
    o.id = id;
    o.txn = txn;
    auto lista = getFull(o);
    if (lista.empty()) return std::nullopt;
    return std::move(lista.front());
}

std::optional<FechamentoCaixaDto> FechamentoCaixaRepositoryLocal::getCurrent(const std::optional<QString> &idDispositivo,
                                                                             SqlExecutor *txn) const {
    auto shared = txn ? nullptr : db();
    SqlExecutor &exec = txn ? *txn : *shared;
    // The query does not look at data_hora_deletado, so a deleted newest till is not replaced by
    // an older one. Both this read and the load below use the same transaction when one is given.
    const auto rows = exec.query(QStringLiteral("SELECT id_fechamento_caixa FROM fechamento_caixa WHERE id_dispositivo = ? "
                                                "ORDER BY data_hora_criado DESC LIMIT 1"),
                                 {resolverDispositivo(idDispositivo)});
    if (rows.isEmpty()) return std::nullopt;
    return buscarPorId(rows.first().value(QStringLiteral("id_fechamento_caixa")).toString(), txn);
}

// Walks the device's tills by creation time. With tills created at 08:00, 12:00 and 18:00, the
// neighbours of the 12:00 one are those of 08:00 and 18:00, and the 18:00 one has no next.
std::optional<FechamentoCaixaDto> FechamentoCaixaRepositoryLocal::vizinho(const QString &idFechamentoCaixa,
                                                                          const std::optional<QString> &idDispositivo,
                                                                          bool anterior) const {
    const auto caixa = buscarPorId(idFechamentoCaixa, nullptr);
    // Without a creation time there is nothing to compare the other tills with.
    if (!caixa || !caixa->fields.dataHoraCriado) return std::nullopt;
    const QString sql = anterior ? QStringLiteral("SELECT id_fechamento_caixa FROM fechamento_caixa WHERE id_dispositivo = ? "
                                                  "AND data_hora_criado < ? ORDER BY data_hora_criado DESC LIMIT 1")
                                 : QStringLiteral("SELECT id_fechamento_caixa FROM fechamento_caixa WHERE id_dispositivo = ? "
                                                  "AND data_hora_criado > ? ORDER BY data_hora_criado ASC LIMIT 1");
    // The strict comparison excludes the given till itself, provided dateTimeToIso gives the same
    // text as the one stored.
    const auto rows = db()->query(sql, {resolverDispositivo(idDispositivo), dateTimeToIso(*caixa->fields.dataHoraCriado)});
    if (rows.isEmpty()) return std::nullopt;
    return buscarPorId(rows.first().value(QStringLiteral("id_fechamento_caixa")).toString(), nullptr);
}

std::optional<FechamentoCaixaDto> FechamentoCaixaRepositoryLocal::getPrevious(const QString &idFechamentoCaixa,
                                                                              const std::optional<QString> &idDispositivo) const {
    return vizinho(idFechamentoCaixa, idDispositivo, true);
}

std::optional<FechamentoCaixaDto> FechamentoCaixaRepositoryLocal::getNext(const QString &idFechamentoCaixa,
                                                                          const std::optional<QString> &idDispositivo) const {
    return vizinho(idFechamentoCaixa, idDispositivo, false);
}

std::optional<FechamentoCaixaDto> FechamentoCaixaRepositoryLocal::getCaixaAberto(const std::optional<QString> &idDispositivo) const {
    const QString dispositivo = resolverDispositivo(idDispositivo);
    // If the device has open tills from 08:00 and 12:00, the 08:00 one is returned; a single open
    // till that is also the latest gives nothing. The argument set here belongs to the nested
    // SELECT, while getFull binds the device for its own two conditions.
    QueryOptions<FechamentoCaixaDto> o;
    o.where = kAberto + QStringLiteral(" AND fechamento_caixa.data_abertura <> (SELECT MAX(f.data_abertura) "
                                       "FROM fechamento_caixa f WHERE f.id_dispositivo = ?)");
    o.whereArgs = {dispositivo};
    auto lista = getFull(o, dispositivo);
    if (lista.empty()) return std::nullopt;
    return std::move(lista.front());
}

// With open tills from 08:00, 12:00 and 18:00, the first is closed at 12:00, the second at 18:00
// and the third stays open. The condition requires an opening time other than the latest, so a
// later till exists and the MIN in the UPDATE finds a value.
void FechamentoCaixaRepositoryLocal::verificarCaixasAbertos(const std::optional<QString> &idDispositivo) {
    const QString dispositivo = resolverDispositivo(idDispositivo);
    const QString ultimaAbertura =
        QStringLiteral("(SELECT MAX(f.data_abertura) FROM fechamento_caixa f WHERE f.id_dispositivo = fechamento_caixa.id_dispositivo)");
    const QString condicao = QStringLiteral("fechamento_caixa.id_dispositivo = ? AND ") + kAberto +
                             QStringLiteral(" AND fechamento_caixa.data_abertura <> ") + ultimaAbertura;
    auto shared = db();
    // The check and the UPDATE share the condition and the transaction, so both see the same
    // tills.
    shared->transaction([&](Transaction &txn) {
        if (txn.query(QStringLiteral("SELECT 1 FROM fechamento_caixa WHERE ") + condicao + QStringLiteral(" LIMIT 1"), {dispositivo})
                .isEmpty())
            return;
        // The latest opened till has no later one and stays open.
        txn.execute(QStringLiteral("UPDATE fechamento_caixa SET data_fechamento = (SELECT MIN(f.data_abertura) FROM fechamento_caixa f "
                                   "WHERE f.id_dispositivo = fechamento_caixa.id_dispositivo AND f.data_abertura > "
                                   "fechamento_caixa.data_abertura) WHERE ") +
                        condicao,
                    {dispositivo});
    });
}
