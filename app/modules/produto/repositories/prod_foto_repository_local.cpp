/*
 * Keeps product photos as blobs in prod_foto and drops the image bytes when a photo is deleted.
 * That happens along two paths: deleteInTransaction for a single photo, and a trigger on produto
 * for the live photos of a deleted product. Both leave the row in place with its deletion time,
 * and the listing query passes over rows without bytes.
 */
#include "app/modules/produto/repositories/prod_foto_repository_local.h"

#include "app/modules/produto/repositories/produto_sql.h"

static const RegisterTable prodFotoTable(CreationOrder::prod_foto, QStringLiteral("prod_foto"), &ProdFotoRepositoryLocal::create);
static const RegisterTriggers prodFotoTriggers(TriggerOrder::prod_foto, QStringLiteral("prod_foto"),
                                               &ProdFotoRepositoryLocal::createTrigger);

void ProdFotoRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE prod_foto (
  id_prod_foto TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  foto BLOB,
  principal INTEGER NOT NULL DEFAULT 0
))"));
}

void ProdFotoRepositoryLocal::createTrigger(Batch &batch) {
    // Only live photos are touched, so those deleted earlier keep their own deletion time.
    batch.add(QStringLiteral(
        "CREATE TRIGGER prod_foto_delete AFTER UPDATE OF data_hora_deletado ON produto WHEN new.data_hora_deletado IS NOT NULL "
        "BEGIN UPDATE prod_foto SET data_hora_deletado = datetime('now', 'localtime'), foto = NULL "
        "WHERE id_produto = new.id_produto AND data_hora_deletado IS NULL; END;"));
}

QVariantMap ProdFotoRepositoryLocal::toMap(const ProdFotoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("foto"), r.foto ? QVariant(*r.foto) : QVariant());
    m.insert(QStringLiteral("id_produto"), r.idProduto);
    m.insert(QStringLiteral("principal"), r.principal ? 1 : 0);
    return m;
}

ProdFotoDto ProdFotoRepositoryLocal::fromMap(const QVariantMap &row) const {
    ProdFotoDto f;
    f.fields = baseFromMap(row);
    const QVariant foto = row.value(QStringLiteral("foto"));
    // foto stays unset for NULL, and toMap turns unset back into NULL, so a row without bytes
    // survives a round trip.
    if (foto.isValid() && !foto.isNull()) f.foto = foto.toByteArray();
    f.idProduto = text(row, QStringLiteral("id_produto")).value_or(QString());
    f.principal = boolean(row, QStringLiteral("principal"));
    return f;
}

void ProdFotoRepositoryLocal::validate(const ProdFotoDto &r, bool) const {
    // fromMap turns a missing id_produto into an empty string, which is caught here along with ids
    // made of blanks.
    if (r.idProduto.trimmed().isEmpty()) throw AppException(QStringLiteral("É necessário vincular a foto em um produto."));
}

int ProdFotoRepositoryLocal::deleteInTransaction(const ProdFotoDto &record, Transaction &txn) {
    QVariantMap m = generateDeleteMap(record);
    // Adding foto as NULL to the delete map lets the deletion mark and the loss of the bytes go
    // out in one update.
    m.insert(QStringLiteral("foto"), QVariant());
    try {
        return updateColumns(txn, m, record.fields.id);
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), record.fields.id, Operacao::Delete);
    }
}

std::vector<ProdFotoDto> ProdFotoRepositoryLocal::getAllByIdProduto(const QString &idProduto) const {
    // principal is stored as 0 or 1, so descending order puts the main photo first.
    return getFull(QueryOptions<ProdFotoDto>()
                       .withWhere(QStringLiteral("id_produto = ? AND foto IS NOT NULL"), {idProduto})
                       .withOrderBy(QStringLiteral("principal DESC")));
}

std::optional<ProdFotoDto> ProdFotoRepositoryLocal::getFotoPrincipalByIdProduto(const QString &idProduto) const {
    auto list = getFull(QueryOptions<ProdFotoDto>().withWhere(QStringLiteral("id_produto = ? AND principal = 1"), {idProduto}).withLimit(1));
    // No main photo gives nullopt, with no fallback to another photo of the product. Unlike the
    // listing above, the query does not ask for foto to be filled.
    if (list.empty()) return std::nullopt;
    return list.front();
}
