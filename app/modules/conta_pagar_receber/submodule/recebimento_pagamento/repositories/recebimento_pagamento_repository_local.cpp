/*
 * Stores the receipts of a sale in their own table and rebuilds them from rows of the joined sale
 * query. The two directions are not mirror images: toMap writes just the id of the receivable,
 * while fromMap also fills in the receivable from its own columns of the row. Saving a receipt
 * therefore never changes the receivable it points to. A static object registers the table's
 * creation, and getItens gives the shared child-table code access to the receipts inside a sale.
 */
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/repositories/recebimento_pagamento_repository_local.h"

#include "app/shared/database/schema_registry.h"

// Constructing this static object is what registers the table, so it matters even though nothing
// reads the variable.
static const RegisterTable recebimentoPagamentoTable(CreationOrder::recebimento_pagamento,
                                                     QStringLiteral("recebimento_pagamento"),
                                                     &RecebimentoPagamentoRepositoryLocal::create);

// The NOT NULL columns back up toMap: a receipt without a receivable, interest type or settlement
// date reaches the database as null and is refused. The foreign keys follow a changed parent id
// through ON UPDATE CASCADE. They set no delete action, so with foreign keys enforced a sale or
// receivable that still has receipts cannot be deleted.
void RecebimentoPagamentoRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE recebimento_pagamento (
  id_recebimento_pagamento TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda TEXT NOT NULL REFERENCES venda(id_venda) ON UPDATE CASCADE,
  id_conta_pagar_receber TEXT NOT NULL REFERENCES conta_pagar_receber(id_conta_pagar_receber) ON UPDATE CASCADE,
  valor REAL NOT NULL,
  carencia INTEGER NOT NULL,
  tipo_juros INTEGER NOT NULL,
  juros_percentual REAL NOT NULL,
  juros_reais REAL NOT NULL,
  multa_percentual REAL NOT NULL,
  multa_reais REAL NOT NULL,
  valor_liquido REAL NOT NULL,
  data_liquidacao TEXT NOT NULL,
  valor_liquidado REAL NOT NULL
))"));
    // Each sale's full load joins this table by these columns.
    batch.add(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_recebimento_pagamento_id_venda ON recebimento_pagamento (id_venda)"));
    batch.add(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_recebimento_pagamento_id_conta_pagar_receber ON recebimento_pagamento (id_conta_pagar_receber)"));
}

// The keys must match the column names in create. No alias prefix is used here, unlike in fromMap.
QVariantMap RecebimentoPagamentoRepositoryLocal::toMap(const RecebimentoPagamentoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_venda"), nullable(r.idVenda));
    m.insert(QStringLiteral("id_conta_pagar_receber"),
             r.contaPagarReceber ? nullable(r.contaPagarReceber->fields.id) : QVariant());
    m.insert(QStringLiteral("valor"), r.valor);
    m.insert(QStringLiteral("carencia"), r.carencia);
    // An unset type goes in as null and not as 0, so it cannot be stored as if it were a chosen
    // type.
    m.insert(QStringLiteral("tipo_juros"), r.tipoJuros ? QVariant(enumValor(*r.tipoJuros)) : QVariant());
    m.insert(QStringLiteral("juros_percentual"), r.jurosPercentual);
    m.insert(QStringLiteral("juros_reais"), r.jurosReais);
    m.insert(QStringLiteral("multa_percentual"), r.multaPercentual);
    m.insert(QStringLiteral("multa_reais"), r.multaReais);
    m.insert(QStringLiteral("valor_liquido"), r.valorLiquido);
    m.insert(QStringLiteral("data_liquidacao"), isoOrNull(r.dataLiquidacao));
    m.insert(QStringLiteral("valor_liquidado"), r.valorLiquidado);
    return m;
}

// Both tables have columns such as valor and data_hora_criado, so the query tells them apart by
// prefix: the receipt's amount is read from recebimento_pagamento_valor and the receivable's from
// conta_pagar_receber_valor. The receipt's own id, id_venda and id_conta_pagar_receber are read
// without a prefix.
RecebimentoPagamentoDto RecebimentoPagamentoRepositoryLocal::fromMap(const QVariantMap &row) const {
    const QString p = QStringLiteral("recebimento_pagamento_");
    // A null or absent figure of the receipt reads as 0.
    auto numero = [&](const QString &c) { return real(row, p + c).value_or(0); };
    RecebimentoPagamentoDto r;
    r.fields.id = text(row, QStringLiteral("id_recebimento_pagamento"));
    r.fields.dataHoraCriado = readDate(row, p + QStringLiteral("data_hora_criado"));
    r.fields.dataHoraDeletado = readDate(row, p + QStringLiteral("data_hora_deletado"));
    r.fields.dataHoraUltimaAlteracao = readDate(row, p + QStringLiteral("data_hora_ultima_alteracao"));
    r.idVenda = text(row, QStringLiteral("id_venda"));
    r.valor = numero(QStringLiteral("valor"));
    r.carencia = int(integer(row, p + QStringLiteral("carencia")).value_or(0));
    // A null type leaves tipoJuros unset instead of picking a default.
    if (auto t = integer(row, p + QStringLiteral("tipo_juros"))) r.tipoJuros = enumGetByValue<EnumTipoJuros>(int(*t));
    r.jurosPercentual = numero(QStringLiteral("juros_percentual"));
    r.jurosReais = numero(QStringLiteral("juros_reais"));
    r.multaPercentual = numero(QStringLiteral("multa_percentual"));
    r.multaReais = numero(QStringLiteral("multa_reais"));
    r.valorLiquido = numero(QStringLiteral("valor_liquido"));
    r.dataLiquidacao = readDate(row, p + QStringLiteral("data_liquidacao"));
    r.valorLiquidado = numero(QStringLiteral("valor_liquidado"));

    const QString c = QStringLiteral("conta_pagar_receber_");
    ContaPagarReceberDto conta;
    conta.fields.id = text(row, QStringLiteral("id_conta_pagar_receber"));
    conta.fields.dataHoraCriado = readDate(row, c + QStringLiteral("data_hora_criado"));
    conta.fields.dataHoraDeletado = readDate(row, c + QStringLiteral("data_hora_deletado"));
    conta.fields.dataHoraUltimaAlteracao = readDate(row, c + QStringLiteral("data_hora_ultima_alteracao"));
    if (auto t = integer(row, c + QStringLiteral("tipo_conta"))) conta.tipoConta = enumGetByValue<EnumTipoConta>(int(*t));
    conta.idCliente = text(row, c + QStringLiteral("id_cliente"));
    conta.idVenda = text(row, c + QStringLiteral("id_venda"));
    conta.idVendaFormaPagamento = text(row, c + QStringLiteral("id_venda_forma_pagamento"));
    conta.positivaNegativa = boolean(row, c + QStringLiteral("positiva_negativa"));
    const auto valor = real(row, c + QStringLiteral("valor"));
    // The receivable's amount gets no fallback to 0, unlike the receipt's figures: a receivable
    // worth nothing would look like real data, so the whole row is rejected.
    if (!valor) throw AppException(QStringLiteral("Recebimento sem o valor da conta."));
    conta.valor = *valor;
    conta.vencimento = readDate(row, c + QStringLiteral("vencimento"));
    conta.documento = text(row, c + QStringLiteral("documento"));
    r.contaPagarReceber = conta;
    return r;
}

// The pointers lead to the sale's own elements, so changes made through them land in the sale.
// They stay valid only while the sale lives and its list is not resized.
std::vector<RecebimentoPagamentoDto *> RecebimentoPagamentoRepositoryLocal::getItens(VendaDto &parent) const {
    std::vector<RecebimentoPagamentoDto *> out;
    for (auto &r : parent.recebimentosPagamentos) out.push_back(&r);
    return out;
}
