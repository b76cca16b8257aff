/*
 * Defines the table of stock adjustments and keeps each product's stored stock in step with it.
 * The stock arithmetic lives in two SQLite triggers, so a plain insert or quantity update through
 * the repository changes produto in the same statement. toMap() and fromMap() only translate
 * between record and row and never touch the stock.
 */
#include "app/modules/produto/repositories/prod_ajuste_estoque_repository_local.h"

#include "app/modules/produto/repositories/produto_sql.h"
#include "app/shared/extensions/quantidade_extensions.h"

// These objects register during static initialization, whose order across translation units C++
// leaves open, so the position is given explicitly.
static const RegisterTable prodAjusteEstoqueTable(CreationOrder::prod_ajuste_estoque, QStringLiteral("prod_ajuste_estoque"),
                                                  &ProdAjusteEstoqueRepositoryLocal::create);
static const RegisterTriggers prodAjusteEstoqueTriggers(TriggerOrder::prod_ajuste_estoque,
                                                        QStringLiteral("prod_ajuste_estoque"),
                                                        &ProdAjusteEstoqueRepositoryLocal::createTrigger);

void ProdAjusteEstoqueRepositoryLocal::create(Batch &batch) {
    // The foreign key is added only if the entrada table is there, since SQLite accepts a
    // reference to a missing table but can then fail writes. id_entrada has to stay the last
    // column, because this text is appended right after its type.
    const QString entrada = produto_sql::hasTable(QStringLiteral("entrada"))
                                ? QStringLiteral(" REFERENCES entrada(id_entrada) ON UPDATE CASCADE")
                                : QString();
    batch.add(QStringLiteral(R"(CREATE TABLE prod_ajuste_estoque (
  id_prod_ajuste_estoque TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  id_dispositivo TEXT NOT NULL DEFAULT '00000000-0000-0000-0000-000000000000',
  qtd_ajuste DOUBLE NOT NULL,
  id_entrada TEXT)") + entrada + QStringLiteral("\n)"));
}

// The subquery names produto.id_prod_unidade, so the result is valid only inside a statement on
// produto. COALESCE covers a product without a unit: scalar MAX with a NULL argument is NULL,
// ROUND would then be NULL too, and the stock would be lost.
QString ProdAjusteEstoqueRepositoryLocal::estoqueSemRuido(const QString &expressao) {
    return QStringLiteral("ROUND(") + expressao + QStringLiteral(", MAX(") + QString::number(ext::kCasasQuantidade) +
           QStringLiteral(", COALESCE((SELECT u.numero_casas_decimais FROM prod_unidade u "
                          "WHERE u.id_prod_unidade = produto.id_prod_unidade), 0)))");
}

void ProdAjusteEstoqueRepositoryLocal::createTrigger(Batch &batch) {
    batch.add(QStringLiteral(
                  "CREATE TRIGGER update_estoque_ajuste_estoque_insert AFTER INSERT ON prod_ajuste_estoque BEGIN "
                  "UPDATE produto SET qtd_estoque = ") +
              estoqueSemRuido(QStringLiteral("COALESCE(qtd_estoque, 0) + new.qtd_ajuste")) +
              QStringLiteral(" WHERE id_produto = new.id_produto; END;"));
    // Changing an adjustment from 5 to 3 adds -2 to the stock, and writing the same quantity again
    // adds 0.
    batch.add(QStringLiteral(
                  "CREATE TRIGGER update_estoque_ajuste_estoque_update AFTER UPDATE OF qtd_ajuste ON prod_ajuste_estoque BEGIN "
                  "UPDATE produto SET qtd_estoque = ") +
              estoqueSemRuido(QStringLiteral("COALESCE(qtd_estoque, 0) + (new.qtd_ajuste - old.qtd_ajuste)")) +
              QStringLiteral(" WHERE id_produto = new.id_produto; END;"));
}

QVariantMap ProdAjusteEstoqueRepositoryLocal::toMap(const ProdAjusteEstoqueDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_produto"), r.idProduto);
    m.insert(QStringLiteral("id_dispositivo"), r.idDispositivo);
    m.insert(QStringLiteral("qtd_ajuste"), r.qtdAjuste);
    // An unset entry is stored as NULL, which satisfies the foreign key; an empty string would
    // have to exist in entrada.
    m.insert(QStringLiteral("id_entrada"), nullable(r.idEntrada));
    return m;
}

ProdAjusteEstoqueDto ProdAjusteEstoqueRepositoryLocal::fromMap(const QVariantMap &row) const {
    ProdAjusteEstoqueDto a;
    a.fields = baseFromMap(row);
    a.idProduto = text(row, QStringLiteral("id_produto")).value_or(QString());
    a.idDispositivo = text(row, QStringLiteral("id_dispositivo")).value_or(QString());
    a.qtdAjuste = real(row, QStringLiteral("qtd_ajuste")).value_or(0);
    a.idEntrada = text(row, QStringLiteral("id_entrada"));
    return a;
}
