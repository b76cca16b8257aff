#pragma once

// A month at a busy counter, written straight into the shared database: n
// finished counter sales spread evenly over the 30 days up to today (inside
// the "1M" period of the filter panels), newest last. Each is paid with cash
// that gives change and a card line; every 7th has a customer with a CPF, every
// 11th a note, every 5th an NFC-e, every 40th was cancelled by the user.
#include "app/shared/database/sqflite_helper.h"

#include <QDateTime>
#include <QString>

inline void gravarMesDeVendas(int quantidade, const QString &idDispositivo, const QDate &hoje = QDate::currentDate()) {
    auto db = SQFLiteHelper::getDb();
    db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // From 29 days ago at 08:00 to today at 08:00 less a step.
    const QDateTime inicio(hoje.addDays(-29), QTime(8, 0));
    const double passo = 29.0 * 24 * 3600 / std::max(1, quantidade);
    const QString base = inicio.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    db->transaction([&](Transaction &t) {
        t.execute(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, data_hora_deletado, "
                      "cancelada_pelo_usuario, codigo_venda, codigo_dispositivo, id_dispositivo, valor_total_bruto_itens, "
                      "valor_total_complementos_itens, valor_total_desconto_reais_itens, valor_total_liquido_itens, "
                      "desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais, valor_total_liquido, "
                      "valor_total_liquido_recebimentos, valor_total, valor_pago, valor_troco, nome_cliente, cpf_cliente, "
                      "observacao, tipo_venda) "
                      "SELECT 'mes-' || i, strftime('%Y-%m-%dT%H:%M:%f', ?, '+' || CAST(i * ? AS INTEGER) || ' seconds'), "
                      "strftime('%Y-%m-%dT%H:%M:%f', ?, '+' || (CAST(i * ? AS INTEGER) + 30) || ' seconds'), "
                      "CASE WHEN i % 40 = 0 THEN strftime('%Y-%m-%dT%H:%M:%f', ?, '+' || (CAST(i * ? AS INTEGER) + 60) || "
                      "' seconds') END, CASE WHEN i % 40 = 0 THEN 1 ELSE 0 END, i, 1, ?, "
                      "80, 0, 0, 80, 0, 0, 0, 80, 0, 80, 100, 20, "
                      "CASE WHEN i % 7 = 0 THEN 'Cliente ' || i END, CASE WHEN i % 7 = 0 THEN '123.456.789-09' END, "
                      "CASE WHEN i % 11 = 0 THEN 'Retirar no balcão' END, 1 FROM n"),
                  {quantidade, base, passo, base, passo, base, passo, idDispositivo});
        // 60 in cash (20 back as change) and 40 by credit card.
        t.execute(QStringLiteral("INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, "
                                 "forma_pagamento, valor, data_hora_deletado) SELECT id_venda || '-0', data_hora_criado, id_venda, "
                                 "0, 60, data_hora_deletado FROM venda WHERE id_venda LIKE 'mes-%'"));
        t.execute(QStringLiteral("INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, "
                                 "forma_pagamento, valor, data_hora_deletado) SELECT id_venda || '-1', data_hora_criado, id_venda, "
                                 "1, 40, data_hora_deletado FROM venda WHERE id_venda LIKE 'mes-%'"));
        t.execute(QStringLiteral("INSERT INTO nota_fiscal (id_nota_fiscal, data_hora_criado, modelo, is_ambiente_producao, "
                                 "chave_acesso, serie, numero, data_hora_emissao, cnf, valor_total, situacao, id_dispositivo) "
                                 "SELECT 'nf-' || id_venda, data_hora_criado, '65', 0, 'nf-' || id_venda, 1, codigo_venda, "
                                 "data_hora_criado, '1', 80, 2, id_dispositivo FROM venda "
                                 "WHERE id_venda LIKE 'mes-%' AND codigo_venda % 5 = 0"));
        t.execute(QStringLiteral("UPDATE venda SET id_nota_fiscal = 'nf-' || id_venda WHERE id_venda LIKE 'mes-%' "
                                 "AND codigo_venda % 5 = 0"));
    });
}
