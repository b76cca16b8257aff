/*
 * Inserts a sale, or a payment form together with its sale, through statements that skip a row the
 * table's constraints reject, so tests can call them repeatedly for the same ids.
 */
#pragma once

// Bare rows of the sale tables, their required columns zeroed, for the rows of
// other registers (receivables, services, payment orders) to point at.
#include "app/shared/database/database.h"

#include <QString>
#include <QVariant>

// Dates left at their default invalid QVariant are meant as NULL: a sale neither finalized nor
// deleted.
inline void inserirVendaMinima(Database &db, const QString &id, const QVariant &finalizada = {},
                               const QVariant &deletada = {}) {
    // With OR IGNORE, a second call for a stored id changes nothing, even when it passes other
    // dates. Rows differ only in id and the two dates.
    db.execute(QStringLiteral(
                   "INSERT OR IGNORE INTO venda (id_venda, data_hora_finalizada, data_hora_deletado, codigo_venda, "
                   "codigo_dispositivo, id_dispositivo, valor_total_bruto_itens, valor_total_complementos_itens, "
                   "valor_total_desconto_reais_itens, valor_total_liquido_itens, desconto_percentual, desconto_reais, "
                   "informado_desconto_percentual_ou_reais, valor_total_liquido, valor_total_liquido_recebimentos, "
                   "valor_total, valor_pago, valor_troco) VALUES (?, ?, ?, 1, 1, 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
               {id, finalizada, deletada});
}

// Both forma_pagamento and valor are stored as 0.
inline void inserirFormaPagamentoMinima(Database &db, const QString &id, const QString &idVenda) {
    // The sale goes in first so the payment row's id_venda has a row to point at; one already
    // stored keeps its dates.
    inserirVendaMinima(db, idVenda);
    db.execute(QStringLiteral("INSERT OR IGNORE INTO venda_forma_pagamento (id_venda_forma_pagamento, id_venda, "
                              "forma_pagamento, valor) VALUES (?, ?, 0, 0)"),
               {id, idVenda});
}
