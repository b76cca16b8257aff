/*
 * Answers which records must still be asked of the cloud after a repair, and marks them once
 * answered. Each query starts with the same kPedidos clause, which turns listed rows into entity
 * and id pairs, so asking, testing and marking agree on what a row stands for. A filled
 * data_hora_deletado means the cloud's record was brought.
 */
#include "app/modules/administrativo/sincronizacao/submodules/base/linhas_refeitas.h"

#include "app/shared/dtos/base_dto_fields.h"

#include <QDateTime>

namespace linhas_refeitas {

namespace {

// Each listed row with the record it is asked for in, and whether the
// cloud's record has taken its place already.
const QString kPedidos = QStringLiteral(
    "WITH pedido AS (SELECT r.rowid AS linha, CASE r.tabela WHEN 'cliente_endereco' THEN 'cliente' ELSE r.tabela END AS "
    "entidade, COALESCE(CASE r.tabela WHEN 'cliente_endereco' THEN (SELECT e.id_cliente FROM cliente_endereco e WHERE "
    "e.id_cliente_endereco = r.chave) ELSE r.chave END, '') AS id, r.data_hora_deletado IS NOT NULL AS trazida FROM "
    "linha_refeita_conferencia r) ");

// An address row matches under 'cliente' and its customer's id, never under its own table name and
// key.
bool existe(SqlExecutor &db, const QString &entidade, const QString &id, bool trazida) {
    return !db.query(kPedidos + QStringLiteral("SELECT 1 FROM pedido WHERE entidade = ? AND id = ? AND trazida = ? LIMIT 1"),
                     {entidade, id, trazida ? 1 : 0})
                .isEmpty();
}

}  // namespace

std::vector<Pedido> pendentes(SqlExecutor &db) {
    std::vector<Pedido> out;
    // A customer in row 2 and two of its addresses in rows 4 and 7 make one request, placed by row
    // 2.
    for (const auto &r : db.query(kPedidos + QStringLiteral("SELECT entidade, id FROM pedido WHERE NOT trazida GROUP BY entidade, id "
                                                            "ORDER BY min(linha)")))
        out.push_back({r.value(QStringLiteral("entidade")).toString(), r.value(QStringLiteral("id")).toString()});
    return out;
}

bool pendente(SqlExecutor &db, const QString &entidade, const QString &id) { return existe(db, entidade, id, false); }

bool trazida(SqlExecutor &db, const QString &entidade, const QString &id) { return existe(db, entidade, id, true); }

void conferida(SqlExecutor &db, const QString &entidade, const QString &id, bool daNuvem) {
    // Rows already brought are left out, so a later answer neither deletes them nor changes their
    // time.
    const QString linhas = QStringLiteral("rowid IN (SELECT linha FROM pedido WHERE entidade = ? AND id = ? AND NOT trazida)");
    if (!daNuvem) {
        db.execute(kPedidos + QStringLiteral("DELETE FROM linha_refeita_conferencia WHERE ") + linhas, {entidade, id});
        return;
    }
    // Stamped rather than deleted, because trazida finds the record by this mark.
    const QString agora = dateTimeToIso(QDateTime::currentDateTime());
    db.execute(kPedidos + QStringLiteral("UPDATE linha_refeita_conferencia SET data_hora_deletado = ?, data_hora_ultima_alteracao = ? "
                                         "WHERE ") + linhas,
               {agora, agora, entidade, id});
}

}  // namespace linhas_refeitas
