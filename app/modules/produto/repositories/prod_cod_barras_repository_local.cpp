/*
 * Stores the barcodes of a product as child rows and lets the database refuse a code that another
 * live row already has. The check sits in two triggers, one for inserts and one for updates, so it
 * holds for whatever writes the table while the cloudOff() condition is met. Rows marked as
 * deleted neither block a code nor are checked.
 */
#include "app/modules/produto/repositories/prod_cod_barras_repository_local.h"

#include "app/modules/produto/repositories/produto_sql.h"

static const RegisterTable prodCodBarrasTable(CreationOrder::prod_cod_barras, QStringLiteral("prod_cod_barras"),
                                              &ProdCodBarrasRepositoryLocal::create);
static const RegisterTriggers prodCodBarrasTriggers(TriggerOrder::prod_cod_barras, QStringLiteral("prod_cod_barras"),
                                                    &ProdCodBarrasRepositoryLocal::createTrigger);

void ProdCodBarrasRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE prod_cod_barras (
  id_prod_cod_barras TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  codigo_barra TEXT NOT NULL,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE
))"));
}

// IF NOT EXISTS lets this run again over existing triggers but leaves their old bodies in place,
// so a changed rule needs the old trigger dropped first.
void ProdCodBarrasRepositoryLocal::createTrigger(Batch &batch) {
    // The single quotes belong to the SQL literal; an apostrophe inside the message would have to
    // be doubled.
    const QString message = QStringLiteral("'O código de barras já está cadastrado em outro produto.'");
    // This runs before the row is stored, so it cannot match itself. The update trigger runs
    // afterwards and has to exclude its own id. If code 789 is on a deleted row A, inserting it as
    // B passes, and reviving A then aborts because B is live.
    batch.add(QStringLiteral("CREATE TRIGGER IF NOT EXISTS prod_cod_barras_insert_validate BEFORE INSERT ON prod_cod_barras "
                             "WHEN new.data_hora_deletado IS NULL AND ") +
              produto_sql::cloudOff() +
              QStringLiteral(" AND EXISTS (SELECT 1 FROM prod_cod_barras c WHERE c.data_hora_deletado IS NULL "
                             "AND c.codigo_barra = new.codigo_barra) "
                             "BEGIN SELECT RAISE(ABORT, ") +
              message + QStringLiteral("); END;"));
    // Only a change of the code or a revival re-checks: rewriting a legacy
    // duplicate for any other reason must not fail the surrounding save.
    batch.add(QStringLiteral("CREATE TRIGGER IF NOT EXISTS prod_cod_barras_update_validate AFTER UPDATE OF codigo_barra, "
                             "data_hora_deletado ON prod_cod_barras "
                             "WHEN new.data_hora_deletado IS NULL AND ") +
              produto_sql::cloudOff() +
              QStringLiteral(" AND EXISTS (SELECT 1 FROM prod_cod_barras c WHERE c.data_hora_deletado IS NULL "
                             "AND c.codigo_barra = new.codigo_barra AND c.id_prod_cod_barras <> new.id_prod_cod_barras) "
                             "BEGIN SELECT RAISE(ABORT, ") +
              message + QStringLiteral("); END;"));
}

// The pointers lead into codigosBarras itself, so changes made through them land in the product.
// Adding or removing elements can invalidate them.
std::vector<ProdCodBarrasDto *> ProdCodBarrasRepositoryLocal::getItens(ProdutoDto &produto) const {
    std::vector<ProdCodBarrasDto *> list;
    for (auto &c : produto.codigosBarras) list.push_back(&c);
    return list;
}

QVariantMap ProdCodBarrasRepositoryLocal::toMap(const ProdCodBarrasDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("codigo_barra"), r.codigoBarra);
    // The column is NOT NULL, so an insert fails unless the product's id was filled in before.
    m.insert(QStringLiteral("id_produto"), nullable(r.idProduto));
    return m;
}

ProdCodBarrasDto ProdCodBarrasRepositoryLocal::fromMap(const QVariantMap &row) const {
    ProdCodBarrasDto c;
    c.fields = baseFromMap(row);
    c.codigoBarra = text(row, QStringLiteral("codigo_barra")).value_or(QString());
    c.idProduto = text(row, QStringLiteral("id_produto"));
    return c;
}
