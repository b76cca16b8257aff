/*
 * Builds one grouped SQL query over sales, their items and the users, and turns each result row
 * into a line of the commissions report. Each filter that is present appends its condition and its
 * bound argument together, so placeholders and arguments must stay in the same order. fromMap
 * reads the columns by the aliases that the SELECT gives them, so an alias has to change in both
 * places.
 */
#include "app/modules/relatorios/submodules/comissoes/repositories/comissoes_rel_repository.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"

namespace {
// A NULL or absent column becomes nullopt, while an empty text stays an empty string.
std::optional<QString> texto(const QVariantMap &row, const QString &coluna) {
    const QVariant v = row.value(coluna);
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toString();
}
}  // namespace

ComissaoRelDto ComissoesRelRepository::fromMap(const QVariantMap &row) {
    ComissaoRelDto d;
    OperadorDto &o = d.operador;
    o.fields.id = texto(row, QStringLiteral("id_operador"));
    o.fields.dataHoraCriado = dateTimeFromIso(texto(row, QStringLiteral("operador_data_hora_criado")));
    o.fields.dataHoraUltimaAlteracao = dateTimeFromIso(texto(row, QStringLiteral("operador_data_hora_ultima_alteracao")));
    o.fields.dataHoraDeletado = dateTimeFromIso(texto(row, QStringLiteral("operador_data_hora_deletado")));
    o.nome = row.value(QStringLiteral("operador_nome")).toString();
    o.login = row.value(QStringLiteral("operador_login")).toString();
    // toInt turns a NULL into 0, which is then looked up like a stored 0. A number outside the
    // enumeration throws, and that one row makes the whole query fail.
    const auto funcao = enumGetByValue<EnumFuncaoOperador>(row.value(QStringLiteral("operador_funcao")).toInt());
    if (!funcao) throw AppException(QStringLiteral("Função de operador inválida."));
    o.funcao = *funcao;
    o.comissaoPercentual = row.value(QStringLiteral("operador_comissao_percentual")).toDouble();
    // The percentage that valorTotalComissao applies; the one inside the user above is the user's
    // own setting and can differ from it.
    d.comissaoPercentual = row.value(QStringLiteral("comissao_percentual")).toDouble();
    d.qtdAtendimentos = row.value(QStringLiteral("qtd_atendimentos")).toInt();
    d.valorTotalAtendimentos = row.value(QStringLiteral("valor_total_atendimentos")).toDouble();
    return d;
}

// The average percentage is per item and not weighted by value: items at 5% and 10% give 7.5%. Two
// items of one sale worth 100 (fee 10) and 50 (no fee) give one attendance and a base of 140. A
// sale without items yields NULL item columns from the LEFT JOIN, and the test on the cancelled
// column drops it.
std::vector<ComissaoRelDto> ComissoesRelRepository::getComissoes(const ConsultaComissoes &c) const {
    // Deleted item lines and deleted fee rows count for nothing, as in every
    // other sales report.
    QString sql = QStringLiteral(
        "SELECT operador.id_operador, operador.data_hora_criado AS operador_data_hora_criado, "
        "operador.data_hora_ultima_alteracao AS operador_data_hora_ultima_alteracao, "
        "operador.data_hora_deletado AS operador_data_hora_deletado, operador.nome AS operador_nome, "
        "operador.login AS operador_login, operador.funcao AS operador_funcao, "
        "operador.comissao_percentual AS operador_comissao_percentual, %1 AS comissao_percentual, "
        "COUNT(DISTINCT comissao.venda_id_venda) AS qtd_atendimentos, "
        "SUM(comissao.venda_item_valor_total_operacao - comissao.venda_item_taxa_servico_reais_operacao) AS valor_total_atendimentos "
        "FROM (SELECT venda.id_venda AS venda_id_venda, venda.data_hora_deletado AS venda_data_hora_deletado, "
        "venda.data_hora_finalizada AS venda_data_hora_finalizada, venda_item.comissao_percentual AS venda_item_comissao_percentual, "
        "venda_item.valor_total_operacao AS venda_item_valor_total_operacao, "
        "venda_item.taxa_servico_reais_operacao AS venda_item_taxa_servico_reais_operacao, "
        "venda_item.cancelado AS venda_item_cancelado, venda_item.data_hora_deletado AS venda_item_data_hora_deletado, "
        "COALESCE(venda_item.id_operador, venda.id_operador) AS id_operador "
        "FROM venda LEFT JOIN venda_item USING (id_venda)) AS comissao "
        "INNER JOIN operador USING (id_operador) "
        "WHERE comissao.venda_item_cancelado = ? AND comissao.venda_item_data_hora_deletado IS NULL "
        "AND comissao.venda_data_hora_deletado IS NULL AND comissao.venda_data_hora_finalizada IS NOT NULL "
        "AND operador.data_hora_deletado IS NULL")
                      .arg(c.tipoComissao == EnumTipoComissaoRel::valorAtual ? QStringLiteral("operador.comissao_percentual")
                                                                             : QStringLiteral("AVG(comissao.venda_item_comissao_percentual)"));
    // This 0 binds to the first placeholder, the cancelled flag, so it must stay ahead of the
    // filter arguments.
    QVariantList args{0};
    // Both bounds are inclusive and test when the sale was finished; a missing one leaves that
    // side open.
    if (c.inicio) {
        sql += QStringLiteral(" AND comissao.venda_data_hora_finalizada >= ?");
        args << dateTimeToIso(*c.inicio);
    }
    if (c.fim) {
        sql += QStringLiteral(" AND comissao.venda_data_hora_finalizada <= ?");
        args << dateTimeToIso(*c.fim);
    }
    // A chosen user without an id still adds the condition, so the query does not widen to all
    // users.
    if (c.operador) {
        sql += QStringLiteral(" AND operador.id_operador = ?");
        args << c.operador->fields.id.value_or(QString());
    }
    // EXISTS keeps each item row single; a join to the fee rows could repeat items and inflate the
    // SUM. The filter selects whole sales that carry the fee, not the fee's amount.
    if (c.taxaServico) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM venda_taxa_servico WHERE venda_taxa_servico.id_venda = comissao.venda_id_venda "
                              "AND venda_taxa_servico.id_taxa_servico = ? AND venda_taxa_servico.selecionada = 1 "
                              "AND venda_taxa_servico.data_hora_deletado IS NULL)");
        args << c.taxaServico->fields.id.value_or(QString());
    }
    // The user's percentage must stay in this list because the SELECT can use it outside an
    // aggregate.
    sql += QStringLiteral(" GROUP BY operador.id_operador, operador.data_hora_criado, operador.data_hora_ultima_alteracao, "
                          "operador.data_hora_deletado, operador.nome, operador.login, operador.funcao, operador.comissao_percentual "
                          "ORDER BY operador.nome COLLATE NOCASE ") +
           (c.ascendente ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    std::vector<ComissaoRelDto> out;
    for (const QVariantMap &row : SQFLiteHelper::getDb()->query(sql, args)) out.push_back(fromMap(row));
    return out;
}
