// Upgrade step of schema 119: stock on hand kept at 4 decimals. The ledger's
// triggers added each adjustment as it came, so a count from -60 to 10,350 kg
// left 10.349999999999994, shown as "10,3500 KG" and cutting the product's
// entries at 4 decimals; they now round the sum (the new triggers come with
// every upgrade), and the stock they left is rounded once here.

#include "app/modules/produto/repositories/prod_ajuste_estoque_repository_local.h"
#include "app/shared/database/migration.h"

namespace {

const RegisterMigrationStep passo119(119, [](MigrationContext &m) {
    const QString semRuido = ProdAjusteEstoqueRepositoryLocal::estoqueSemRuido(QStringLiteral("qtd_estoque"));
    m.batch().add(QStringLiteral("UPDATE produto SET qtd_estoque = ") + semRuido +
                  QStringLiteral(" WHERE qtd_estoque IS NOT NULL AND qtd_estoque <> ") + semRuido);
});

const UpgradableFrom desde118(118, 119);

}  // namespace
