#include "app/modules/administrativo/sincronizacao/submodules/base/linhas_refeitas.h"

namespace linhas_refeitas {

namespace {

// Each listed row with the record it is asked for in.
const QString kPedidos = QStringLiteral(
    "WITH pedido AS (SELECT r.rowid AS linha, CASE r.tabela WHEN 'cliente_endereco' THEN 'cliente' ELSE r.tabela END AS "
    "entidade, COALESCE(CASE r.tabela WHEN 'cliente_endereco' THEN (SELECT e.id_cliente FROM cliente_endereco e WHERE "
    "e.id_cliente_endereco = r.chave) ELSE r.chave END, '') AS id FROM linha_refeita_conferencia r WHERE "
    "r.data_hora_deletado IS NULL) ");

}  // namespace

std::vector<Pedido> pendentes(SqlExecutor &db) {
    std::vector<Pedido> out;
    for (const auto &r : db.query(kPedidos + QStringLiteral("SELECT entidade, id FROM pedido GROUP BY entidade, id ORDER BY min(linha)")))
        out.push_back({r.value(QStringLiteral("entidade")).toString(), r.value(QStringLiteral("id")).toString()});
    return out;
}

bool pendente(SqlExecutor &db, const QString &entidade, const QString &id) {
    return !db.query(kPedidos + QStringLiteral("SELECT 1 FROM pedido WHERE entidade = ? AND id = ? LIMIT 1"), {entidade, id}).isEmpty();
}

void conferida(SqlExecutor &db, const QString &entidade, const QString &id) {
    db.execute(kPedidos + QStringLiteral("DELETE FROM linha_refeita_conferencia WHERE rowid IN (SELECT linha FROM pedido WHERE "
                                         "entidade = ? AND id = ?)"),
               {entidade, id});
}

}  // namespace linhas_refeitas
