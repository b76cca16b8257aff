#pragma once

// The sales a window test finished, read back by SQL as the program stored
// them: the ones made since a mark, each with its kind, lines, discount,
// payment forms and total.
#include "app/shared/database/database.h"

#include <QSet>
#include <QStringList>

using MarcaDeVendas = QSet<QString>;

// The sales there are now (finished or not).
inline MarcaDeVendas marcaDeVendas(Database &db) {
    MarcaDeVendas m;
    for (const auto &r : db.query(QStringLiteral("SELECT id_venda FROM venda"))) m.insert(r.value(QStringLiteral("id_venda")).toString());
    return m;
}

// The sales finished since the mark, oldest first, one line each.
inline QStringList vendasFinalizadasDepois(Database &db, const MarcaDeVendas &antes) {
    QStringList out;
    const auto vendas = db.query(QStringLiteral(
        "SELECT id_venda, tipo_venda, desconto_reais, valor_total FROM venda WHERE data_hora_finalizada IS NOT NULL "
        "AND data_hora_deletado IS NULL ORDER BY data_hora_finalizada, rowid"));
    for (const auto &v : vendas) {
        const QVariant id = v.value(QStringLiteral("id_venda"));
        if (antes.contains(id.toString())) continue;
        QStringList linhas, formas;
        for (const auto &i : db.query(QStringLiteral("SELECT id_produto, qtd FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL ORDER BY rowid"), {id}))
            linhas << i.value(QStringLiteral("id_produto")).toString() + QStringLiteral(" x") + i.value(QStringLiteral("qtd")).toString();
        for (const auto &f : db.query(QStringLiteral("SELECT forma_pagamento, valor FROM venda_forma_pagamento WHERE id_venda = ? AND data_hora_deletado IS NULL ORDER BY rowid"), {id}))
            formas << f.value(QStringLiteral("forma_pagamento")).toString() + QStringLiteral(":") + QString::number(f.value(QStringLiteral("valor")).toDouble(), 'f', 2);
        out << QStringLiteral("kind %1 | %2 | discount %3 | %4 | total %5")
                   .arg(v.value(QStringLiteral("tipo_venda")).toString(), linhas.join(u','),
                        QString::number(v.value(QStringLiteral("desconto_reais")).toDouble(), 'f', 2), formas.join(u','),
                        QString::number(v.value(QStringLiteral("valor_total")).toDouble(), 'f', 2));
    }
    return out;
}

// The customer of each sale finished since the mark, oldest first ("-" for none).
inline QStringList clientesDasVendasDepois(Database &db, const MarcaDeVendas &antes) {
    QStringList out;
    for (const auto &r : db.query(QStringLiteral("SELECT id_venda, COALESCE(id_cliente, '-') AS c FROM venda WHERE data_hora_finalizada "
                                                 "IS NOT NULL AND data_hora_deletado IS NULL ORDER BY data_hora_finalizada, rowid")))
        if (!antes.contains(r.value(QStringLiteral("id_venda")).toString())) out << r.value(QStringLiteral("c")).toString();
    return out;
}
