/*
 * Adds up the money rows of a rebuilt database and compares them with the totals the same file
 * stores, turning each difference into a Portuguese sentence for the repair report. conferirContas
 * is the entry: it works out which tables the damage touched and asks for the matching checks.
 * vendas compares the parts of a sale with the totals in its own row; caixas compares closed tills
 * with their closing lines and, for open ones, estimates what lost payments would add to the sum
 * emCaixa gives. The checks read the tables through the given connection and change no row.
 */
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/contas_do_reparo.h"

#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/vista_danificada.h"

#include "app/modules/pdv/submodules/venda/dtos/venda_listas_dto.h"
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"
#include "app/shared/extensions/number_extensions.h"

#include <QDateTime>
#include <QMap>

namespace contas_do_reparo {

namespace {

// A sum that differs from the stored total by a cent or more.
constexpr double kCentavo = 0.005;

// The name is bound as a value and matched against real tables, so a view of the same name does
// not count. The checks ask this first because a query naming an absent table would fail rather
// than come back empty.
bool temTabela(SqlConnection &db, const char *tabela) {
    return !db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {QString::fromLatin1(tabela)})
                .isEmpty();
}

// Fills a DTO with just the two fields the display number needs, so the report formats it as the
// DTO does. The row must carry the aliases `dispositivo` and `codigo`; an absent one reads as 0.
QString numeroDaVenda(const QVariantMap &r) {
    VendaSimpleDto v;
    v.codigoDispositivo = r.value(QStringLiteral("dispositivo")).toInt();
    v.codigoVenda = r.value(QStringLiteral("codigo")).toInt();
    return v.codigoVendaDisplay();
}

// Text that does not parse as an ISO date and time is returned as it stands, so a damaged value
// still shows in the sentence. The time is printed in the zone it was stored in, without
// conversion.
QString quando(const QVariant &iso) {
    const QDateTime t = QDateTime::fromString(iso.toString(), Qt::ISODateWithMs);
    return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : iso.toString();
}

}  // namespace

QString valor(const QString &tabela) {
    static const QMap<QString, QString> colunas{{QStringLiteral("venda"), QStringLiteral("valor_total")},
                                                {QStringLiteral("venda_item"), QStringLiteral("valor_total_liquido")},
                                                {QStringLiteral("venda_taxa_servico"), QStringLiteral("valor_total")},
                                                {QStringLiteral("venda_forma_pagamento"), QStringLiteral("valor")}};
    // The result goes into SQL text as a column name in vendas, so a new entry in `partes` there
    // needs one here too: an empty name would leave total() without an argument and the query
    // would fail.
    return colunas.value(tabela);
}

// Runs one query for each part asked for, and sales within it come ordered by device and code, so
// a sale wrong in two parts gives two lines. Deleted sales are compared too, and their line says
// they are deleted.
QStringList vendas(SqlConnection &db, bool itens, bool taxas, bool pagamentos) {
    // Ties a caller's flag to the table to sum, the condition a row must meet to count, the column
    // of `venda` it is compared with and the words of the sentence. The text fields go into the
    // SQL unescaped, so they must stay literals.
    struct Parte {
        bool pedida;
        const char *tabela, *filtro, *total, *frase;
    };
    // The order here is the order of the lines in the result. The filter "1" is true for any row:
    // payments have no state that would leave them out.
    const Parte partes[] = {
        {itens, "venda_item", "cancelado = 0", "valor_total_liquido_itens", "os itens"},
        {taxas, "venda_taxa_servico", "selecionada = 1", "valor_total_taxas_servico", "as taxas de serviço"},
        {pagamentos, "venda_forma_pagamento", "1", "valor_pago", "os pagamentos"},
    };
    QStringList out;
    // An empty list therefore also stands for a file without sales, not just for sums that match.
    if (!temTabela(db, "venda")) return out;
    // Parts are first summed by sale and deletion time, then joined. For a live sale the
    // comparison with its null deletion time is never true, so just parts not deleted count; for a
    // deleted one, those deleted at its own time or later count as well. The left join keeps a
    // sale with no parts at all: with 50.00 stored and no item left, the sum is 0 and the
    // difference 50.00.
    for (const Parte &p : partes) {
        if (!p.pedida || !temTabela(db, p.tabela)) continue;
        // A sale deleted before the damage adds up what was deleted with it.
        const QString sql =
            QStringLiteral("SELECT v.codigo_dispositivo AS dispositivo, v.codigo_venda AS codigo, v.%1 AS total, v.data_hora_deletado AS "
                           "excluida, total(s.soma) AS soma FROM venda v LEFT JOIN (SELECT id_venda, data_hora_deletado AS d, total(%2) AS "
                           "soma FROM %3 WHERE %4 GROUP BY 1, 2) s ON s.id_venda = v.id_venda AND (s.d IS NULL OR s.d >= "
                           "v.data_hora_deletado) GROUP BY v.id_venda HAVING abs(COALESCE(v.%1, 0) - total(s.soma)) >= ? "
                           "ORDER BY v.codigo_dispositivo, v.codigo_venda")
                .arg(QLatin1String(p.total), valor(QString::fromLatin1(p.tabela)), QLatin1String(p.tabela), QLatin1String(p.filtro));
        // The threshold of half a cent lets floating point noise through unreported: 10.00 against
        // 9.99 gives a line, while 0.1 + 0.2 against 0.3 does not.
        for (const auto &r : db.query(sql, {kCentavo})) {
            const double total = r.value(QStringLiteral("total")).toDouble(), soma = r.value(QStringLiteral("soma")).toDouble();
            const QVariant excluida = r.value(QStringLiteral("excluida"));
            // All values go in through a single arg call, which replaces the markers in one pass,
            // so a percent sign inside a value is not taken for a marker.
            out << QStringLiteral("Venda %1:%2 %3 somam %4, mas a venda registra %5 (diferença de %6).")
                       .arg(numeroDaVenda(r),
                            excluida.isNull() ? QString()
                                              : QStringLiteral(" excluída em %1, antes do dano, não conta nos totais;").arg(quando(excluida)),
                            QString::fromUtf8(p.frase), ext::money(soma), ext::money(total), ext::money(std::abs(total - soma)));
        }
    }
    return out;
}

// Change is taken off once per sale, through EXISTS: with payments of 60 and 60 and change of 20
// the till holds 100, while a join would take 20 off for each payment and give 80. Deposits and
// withdrawals are both added with the sign their rows carry. UNION ALL keeps two equal movements
// apart, and total() gives 0 for no rows, so no term turns the whole sum null.
double emCaixa(SqlConnection &db, const QVariant &d, const QVariant &de) {
    // Times compared as times: the file may hold them in more than one form.
    return db.query(QStringLiteral("SELECT (SELECT total(p.valor) FROM venda_forma_pagamento p JOIN venda v USING (id_venda) WHERE "
                                   "COALESCE(p.id_dispositivo, v.id_dispositivo) = ?1 AND julianday(p.data_hora_criado) >= julianday(?2) AND "
                                   "p.data_hora_deletado IS NULL AND v.data_hora_deletado IS NULL) - (SELECT total(v.valor_troco) FROM "
                                   "venda v WHERE v.id_dispositivo = ?1 AND v.data_hora_deletado IS NULL AND v.valor_troco > 0 AND EXISTS "
                                   "(SELECT 1 FROM venda_forma_pagamento p WHERE p.id_venda = v.id_venda AND julianday(p.data_hora_criado) >= "
                                   "julianday(?2) AND p.data_hora_deletado IS NULL)) + (SELECT total(valor) FROM (SELECT valor, "
                                   "data_hora_criado, id_dispositivo, data_hora_deletado FROM suprimento UNION ALL SELECT valor, "
                                   "data_hora_criado, id_dispositivo, data_hora_deletado FROM sangria) WHERE id_dispositivo = ?1 AND "
                                   "julianday(data_hora_criado) >= julianday(?2) AND data_hora_deletado IS NULL) AS v"),
                    {d, de})
        .value(0)
        .value(QStringLiteral("v"))
        .toDouble();
}

// Needs all six tables: with one absent it answers with an empty list, since a sum lacking a whole
// source would show differences that mean nothing.
QStringList caixas(SqlConnection &db, bool pagamentosPerdidos) {
    QStringList out;
    for (const char *t : {"fechamento_caixa", "fechamento_caixa_forma_pagamento", "venda", "venda_forma_pagamento", "sangria",
                          "suprimento"})
        if (!temTabela(db, t)) return out;
    // Per closed till and payment kind: what it stored at its closing, and
    // what its period adds up to now (as the till itself sums its lines).
    const int dinheiro = enumValor(EnumFormaPagamento::dinheiro);
    // Payments, negative change and movements are gathered in `agora` by till and payment kind,
    // the last two under cash. With 120 paid in cash, 20 of change and a deposit of 50, cash adds
    // up to 150; if the deposit is lost it gives 100, and a stored 150 is reported with a
    // difference of 50. The final join starts from the stored lines, so a kind with movements but
    // no closing line is not reported, and a stored one with no movements is compared with 0.
    const QString sql = QStringLiteral(
        "WITH caixa AS (SELECT id_fechamento_caixa AS id, data_abertura AS de, data_fechamento AS ate, id_dispositivo AS d "
        "FROM fechamento_caixa WHERE data_hora_deletado IS NULL AND data_fechamento IS NOT NULL), "
        "guardado AS (SELECT f.id_fechamento_caixa AS id, f.forma_pagamento AS forma, total(f.valor) AS valor FROM "
        "fechamento_caixa_forma_pagamento f WHERE f.data_hora_deletado IS NULL GROUP BY 1, 2), "
        "pago AS (SELECT c.id, p.forma_pagamento AS forma, total(p.valor) AS valor FROM caixa c JOIN venda_forma_pagamento p "
        "ON p.id_dispositivo = c.d AND julianday(p.data_hora_criado) BETWEEN julianday(c.de) AND julianday(c.ate) AND "
        "p.data_hora_deletado IS NULL JOIN venda v "
        "ON v.id_venda = p.id_venda AND v.data_hora_deletado IS NULL GROUP BY 1, 2), "
        "troco AS (SELECT c.id, ? AS forma, -total(v.valor_troco) AS valor FROM caixa c JOIN venda v ON v.id_dispositivo = c.d "
        "AND v.data_hora_deletado IS NULL AND v.valor_troco > 0 AND EXISTS (SELECT 1 FROM venda_forma_pagamento p WHERE "
        "p.id_venda = v.id_venda AND p.data_hora_deletado IS NULL AND julianday(p.data_hora_criado) BETWEEN julianday(c.de) AND "
        "julianday(c.ate)) GROUP BY 1), "
        "movimento AS (SELECT c.id, ? AS forma, total(m.valor) AS valor FROM caixa c JOIN (SELECT valor, data_hora_criado, "
        "id_dispositivo, data_hora_deletado FROM sangria UNION ALL SELECT valor, data_hora_criado, id_dispositivo, "
        "data_hora_deletado FROM suprimento) m ON m.id_dispositivo = c.d AND julianday(m.data_hora_criado) BETWEEN julianday(c.de) AND "
        "julianday(c.ate) AND "
        "m.data_hora_deletado IS NULL GROUP BY 1), "
        "agora AS (SELECT id, forma, total(valor) AS valor FROM (SELECT * FROM pago UNION ALL SELECT * FROM troco UNION ALL "
        "SELECT * FROM movimento) GROUP BY 1, 2) "
        "SELECT c.de, c.ate, g.forma, g.valor AS guardado, COALESCE(a.valor, 0) AS agora FROM caixa c JOIN guardado g ON g.id "
        "= c.id LEFT JOIN agora a ON a.id = c.id AND a.forma = g.forma WHERE abs(g.valor - COALESCE(a.valor, 0)) >= ? "
        "ORDER BY c.de, g.forma");
    // The markers are bound by position: the cash kind for the change, again for the movements,
    // then the threshold.
    for (const auto &r : db.query(sql, {dinheiro, dinheiro, kCentavo})) {
        const auto forma = enumGetByValue<EnumFormaPagamento>(r.value(QStringLiteral("forma")).toInt());
        const double guardado = r.value(QStringLiteral("guardado")).toDouble(), agora = r.value(QStringLiteral("agora")).toDouble();
        out << QStringLiteral("Caixa aberto em %1 e fechado em %2: as operações em %3 somam %4, mas o fechamento registrou %5 "
                              "(diferença de %6).")
                   .arg(quando(r.value(QStringLiteral("de"))), quando(r.value(QStringLiteral("ate"))),
                        forma ? enumDescricao(*forma).toLower() : QStringLiteral("outra forma"), ext::money(agora),
                        ext::money(guardado), ext::money(std::abs(guardado - agora)));
    }
    // An open till has no closing lines to be checked against: the sales
    // finished in it tell what their payments were (their amount paid, less
    // the change, which the till counts only beside a payment of the sale);
    // of a sale the damage took and the repair put back without them, what
    // was paid is not known.
    for (const auto &r : db.query(QStringLiteral(
             "SELECT c.data_abertura AS de, c.id_dispositivo AS d, (SELECT count(*) FROM venda v WHERE %1 AND v.falta >= ?1) AS n, "
             "(SELECT total(v.falta) FROM venda v WHERE %1 AND v.falta >= ?1) AS falta, (SELECT count(*) FROM venda v WHERE "
             "v.id_dispositivo = c.id_dispositivo AND v.data_hora_deletado IS NULL AND v.data_hora_finalizada IS NULL AND "
             "v.observacao LIKE 'Venda recuperada em parte:%' AND julianday(v.data_hora_criado) >= julianday(c.data_abertura) AND NOT "
             "EXISTS (SELECT 1 FROM venda_forma_pagamento p WHERE p.id_venda = v.id_venda)) AS semPagamentos FROM fechamento_caixa c "
             "WHERE COALESCE(c.data_fechamento, '') = '' AND c.data_hora_deletado IS NULL ORDER BY c.data_abertura")
                                      .arg(QStringLiteral(
                                          "v.id_dispositivo = c.id_dispositivo AND v.data_hora_deletado IS NULL AND v.data_hora_finalizada IS "
                                          "NOT NULL AND julianday(v.data_hora_finalizada) >= julianday(c.data_abertura)"))
                                      .replace(QStringLiteral("FROM venda v"), QStringLiteral(
                                          "FROM (SELECT *, valor_pago - (SELECT total(p.valor) FROM venda_forma_pagamento p WHERE "
                                          "p.id_venda = venda.id_venda AND p.data_hora_deletado IS NULL) - CASE WHEN NOT EXISTS (SELECT 1 "
                                          "FROM venda_forma_pagamento p WHERE p.id_venda = venda.id_venda AND p.data_hora_deletado IS NULL) "
                                          "THEN valor_troco ELSE 0 END AS falta FROM venda) v")),
                                  {kCentavo})) {
        // `n` counts finished sales whose payments fall short. The text replacement above swaps
        // each `FROM venda v` for a subquery that adds the column `falta`, so that exact spelling
        // must be kept in the query. The second count is used just when the caller says payments
        // were lost; otherwise a sale without payments is no sign of damage.
        const qint64 n = r.value(QStringLiteral("n")).toLongLong(),
                     semPagamentos = pagamentosPerdidos ? r.value(QStringLiteral("semPagamentos")).toLongLong() : 0;
        if (n == 0 && semPagamentos == 0) continue;
        const double mostra = emCaixa(db, r.value(QStringLiteral("d")), r.value(QStringLiteral("de")));
        // Works together with the change emCaixa takes off. Take 120 paid with 20 of change: if
        // all payments are gone, `falta` is 120 - 20 = 100 and the till shows 0 for the sale; if
        // one of 50 remains, `falta` is 70 and the till shows 50 - 20 = 30. Both ways the sale
        // ends at 100.
        const double falta = r.value(QStringLiteral("falta")).toDouble();
        QStringList partes;
        if (n > 0)
            partes << QStringLiteral("os pagamentos de %1 venda(s) concluída(s) nele se perderam (%2): com eles, teria %3")
                          .arg(etapas_do_reparo::numero(n), ext::money(falta), ext::money(mostra + falta));
        // No amount is given here, and these sales are not part of the estimate above.
        if (semPagamentos > 0)
            partes << QStringLiteral("%1 venda(s) feita(s) nele voltaram em parte, sem os seus pagamentos, e o que pagaram não se sabe: "
                                     "conte o dinheiro da gaveta")
                          .arg(etapas_do_reparo::numero(semPagamentos));
        // `partes` has at least one entry here, as tills with both counts at zero were skipped.
        out << QStringLiteral("Caixa aberto em %1, que continua aberto: mostra %2, mas %3.")
                   .arg(quando(r.value(QStringLiteral("de"))), ext::money(mostra), partes.join(QStringLiteral("; e ")));
    }
    return out;
}

}  // namespace contas_do_reparo

// Reads `reparo.perdas`, so the caller must fill it first, and walks the damaged file's view, so
// it must run before that view is released.
void etapas_do_reparo::conferirContas(const QString &recuperado, const Repo::Conteudo &danificado, const Repo::Abertura &aberta,
                                      Repo::Reparo &reparo) {
    // Where the damage touched what they add up.
    const auto tocada = [&](const char *t) {
        const QString tabela = QString::fromLatin1(t);
        // `raizes` goes from root page to table name, so this is a reverse search; 0 means no root
        // is known, and the test of the tree is then skipped.
        const auto a = danificado.origem.raizes.key(tabela, 0);
        // Any one sign is enough: a reported loss, rows cut, a tree with missing pieces, or a
        // table absent from the damaged file that the opening had to create.
        return reparo.perda(tabela) || aberta.cortadas.contains(tabela) ||
               (a > 0 && !danificado.vista->arvores().value(a).inteira()) ||
               (!danificado.tabelas.contains(tabela) && aberta.tabelasCriadas.contains(tabela));
    };
    SqlConnection db(recuperado, false);
    // The stored totals live in the rows of `venda`, so damage there calls for checking all three
    // parts. With nothing touched all flags are false and the list comes back empty.
    const bool venda = tocada("venda");
    reparo.vendas = contas_do_reparo::vendas(db, venda || tocada("venda_item"), venda || tocada("venda_taxa_servico"),
                                             venda || tocada("venda_forma_pagamento"));
    // Sales count here because payments and change reach a till through them. The flag passed on
    // speaks of the payments table alone.
    if (venda || tocada("venda_forma_pagamento") || tocada("sangria") || tocada("suprimento") || tocada("fechamento_caixa") ||
        tocada("fechamento_caixa_forma_pagamento"))
        reparo.caixas = contas_do_reparo::caixas(db, tocada("venda_forma_pagamento"));
}
