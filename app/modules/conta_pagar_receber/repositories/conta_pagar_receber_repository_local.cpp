/*
 * Creates the accounts table and converts its rows to and from ContaPagarReceberDto. Rows arrive
 * either with the table's own column names or with the aliases of a sale query, which fromMapVenda
 * renames before handing them to fromMap. The remaining methods check a record, list accounts that
 * have no live entry in recebimento_pagamento, and look up or delete accounts by sale.
 */
#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"

#include "app/shared/database/schema_registry.h"

// A static object, so the table is registered during static initialisation, before main uses the
// schema. CreationOrder carries its place among the tables, which matters because this one
// references cliente, venda and venda_forma_pagamento.
static const RegisterTable contaPagarReceberTable(CreationOrder::conta_pagar_receber, QStringLiteral("conta_pagar_receber"),
                                                  &ContaPagarReceberRepositoryLocal::create);

void ContaPagarReceberRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE conta_pagar_receber (
  id_conta_pagar_receber TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  tipo_conta INTEGER NOT NULL,
  id_cliente TEXT REFERENCES cliente(id_cliente) ON UPDATE CASCADE,
  id_venda TEXT REFERENCES venda(id_venda) ON UPDATE CASCADE,
  id_venda_forma_pagamento TEXT REFERENCES venda_forma_pagamento(id_venda_forma_pagamento) ON UPDATE CASCADE,
  positiva_negativa INTEGER NOT NULL,
  valor REAL NOT NULL,
  vencimento TEXT,
  documento TEXT
))"));
    // Each sale's full load joins this table by these columns.
    batch.add(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_conta_pagar_receber_id_venda ON conta_pagar_receber (id_venda)"));
    batch.add(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_conta_pagar_receber_id_venda_forma_pagamento ON conta_pagar_receber (id_venda_forma_pagamento)"));
    // The cut-off is the moment of creation, so uniqueness applies to rows whose creation time is
    // later than that.
    batch.add(indiceUnico(QDateTime::currentDateTime()));
}

// Allows one live account per payment row among those created after corte. With a cut-off of
// 08:00, two rows created at 07:00 may share a payment id, while two created at 09:00 may not.
// Deleted rows fall outside the index, and null payment ids never clash in SQLite. The dates are
// compared as text, so data_hora_criado must use the same ISO form. If the index already exists,
// it keeps its earlier cut-off.
QString ContaPagarReceberRepositoryLocal::indiceUnico(const QDateTime &corte) {
    // SQLite takes no bound value in an index condition; the cut-off is our
    // own clock's ISO text.
    return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS conta_pagar_receber_venda_forma_pagamento_ukey "
                          "ON conta_pagar_receber (id_venda_forma_pagamento) "
                          "WHERE data_hora_deletado IS NULL AND data_hora_criado > '%1'")
        .arg(dateTimeToIso(corte));
}

QVariantMap ContaPagarReceberRepositoryLocal::toMap(const ContaPagarReceberDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    // An absent type is written as null, which the NOT NULL column refuses.
    m.insert(QStringLiteral("tipo_conta"), r.tipoConta ? QVariant(enumValor(*r.tipoConta)) : QVariant());
    m.insert(QStringLiteral("id_cliente"), nullable(r.idCliente));
    m.insert(QStringLiteral("id_venda"), nullable(r.idVenda));
    m.insert(QStringLiteral("id_venda_forma_pagamento"), nullable(r.idVendaFormaPagamento));
    // Comparing the optional with false holds only when it contains false, so an absent sign would
    // be written as 1. validate rejects that case.
    m.insert(QStringLiteral("positiva_negativa"), r.positivaNegativa == false ? 0 : 1);
    m.insert(QStringLiteral("valor"), r.valor);
    m.insert(QStringLiteral("vencimento"), isoOrNull(r.vencimento));
    m.insert(QStringLiteral("documento"), nullable(r.documento));
    return m;
}

ContaPagarReceberDto ContaPagarReceberRepositoryLocal::fromMap(const QVariantMap &row) const {
    ContaPagarReceberDto c;
    c.fields = baseFromMap(row);
    // A null column leaves tipoConta unset instead of choosing a kind.
    if (auto t = integer(row, QStringLiteral("tipo_conta"))) c.tipoConta = enumGetByValue<EnumTipoConta>(int(*t));
    c.idCliente = text(row, QStringLiteral("id_cliente"));
    c.idVenda = text(row, QStringLiteral("id_venda"));
    c.idVendaFormaPagamento = text(row, QStringLiteral("id_venda_forma_pagamento"));
    c.positivaNegativa = boolean(row, QStringLiteral("positiva_negativa"));
    // A null amount becomes 0, a value that validate refuses.
    c.valor = real(row, QStringLiteral("valor")).value_or(0);
    c.vencimento = dateTimeFromIso(text(row, QStringLiteral("vencimento")));
    c.documento = text(row, QStringLiteral("documento"));
    return c;
}

// Serves rows of a query that joins accounts to sales, where prefix and suffix keep equal column
// names apart. The id has its own alias pattern and is mapped separately.
ContaPagarReceberDto ContaPagarReceberRepositoryLocal::fromMapVenda(const QVariantMap &row) const {
    QVariantMap m;
    m.insert(getIdColumnName(), row.value(QStringLiteral("id_conta_pagar_receber_venda")));
    for (const char *c : {"data_hora_criado", "data_hora_deletado", "data_hora_ultima_alteracao", "tipo_conta",
                          "id_cliente", "id_venda", "id_venda_forma_pagamento", "positiva_negativa", "valor",
                          "vencimento", "documento"}) {
        const QString coluna = QString::fromUtf8(c);
        // For example, valor is read from conta_pagar_receber_valor_venda and id_venda from
        // conta_pagar_receber_id_venda_venda. An alias missing from the row gives an invalid
        // value, so a new column must be added both to this list and to the query.
        m.insert(coluna, row.value(QStringLiteral("conta_pagar_receber_") + coluna + QStringLiteral("_venda")));
    }
    return fromMap(m);
}

// The amount is always positive and the direction is held by positivaNegativa: 0 and -5 are
// refused, 0.01 passes. The unnamed bool plays no part in the checks.
void ContaPagarReceberRepositoryLocal::validate(const ContaPagarReceberDto &r, bool) const {
    if (!r.positivaNegativa) throw AppException(QStringLiteral("Sinal da conta não informado"));
    if (r.valor <= 0) throw AppException(QStringLiteral("O valor da conta deve ser maior que zero"));
}

// Lists accounts without a live row in recebimento_pagamento; an account whose entries there are
// all marked deleted is listed again. Both filters are optional and combine with AND. The receipt
// condition is always present, so the WHERE text is never empty.
std::vector<ContaPagarReceberDto> ContaPagarReceberRepositoryLocal::getAllContas(const std::optional<QString> &idVenda,
                                                                                 SqlExecutor *txn,
                                                                                 const std::optional<QString> &idCliente) const {
    QStringList where;
    QVariantList args;
    if (idVenda) {
        where << QStringLiteral("id_venda = ?");
        // Arguments are appended in step with their conditions because the placeholders are
        // matched by position.
        args << *idVenda;
    }
    if (idCliente) {
        where << QStringLiteral("id_cliente = ?");
        args << *idCliente;
    }
    where << QStringLiteral("id_conta_pagar_receber NOT IN (SELECT DISTINCT id_conta_pagar_receber FROM "
                            "recebimento_pagamento WHERE data_hora_deletado IS NULL)");
    // SQLite sorts nulls first in ascending order, so accounts without a due date come before the
    // dated ones.
    return selectRecords(QueryOptions<ContaPagarReceberDto>()
                             .withWhere(where.join(QStringLiteral(" AND ")), args)
                             .withOrderBy(QStringLiteral("vencimento"))
                             .withTxn(txn));
}

// Unlike getAllContas, this doesn't look at recebimento_pagamento, so an account that already has
// an entry there still counts. One row is enough to answer, hence the limit.
bool ContaPagarReceberRepositoryLocal::existeContaDaVenda(const QString &idVenda, SqlExecutor *txn) const {
    return !selectRecords(QueryOptions<ContaPagarReceberDto>()
                              .withWhere(QStringLiteral("id_venda = ?"), {idVenda})
                              .withLimit(1)
                              .withTxn(txn))
                .empty();
}

// Removes the rows themselves instead of setting data_hora_deletado. Accounts not tied to a sale
// remain. It takes no transaction argument and runs directly on db().
void ContaPagarReceberRepositoryLocal::deleteAllByVendas() {
    db()->execute(QStringLiteral("DELETE FROM conta_pagar_receber WHERE id_venda IS NOT NULL;"));
}
