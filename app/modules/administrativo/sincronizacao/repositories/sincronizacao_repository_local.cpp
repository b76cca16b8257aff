/*
 * Reads and empties the change queue, and fills it for an initial upload. Rows and entries are
 * converted by toMap and fromMap, with the key an integer in the table and text in the entry. All
 * reads end in the getFull overload that takes options, which sets the default order. The initial
 * entries are inserted by the database itself from a SELECT, inside the caller's transaction, so
 * they count only once the caller commits.
 */
#include "app/modules/administrativo/sincronizacao/repositories/sincronizacao_repository_local.h"

#include "app/shared/database/tables/sincronizacao_tables.h"

void SincronizacaoRepositoryLocal::create(Batch &batch) { SincronizacaoTables::createSincronizacao(batch); }

void SincronizacaoRepositoryLocal::createTrigger(Batch &batch, const QString &table) {
    SincronizacaoTables::createTrigger(batch, table);
}

QVariantMap SincronizacaoRepositoryLocal::toMap(const SincronizacaoDto &entry) const {
    QVariantMap m;
    // The text key is turned back into a number: "15" becomes 15, and an entry without a key gets
    // a null.
    m.insert(QStringLiteral("id_sincronizacao"), entry.fields.id ? QVariant(entry.fields.id->toLongLong()) : QVariant());
    m.insert(QStringLiteral("data_hora"), isoOrNull(entry.fields.dataHoraCriado));
    m.insert(QStringLiteral("nome_entidade"), entry.nomeEntidade);
    m.insert(QStringLiteral("id_entidade"), entry.idEntidade);
    m.insert(QStringLiteral("operacao"), entry.operacao);
    return m;
}

SincronizacaoDto SincronizacaoRepositoryLocal::fromMap(const QVariantMap &row) const {
    SincronizacaoDto entry;
    if (const auto id = integer(row, QStringLiteral("id_sincronizacao"))) entry.fields.id = QString::number(*id);
    entry.fields.dataHoraCriado = dateTimeFromIso(text(row, QStringLiteral("data_hora")));
    // These members are plain strings, so a null column reads as an empty one.
    entry.nomeEntidade = text(row, QStringLiteral("nome_entidade")).value_or(QString());
    entry.idEntidade = text(row, QStringLiteral("id_entidade")).value_or(QString());
    entry.operacao = text(row, QStringLiteral("operacao")).value_or(QString());
    return entry;
}

// Works on a copy of the options. Key order is the order of queuing, which replaying changes
// depends on; it is only the default, and an orderBy given by the caller is kept.
std::vector<SincronizacaoDto> SincronizacaoRepositoryLocal::getFull(const QueryOptions<SincronizacaoDto> &options) const {
    QueryOptions<SincronizacaoDto> o = options;
    // Asks for deleted rows too, so that no soft-delete condition is put on a table that lacks the
    // column.
    o.deleted = true;
    if (o.orderBy.isEmpty()) o.orderBy = QStringLiteral("id_sincronizacao");
    return selectRecords(o);
}

std::vector<SincronizacaoDto> SincronizacaoRepositoryLocal::getFull(const QString &where, const QVariantList &whereArgs) const {
    return getFull(QueryOptions<SincronizacaoDto>().withWhere(where, whereArgs));
}

// Matches the id alone, whatever the entity. A sale's "venda" and "vincular_venda_nota_fiscal"
// entries share the same id_venda and come back together, so callers must look at nomeEntidade to
// tell them apart.
std::vector<SincronizacaoDto> SincronizacaoRepositoryLocal::getByIdEntidade(const QString &idEntidade) const {
    return getFull(QStringLiteral("id_entidade = ?"), {idEntidade});
}

// Deletes by key and not by record, so a newer change of the same record stays queued. An entry
// without a key binds NULL, and since "= NULL" is never true in SQL, no row is deleted.
void SincronizacaoRepositoryLocal::delete_(const SincronizacaoDto &entry) {
    try {
        db()->execute(QStringLiteral("DELETE FROM sincronizacao WHERE id_sincronizacao = ?"),
                      {entry.fields.id ? QVariant(entry.fields.id->toLongLong()) : QVariant()});
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), entry.fields.id, Operacao::Delete);
    }
}

// A caller with an open transaction must pass it, so that the clearing is committed or rolled back
// with the rest of its work.
void SincronizacaoRepositoryLocal::deleteAll(Transaction *txn) {
    if (txn) txn->execute(QStringLiteral("DELETE FROM sincronizacao"));
    else db()->execute(QStringLiteral("DELETE FROM sincronizacao"));
}

namespace {

// One set-based insert of initial entries: entity name, "insert" and the time
// now are bound; `select` yields the keys.
void inserirIniciais(Transaction &txn, const QString &entidade, const QString &select, QVariantList args = {}) {
    // Prepending runs backwards: the last one added ends up first. For sales the list becomes
    // "venda", "insert", time, 2, 6, 2, which matches the three markers of the SELECT followed by
    // those in its condition. All entries of one call share the same time.
    args.prepend(dateTimeToIso(QDateTime::currentDateTime()));
    args.prepend(QStringLiteral("insert"));
    args.prepend(entidade);
    // `select` is joined into the statement as it is, so it must be fixed text that begins with
    // the key column and uses markers for values.
    txn.execute(QStringLiteral("INSERT INTO sincronizacao (nome_entidade, operacao, data_hora, id_entidade) SELECT ?, ?, ?, ") +
                    select,
                args);
}

}  // namespace

// Photos already marked as deleted are left out.
void SincronizacaoRepositoryLocal::criarSincronizacaoInicialFotos(Transaction &txn) {
    inserirIniciais(txn, QStringLiteral("prod_foto"), QStringLiteral("id_prod_foto FROM prod_foto WHERE data_hora_deletado IS NULL"));
}

// Takes only accounts that belong to no sale; one with an id_venda is not queued here.
void SincronizacaoRepositoryLocal::criarSincronizacaoInicialContasReceberAvulsas(Transaction &txn) {
    inserirIniciais(txn, QStringLiteral("conta_pagar_receber"),
                    QStringLiteral("id_conta_pagar_receber FROM conta_pagar_receber WHERE id_venda IS NULL"));
}

// With the bound values 2, 6, 2, a finished sale of type 2 with status 5 is left out and one with
// status 6 is queued, while a finished sale of type 1 is queued whatever its status.
void SincronizacaoRepositoryLocal::criarSincronizacaoInicialVendas(Transaction &txn) {
    // Finished delivery sales only once delivered (status 6); every other sale once finished.
    inserirIniciais(txn, QStringLiteral("venda"),
                    QStringLiteral("id_venda FROM venda WHERE (tipo_venda = ? AND delivery_status = ? AND "
                                   "data_hora_finalizada IS NOT NULL) OR (data_hora_finalizada IS NOT NULL AND tipo_venda <> ?)"),
                    {2, 6, 2});
}

// The ids are those of sales, but the entity name is the one of the link service, so a sale can
// have this entry beside its "venda" entry. As the queue is read in key order, call this after
// criarSincronizacaoInicialVendas if the sales are to be sent first.
void SincronizacaoRepositoryLocal::criarSincronizacaoInicialVinculoVendasNotasFiscais(Transaction &txn) {
    inserirIniciais(txn, QStringLiteral("vincular_venda_nota_fiscal"),
                    QStringLiteral("id_venda FROM venda WHERE data_hora_finalizada IS NOT NULL AND id_nota_fiscal IS NOT NULL"));
}
