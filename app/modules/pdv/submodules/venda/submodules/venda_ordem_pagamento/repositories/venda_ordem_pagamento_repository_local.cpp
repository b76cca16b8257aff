/*
 * Stores the payment orders of sales and reads them from plain rows or from the prefixed columns
 * of the sale query. Both readers pass the status through statusDe, which refuses values the enum
 * lacks. An order is changed only while its stored row is still pending, and the same status
 * answers whether a sale has an order waiting.
 */
#include "app/modules/pdv/submodules/venda/submodules/venda_ordem_pagamento/repositories/venda_ordem_pagamento_repository_local.h"

#include "app/shared/database/schema_registry.h"

static const RegisterTable ordemTable(CreationOrder::venda_ordem_pagamento, QStringLiteral("venda_ordem_pagamento"),
                                      &VendaOrdemPagamentoRepositoryLocal::create);

void VendaOrdemPagamentoRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE venda_ordem_pagamento (
  id_venda_ordem_pagamento TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_ordem_pagamento INTEGER NOT NULL,
  id_venda TEXT REFERENCES venda NOT NULL,
  nome_pos TEXT NOT NULL,
  status INTEGER NOT NULL
))"));
    // Each sale's full load joins this table by these columns.
    batch.add(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_venda_ordem_pagamento_id_venda ON venda_ordem_pagamento (id_venda)"));
}

QVariantMap VendaOrdemPagamentoRepositoryLocal::toMap(const VendaOrdemPagamentoDto &r) const {
    QVariantMap m = baseToMap(r.base);
    m.insert(QStringLiteral("id_ordem_pagamento"), r.idOrdemPagamento);
    // A missing sale id is written as NULL, which the column's NOT NULL refuses.
    m.insert(QStringLiteral("id_venda"), nullable(r.idVenda));
    m.insert(QStringLiteral("status"), enumValor(r.status));
    m.insert(QStringLiteral("nome_pos"), r.nomePOS);
    return m;
}

// Reading fails on a missing status as well as on an unknown one, so no order is loaded with a
// guessed state; the message shows the number, or "vazia" when there was none.
static EnumStatusOrdemPagamento statusDe(const std::optional<int> &valor) {
    auto s = enumGetByValue<EnumStatusOrdemPagamento>(valor);
    if (!s)
        throw AppException(QStringLiteral("Situação de ordem de pagamento desconhecida: %1.")
                               .arg(valor ? QString::number(*valor) : QStringLiteral("vazia")));
    return *s;
}

VendaOrdemPagamentoDto VendaOrdemPagamentoRepositoryLocal::fromMap(const QVariantMap &row) const {
    VendaOrdemPagamentoDto d;
    d.base = baseFromMap(row);
    // A missing order number is read as 0 rather than failing, unlike the status below.
    d.idOrdemPagamento = integer(row, QStringLiteral("id_ordem_pagamento")).value_or(0);
    d.idVenda = text(row, QStringLiteral("id_venda"));
    d.nomePOS = text(row, QStringLiteral("nome_pos")).value_or(QString());
    d.status = statusDe(integer(row, QStringLiteral("status")));
    return d;
}

// The prefix keeps these columns apart from others of the same name in the joined row: the sale id
// comes from "venda_ordem_pagamento_id_venda", not from a plain "id_venda". A field added to
// fromMap has to be added here too.
VendaOrdemPagamentoDto VendaOrdemPagamentoRepositoryLocal::fromMapVenda(const QVariantMap &row) const {
    const QString p = QStringLiteral("venda_ordem_pagamento_");
    VendaOrdemPagamentoDto d;
    d.base = baseFromMap(row, p);
    d.idOrdemPagamento = integer(row, p + QStringLiteral("id_ordem_pagamento")).value_or(0);
    d.idVenda = text(row, p + QStringLiteral("id_venda"));
    d.nomePOS = text(row, p + QStringLiteral("nome_pos")).value_or(QString());
    d.status = statusDe(integer(row, p + QStringLiteral("status")));
    return d;
}

// The pointers lead into the sale's own list, so changes through them change the sale. They hold
// only while the sale lives and its list of orders is not resized.
std::vector<VendaOrdemPagamentoDto *> VendaOrdemPagamentoRepositoryLocal::getItens(VendaDto &venda) const {
    std::vector<VendaOrdemPagamentoDto *> r;
    for (auto &o : venda.ordensPagamento) r.push_back(&o);
    return r;
}

// The new status is in the SET part while the WHERE tests the stored one. The first update that
// takes an order out of pending therefore wins; a later one matches no row and ends without an
// error, so the caller is not told that nothing changed.
void VendaOrdemPagamentoRepositoryLocal::atualizarVendaOrdemPagamento(VendaOrdemPagamentoDto record) {
    // Only the record's own row, and only while it is still pending: a sale
    // with two pending orders keeps the other one as it was.
    const QVariantMap map = toMap(record);
    QStringList sets;
    QVariantList args;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // The key identifies the row in the WHERE and is not rewritten.
        if (it.key() == getIdColumnName()) continue;
        sets << it.key() + QStringLiteral(" = ?");
        args << it.value();
    }
    // These three follow the SET values because their placeholders come last in the statement. A
    // record without an id or a sale binds NULL, and as "= NULL" is never true in SQL, it updates
    // nothing.
    args << nullable(record.base ? record.base->id : std::nullopt) << nullable(record.idVenda)
         << enumValor(EnumStatusOrdemPagamento::pendente);
    try {
        SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE venda_ordem_pagamento SET %1 WHERE "
                                                       "id_venda_ordem_pagamento = ? AND id_venda = ? AND status = ?")
                                            .arg(sets.join(QStringLiteral(", "))),
                                        args);
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), record.idVenda, Operacao::Update);
    }
}

// Only existence matters, so the query selects a constant and stops at the first match; a sale
// with two pending orders gives the same answer as one with a single order.
bool VendaOrdemPagamentoRepositoryLocal::ordemPagamentoPendenteByIdVenda(const QString &idVenda) const {
    return !SQFLiteHelper::getDb()
                ->query(QStringLiteral("SELECT 1 FROM venda_ordem_pagamento WHERE id_venda = ? AND status = ? LIMIT 1"),
                        {idVenda, enumValor(EnumStatusOrdemPagamento::pendente)})
                .isEmpty();
}
