/*
 * Maps unsettled moves to and from their table and finds those that touch given sales or tables.
 * The destination lines travel as JSON text in one column, written by toMap and parsed by fromMap.
 * pendentes builds its condition and its bound arguments side by side and leaves the query to
 * getAll of the base class.
 */
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_transferencia_pendente_repository_local.h"

#include "app/shared/database/schema_registry.h"

#include <QJsonArray>
#include <QJsonDocument>

// Created beside the transfer records; a file made before it gets it when opened.
static const RegisterTable vendaTransferenciaPendenteTable(CreationOrder::venda_item_transferencia,
                                                           QStringLiteral("venda_transferencia_pendente"),
                                                           &VendaTransferenciaPendenteRepositoryLocal::create);

// The sale and table ids carry no foreign keys, so a row can name a sale that this database does
// not hold.
void VendaTransferenciaPendenteRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE venda_transferencia_pendente (
  id_venda_transferencia_pendente TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda_origem TEXT NOT NULL,
  id_venda_destino TEXT NOT NULL,
  id_mesa_origem TEXT,
  id_mesa_destino TEXT,
  descricao_origem TEXT NOT NULL,
  descricao_destino TEXT NOT NULL,
  pedido TEXT NOT NULL,
  itens_destino TEXT NOT NULL
))"));
}

QVariantMap VendaTransferenciaPendenteRepositoryLocal::toMap(const VendaTransferenciaPendenteDto &d) const {
    QVariantMap m = baseToMap(d.fields);
    m.insert(QStringLiteral("id_venda_origem"), d.idVendaOrigem);
    m.insert(QStringLiteral("id_venda_destino"), d.idVendaDestino);
    m.insert(QStringLiteral("id_mesa_origem"), nullable(d.idMesaOrigem));
    m.insert(QStringLiteral("id_mesa_destino"), nullable(d.idMesaDestino));
    m.insert(QStringLiteral("descricao_origem"), d.descricaoOrigem);
    m.insert(QStringLiteral("descricao_destino"), d.descricaoDestino);
    m.insert(QStringLiteral("pedido"), d.pedido);
    // Two lines a and b are stored as ["a","b"]. An empty list becomes [], which still satisfies
    // the column's NOT NULL.
    m.insert(QStringLiteral("itens_destino"),
             QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(d.itensDestino)).toJson(QJsonDocument::Compact)));
    return m;
}

VendaTransferenciaPendenteDto VendaTransferenciaPendenteRepositoryLocal::fromMap(const QVariantMap &row) const {
    VendaTransferenciaPendenteDto d;
    d.fields = baseFromMap(row);
    d.idVendaOrigem = text(row, QStringLiteral("id_venda_origem")).value_or(QString());
    d.idVendaDestino = text(row, QStringLiteral("id_venda_destino")).value_or(QString());
    d.idMesaOrigem = text(row, QStringLiteral("id_mesa_origem"));
    d.idMesaDestino = text(row, QStringLiteral("id_mesa_destino"));
    d.descricaoOrigem = text(row, QStringLiteral("descricao_origem")).value_or(QString());
    d.descricaoDestino = text(row, QStringLiteral("descricao_destino")).value_or(QString());
    d.pedido = text(row, QStringLiteral("pedido")).value_or(QString());
    // Missing text, or text that is not a JSON array, gives an empty list and no error; elements
    // that are not strings are skipped.
    for (const auto &v : QJsonDocument::fromJson(text(row, QStringLiteral("itens_destino")).value_or(QString()).toUtf8()).array())
        if (v.isString()) d.itensDestino << v.toString();
    return d;
}

// A move matches when any one of its four ids is in the list of its kind. An empty list adds no
// condition: with sales alone given, the table ids play no part in the match.
std::vector<VendaTransferenciaPendenteDto> VendaTransferenciaPendenteRepositoryLocal::pendentes(const QStringList &idsVenda,
                                                                                                const QStringList &idsMesa) const {
    QueryOptions<VendaTransferenciaPendenteDto> o;
    o.withOrderBy(QStringLiteral("data_hora_criado"));
    QStringList condicoes;
    QVariantList args;
    // One placeholder per id: three ids give "?, ?, ?".
    auto marcas = [](const QStringList &l) { return QStringList(l.size(), QStringLiteral("?")).join(QStringLiteral(", ")); };
    if (!idsVenda.isEmpty()) {
        // Both %1 are replaced by the same placeholders, so the ids have to be bound twice. For
        // sales a and b the condition has four placeholders and the arguments are a, b, a, b.
        condicoes << QStringLiteral("id_venda_origem IN (%1) OR id_venda_destino IN (%1)").arg(marcas(idsVenda));
        for (int i = 0; i < 2; ++i)
            for (const QString &id : idsVenda) args << id;
    }
    // The table ids are bound after the sale ids, the order in which the two conditions are joined
    // below.
    if (!idsMesa.isEmpty()) {
        condicoes << QStringLiteral("id_mesa_origem IN (%1) OR id_mesa_destino IN (%1)").arg(marcas(idsMesa));
        for (int i = 0; i < 2; ++i)
            for (const QString &id : idsMesa) args << id;
    }
    // Without conditions no WHERE is set, which leaves the result unfiltered by sale or table.
    if (!condicoes.isEmpty()) o.withWhere(condicoes.join(QStringLiteral(" OR ")), args);
    return getAll(o);
}
