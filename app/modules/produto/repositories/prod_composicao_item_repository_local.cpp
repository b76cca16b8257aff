/*
 * Stores which products are the flavours of a composed product and reads them back with the full
 * product attached. Static registration objects hand over the table and trigger builders, and the
 * triggers keep the rows in step with produto by marking them deleted. On reading, fromMap puts
 * just an id into produtoItem, and getByProdutoComposicao swaps that for a product loaded through
 * ProdutoRepositoryLocal. The values of id_topping_pizza_ifood can be wiped for chosen rows or for
 * the whole table.
 */
#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"

#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/modules/produto/repositories/produto_sql.h"
#include "app/shared/extensions/string_extensions.h"

#include <algorithm>
#include <map>

static const RegisterTable prodComposicaoItemTable(CreationOrder::prod_composicao_item, QStringLiteral("prod_composicao_item"),
                                                   &ProdComposicaoItemRepositoryLocal::create);
static const RegisterTriggers prodComposicaoItemTriggers(TriggerOrder::prod_composicao_item,
                                                         QStringLiteral("prod_composicao_item"),
                                                         &ProdComposicaoItemRepositoryLocal::createTrigger);

using namespace produto_sql;

void ProdComposicaoItemRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE prod_composicao_item (
  id_prod_composicao_item TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_produto_composto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  id_produto_item TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  qtd DOUBLE NOT NULL,
  id_topping_pizza_ifood TEXT
))"));
}

// Deletion is soft: the first two triggers stamp data_hora_deletado and touch only rows where it
// is still NULL, so an earlier deletion time survives. The first also fires when an update leaves
// tipo_produto_composicao at 1, even if the product itself stays live.
void ProdComposicaoItemRepositoryLocal::createTrigger(Batch &batch) {
    batch.add(QStringLiteral(
        "CREATE TRIGGER prod_composicao_item_delete_produto_composto AFTER UPDATE OF data_hora_deletado, "
        "tipo_produto_composicao ON produto WHEN new.data_hora_deletado IS NOT NULL OR new.tipo_produto_composicao = 1 "
        "BEGIN UPDATE prod_composicao_item SET data_hora_deletado = datetime('now', 'localtime') "
        "WHERE id_produto_composto = new.id_produto AND data_hora_deletado IS NULL; END;"));
    batch.add(QStringLiteral(
        "CREATE TRIGGER prod_composicao_item_delete_produto_item AFTER UPDATE OF data_hora_deletado ON produto "
        "WHEN new.data_hora_deletado IS NOT NULL BEGIN UPDATE prod_composicao_item SET data_hora_deletado = "
        "datetime('now', 'localtime') WHERE id_produto_item = new.id_produto AND data_hora_deletado IS NULL; END;"));
    // Refuses flavours for a product that is itself a live flavour elsewhere: if a row has A as
    // id_produto_composto and B as id_produto_item, inserting one with B as id_produto_composto
    // aborts. Applies only while the cloudOff() condition holds.
    batch.add(QStringLiteral("CREATE TRIGGER prod_composicao_item_insert BEFORE INSERT ON prod_composicao_item WHEN ") +
              cloudOff() +
              QStringLiteral(" AND EXISTS (SELECT 1 FROM prod_composicao_item c WHERE c.data_hora_deletado IS NULL AND "
                             "c.id_produto_item = new.id_produto_composto) BEGIN SELECT RAISE(ABORT, "
                             "'Já existe um multissabor utilizando este produto.'); END;"));
}

QVariantMap ProdComposicaoItemRepositoryLocal::toMap(const ProdComposicaoItemDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_produto_composto"), nullable(r.idProdutoComposto));
    m.insert(QStringLiteral("id_produto_item"), nullable(r.idProdutoItem()));
    // An unset qtd becomes NULL, which the NOT NULL column refuses, rather than being stored as 0.
    m.insert(QStringLiteral("qtd"), r.qtd ? QVariant(*r.qtd) : QVariant());
    m.insert(QStringLiteral("id_topping_pizza_ifood"), nullable(r.idToppingPizzaIFood));
    return m;
}

ProdComposicaoItemDto ProdComposicaoItemRepositoryLocal::fromMap(const QVariantMap &row) const {
    ProdComposicaoItemDto c;
    c.fields = baseFromMap(row);
    c.idProdutoComposto = text(row, QStringLiteral("id_produto_composto"));
    if (auto id = text(row, QStringLiteral("id_produto_item"))) {
        // The row knows only the id of the flavour, so this product is a stub until a caller
        // replaces it.
        c.produtoItem = std::make_shared<ProdutoDto>(ProdutoDto::novo());
        c.produtoItem->fields.id = id;
    }
    c.qtd = real(row, QStringLiteral("qtd"));
    c.idToppingPizzaIFood = text(row, QStringLiteral("id_topping_pizza_ifood"));
    return c;
}

std::vector<ProdComposicaoItemDto> ProdComposicaoItemRepositoryLocal::getByProdutoComposicao(const QString &id) const {
    auto rows = getFull(QueryOptions<ProdComposicaoItemDto>().withWhere(QStringLiteral("id_produto_composto = ?"), {id}));
    QStringList ids;
    QVariantList args;
    for (const auto &r : rows)
        if (auto i = r.idProdutoItem()) {
            ids << *i;
            args << *i;
        }
    if (ids.isEmpty()) return {};
    ProdutoRepositoryLocal produtos;
    std::map<QString, std::shared_ptr<ProdutoDto>> byId;
    for (auto &p : produtos.getAll(QueryOptions<ProdutoDto>().withWhere(
             QStringLiteral("produto.id_produto IN (") + placeholders(ids.size()) + QStringLiteral(")"), args))) {
        // The key is copied out before p is moved from on the next line.
        const QString key = p.fields.id.value_or(QString());
        byId[key] = std::make_shared<ProdutoDto>(std::move(p));
    }
    std::vector<ProdComposicaoItemDto> list;
    for (auto &r : rows) {
        auto it = byId.find(r.idProdutoItem().value_or(QString()));
        // A flavour whose product the query did not return is dropped, so the produtoItem
        // dereferenced in the sort is never null.
        if (it == byId.end()) continue;
        // Rows naming the same product share one ProdutoDto, so a change made through one shows in
        // the other.
        r.produtoItem = it->second;
        list.push_back(std::move(r));
    }
    // Lower-casing and accent removal make Açaí compare as acai and come before Banana; equal
    // descriptions keep the order of the first query.
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        return ext::removerAcentos(a.produtoItem->descricao.toLower()) < ext::removerAcentos(b.produtoItem->descricao.toLower());
    });
    return list;
}

void ProdComposicaoItemRepositoryLocal::removerTodosIdIFood(const std::optional<QStringList> &ids) {
    QString sql = QStringLiteral("UPDATE prod_composicao_item SET id_topping_pizza_ifood = NULL");
    QVariantList args;
    // The test is on the optional, not on its size: an empty list still adds the WHERE clause and
    // so does not turn into clearing the whole table.
    if (ids) {
        sql += QStringLiteral(" WHERE id_prod_composicao_item IN (") + placeholders(ids->size()) + QStringLiteral(")");
        for (const auto &id : *ids) args << id;
    }
    try {
        db()->execute(sql, args);
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), std::nullopt, Operacao::Delete);
    }
}
