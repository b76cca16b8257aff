/*
 * Finds the entries that can be picked for finalising with one SQL statement and turns each row
 * into a DTO. The statement puts together two halves, the tabs with their open service if there is
 * one, and the open services tied to neither a tab nor a table, and then filters both by prefix.
 * The row mapper looks its values up by the aliases set in the SQL, so an alias renamed on one
 * side must be renamed on the other.
 */
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/repositories/finalizar_atendimentos_repository.h"

#include "app/modules/mesas_comandas/repositories/leitura_linha.h"
#include "app/shared/database/sqflite_helper.h"

namespace {

// A service is open while neither it nor its sale is deleted and the sale is not finalised.
// Cancelled lines stay out of qtd_itens, so a sale with three lines, all cancelled, counts 0. The
// query embeds this text twice as a subquery.
const char *const kAbertos =
    "SELECT venda_atendimento.*, venda.observacao AS venda_observacao, venda.valor_total_liquido AS "
    "venda_valor_total_liquido, (SELECT COUNT(*) FROM venda_item WHERE venda_item.id_venda = venda.id_venda AND "
    "venda_item.cancelado = 0) AS qtd_itens FROM venda_atendimento INNER JOIN venda ON venda.id_venda = "
    "venda_atendimento.id_venda WHERE venda_atendimento.data_hora_deletado IS NULL AND venda.data_hora_finalizada IS NULL "
    "AND venda.data_hora_deletado IS NULL";

// Both halves of the UNION ALL begin with this list, because SQL pairs their columns by position
// and needs the same number in each. The trailing comma means that more columns must follow. For a
// tab without an open service, aberto is all NULL, and the CASE then gives NULL too.
const char *const kColunasAtendimento =
    "aberto.id_venda AS venda_id_venda, aberto.venda_observacao AS venda_observacao, "
    "CASE WHEN aberto.qtd_itens > 0 THEN 1 ELSE NULL END AS venda_possui_itens, "
    "aberto.venda_valor_total_liquido AS venda_valor_total_liquido, "
    "aberto.id_venda_atendimento AS venda_atendimento_id_venda_atendimento, "
    "aberto.data_hora_criado AS venda_atendimento_data_hora_criado, "
    "aberto.data_hora_ultima_alteracao AS venda_atendimento_data_hora_ultima_alteracao, "
    "aberto.data_hora_deletado AS venda_atendimento_data_hora_deletado, aberto.id_venda AS venda_atendimento_id_venda, "
    "aberto.id_mesa_config AS venda_atendimento_id_mesa, aberto.id_comanda_config AS venda_atendimento_id_comanda, "
    "aberto.identificador AS venda_atendimento_identificador, aberto.em_fechamento AS venda_atendimento_em_fechamento, "
    "aberto.versao AS venda_atendimento_versao, ";

using leitura_linha::texto;

}  // namespace

std::vector<FinalizacaoAtendimentoDto> FinalizarAtendimentosRepository::getAtendimentosByIdentificador(
    const QString &filtro) const {
    // The LEFT JOIN keeps tabs that have no open service, and a deleted tab still appears while an
    // open service hangs on it. The second half fills the tab columns with NULL to line up with
    // the first.
    const QString sql =
        QStringLiteral("SELECT * FROM (SELECT * FROM (SELECT ") + QLatin1String(kColunasAtendimento) +
        QStringLiteral("comanda_config.id_comanda_config AS comanda_id_comanda, comanda_config.data_hora_criado AS "
                       "comanda_data_hora_criado, comanda_config.data_hora_ultima_alteracao AS "
                       "comanda_data_hora_ultima_alteracao, comanda_config.data_hora_deletado AS comanda_data_hora_deletado, "
                       "comanda_config.numero AS comanda_numero FROM comanda_config LEFT JOIN (") +
        QLatin1String(kAbertos) +
        QStringLiteral(") AS aberto ON aberto.id_comanda_config = comanda_config.id_comanda_config WHERE "
                       "comanda_config.data_hora_deletado IS NULL OR aberto.id_venda_atendimento IS NOT NULL "
                       "ORDER BY comanda_config.numero) UNION ALL SELECT * FROM (SELECT ") +
        QLatin1String(kColunasAtendimento) +
        QStringLiteral("NULL AS comanda_id_comanda, NULL AS comanda_data_hora_criado, NULL AS "
                       "comanda_data_hora_ultima_alteracao, NULL AS comanda_data_hora_deletado, NULL AS comanda_numero "
                       "FROM (") +
        QLatin1String(kAbertos) +
        QStringLiteral(") AS aberto WHERE aberto.id_comanda_config IS NULL AND aberto.id_mesa_config IS NULL "
                       "ORDER BY aberto.identificador)) WHERE venda_atendimento_identificador LIKE ? OR "
                       "CAST(comanda_numero AS TEXT) LIKE ?");
    // The wildcard stands only at the end: "1" finds tabs 1, 10 and 12, but not tab 21 by its
    // number. An empty filter becomes "%", which matches any identifier or number that is not
    // NULL.
    const QString padrao = filtro + QStringLiteral("%");
    std::vector<FinalizacaoAtendimentoDto> r;
    for (const auto &row : SQFLiteHelper::getDb()->query(sql, {padrao, padrao})) r.push_back(_fromMap(row));
    return r;
}

// The two id columns decide the shape of the result: only a tab id gives an unused tab, only a
// sale id a loose service, and both a tab in use.
FinalizacaoAtendimentoDto FinalizarAtendimentosRepository::_fromMap(const QVariantMap &row) {
    FinalizacaoAtendimentoDto d;
    if (texto(row, QStringLiteral("venda_id_venda"))) {
        FinalizacaoVendaAtendimentoDto v;
        v.atendimento.base = leitura_linha::base(row, QStringLiteral("venda_atendimento_id_venda_atendimento"),
                                                 QStringLiteral("venda_atendimento_"));
        v.atendimento.idVenda = texto(row, QStringLiteral("venda_atendimento_id_venda"));
        v.atendimento.idMesa = texto(row, QStringLiteral("venda_atendimento_id_mesa"));
        v.atendimento.idComanda = texto(row, QStringLiteral("venda_atendimento_id_comanda"));
        v.atendimento.identificador = texto(row, QStringLiteral("venda_atendimento_identificador")).value_or(QString());
        v.atendimento.emFechamento = leitura_linha::um(row, QStringLiteral("venda_atendimento_em_fechamento"));
        v.atendimento.versao = row.value(QStringLiteral("venda_atendimento_versao")).toInt();
        // Dereferenced without a check because the enclosing condition has already tested this
        // same column.
        v.idVenda = *texto(row, QStringLiteral("venda_id_venda"));
        v.observacao = texto(row, QStringLiteral("venda_observacao"));
        v.possuiItens = leitura_linha::um(row, QStringLiteral("venda_possui_itens"));
        v.valorTotalLiquido = row.value(QStringLiteral("venda_valor_total_liquido")).toDouble();
        d.venda = std::move(v);
    }
    if (texto(row, QStringLiteral("comanda_id_comanda"))) {
        ComandaConfigDto c;
        c.fields = leitura_linha::base(row, QStringLiteral("comanda_id_comanda"), QStringLiteral("comanda_"));
        c.numero = row.value(QStringLiteral("comanda_numero")).toInt();
        d.comanda = std::move(c);
    }
    return d;
}
