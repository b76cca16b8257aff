#pragma once

// The program's own sums on a repaired file: what its rows no longer add up
// to shows what the damage took where no count can (a line lost with its
// sale's page still whole, a withdrawal lost from a closed till).
#include "app/shared/database/sqlite_connection.h"

#include <QStringList>

namespace contas_do_reparo {

// The column that holds the amount of a row of a sale's table (the sale, its
// lines, fees and payments); empty for any other table.
QString valor(const QString &tabela);

// Of the sales in the file (not deleted), each whose lines (not cancelled),
// selected service fees or payments no longer add up to the totals the sale
// stores: one line naming the sale by its number and the amount, for each
// part asked for.
QStringList vendas(SqlConnection &db, bool itens, bool taxas, bool pagamentos);

// Of the closed tills, each whose stored total of a payment kind the
// movements of its period no longer add up to: the sale payments of its
// device, the change its sales gave, its deposits and withdrawals. Of the
// open ones, each that lacks the payments of sales finished in it that the
// damage took, with the money it shows and the money it would hold, and,
// where payments were lost (`pagamentosPerdidos`), the sales made in it put
// back without any, whose payments are not known.
QStringList caixas(SqlConnection &db, bool pagamentosPerdidos);

// What a till of device `d` opened at `de` and still open holds: the sale
// payments made on the device since, less the change its sales gave, and
// its deposits and withdrawals.
double emCaixa(SqlConnection &db, const QVariant &d, const QVariant &de);

}  // namespace contas_do_reparo
