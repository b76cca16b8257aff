/*
 * Writes iFood ids into the matching local rows through one UPDATE, whose table and columns the
 * caller names. The two single-row writers go straight to the database and turn a count of zero
 * into an exception. The flavour writer sends its whole list through one transaction and does not
 * look at the counts.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/produto/ids_ifood_locais.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"

#include <QDateTime>

namespace {

// An unset id becomes a null variant, bound as SQL NULL: as the value it clears the column, as the
// key it matches no row.
QVariant valor(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }

int gravar(SqlExecutor &exec, const char *tabela, const char *colunaIFood, const char *chave, const std::optional<QString> &idIFood,
           const std::optional<QString> &id) {
    // Table and column names cannot be bound, so they go into the text and must be literals like
    // those below; the values are bound by position.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ?, data_hora_ultima_alteracao = ? WHERE %3 = ?")
                            .arg(QLatin1String(tabela), QLatin1String(colunaIFood), QLatin1String(chave));
    try {
        return exec.execute(sql, {valor(idIFood), dateTimeToIso(QDateTime::currentDateTime()), valor(id)});
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), QLatin1String(tabela), id, Operacao::Update);
    }
}

void exigirUm(int alterados) {
    if (alterados == 0) throw AppException(QStringLiteral("Nenhum registro atualizado."));
}

}  // namespace

namespace ids_ifood {

void gravarComplemento(const ProdComplementoDto &c) {
    exigirUm(gravar(*SQFLiteHelper::getDb(), "prod_complemento", "id_prod_complemento_ifood", "id_prod_complemento",
                    c.idProdComplementoIFood, c.fields.id));
}

void gravarItemComplemento(const ProdComplementoItemDto &i) {
    exigirUm(gravar(*SQFLiteHelper::getDb(), "prod_complemento_item", "id_prod_complemento_item_ifood", "id_prod_complemento_item",
                    i.idProdComplementoItemIFood, i.fields.id));
}

void gravarSabores(const std::vector<ProdComposicaoItemDto> &sabores) {
    if (sabores.empty()) return;
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        for (const auto &s : sabores)
            gravar(txn, "prod_composicao_item", "id_topping_pizza_ifood", "id_prod_composicao_item", s.idToppingPizzaIFood, s.fields.id);
    });
}

}  // namespace ids_ifood
