/*
 * Builds a database file for tests through SQL alone, with computed keys and amounts, so that two
 * runs with the same arguments give the same rows. `criar` comes first and writes the whole month;
 * `comPesadoEMesas`, `comMesaMovidaEContaDoCliente` and `comComplementos` then add to or change
 * that shop and find its rows by working out the same keys again. A row's key comes from a table
 * code and a number, so a link needs no lookup, but the codes and number formulas must agree
 * between functions. `chavesDoPrograma` stands apart: it rewrites the short keys of databases that
 * tests fill by hand.
 */
#pragma once

// A month of a shop, written straight into the tables of a new file of the
// program, every key an id of the program's form (UUID text): the company in
// Curitiba, two operators who log in, 40 products, 30 days of tills (each
// opened with a float of R$ 100,00, a withdrawal at 17:00, a deposit every
// third day, closed at 20:00 with its totals stored, today's still open) and
// `vendas` counter sales over them, numbered from 1 on device 1, of one line
// every 13th and two lines otherwise (2 018 sales: 3 881 lines), paid in
// cash with change (even) or by card (odd); every 50th is a table's, with a
// 10 % service fee; sales 7 and 1007 are of the one customer (with her
// address), the second on store credit, its receivable open. Every sum adds
// up as the program's own. `antigo`: the
// file begins as the program's first release wrote it and reaches this
// version by every upgrade step (its tables keep their columns in the order
// the upgrades added them), the few rows a new file ships with written in.
// `porVez`: the sales written together (a few, as a counter writes them).
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "tests/database_upgrade/early_files.h"

#include <algorithm>
#include <cmath>

namespace loja_do_mes {

// An id of the program's form for row `n` of a table coded `tabela`.
inline QString chave(int tabela, qint64 n) {
    // The number goes in twice, in the first and the last group, with the table code between: sale
    // 9 (code 6) is 00000009-0006-1000-8000-000000000009. The widths are minimums, so a number
    // above 32 bits would lengthen the first group and break the form.
    return QStringLiteral("%1-%2-1000-8000-%3")
        .arg(n, 8, 16, QLatin1Char('0'))
        .arg(tabela, 4, 16, QLatin1Char('0'))
        .arg(n, 12, 16, QLatin1Char('0'));
}
// The same, in SQL over the expression `n`.
inline QString chaveSql(int tabela, const QString &n) {
    // Put together, not through arg(): the format's own % would be taken for places.
    return QStringLiteral("printf('%08x-%04x-1000-8000-%012x', ") + n + QStringLiteral(", ") + QString::number(tabela) +
           QStringLiteral(", ") + n + QStringLiteral(")");
}

// Every key of the program's tables written by a test as a short name ('p1',
// 'empresa'), and every link to one, made an id of the program's form: the
// same text gives the same id (its bytes as hex, padded), so the links hold.
// A repair keeps only rows whose keys read as the program's.
inline void chavesDoPrograma(SqlConnection &db) {
    // A GLOB pattern, eight hex digits, a dash and then anything: enough to tell a key already in
    // the form from a short name, so running the function again changes nothing.
    const QString forma = QStringLiteral("[0-9a-fA-F]").repeated(8) + QStringLiteral("-*");
    // Gives the SQL that turns column `c` into an id. 'p1' is 7031 in hex, so it becomes
    // 70310000-0000-0000-0000-000000000000. Only the first 16 bytes of the text count, so the
    // names in one table must differ within them or two rows get one key.
    const auto emForma = [](const QString &c) {
        const QString h = QStringLiteral("substr(hex(%1) || '00000000000000000000000000000000', 1, 32)").arg(c);
        return QStringLiteral("lower(substr(%1, 1, 8) || '-' || substr(%1, 9, 4) || '-' || substr(%1, 13, 4) || '-' || "
                              "substr(%1, 17, 4) || '-' || substr(%1, 21, 12))")
            .arg(h);
    };
    // The name of a table's key column, or an empty string when the key spans several columns or
    // is not TEXT. Such tables keep their keys, and links that point to them are left alone too.
    const auto chaveDe = [&db](const QString &t) -> QString {
        const auto pk = db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE pk > 0"), {t});
        if (pk.size() != 1 || pk.first().value(QStringLiteral("type")).toString() != QLatin1String("TEXT")) return {};
        return pk.first().value(QStringLiteral("name")).toString();
    };
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db.executeScript(QStringLiteral("BEGIN"));
    // The keys change, not the rows: no trigger of theirs runs.
    const auto gatilhos = db.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"));
    // The triggers' SQL was read into `gatilhos` before the drop, as sqlite_master forgets it with
    // the trigger; the loop near the end runs that text to make them again.
    for (const auto &g : gatilhos) db.execute(QStringLiteral("DROP TRIGGER \"%1\"").arg(g.value(QStringLiteral("name")).toString()));
    // Tables can come in any order, because a key and the links to it are converted by the same
    // formula and need not see each other.
    for (const auto &r : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))) {
        const QString t = r.value(QStringLiteral("name")).toString();
        QStringList colunas;
        if (const QString k = chaveDe(t); !k.isEmpty()) colunas << k;
        // A link column is converted only when its parent's key is. A column that is both key and
        // link is listed twice, which does no harm: the second UPDATE finds it already in the
        // form. NULL links stay NULL, since their typeof is not 'text'.
        for (const auto &f : db.query(QStringLiteral("SELECT \"from\" AS de, \"table\" AS pai FROM pragma_foreign_key_list(?)"), {t}))
            if (!chaveDe(f.value(QStringLiteral("pai")).toString()).isEmpty()) colunas << f.value(QStringLiteral("de")).toString();
        for (const QString &c : colunas)
            db.execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE typeof(%2) = 'text' AND %2 NOT GLOB '%4'")
                           .arg(t, c, emForma(c), forma));
    }
    // Back inside the same transaction, so the new keys and the restored triggers are committed
    // together.
    for (const auto &g : gatilhos) db.execute(g.value(QStringLiteral("sql")).toString());
    db.executeScript(QStringLiteral("COMMIT"));
    db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

// One id shared by the tills, cash movements, sales and payments, built on the first call and kept
// for the run.
inline const QString &dispositivo() {
    static const QString d = chave(0xd, 1);
    return d;
}

// Writes the shop in an order where each step reads what earlier ones left: base rows, products,
// open tills, sales with their lines and payments, the receivable, and last the closing totals,
// which are summed from the payments. `porVez` must be at least 1, as the batch loop advances by
// it.
inline void criar(const QString &path, int vendas = 2018, bool antigo = false, int porVez = 8) {
    if (antigo) {
        // The block ends this connection's life before `abrir` opens the same path and upgrades
        // what it wrote.
        SqlConnection primeiro(path);
        upgrade::writeVersion1(primeiro);
    }
    auto db = SQFLiteHelper::abrir(path);
    // The steps below look up the city by its code, the unit 'UN' and a subgroup with its group;
    // these inserts put them in a file that began as the first release's.
    if (antigo) {
        db->execute(QStringLiteral("INSERT INTO cidade (id_cidade, data_hora_criado, codigo_cidade, descricao, sigla_estado) VALUES "
                                   "('00000000-0000-0000-0000-000004106902', '2026-01-01T08:00:00.000', 4106902, 'Curitiba', "
                                   "'PR')"));
        db->execute(QStringLiteral("INSERT INTO prod_unidade (id_prod_unidade, data_hora_criado, descricao, "
                                   "numero_casas_decimais) VALUES (?, '2026-01-01T08:00:00.000', 'UN', 0)"),
                    {chave(0xf, 1)});
        db->execute(QStringLiteral("INSERT INTO prod_grupo (id_prod_grupo, data_hora_criado, descricao) VALUES (?, "
                                   "'2026-01-01T08:00:00.000', 'Geral')"),
                    {chave(0xf, 2)});
        db->execute(QStringLiteral("INSERT INTO prod_subgrupo (id_prod_subgrupo, data_hora_criado, id_prod_grupo, descricao) "
                                   "VALUES (?, '2026-01-01T08:00:00.000', ?, 'Geral')"),
                    {chave(0xf, 3), chave(0xf, 2)});
        db->execute(QStringLiteral("INSERT INTO app_config (id_app_config, data_hora_criado) VALUES (?, '2026-01-01T08:00:00.000')"),
                    {chave(0xf, 4)});
    }
    // An UPDATE with no WHERE: it gives the device its id and number in the rows already there and
    // adds none. The sales carry the same id and the same number 1.
    db->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = ?, codigo_dispositivo = 1"), {dispositivo()});
    // The values come through a SELECT on the city, so the company takes that city's own id,
    // whichever way the file was made. With no city of that code the statement succeeds and writes
    // no company.
    db->execute(QStringLiteral("INSERT INTO dados_empresa (id_dados_empresa, data_hora_criado, razao_social, nome, cpf_cnpj, "
                               "inscricao_estadual, fone, logradouro, numero, cep, bairro, id_cidade) SELECT ?, "
                               "'2026-01-01T08:00:00.000', 'Mercado Bom Preço Ltda', 'Mercado Bom Preço', '12345678000195', "
                               "'9012345678', '(41) 3222-1111', 'Rua XV de Novembro', '1000', '80020-310', 'Centro', id_cidade "
                               "FROM cidade WHERE codigo_cidade = 4106902"),
                {chave(0xe, 1)});
    // `funcao` is o - 1, so the first operator gets 0 and the second 1. The password is stored as
    // `Encrypt::encrypt` returns it, not as plain text.
    for (int o = 1; o <= 2; ++o)
        db->execute(QStringLiteral("INSERT INTO operador (id_operador, data_hora_criado, nome, login, senha, funcao) VALUES (?, "
                                   "'2026-01-01T08:00:00.000', ?, ?, ?, ?)"),
                    {chave(0x0, o), o == 1 ? QStringLiteral("Ana") : QStringLiteral("Bruno"),
                     o == 1 ? QStringLiteral("ana") : QStringLiteral("bruno"), Encrypt::encrypt(QString::number(o)), o - 1});
    const QVariant unidade = db->query(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'"))
                                 .value(0)
                                 .value(QStringLiteral("id_prod_unidade"));
    const QVariant subgrupo = db->query(QStringLiteral("SELECT id_prod_subgrupo, id_prod_grupo FROM prod_subgrupo")).value(0).value(
        QStringLiteral("id_prod_subgrupo"));
    // Read from the same first row of prod_subgrupo as the subgroup above, so that the products'
    // group is the one their subgroup belongs to.
    const QVariant grupo = db->query(QStringLiteral("SELECT id_prod_grupo FROM prod_subgrupo")).value(0).value(QStringLiteral("id_prod_grupo"));
    const QString c40 = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 40) ");
    // Product x costs 2 + x * 0.5: 2.50 for product 1, 22.00 for product 40. The sale lines work
    // out the price and the description again from the product number instead of reading this
    // table, so a change here must be made there too. substr('0' || x, -2, 2) pads to two digits:
    // 5 gives 05, 12 gives 12.
    db->execute(c40 + QStringLiteral("INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, "
                                     "id_prod_subgrupo, id_prod_grupo, origem_mercadoria, codigo_produto, qtd_estoque, "
                                     "preco_venda, ncm, cst_icms, cst_pis_cofins) SELECT %1, '2026-01-01T08:00:00.000', "
                                     "'Produto ' || substr('0' || x, -2, 2) || ' da mercearia', ?, ?, ?, 0, x, 10000, 2 + x * 0.5, "
                                     "'22021000', '102', '07' FROM c")
                          .arg(chaveSql(0x1, QStringLiteral("x"))),
                {unidade, subgrupo, grupo});
    // The 10 here is only stored; the sales compute their fee as itens * 0.1, so the two must
    // change together.
    db->execute(QStringLiteral("INSERT INTO taxa_servico (id_taxa_servico, data_hora_criado, nome, tipo, valor) VALUES (?, "
                               "'2026-01-01T08:00:00.000', 'Taxa de serviço', 1, 10)"),
                {chave(0x2, 1)});
    db->execute(QStringLiteral("INSERT INTO cliente (id_cliente, data_hora_criado, nome, cpf, fone) VALUES (?, "
                               "'2026-01-01T08:00:00.000', 'Maria Souza', '52998224725', '(41) 99876-5432')"),
                {chave(0xb, 1)});
    // There must be one customer and one address at this point: the sales insert joins both tables
    // for sales 7 and 1007, and a second row in either would yield the same sale twice under one
    // key.
    db->execute(QStringLiteral("INSERT INTO cliente_endereco (id_cliente_endereco, data_hora_criado, logradouro, numero, cep, bairro, "
                               "id_cidade, id_cliente, principal, nome) SELECT ?, '2026-01-01T08:00:00.000', 'Rua das Flores', '42', "
                               "'80010-000', 'Centro', id_cidade, ?, 1, 'Casa' FROM cidade WHERE codigo_cidade = 4106902"),
                {chave(0xc, 1), chave(0xb, 1)});
    // The tills, all open while the sales go in (the program refuses a
    // finalised sale on a closed till), closed after.
    const QString c30 = QStringLiteral("WITH RECURSIVE d(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM d WHERE x < 30) ");
    // Day x of the month as a date, from day 1 for x = 1 to day 30 for x = 30. It needs a column
    // called x in the query it is put into.
    const QString dia = QStringLiteral("date('2026-01-01', '+' || (x - 1) || ' days')");
    // The two texts go into one arg() call on purpose. The key's SQL holds %08x and %04x, which a
    // second, chained arg() would take for places of its own; a single call replaces every place
    // in one pass. The inserts below that fill several places do the same.
    db->execute(c30 + QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                     "id_dispositivo) SELECT %1, %2 || 'T08:00:00.000', %2 || 'T08:00:00.000', ? FROM d")
                          .arg(chaveSql(0x3, QStringLiteral("x")), dia),
                {dispositivo()});
    // The opening float, stamped at the very moment the till opens; the closing sum includes its
    // bounds, so the float is counted.
    db->execute(c30 + QStringLiteral("INSERT INTO suprimento (id_suprimento, data_hora_criado, valor, id_dispositivo) SELECT %1, "
                                     "%2 || 'T08:00:00.000', 100, ? FROM d")
                          .arg(chaveSql(0x4, QStringLiteral("x")), dia),
                {dispositivo()});
    // The deposits share the floats' table and code, so their numbers are moved up by 100: floats
    // use 1 to 30, deposits 103 to 130 in steps of 3.
    db->execute(c30 + QStringLiteral("INSERT INTO suprimento (id_suprimento, data_hora_criado, valor, id_dispositivo, observacao, "
                                     "id_operador) SELECT %1, %2 || 'T12:00:00.000', 50, ?, 'Troco do banco', ? FROM d WHERE "
                                     "x % 3 = 0")
                          .arg(chaveSql(0x4, QStringLiteral("x + 100")), dia),
                {dispositivo(), chave(0x0, 1)});
    // Withdrawals are stored negative, from -31 on day 1 to -60 on day 30, so the closing step can
    // simply add them to the floats and deposits.
    db->execute(c30 + QStringLiteral("INSERT INTO sangria (id_sangria, data_hora_criado, valor, id_dispositivo, observacao, "
                                     "id_operador) SELECT %1, %2 || 'T17:00:00.000', -(30 + x), ?, 'Depósito no banco', ? FROM d")
                          .arg(chaveSql(0x5, QStringLiteral("x")), dia),
                {dispositivo(), chave(0x0, 2)});
    // The sales: one line every 13th, two otherwise; the line's product and
    // quantity from its number.
    // A few sales at a time, each with its lines, payment and fee, as a day
    // at the counter writes them: their pages lie mixed through the file.
    const QString cv = QStringLiteral("WITH RECURSIVE v(x) AS (SELECT ?1 UNION ALL SELECT x + 1 FROM v WHERE x < ?2), ");
    // Everything about a sale follows from its number x. Sale 50 has 1 of product 34 at 19.00 and
    // 2 of product 37 at 20.50: 60.00 of items, a 6.00 fee, 66.00 in all. The day is (x - 1) * 30
    // / vendas in whole numbers, so it runs from 0 to 29, and the minutes stay below 600: each
    // sale falls between 09:00 and 18:59, within its till's hours. Times do not rise with the sale
    // number inside a day.
    const QString linhas = QStringLiteral(
        "l(x, n, p, q) AS (SELECT x, n, (x * 7 + n * 3) % 40 + 1, (x + n) % 3 + 1 FROM v, (SELECT 1 AS n UNION ALL SELECT 2) "
        "WHERE n = 1 OR x % 13 <> 0), "
        "t(x, itens) AS (SELECT x, sum(q * (2 + p * 0.5)) FROM l GROUP BY x), "
        "s(x, itens, taxa, total, quando) AS (SELECT x, itens, CASE WHEN x % 50 = 0 THEN round(itens * 0.1, 2) ELSE 0 END, "
        "itens + CASE WHEN x % 50 = 0 THEN round(itens * 0.1, 2) ELSE 0 END, "
        "strftime('%Y-%m-%dT%H:%M:%S.000', '2026-01-01T09:00:00', '+' || ((x - 1) * 30 / ") +
                           QString::number(vendas) + QStringLiteral(") || ' days', '+' || ((x * 37) % 600) || ' minutes') FROM t) ");
    // A single transaction holds all the batches, so a failure part way leaves no half month
    // behind.
    db->transaction([&](Transaction &t) {
        // The last batch is cut at `vendas`: with 2018 sales by 8, it starts at 2017 and holds
        // two. The statements in the body repeat the same range, and so compute the same lines and
        // totals.
        for (int de = 1; de <= vendas; de += porVez) {
            const int ate = std::min(vendas, de + porVez - 1);
            // ?1 and ?2 are taken by the range, so the plain ? marks count on from 3: first the
            // device, then the operator of every third sale, then the operator of the rest. Even
            // sales pay the next multiple of ten above the total: sale 50 owes 66.00, pays 70 and
            // gets 4.00 back. A total of exactly 80 would pay 90. The LEFT JOINs leave the
            // customer's columns NULL except on sales 7 and 1007.
            t.execute(cv + linhas + QStringLiteral(
                                          "INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, codigo_venda, "
                                          "codigo_dispositivo, id_dispositivo, valor_total_bruto_itens, valor_total_complementos_itens, "
                                          "valor_total_desconto_reais_itens, valor_total_taxas_servico, valor_total_liquido_itens, "
                                          "desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais, "
                                          "valor_total_liquido, valor_total_liquido_recebimentos, valor_total, valor_pago, valor_troco, "
                                          "tipo_venda, id_operador, id_cliente, nome_cliente, cpf_cliente, fone_cliente, id_cliente_endereco_selecionado, "
                                          "logradouro_cliente, numero_cliente, cep_cliente, bairro_cliente, id_cidade_cliente) SELECT %1, "
                                          "quando, quando, x, 1, ?, itens, 0, 0, taxa, itens, 0, 0, 0, "
                                          "total, 0, total, CASE WHEN x % 2 = 0 AND x <> 1007 THEN (CAST(total / 10 AS INTEGER) + 1) * 10 ELSE total END, "
                                          "CASE WHEN x % 2 = 0 AND x <> 1007 THEN (CAST(total / 10 AS INTEGER) + 1) * 10 - total ELSE 0 END, "
                                          "CASE WHEN x % 50 = 0 THEN 3 ELSE 1 END, CASE WHEN x % 3 = 0 THEN ? ELSE ? END, c.id_cliente, "
                                          "c.nome, c.cpf, c.fone, e.id_cliente_endereco, e.logradouro, e.numero, e.cep, e.bairro, e.id_cidade "
                                          "FROM s LEFT JOIN cliente c ON x IN (7, 1007) LEFT JOIN cliente_endereco e ON e.id_cliente = "
                                          "c.id_cliente")
                                          .arg(chaveSql(0x6, QStringLiteral("x"))),
                        {de, ate, dispositivo(), chave(0x0, 2), chave(0x0, 1)});
            // Line numbers are x * 2 + n, with n being 1 or 2, so they never meet: sale 1 has 3
            // and 4, sale 2 has 5 and 6. The ORDER BY writes the lines in the order of the sales,
            // which `comComplementos` relies on when it takes the highest rowid as the latest
            // line.
            t.execute(cv + linhas + QStringLiteral(
                                          "INSERT INTO venda_item (id_venda_item, data_hora_criado, id_venda, id_produto, descricao, "
                                          "unidade, casas_decimais_unidade, qtd, valor_unitario, valor_total_bruto, desconto_percentual, "
                                          "desconto_reais, informado_desconto_percentual_ou_reais, valor_total_liquido, "
                                          "desconto_reais_operacao, taxa_entrega_reais_operacao, valor_total_operacao, cancelado, "
                                          "id_operador) SELECT %1, s.quando, %2, %3, 'Produto ' || substr('0' || p, -2, 2) || ' da mercearia', 'UN', 0, q, "
                                          "2 + p * 0.5, q * (2 + p * 0.5), 0, 0, 0, q * (2 + p * 0.5), 0, 0, q * (2 + p * 0.5), 0, ? "
                                          "FROM l JOIN s USING (x) ORDER BY x, n")
                                          .arg(chaveSql(0x7, QStringLiteral("x * 2 + n")), chaveSql(0x6, QStringLiteral("l.x")),
                                               chaveSql(0x1, QStringLiteral("p"))),
                        {de, ate, chave(0x0, 1)});
            // Must follow the insert into venda, whose valor_pago and valor_total it reads back.
            // `valor` is the money handed over, change included: 70 for sale 50, against a
            // valor_venda of 66. Kinds here are 0 for cash, 1 for card and 2 for store credit, and
            // only the last has a due date.
            t.execute(cv + linhas + QStringLiteral(
                                          "INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, "
                                          "id_dispositivo, forma_pagamento, valor, valor_venda, vencimento) SELECT %1, quando, %2, ?, CASE WHEN "
                                          "x = 1007 THEN 2 WHEN x % 2 = 0 THEN 0 ELSE 1 END, v.valor_pago, v.valor_total, CASE WHEN x = "
                                          "1007 THEN '2026-02-28T00:00:00.000' END FROM s JOIN venda v ON v.id_venda = %2")
                                          .arg(chaveSql(0x8, QStringLiteral("x")), chaveSql(0x6, QStringLiteral("x"))),
                        {de, ate, dispositivo()});
            // Only sales with a fee get a row, which is every 50th; its valor_total is the same
            // rounded amount that was added to the sale's total.
            t.execute(cv + linhas + QStringLiteral(
                                          "INSERT INTO venda_taxa_servico (id_venda_taxa_servico, data_hora_criado, id_venda, "
                                          "id_taxa_servico, nome, tipo, valor, valor_total, selecionada) SELECT %1, quando, %2, ?, "
                                          "'Taxa de serviço', 1, 10, taxa, 1 FROM s WHERE taxa > 0")
                                          .arg(chaveSql(0x9, QStringLiteral("x")), chaveSql(0x6, QStringLiteral("x"))),
                        {de, ate, chave(0x2, 1)});
        }
    });
    // The receivable of the customer's sale on store credit.
    db->execute(QStringLiteral("INSERT INTO conta_pagar_receber (id_conta_pagar_receber, data_hora_criado, tipo_conta, id_cliente, "
                               "id_venda, id_venda_forma_pagamento, positiva_negativa, valor, vencimento) SELECT ?, p.data_hora_criado, "
                               "0, ?, p.id_venda, p.id_venda_forma_pagamento, 1, p.valor, p.vencimento FROM venda_forma_pagamento p "
                               "JOIN venda v USING (id_venda) WHERE v.codigo_venda = 1007"),
                {chave(0x10, 1), chave(0xb, 1)});
    // Every till but today's closed at 20:00, with its totals by payment kind.
    db->execute(QStringLiteral("UPDATE fechamento_caixa SET data_fechamento = substr(data_abertura, 1, 10) || 'T20:00:00.000' "
                               "WHERE data_abertura < '2026-01-30'"));
    // Eight rows for each closed till, one per kind k from 0 to 7, with zero where nothing was
    // paid. Keys are x * 8 + k, so day 1 uses 8 to 15 and day 2 starts at 16. Cash (k = 0) is what
    // was handed over, less the change, plus floats, deposits and the negative withdrawals: on day
    // 3 these movements add 100 + 50 - 33 = 117. Runs after the tills are closed, since it selects
    // by data_fechamento.
    db->execute(QStringLiteral(
        "WITH RECURSIVE f(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM f WHERE k < 7), "
        "c AS (SELECT id_fechamento_caixa AS id, data_abertura AS de, data_fechamento AS ate, id_dispositivo AS d, "
        "CAST(substr(data_abertura, 9, 2) AS INTEGER) AS x FROM fechamento_caixa WHERE data_fechamento IS NOT NULL) "
        "INSERT INTO fechamento_caixa_forma_pagamento (id_fechamento_caixa_forma_pagamento, data_hora_criado, "
        "id_fechamento_caixa, forma_pagamento, valor, id_dispositivo) "
        "SELECT printf('%08x-000a-1000-8000-%012x', x * 8 + k, x * 8 + k), c.ate, c.id, k, "
        "COALESCE((SELECT total(p.valor) FROM venda_forma_pagamento p WHERE p.forma_pagamento = k AND p.data_hora_criado "
        "BETWEEN c.de AND c.ate), 0) - CASE WHEN k = 0 THEN COALESCE((SELECT total(v.valor_troco) FROM venda v WHERE "
        "v.data_hora_finalizada BETWEEN c.de AND c.ate), 0) - COALESCE((SELECT total(m.valor) FROM (SELECT valor, "
        "data_hora_criado FROM sangria UNION ALL SELECT valor, data_hora_criado FROM suprimento) m WHERE m.data_hora_criado "
        "BETWEEN c.de AND c.ate), 0) ELSE 0 END, c.d FROM c, f"));
    // The local handle is let go first, then the helper closes its database.
    db.reset();
    SQFLiteHelper::closeDb();
}

// The month's shop of `criar` (at `path`), and on today's open till a
// cheese sold by weight (Queijo minas, KG with 3 decimals, weighed at the
// counter: 0,350 kg paid by card), a table's sale still open (Mesa 5, two of
// product 1, nothing paid) and a delivery still open (product 2, a delivery
// fee on its line, nothing paid): sales 2019, 2020 and 2021 of device 1.
inline const char *const kQueijo = "Queijo minas";
// Runs after `criar` with no more than 2018 sales; with more, the numbers and keys from 2019 on
// would already be taken. It also needs the unit 'KG' in the file and products 1 and 2.
inline void comPesadoEMesas(const QString &path) {
    auto db = SQFLiteHelper::abrir(path);
    // The first column of the first row. The query must find a row, as first() has nothing to
    // return from an empty one.
    const auto um = [&db](const QString &sql) { return db->query(sql).value(0).first(); };
    const QVariant kg = um(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'KG'"));
    // Number 41 follows the 40 products of `criar`, as key and as code. Subgroup and group are
    // copied from an existing product, so no lookup of them is needed.
    db->execute(QStringLiteral("INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, "
                               "id_prod_grupo, origem_mercadoria, codigo_produto, qtd_estoque, preco_venda, preco_custo, ncm, cst_icms, "
                               "cst_pis_cofins) SELECT ?, '2026-01-02T08:00:00.000', ?, ?, id_prod_subgrupo, id_prod_grupo, 0, 41, "
                               "12.5, 59.9, 40, '04069010', '102', '07' FROM produto LIMIT 1"),
                {chave(0x1, 41), QString::fromUtf8(kQueijo), kg});
    // One row for each sale, filled by position, so a new field must be placed to match the lists
    // below.
    struct Venda {
        // `tipo` goes into tipo_venda: 1 at the counter, 2 a delivery, 3 a table's.
        int numero, tipo;
        // The one time of the sale, used for its rows and, when it is paid, as its finalisation
        // time too.
        const char *quando;
        QString produto, descricao, unidade;
        int casas;
        double qtd, unitario, custo, entrega;
        // Decides three things together: the finalisation time, valor_pago and whether a payment
        // row is written.
        bool paga;
    } vendas[] = {
        {2019, 1, "2026-01-30T15:00:00.000", chave(0x1, 41), QString::fromUtf8(kQueijo), QStringLiteral("KG"), 3, 0.35, 59.9, 40, 0, true},
        {2020, 3, "2026-01-30T15:10:00.000", chave(0x1, 1), QStringLiteral("Produto 01 da mercearia"), QStringLiteral("UN"), 0, 2, 2.5, 0, 0, false},
        {2021, 2, "2026-01-30T15:20:00.000", chave(0x1, 2), QStringLiteral("Produto 02 da mercearia"), QStringLiteral("UN"), 0, 1, 3, 0, 5, false},
    };
    db->transaction([&](Transaction &t) {
        for (const Venda &v : vendas) {
            // Items are rounded to cents before the delivery fee is added. Sale 2021 has 1 * 3.00
            // of items and a fee of 5.00, so its total is 8.00, while its gross items stay at
            // 3.00.
            const double itens = std::round(v.qtd * v.unitario * 100) / 100, total = itens + v.entrega;
            const QVariant finalizada = v.paga ? QVariant(QString::fromLatin1(v.quando)) : QVariant();
            // The list's items value is bound twice, for gross and net items, and the total twice,
            // for net and final total. Only the delivery has a delivery_status, 0; the others
            // leave it empty.
            t.execute(QStringLiteral("INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, codigo_venda, codigo_dispositivo, "
                                     "id_dispositivo, valor_total_bruto_itens, valor_total_complementos_itens, "
                                     "valor_total_desconto_reais_itens, valor_total_taxas_servico, valor_total_liquido_itens, "
                                     "desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais, valor_total_liquido, "
                                     "valor_total_liquido_recebimentos, valor_total, valor_pago, valor_troco, tipo_venda, id_operador, "
                                     "delivery_status) VALUES (?, ?, ?, ?, 1, ?, ?, 0, 0, 0, ?, 0, 0, 0, ?, 0, ?, ?, 0, ?, ?, ?)"),
                      {chave(0x6, v.numero), QString::fromLatin1(v.quando), finalizada, v.numero, dispositivo(), itens, itens, total,
                       total, v.paga ? total : 0, v.tipo, chave(0x0, 1), v.tipo == 2 ? QVariant(0) : QVariant()});
            // The line number is the formula of `criar` with n = 1: sale 2019 gets 4039, just past
            // the 4038 that sale 2018's second line would use. The delivery fee is kept on the
            // line, in its own column and in valor_total_operacao.
            t.execute(QStringLiteral("INSERT INTO venda_item (id_venda_item, data_hora_criado, id_venda, id_produto, descricao, unidade, "
                                     "casas_decimais_unidade, qtd, valor_unitario, valor_total_bruto, desconto_percentual, desconto_reais, "
                                     "informado_desconto_percentual_ou_reais, valor_total_liquido, desconto_reais_operacao, "
                                     "taxa_entrega_reais_operacao, valor_total_operacao, cancelado, id_operador, preco_custo_unitario) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 0, ?, ?, 0, ?, ?)"),
                      {chave(0x7, v.numero * 2 + 1), QString::fromLatin1(v.quando), chave(0x6, v.numero), v.produto, v.descricao,
                       v.unidade, v.casas, v.qtd, v.unitario, itens, itens, v.entrega, total, chave(0x0, 1), v.custo});
            // Paid by card (kind 1) for the exact total, so there is no change, and valor and
            // valor_venda are equal.
            if (v.paga)
                t.execute(QStringLiteral("INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, "
                                         "id_dispositivo, forma_pagamento, valor, valor_venda) VALUES (?, ?, ?, ?, 1, ?, ?)"),
                          {chave(0x8, v.numero), QString::fromLatin1(v.quando), chave(0x6, v.numero), dispositivo(), total, total});
            if (v.tipo == 3)
                t.execute(QStringLiteral("INSERT INTO venda_atendimento (id_venda_atendimento, data_hora_criado, id_venda, identificador) "
                                         "VALUES (?, ?, ?, 'Mesa 5')"),
                          {chave(0x11, v.numero), QString::fromLatin1(v.quando), chave(0x6, v.numero)});
        }
        // The cheese's sale went out on an NFC-e: its item prints the product's code and fiscal fields.
        const QString nfce = QStringLiteral(
            "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote><indSinc>1</indSinc><NFe><infNFe "
            "versao=\"4.00\" Id=\"NFe41260112345678000195650010000000071000000071\"><ide><cUF>41</cUF><nNF>7</nNF><mod>65</mod></ide>"
            "<det nItem=\"1\"><prod><cProd>41</cProd><cEAN>SEM GTIN</cEAN><xProd>%1</xProd><NCM>04069010</NCM><CFOP>5102</CFOP>"
            "<uCom>KG</uCom><qCom>0.3500</qCom><vUnCom>59.9000000000</vUnCom><vProd>20.97</vProd><cEANTrib>SEM GTIN</cEANTrib>"
            "<uTrib>KG</uTrib><qTrib>0.3500</qTrib><vUnTrib>59.9000000000</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMSSN102>"
            "<orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>08</CST>"
            "</COFINSNT></COFINS></imposto></det></infNFe></NFe></enviNFe>")
                                 .arg(QString::fromUtf8(kQueijo));
        // Numbered places let the time serve for both creation and emission. The access key, the
        // number 7 and the total 20.97 repeat what the XML says, so they have to be edited
        // together. The XML is bound as UTF-8 bytes, not as a string.
        t.execute(QStringLiteral("INSERT INTO nota_fiscal (id_nota_fiscal, data_hora_criado, modelo, chave_acesso, serie, numero, "
                                 "data_hora_emissao, cnf, valor_total, xml_enviado_autorizacao, situacao, id_dispositivo) VALUES (?1, ?2, "
                                 "'65', '41260112345678000195650010000000071000000071', 1, 7, ?2, '00000007', 20.97, ?3, 1, ?4)"),
                  {chave(0x12, 1), QStringLiteral("2026-01-30T15:00:00.000"), nfce.toUtf8(), dispositivo()});
        // Ties the note to sale 2019 once the note's row exists, so the link has a row to point
        // to.
        t.execute(QStringLiteral("UPDATE venda SET id_nota_fiscal = ? WHERE id_venda = ?"), {chave(0x12, 1), chave(0x6, 2019)});
    });
    db.reset();
    SQFLiteHelper::closeDb();
}

// Of the month's shop of `criar` (at `path`): sale 9 made a table's (Mesa
// 1), paid and closed, after one of its lines (R$ 27,00) was moved to another
// table before the bill was closed (the line deleted, not cancelled); sale 7
// paid on store credit, its receivable ("001.7-1/1") naming its customer,
// due on 28/02, the till's closing lines of that day moved from card to store credit with it.
inline void comMesaMovidaEContaDoCliente(const QString &path) {
    auto db = SQFLiteHelper::abrir(path);
    db->transaction([&](Transaction &t) {
        t.execute(QStringLiteral("UPDATE venda SET tipo_venda = 3 WHERE id_venda = ?"), {chave(0x6, 9)});
        // The attendance row takes its time from the sale itself, so it follows whatever day
        // `criar` gave sale 9.
        t.execute(QStringLiteral("INSERT INTO venda_atendimento (id_venda_atendimento, data_hora_criado, id_venda, identificador) SELECT ?, "
                                 "data_hora_criado, id_venda, 'Mesa 1' FROM venda WHERE id_venda = ?"),
                  {chave(0x11, 9), chave(0x6, 9)});
        // Deleted one minute after it was created, with cancelado left at 0. The sale's own totals
        // are not touched, because they never held this line: sale 9 stays at 82.00 from its two
        // other lines. Number 100009 lies far above the line numbers of `criar`.
        t.execute(QStringLiteral("INSERT INTO venda_item (id_venda_item, data_hora_criado, data_hora_deletado, id_venda, id_produto, descricao, "
                                 "unidade, casas_decimais_unidade, qtd, valor_unitario, valor_total_bruto, desconto_percentual, desconto_reais, "
                                 "informado_desconto_percentual_ou_reais, valor_total_liquido, desconto_reais_operacao, "
                                 "taxa_entrega_reais_operacao, valor_total_operacao, cancelado, id_operador) SELECT ?, data_hora_criado, "
                                 "strftime('%Y-%m-%dT%H:%M:%f', data_hora_criado, '+1 minute'), id_venda, ?, 'Produto 10 da mercearia', 'UN', 0, "
                                 "4, 6.75, 27, 0, 0, 0, 27, 0, 0, 27, 0, ? FROM venda WHERE id_venda = ?"),
                  {chave(0x7, 100009), chave(0x1, 10), chave(0x0, 1), chave(0x6, 9)});
        const QString venda7 = chave(0x6, 7);
        // Takes the sale's amount from the card line of its till and adds it to the store credit
        // line, so the till's sum over all kinds stays the same. Sale 7 is worth 35.50: 3 of
        // product 13 at 8.50 and 1 of product 16 at 10.00. The till is the one whose open hours
        // contain the payment.
        t.execute(QStringLiteral("UPDATE fechamento_caixa_forma_pagamento SET valor = valor + CASE forma_pagamento WHEN 2 THEN ?2 ELSE -?2 END "
                                 "WHERE forma_pagamento IN (1, 2) AND id_fechamento_caixa = (SELECT c.id_fechamento_caixa FROM fechamento_caixa c "
                                 "JOIN venda_forma_pagamento p ON p.data_hora_criado BETWEEN c.data_abertura AND c.data_fechamento WHERE "
                                 "p.id_venda = ?1)"),
                  {venda7, t.query(QStringLiteral("SELECT valor FROM venda_forma_pagamento WHERE id_venda = ?"), {venda7}).value(0).value(
                               QStringLiteral("valor"))});
        // Comes before the receivable, which copies this due date from the payment; in the other
        // order the receivable would have none.
        t.execute(QStringLiteral("UPDATE venda_forma_pagamento SET forma_pagamento = 2, vencimento = '2026-02-28T00:00:00.000' WHERE id_venda = ?"),
                  {venda7});
        // The customer is read from the sale, where `criar` put her for sale 7. The key's number 7
        // keeps it apart from the receivable `criar` wrote with number 1.
        t.execute(QStringLiteral("INSERT INTO conta_pagar_receber (id_conta_pagar_receber, data_hora_criado, tipo_conta, id_cliente, id_venda, "
                                 "id_venda_forma_pagamento, positiva_negativa, valor, vencimento, documento) SELECT ?, v.data_hora_finalizada, 0, "
                                 "v.id_cliente, v.id_venda, p.id_venda_forma_pagamento, 1, p.valor, p.vencimento, '001.7-1/1' FROM venda v JOIN "
                                 "venda_forma_pagamento p USING (id_venda) WHERE v.id_venda = ?"),
                  {chave(0x10, 7), venda7});
    });
    db.reset();
    SQFLiteHelper::closeDb();
}

// Product 5 in a subgroup of its own (Lanches) with two complement groups:
// Adicionais (0 to 3, Bacon), sold on product 5's latest line, and Molhos
// (one at least, Maionese), never sold.
template <class Db> inline void comComplementos(Db &db) {
    // `Db` is any type with a matching execute(), and nothing here opens, closes or begins a
    // transaction: that is left to the caller. Run it after `criar`, as it needs a group, product
    // 5 and, for the sold complement, a line of that product.
    db.execute("INSERT INTO prod_subgrupo (id_prod_subgrupo, data_hora_criado, id_prod_grupo, descricao) SELECT ?, '2026-01-02T08:00:00.000', "
               "id_prod_grupo, 'Lanches' FROM prod_grupo LIMIT 1",
               {chave(0x1b, 1)});
    // The complement groups hang from the subgroup, so moving product 5 into it ties them to that
    // product alone.
    db.execute("UPDATE produto SET id_prod_subgrupo = ? WHERE id_produto = ?", {chave(0x1b, 1), chave(0x1, 5)});
    // The minimum is n - 1: 0 makes the first group optional, 1 makes the second one required.
    // Both allow up to 3.
    for (int n : {1, 2})
        db.execute("INSERT INTO prod_complemento (id_prod_complemento, data_hora_criado, nome, limite_minimo, limite_maximo, id_prod_subgrupo, "
                   "tipo_complemento) VALUES (?, '2026-01-02T08:00:00.000', ?, ?, 3, ?, 1)",
                   {chave(0x1c, n), n == 1 ? "Adicionais" : "Molhos", n - 1, chave(0x1b, 1)});
    // Each item is priced at 0, so adding one to a line that is already sold leaves every stored
    // total correct.
    for (int n : {1, 2})
        db.execute("INSERT INTO prod_complemento_item (id_prod_complemento_item, data_hora_criado, descricao, preco, id_prod_complemento) VALUES "
                   "(?, '2026-01-02T08:00:00.000', ?, 0, ?)",
                   {chave(0x1e, n), n == 1 ? "Bacon" : "Maionese", chave(0x1c, n)});
    // The highest rowid stands for the latest line, as `criar` writes lines in sale order. The
    // group's name and limits are written into the row as values and repeat those given to the
    // first group above, so they must change with it. With no line of product 5 nothing is
    // inserted.
    db.execute("INSERT INTO venda_item_complemento_item (id_venda_item_complemento_item, data_hora_criado, id_venda_item, id_prod_complemento, "
               "descricao, preco, descricao_complemento, limite_minimo_complemento, limite_maximo_complemento) SELECT ?, f.data_hora_criado, "
               "f.id_venda_item, ?, 'Bacon', 0, 'Adicionais', 0, 3 FROM venda_item f WHERE f.id_produto = ? ORDER BY f.rowid DESC LIMIT 1",
               {chave(0x1f, 1), chave(0x1c, 1), chave(0x1, 5)});
}

}  // namespace loja_do_mes
