/*
 * Keeps a product's own prices per sales platform, as child rows of the product. Triggers refuse
 * to insert or restore a second live price for the same product and platform while the cloudOff()
 * condition holds, and mark a price deleted once the product's flag for that platform is off.
 * getItens exposes the prices held in ProdutoDto, while toMap and fromMap translate the platform
 * between enum and integer.
 */
#include "app/modules/produto/repositories/prod_preco_plataforma_repository_local.h"

#include "app/modules/produto/repositories/produto_sql.h"

static const RegisterTable prodPrecoPlataformaTable(CreationOrder::prod_preco_plataforma,
                                                    QStringLiteral("prod_preco_plataforma"),
                                                    &ProdPrecoPlataformaRepositoryLocal::create);
static const RegisterTriggers prodPrecoPlataformaTriggers(TriggerOrder::prod_preco_plataforma,
                                                          QStringLiteral("prod_preco_plataforma"),
                                                          &ProdPrecoPlataformaRepositoryLocal::createTrigger);

void ProdPrecoPlataformaRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE prod_preco_plataforma (
  id_prod_preco_plataforma TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  plataforma_venda INTEGER NOT NULL,
  preco_venda REAL NOT NULL DEFAULT 0,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE
))"));
}

// The third trigger runs on any update of produto, without the cloudOff() guard, and pairs
// plataforma_venda 0 with vendido_no_catalogo, 1 with exibido_no_menu_digital and 2 with
// vendido_no_ifood. If only exibido_no_menu_digital is 0, the price of platform 1 is marked
// deleted and the others stay. COALESCE counts a NULL vendido_no_ifood as off; a plain NULL = 0
// would not be true, and the price would stay.
void ProdPrecoPlataformaRepositoryLocal::createTrigger(Batch &batch) {
    // The single quotes belong to the text, as it is pasted into RAISE as an SQL literal.
    const QString message = QStringLiteral("'Esse produto já possui um preço diferente para essa plataforma.'");
    batch.add(QStringLiteral("CREATE TRIGGER prod_preco_diferente_insert BEFORE INSERT ON prod_preco_plataforma "
                             "WHEN new.data_hora_deletado IS NULL AND ") +
              produto_sql::cloudOff() +
              QStringLiteral(" AND EXISTS (SELECT 1 FROM prod_preco_plataforma p WHERE p.data_hora_deletado IS NULL "
                             "AND p.id_produto = new.id_produto AND p.plataforma_venda = new.plataforma_venda) "
                             "BEGIN SELECT RAISE(ABORT, ") +
              message + QStringLiteral("); END;"));
    // Covers a deleted price being restored. Writing NULL to data_hora_deletado on a price that is
    // already live fires it too, so the row's own id is excluded to stop it clashing with itself.
    batch.add(QStringLiteral("CREATE TRIGGER prod_preco_diferente_update BEFORE UPDATE OF data_hora_deletado ON "
                             "prod_preco_plataforma WHEN new.data_hora_deletado IS NULL AND ") +
              produto_sql::cloudOff() +
              QStringLiteral(" AND EXISTS (SELECT 1 FROM prod_preco_plataforma p WHERE p.data_hora_deletado IS NULL "
                             "AND p.id_produto = new.id_produto AND p.plataforma_venda = new.plataforma_venda "
                             "AND p.id_prod_preco_plataforma <> new.id_prod_preco_plataforma) "
                             "BEGIN SELECT RAISE(ABORT, ") +
              message + QStringLiteral("); END;"));
    // A platform the product stops offering loses its own price.
    batch.add(QStringLiteral(
        "CREATE TRIGGER prod_preco_diferente_delete AFTER UPDATE ON produto BEGIN "
        "UPDATE prod_preco_plataforma SET data_hora_deletado = datetime('now', 'localtime') "
        "WHERE id_produto = new.id_produto AND data_hora_deletado IS NULL AND ("
        "(plataforma_venda = 0 AND new.vendido_no_catalogo = 0) OR "
        "(plataforma_venda = 1 AND new.exibido_no_menu_digital = 0) OR "
        "(plataforma_venda = 2 AND COALESCE(new.vendido_no_ifood, 0) = 0)); END;"));
}

// The pointers lead into produto.precosPlataforma, so they go stale once that vector is resized or
// destroyed.
std::vector<ProdPrecoPlataformaDto *> ProdPrecoPlataformaRepositoryLocal::getItens(ProdutoDto &produto) const {
    std::vector<ProdPrecoPlataformaDto *> list;
    for (auto &p : produto.precosPlataforma) list.push_back(&p);
    return list;
}

QVariantMap ProdPrecoPlataformaRepositoryLocal::toMap(const ProdPrecoPlataformaDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("plataforma_venda"), enumValor(r.plataformaVenda));
    m.insert(QStringLiteral("preco_venda"), r.precoVenda);
    m.insert(QStringLiteral("id_produto"), nullable(r.idProduto));
    return m;
}

ProdPrecoPlataformaDto ProdPrecoPlataformaRepositoryLocal::fromMap(const QVariantMap &row) const {
    ProdPrecoPlataformaDto p;
    p.fields = baseFromMap(row);
    const auto stored = integer(row, QStringLiteral("plataforma_venda"));
    const auto plataforma = enumGetByValue<EnumPlataformaVenda>(stored ? std::optional<int>(int(*stored)) : std::nullopt);
    // A platform number without a matching enum value stops the read with an exception instead of
    // passing as some default platform.
    if (!plataforma) throw AppException(QStringLiteral("Plataforma de venda inválida."));
    p.plataformaVenda = *plataforma;
    // The fallback of 0 equals the column's own default.
    p.precoVenda = real(row, QStringLiteral("preco_venda")).value_or(0);
    p.idProduto = text(row, QStringLiteral("id_produto"));
    return p;
}
