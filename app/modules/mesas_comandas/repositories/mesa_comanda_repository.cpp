/*
 * Builds the two queries behind the board and turns their joined rows into MesaComandaDto values.
 * Each query is a UNION ALL of the cards of one mode and the loose atendimentos from parteAvulso;
 * both halves are assembled from the same column fragments, because a union matches columns by
 * position. An optional list of atendimento ids narrows both halves, so its ids are bound twice.
 * Parts a row lacks arrive as NULL and stay unset in the result.
 */
#include "app/modules/mesas_comandas/repositories/mesa_comanda_repository.h"

#include "app/modules/mesas_comandas/repositories/leitura_linha.h"

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"

namespace {

// The fragments are joined as plain text, so their commas matter: this one and colunasAtendimento
// end in a comma, kOrdem has none, and the table and comanda fragments begin with one. The payment
// comparison gives 1, 0 or NULL, and only 1 is read as paid.
const char *const kVenda =
    "venda.id_venda AS venda_id_venda, venda.observacao AS venda_observacao, venda.versao AS venda_versao, "
    "venda.valor_pago > 0 AS venda_tem_pagamento, ";

// The source name varies but the aliases do not, so one mapper serves all the queries: with t as
// venda_atendimento_aberto, the last column becomes "venda_atendimento_aberto.versao AS
// venda_atendimento_versao, ".
QString colunasAtendimento(const QString &t) {
    QString s;
    for (const char *c : {"id_venda_atendimento", "data_hora_criado", "data_hora_ultima_alteracao", "data_hora_deletado",
                          "id_venda", "id_mesa_config", "id_comanda_config", "identificador", "em_fechamento", "versao"})
        s += t + QLatin1Char('.') + QLatin1String(c) + QStringLiteral(" AS venda_atendimento_") + QLatin1String(c) +
             QStringLiteral(", ");
    return s;
}

// The id keeps its bare name while the other columns carry the venda_ordem_pagamento_ prefix; the
// mapper relies on both spellings.
const char *const kOrdem =
    "ordem.id_venda_ordem_pagamento AS id_venda_ordem_pagamento, "
    "ordem.data_hora_criado AS venda_ordem_pagamento_data_hora_criado, "
    "ordem.data_hora_deletado AS venda_ordem_pagamento_data_hora_deletado, "
    "ordem.data_hora_ultima_alteracao AS venda_ordem_pagamento_data_hora_ultima_alteracao, "
    "ordem.id_ordem_pagamento AS venda_ordem_pagamento_id_ordem_pagamento, "
    "ordem.id_venda AS venda_ordem_pagamento_id_venda, ordem.status AS venda_ordem_pagamento_status, "
    "ordem.nome_pos AS venda_ordem_pagamento_nome_pos";

const char *const kMesa =
    ", mesa_config.id_mesa_config AS mesa_config_id_mesa_config, mesa_config.data_hora_criado AS mesa_config_data_hora_criado, "
    "mesa_config.data_hora_ultima_alteracao AS mesa_config_data_hora_ultima_alteracao, "
    "mesa_config.data_hora_deletado AS mesa_config_data_hora_deletado, mesa_config.numero AS mesa_config_numero, "
    "mesa_config.bloqueada AS mesa_config_bloqueada, mesa_config.versao AS mesa_config_versao";

// Fills the places of kMesa in the loose half. A column added to, removed from or moved in one
// must be changed in the other too, or the union fails or puts values under the wrong names.
const char *const kMesaNula =
    ", NULL AS mesa_config_id_mesa_config, NULL AS mesa_config_data_hora_criado, "
    "NULL AS mesa_config_data_hora_ultima_alteracao, NULL AS mesa_config_data_hora_deletado, NULL AS mesa_config_numero, "
    "NULL AS mesa_config_bloqueada, NULL AS mesa_config_versao";

const char *const kComanda =
    ", comanda_config.id_comanda_config AS comanda_config_id_comanda_config, "
    "comanda_config.data_hora_criado AS comanda_config_data_hora_criado, "
    "comanda_config.data_hora_ultima_alteracao AS comanda_config_data_hora_ultima_alteracao, "
    "comanda_config.data_hora_deletado AS comanda_config_data_hora_deletado, comanda_config.numero AS comanda_config_numero";

// Pairs with kComanda in the same way, column for column.
const char *const kComandaNula =
    ", NULL AS comanda_config_id_comanda_config, NULL AS comanda_config_data_hora_criado, "
    "NULL AS comanda_config_data_hora_ultima_alteracao, NULL AS comanda_config_data_hora_deletado, "
    "NULL AS comanda_config_numero";

// Only the latest pending order of each sale, so a sale with several pending
// orders still gives one card.
const char *const kOrdensPendentes =
    " LEFT JOIN (SELECT * FROM (SELECT venda_ordem_pagamento.*, ROW_NUMBER() OVER (PARTITION BY id_venda "
    "ORDER BY data_hora_criado DESC, id_venda_ordem_pagamento DESC) AS posicao FROM venda_ordem_pagamento "
    "WHERE data_hora_deletado IS NULL AND status = 0) WHERE posicao = 1) AS ordem ON ordem.id_venda = venda.id_venda";

// Names venda and venda_atendimento directly, so it fits only where both are joined under those
// names. sqlMesas therefore uses it inside its subquery, before the result is renamed.
const char *const kAberto =
    "venda.data_hora_finalizada IS NULL AND venda.data_hora_deletado IS NULL AND "
    "venda_atendimento.data_hora_deletado IS NULL";

QString filtro(const QString &coluna, int qtdIds) {
    // No ids means no restriction at all, not an empty result. Two ids on column x give " WHERE x
    // in (?, ?)"; the values are bound later by executar.
    if (qtdIds <= 0) return {};
    QStringList marcas;
    for (int i = 0; i < qtdIds; ++i) marcas << QStringLiteral("?");
    return QStringLiteral(" WHERE ") + coluna + QStringLiteral(" in (") + marcas.join(QStringLiteral(", ")) +
           QStringLiteral(")");
}

// Selects open atendimentos tied to neither a table nor a comanda. The inner SELECT is wrapped
// because SQLite rejects an ORDER BY directly before a UNION ALL, and because the filter can then
// use the column aliases.
QString parteAvulso(const char *colunasNulas, int qtdIds) {
    return QStringLiteral("SELECT avulso.* FROM (SELECT ") + QLatin1String(kVenda) +
           colunasAtendimento(QStringLiteral("venda_atendimento")) + QLatin1String(kOrdem) +
           QLatin1String(colunasNulas) +
           QStringLiteral(" FROM venda_atendimento INNER JOIN venda ON venda.id_venda = venda_atendimento.id_venda") +
           QLatin1String(kOrdensPendentes) + QStringLiteral(" WHERE ") + QLatin1String(kAberto) +
           QStringLiteral(" AND venda_atendimento.id_mesa_config IS NULL AND venda_atendimento.id_comanda_config IS NULL"
                          " ORDER BY venda_atendimento.identificador) AS avulso") +
           filtro(QStringLiteral("avulso.venda_atendimento_id_venda_atendimento"), qtdIds);
}

using leitura_linha::base;
using leitura_linha::texto;
using leitura_linha::um;

}  // namespace

// Starts from mesa_config with left joins, so a free table still gives a row, with NULL sale
// columns. The open-sale condition sits inside the joined subquery: a table whose only sale is
// finished then matches nothing and shows as free, while the same condition in the outer WHERE
// would drop it. A deleted table stays as long as it has an open atendimento. When ids are given,
// free tables fall out, since their NULL atendimento id matches no value.
QString MesaComandaRepository::sqlMesas(int qtdIds) {
    return QStringLiteral("SELECT mesas.* FROM (SELECT ") + QLatin1String(kVenda) +
           colunasAtendimento(QStringLiteral("venda_atendimento_aberto")) + QLatin1String(kOrdem) +
           QLatin1String(kMesa) +
           QStringLiteral(" FROM mesa_config LEFT JOIN (SELECT venda_atendimento.* FROM venda_atendimento INNER JOIN venda "
                          "ON venda.id_venda = venda_atendimento.id_venda WHERE ") +
           QLatin1String(kAberto) +
           QStringLiteral(") AS venda_atendimento_aberto ON venda_atendimento_aberto.id_mesa_config = "
                          "mesa_config.id_mesa_config LEFT JOIN venda ON venda.id_venda = venda_atendimento_aberto.id_venda") +
           QLatin1String(kOrdensPendentes) +
           QStringLiteral(" WHERE mesa_config.data_hora_deletado IS NULL OR "
                          "venda_atendimento_aberto.id_venda_atendimento IS NOT NULL ORDER BY mesa_config.numero) AS mesas") +
           filtro(QStringLiteral("venda_atendimento_id_venda_atendimento"), qtdIds) + QStringLiteral(" UNION ALL ") +
           parteAvulso(kMesaNula, qtdIds);
}

// Uses inner joins, unlike sqlMesas: a comanda without an open atendimento gives no row, so only
// those in use become cards.
QString MesaComandaRepository::sqlComandas(int qtdIds) {
    return QStringLiteral("SELECT comanda.* FROM (SELECT ") + QLatin1String(kVenda) +
           colunasAtendimento(QStringLiteral("venda_atendimento")) + QLatin1String(kOrdem) + QLatin1String(kComanda) +
           QStringLiteral(" FROM venda_atendimento INNER JOIN venda ON venda.id_venda = venda_atendimento.id_venda "
                          "INNER JOIN comanda_config ON comanda_config.id_comanda_config = venda_atendimento.id_comanda_config") +
           QLatin1String(kOrdensPendentes) + QStringLiteral(" WHERE ") + QLatin1String(kAberto) +
           QStringLiteral(" ORDER BY comanda_config.numero) AS comanda") +
           filtro(QStringLiteral("venda_atendimento_id_venda_atendimento"), qtdIds) + QStringLiteral(" UNION ALL ") +
           parteAvulso(kComandaNula, qtdIds);
}

std::vector<MesaComandaDto> MesaComandaRepository::executar(const QString &sql, const std::optional<QStringList> &ids) const {
    // The placeholders occur once in each half of the union, so the whole list is appended twice:
    // ids a and b are bound as a, b, a, b. The count must equal twice the number given to the SQL
    // builder.
    QVariantList args;
    if (ids)
        for (int vez = 0; vez < 2; ++vez)
            for (const QString &id : *ids) args << id;
    std::vector<MesaComandaDto> r;
    // The mapper throws on an unknown order status, in which case the whole read fails and no
    // partial list is returned.
    for (const QVariantMap &row : SQFLiteHelper::getDb()->query(sql, args)) r.push_back(cardMesaComandaDtoFromMap(row));
    return r;
}

std::vector<MesaComandaDto> MesaComandaRepository::getVendasAtendimentosMesasSimples(
    const std::optional<QStringList> &ids) const {
    // A missing list and an empty one both give 0 and so read all the cards. Three ids give six
    // placeholders, three per half.
    const int n = ids ? int(ids->size()) : 0;
    return executar(sqlMesas(n), n ? ids : std::nullopt);
}

std::vector<MesaComandaDto> MesaComandaRepository::getVendasAtendimentosComandasSimples(
    const std::optional<QStringList> &ids) const {
    // Same rule as for the tables: an empty list does not restrict the query.
    const int n = ids ? int(ids->size()) : 0;
    return executar(sqlComandas(n), n ? ids : std::nullopt);
}

MesaComandaDto MesaComandaRepository::cardMesaComandaDtoFromMap(const QVariantMap &row) const {
    MesaComandaDto d;
    // The id column decides whether a part exists. It is NULL for a free table, which leaves
    // d.venda unset instead of filled with blank values.
    if (texto(row, QStringLiteral("venda_id_venda"))) {
        const QString p = QStringLiteral("venda_atendimento_");
        VendaAtendimentoSimpleDto v;
        v.atendimento.base = base(row, p + QStringLiteral("id_venda_atendimento"), p);
        v.atendimento.idVenda = texto(row, p + QStringLiteral("id_venda"));
        v.atendimento.idMesa = texto(row, p + QStringLiteral("id_mesa_config"));
        v.atendimento.idComanda = texto(row, p + QStringLiteral("id_comanda_config"));
        v.atendimento.identificador = texto(row, p + QStringLiteral("identificador")).value_or(QString());
        v.atendimento.emFechamento = um(row, p + QStringLiteral("em_fechamento"));
        // A NULL version reads as 0, as toInt gives 0 for a null value.
        v.atendimento.versao = row.value(p + QStringLiteral("versao")).toInt();
        v.idVenda = row.value(QStringLiteral("venda_id_venda")).toString();
        v.observacao = texto(row, QStringLiteral("venda_observacao"));
        v.versao = row.value(QStringLiteral("venda_versao")).toInt();
        v.temPagamento = um(row, QStringLiteral("venda_tem_pagamento"));
        d.venda = std::move(v);
    }
    // Unset for loose atendimentos, where the columns are NULL, and for rows of sqlComandas, which
    // have no such columns; texto treats an absent column like a NULL one.
    if (texto(row, QStringLiteral("mesa_config_id_mesa_config"))) {
        MesaConfigDto m;
        m.fields = base(row, QStringLiteral("mesa_config_id_mesa_config"), QStringLiteral("mesa_config_"));
        m.numero = row.value(QStringLiteral("mesa_config_numero")).toInt();
        m.bloqueada = um(row, QStringLiteral("mesa_config_bloqueada"));
        m.versao = row.value(QStringLiteral("mesa_config_versao")).toInt();
        d.mesa = std::move(m);
    }
    if (texto(row, QStringLiteral("id_venda_ordem_pagamento"))) {
        const QString p = QStringLiteral("venda_ordem_pagamento_");
        VendaOrdemPagamentoDto o;
        o.base = base(row, QStringLiteral("id_venda_ordem_pagamento"), p);
        o.idOrdemPagamento = row.value(p + QStringLiteral("id_ordem_pagamento")).toInt();
        o.idVenda = texto(row, p + QStringLiteral("id_venda"));
        const QVariant st = row.value(p + QStringLiteral("status"));
        // A NULL status is passed on as nullopt, because toInt would turn it into 0, the very
        // value the query selects as pending.
        const auto status = enumGetByValue<EnumStatusOrdemPagamento>(
            st.isNull() ? std::nullopt : std::optional<int>(st.toInt()));
        // An unknown value stops the read, so an order is not shown with a made-up status.
        if (!status)
            throw AppException(QStringLiteral("Situação de ordem de pagamento desconhecida: %1.").arg(st.toString()));
        o.status = *status;
        o.nomePOS = texto(row, p + QStringLiteral("nome_pos")).value_or(QString());
        d.ordemPagamento = std::move(o);
    }
    return d;
}
