/*
 * Keeps the records that tie a sale line to the sale it was moved from. Rows enter through
 * saveInTransaction, which checks the record, fills its base fields and inserts the map made by
 * toMap in the caller's transaction. They come back two ways: as plain table rows through fromMap,
 * and as prefixed columns of the sale query, which colunasFull and juncaoFull add and lerFull
 * attaches to the matching item. Both ways end in ler, so a new column must be added to the table,
 * toMap, ler and the list in colunasFull together.
 */
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"

#include "app/modules/mesas_comandas/repositories/leitura_linha.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_helper.h"

static const RegisterTable vendaItemTransferenciaTable(CreationOrder::venda_item_transferencia,
                                                       VendaItemTransferenciaRepositoryLocal::getTableName(),
                                                       &VendaItemTransferenciaRepositoryLocal::create);

QString VendaItemTransferenciaRepositoryLocal::sqlCreateIndex() {
    return QStringLiteral(
        "CREATE INDEX idx_venda_item_transferencia_id_venda_item ON venda_item_transferencia (id_venda_item);");
}

// Where foreign keys are enforced, a changed sale or line id is carried into these rows, and a
// referenced row cannot be physically deleted while a record points at it, as there is no ON
// DELETE clause.
QString VendaItemTransferenciaRepositoryLocal::sqlCreateTable() {
    return QStringLiteral(R"(CREATE TABLE venda_item_transferencia (
  id_venda_item_transferencia TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda_original TEXT NOT NULL REFERENCES venda(id_venda) ON UPDATE CASCADE,
  id_venda_item TEXT NOT NULL REFERENCES venda_item(id_venda_item) ON UPDATE CASCADE,
  data_hora_abertura_venda_original TEXT NOT NULL,
  qtd REAL NOT NULL,
  operacao INTEGER NOT NULL
))");
}

// The table goes first because the index names it.
void VendaItemTransferenciaRepositoryLocal::create(Batch &batch) {
    batch.add(sqlCreateTable());
    batch.add(sqlCreateIndex());
}

namespace {
// An absent or invalid date becomes SQL NULL, not an empty text, so a record without the original
// sale's opening date is refused by that column's NOT NULL.
QVariant isoOuNulo(const std::optional<QDateTime> &d) { return d && d->isValid() ? QVariant(dateTimeToIso(*d)) : QVariant(); }
QVariant textoOuNulo(const std::optional<QString> &t) { return t ? QVariant(*t) : QVariant(); }
// Dates leave here in local time whatever zone the parsed value has; an absent one stays absent.
std::optional<QDateTime> data(const QVariantMap &row, const QString &c) {
    const auto d = leitura_linha::data(row, c);
    if (!d) return std::nullopt;
    return d->toLocalTime();
}
using leitura_linha::texto;
EnumOperacaoTransferencia operacao(const QVariantMap &row, const QString &c) {
    const QVariant v = row.value(c);
    // NULL goes in as no code, and text that is no number becomes 0 through toInt. Neither has a
    // value, so both throw just as an unknown code such as 3 does.
    const auto o = operacaoTransferenciaGetByValue(v.isNull() || !v.isValid() ? std::nullopt : std::optional<int>(v.toInt()));
    if (!o) throw AppException(QStringLiteral("Operação de transferência desconhecida: %1.").arg(v.toString()));
    return *o;
}
}  // namespace

QVariantMap VendaItemTransferenciaRepositoryLocal::toMap(const VendaItemTransferenciaDto &r) const {
    QVariantMap m;
    // A record without base fields is mapped with default ones instead of failing;
    // saveInTransaction makes sure they exist before it calls this.
    const BaseDtoFields b = r.base.value_or(BaseDtoFields{});
    m.insert(QStringLiteral("id_venda_item_transferencia"), textoOuNulo(b.id));
    m.insert(QStringLiteral("data_hora_criado"), isoOuNulo(b.dataHoraCriado));
    m.insert(QStringLiteral("data_hora_deletado"), isoOuNulo(b.dataHoraDeletado));
    m.insert(QStringLiteral("data_hora_ultima_alteracao"), isoOuNulo(b.dataHoraUltimaAlteracao));
    m.insert(QStringLiteral("id_venda_original"), textoOuNulo(r.idVendaOriginal));
    m.insert(QStringLiteral("id_venda_item"), textoOuNulo(r.idVendaItem));
    m.insert(QStringLiteral("data_hora_abertura_venda_original"), isoOuNulo(r.dataHoraAberturaVendaOriginal));
    m.insert(QStringLiteral("qtd"), r.qtd);
    // The explicit code is stored, not the enum's position: transferenciaItens is the first value,
    // at position 0, but is written as 1.
    m.insert(QStringLiteral("operacao"), codigoOperacaoTransferencia(r.operacao));
    return m;
}

namespace {
// The plain row and the sale query's row, whose columns but the key carry a prefix.
VendaItemTransferenciaDto ler(const QVariantMap &row, const QString &p) {
    VendaItemTransferenciaDto d;
    BaseDtoFields b;
    // The key is read without the prefix because colunasFull gives it its bare name. The other
    // columns take it: with the prefix "venda_item_transferencia_", the quantity is read from
    // "venda_item_transferencia_qtd".
    b.id = texto(row, QStringLiteral("id_venda_item_transferencia"));
    b.dataHoraCriado = data(row, p + QStringLiteral("data_hora_criado"));
    b.dataHoraDeletado = data(row, p + QStringLiteral("data_hora_deletado"));
    b.dataHoraUltimaAlteracao = data(row, p + QStringLiteral("data_hora_ultima_alteracao"));
    d.base = b;
    d.idVendaOriginal = texto(row, p + QStringLiteral("id_venda_original"));
    d.idVendaItem = texto(row, p + QStringLiteral("id_venda_item"));
    d.dataHoraAberturaVendaOriginal = data(row, p + QStringLiteral("data_hora_abertura_venda_original"));
    d.qtd = row.value(p + QStringLiteral("qtd")).toDouble();
    d.operacao = operacao(row, p + QStringLiteral("operacao"));
    return d;
}
}  // namespace

VendaItemTransferenciaDto VendaItemTransferenciaRepositoryLocal::fromMap(const QVariantMap &row) const { return ler(row, {}); }

VendaItemTransferenciaDto VendaItemTransferenciaRepositoryLocal::fromMapVendaItem(const QVariantMap &row) const {
    return ler(row, QStringLiteral("venda_item_transferencia_"));
}

// The text starts with a comma because it continues a column list already begun. For "qtd" the
// loop adds ", venda_item_transferencia.qtd AS venda_item_transferencia_qtd"; these aliases must
// stay equal to the names ler builds.
QString VendaItemTransferenciaRepositoryLocal::colunasFull() const {
    QString s = QStringLiteral(", venda_item_transferencia.id_venda_item_transferencia AS id_venda_item_transferencia");
    for (const char *c : {"data_hora_criado", "data_hora_deletado", "data_hora_ultima_alteracao", "id_venda_original",
                          "id_venda_item", "data_hora_abertura_venda_original", "qtd", "operacao"})
        s += QStringLiteral(", venda_item_transferencia.%1 AS venda_item_transferencia_%1").arg(QLatin1String(c));
    return s;
}

// A deleted record is never joined, also when the sale's deleted rows are read.
QString VendaItemTransferenciaRepositoryLocal::juncaoFull(bool) const {
    // The deletion test belongs in the ON clause: there, an item line whose record is deleted
    // still comes back, with null transfer columns. In a WHERE clause it would remove that line
    // from the sale.
    return QStringLiteral(" LEFT JOIN venda_item_transferencia ON venda_item_transferencia.id_venda_item = "
                          "venda_item.id_venda_item AND venda_item_transferencia.data_hora_deletado IS NULL");
}

// The items must already be in the sale when this runs, as a record whose line is not found is
// dropped silently. A null key means the left join found no record for the row's line.
void VendaItemTransferenciaRepositoryLocal::lerFull(VendaDto &venda, const QVariantMap &row) const {
    const QVariant id = row.value(QStringLiteral("id_venda_item_transferencia"));
    if (!id.isValid() || id.isNull()) return;
    const QString idItem = row.value(QStringLiteral("venda_item_transferencia_id_venda_item")).toString();
    for (auto &item : venda.itens)
        if (item.base.id == idItem) {
            // The first record stays, so the same one arriving again in a further row of the
            // joined result changes nothing.
            if (!item.vendaItemTransferencia) item.vendaItemTransferencia = fromMapVendaItem(row);
            return;
        }
}

void VendaItemTransferenciaRepositoryLocal::validate(const VendaItemTransferenciaDto &r) const {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // quantities.
    if (!(r.qtd > 0)) throw AppException(QStringLiteral("A quantidade deve ser maior que zero."));
}

// Validation comes first, so a refused record is left unchanged. The base fields are generated
// before toMap copies them, and since the record is taken by reference, the caller sees the same
// values that were stored.
void VendaItemTransferenciaRepositoryLocal::saveInTransaction(VendaItemTransferenciaDto &r, Transaction &txn) {
    validate(r);
    if (!r.base) r.base = BaseDtoFields{};
    r.base->generateInitialFields();
    const QVariantMap m = toMap(r);
    QStringList colunas, marcas;
    QVariantList valores;
    // Names, placeholders and values grow in the same pass over the map, which keeps each value at
    // the position of its column.
    for (auto it = m.begin(); it != m.end(); ++it) {
        colunas << it.key();
        marcas << QStringLiteral("?");
        valores << it.value();
    }
    // A plain INSERT: an id already in the table fails on the primary key instead of overwriting
    // the stored record.
    txn.execute(QStringLiteral("INSERT INTO venda_item_transferencia (") + colunas.join(QStringLiteral(", ")) +
                    QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                valores);
}

// Live records only, in no guaranteed order, since the query has no ORDER BY.
std::vector<VendaItemTransferenciaDto> VendaItemTransferenciaRepositoryLocal::getByIdVendaItem(const QString &idVendaItem) const {
    std::vector<VendaItemTransferenciaDto> r;
    for (const auto &row : SQFLiteHelper::getDb()->query(
             QStringLiteral("SELECT * FROM venda_item_transferencia WHERE id_venda_item = ? AND data_hora_deletado IS NULL"),
             {idVendaItem}))
        r.push_back(fromMap(row));
    return r;
}

// Unlike getByIdVendaItem, this also finds a record marked as deleted.
std::optional<VendaItemTransferenciaDto> VendaItemTransferenciaRepositoryLocal::getById(const QString &id) const {
    const auto rows = SQFLiteHelper::getDb()->query(
        QStringLiteral("SELECT * FROM venda_item_transferencia WHERE id_venda_item_transferencia = ?"), {id});
    if (rows.isEmpty()) return std::nullopt;
    return fromMap(rows.first());
}
