#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/repositories/sincronizacao_ifood_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"

static const RegisterTable sincronizacaoIFoodTable(CreationOrder::sincronizacao_ifood, QStringLiteral("sincronizacao_ifood"),
                                                   &SincronizacaoIFoodRepositoryLocal::create);

void SincronizacaoIFoodRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE sincronizacao_ifood (
  id_sincronizacao_ifood INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  nome_entidade TEXT NOT NULL,
  id_entidade TEXT NOT NULL
))"));
}

QVariantMap SincronizacaoIFoodRepositoryLocal::toMap(const SincronizacaoIFoodDto &r) {
    QVariantMap m;
    m.insert(getPrimaryKey(), r.idSincronizacaoIFood ? QVariant(*r.idSincronizacaoIFood) : QVariant());
    m.insert(QStringLiteral("nome_entidade"), r.nomeEntidade);
    m.insert(QStringLiteral("id_entidade"), r.idEntidade);
    return m;
}

SincronizacaoIFoodDto SincronizacaoIFoodRepositoryLocal::fromMap(const QVariantMap &row) {
    SincronizacaoIFoodDto r;
    const QVariant id = row.value(getPrimaryKey());
    if (!id.isNull()) r.idSincronizacaoIFood = id.toLongLong();
    r.nomeEntidade = row.value(QStringLiteral("nome_entidade")).toString();
    r.idEntidade = row.value(QStringLiteral("id_entidade")).toString();
    return r;
}

bool SincronizacaoIFoodRepositoryLocal::podeSalvarSincronizacao(const SincronizacaoIFoodDto &r, Transaction *txn) const {
    const QString sql = QStringLiteral("SELECT COUNT(*) AS count FROM sincronizacao_ifood WHERE id_entidade = ? AND nome_entidade = ?");
    const QVariantList args{r.idEntidade, r.nomeEntidade};
    const auto rows = txn ? txn->query(sql, args) : SQFLiteHelper::getDb()->query(sql, args);
    return rows.isEmpty() || rows.first().value(QStringLiteral("count")).toInt() == 0;
}

qint64 SincronizacaoIFoodRepositoryLocal::save(SincronizacaoIFoodDto &r, Transaction *txn) {
    const QString sql =
        QStringLiteral("INSERT INTO sincronizacao_ifood (id_sincronizacao_ifood, nome_entidade, id_entidade) VALUES (?, ?, ?)");
    const QVariantMap m = toMap(r);
    const QVariantList args{m.value(getPrimaryKey()), r.nomeEntidade, r.idEntidade};
    try {
        qint64 id = 0;
        if (txn) {
            txn->execute(sql, args);
            id = txn->lastInsertRowId();
        } else {
            auto db = SQFLiteHelper::getDb();
            // The insert and the read of its key under one hold of the connection.
            std::lock_guard lock(db->mutex());
            db->execute(sql, args);
            id = db->lastInsertRowId();
        }
        r.idSincronizacaoIFood = id;
        return id;
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), std::nullopt, Operacao::Insert);
    }
}

std::vector<SincronizacaoIFoodDto> SincronizacaoIFoodRepositoryLocal::getAll() const {
    std::vector<SincronizacaoIFoodDto> out;
    for (const QVariantMap &row :
         SQFLiteHelper::getDb()->query(QStringLiteral("SELECT * FROM sincronizacao_ifood ORDER BY id_sincronizacao_ifood")))
        out.push_back(fromMap(row));
    return out;
}

void SincronizacaoIFoodRepositoryLocal::remove(const SincronizacaoIFoodDto &r) {
    const std::optional<QString> id =
        r.idSincronizacaoIFood ? std::optional<QString>(QString::number(*r.idSincronizacaoIFood)) : std::nullopt;
    int changed = 0;
    try {
        changed = SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM sincronizacao_ifood WHERE id_sincronizacao_ifood = ?"),
                                                  {r.idSincronizacaoIFood ? QVariant(*r.idSincronizacaoIFood) : QVariant()});
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), id, Operacao::Delete);
    }
    if (changed == 0) throw AppException(QStringLiteral("Nenhum registro foi excluído."));
}

int SincronizacaoIFoodRepositoryLocal::count() const {
    const auto rows = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT COUNT(*) AS count FROM sincronizacao_ifood"));
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("count")).toInt();
}
