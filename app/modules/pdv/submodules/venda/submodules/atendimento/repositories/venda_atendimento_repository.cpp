/*
 * Creates the venda_atendimento table, maps its rows to records and back, and answers whether
 * services are open or an identifier is free. One reader, ler, serves both the plain row and the
 * joined sale row, so a new column has to enter create, toMap and ler together.
 * VendaAtendimentoRepository delegates the mapping and the closing update to the child class and
 * runs its own queries for the rest. Whether a service is open is judged through its sale, which
 * must have neither a finishing nor a deletion time.
 */
#include "app/modules/pdv/submodules/venda/submodules/atendimento/repositories/venda_atendimento_repository.h"

#include "app/shared/database/schema_registry.h"

static const RegisterTable vendaAtendimentoTable(CreationOrder::venda_atendimento, QStringLiteral("venda_atendimento"),
                                                 &VendaAtendimentoChildRepositoryLocal::create);

void VendaAtendimentoChildRepositoryLocal::create(Batch &batch) {
    // Both config ids may be NULL: such a service belongs to no table or tab and is known by its
    // identificador. The schema does not forbid filling both; montarVendaComAtendimento refuses
    // that when it builds the sale.
    batch.add(QStringLiteral(R"(CREATE TABLE venda_atendimento (
  id_venda_atendimento TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda TEXT NOT NULL REFERENCES venda(id_venda) ON UPDATE CASCADE,
  id_mesa_config TEXT REFERENCES mesa_config(id_mesa_config) ON UPDATE CASCADE,
  id_comanda_config TEXT REFERENCES comanda_config(id_comanda_config) ON UPDATE CASCADE,
  identificador TEXT,
  em_fechamento INTEGER NOT NULL DEFAULT 0,
  versao INTEGER NOT NULL DEFAULT 1
))"));
    // Each sale's full load joins this table by these columns.
    batch.add(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_venda_atendimento_id_venda ON venda_atendimento (id_venda)"));
}

QVariantMap VendaAtendimentoChildRepositoryLocal::toMap(const VendaAtendimentoRegistro &r) const {
    QVariantMap m = baseToMap(r.base());
    // The column is NOT NULL, so the parent id must be set on the record before it is mapped, as
    // saveChildren does.
    m.insert(QStringLiteral("id_venda"), nullable(r.idVenda));
    m.insert(QStringLiteral("id_mesa_config"), nullable(r.idMesa));
    m.insert(QStringLiteral("id_comanda_config"), nullable(r.idComanda));
    m.insert(QStringLiteral("identificador"), r.identificador);
    m.insert(QStringLiteral("em_fechamento"), r.emFechamento ? 1 : 0);
    m.insert(QStringLiteral("versao"), r.versao);
    return m;
}

namespace {
// The same reading for the plain row and the joined sale row, whose
// columns carry a prefix.
VendaAtendimentoRegistro ler(const QVariantMap &row, const QString &p, BaseDtoFields base) {
    VendaAtendimentoRegistro r;
    r.base() = std::move(base);
    // A column missing from the row reads the same as NULL, and an empty text stays distinct from
    // both. In a joined row the prefix turns "id_venda" into "venda_atendimento_id_venda".
    auto text = [&](const char *c) -> std::optional<QString> {
        const QVariant v = row.value(p + QLatin1String(c));
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return v.toString();
    };
    r.idVenda = text("id_venda");
    r.idMesa = text("id_mesa_config");
    r.idComanda = text("id_comanda_config");
    r.identificador = text("identificador").value_or(QString());
    const QVariant f = row.value(p + QStringLiteral("em_fechamento"));
    // Only a stored 1 means closing; NULL or a missing column reads as not closing.
    r.emFechamento = f.isValid() && !f.isNull() && f.toLongLong() == 1;
    const QVariant v = row.value(p + QStringLiteral("versao"));
    // The fallback equals the column's default.
    r.versao = v.isValid() && !v.isNull() ? int(v.toLongLong()) : 1;
    return r;
}
}  // namespace

VendaAtendimentoRegistro VendaAtendimentoChildRepositoryLocal::fromMap(const QVariantMap &row) const {
    return ler(row, QString(), baseFromMap(row));
}

VendaAtendimentoDto VendaAtendimentoChildRepositoryLocal::fromMapVenda(const QVariantMap &row) const {
    return ler(row, getTableName() + QLatin1Char('_'), baseFromMapVenda(row)).dto();
}

std::vector<VendaAtendimentoDto *> VendaAtendimentoChildRepositoryLocal::itens(VendaDto &venda) const {
    if (!venda.atendimento) return {};
    // The pointer leads into the sale's own optional, so the keys and times stored by the base
    // class are written back into the sale. It holds only while that optional keeps its value.
    return {&*venda.atendimento};
}

// With the row at version 5, a record at 4 changes nothing, while 5 or 6 is written. The record
// comes back as passed in either case, so the result does not tell whether a row was updated.
VendaAtendimentoDto VendaAtendimentoChildRepositoryLocal::updateEmFechamento(const VendaAtendimentoDto &r) const {
    // The cloud's answer may come after a pull stored a newer version: an
    // older one leaves the row alone.
    db()->execute(QStringLiteral("UPDATE venda_atendimento SET em_fechamento = ?, versao = ? WHERE id_venda_atendimento = ? AND "
                                 "versao <= ?"),
                  {r.emFechamento ? 1 : 0, r.versao, r.base ? nullable(r.base->id) : QVariant(), r.versao});
    return r;
}

bool VendaAtendimentoRepository::existsAtendimentoAberto(bool avulsos) const {
    QString sql = QStringLiteral(
        "SELECT EXISTS(SELECT 1 FROM venda_atendimento INNER JOIN venda ON venda.id_venda = venda_atendimento.id_venda "
        "WHERE venda.data_hora_finalizada IS NULL AND venda.data_hora_deletado IS NULL");
    // Without avulsos, only services tied to a table or a tab count.
    if (!avulsos)
        sql += QStringLiteral(
            " AND (venda_atendimento.id_mesa_config IS NOT NULL OR venda_atendimento.id_comanda_config IS NOT NULL)");
    sql += QStringLiteral(") AS foo");
    const auto rows = db()->query(sql);
    return !rows.isEmpty() && rows.first().value(QStringLiteral("foo")).toLongLong() == 1;
}

bool VendaAtendimentoRepository::verificaIdentificadorDisponivelAtendimentoAvulso(const QString &identificador) const {
    bool soDigitos = !identificador.isEmpty();
    for (const QChar c : identificador)
        if (!c.isDigit() || c.unicode() > 127) soDigitos = false;
    // Only plain ASCII digits count as a number; isDigit alone would also accept digits of other
    // scripts. Text or an overflowing number binds 0: "12" gives 12, 12 and "12", while "bar"
    // gives 0, 0 and "BAR".
    bool ok = false;
    const qlonglong numero = soDigitos ? identificador.toLongLong(&ok) : 0;
    const QString chave = identificador.toUpper().trimmed();
    // Table numbers block the identifier only when tipo_atendimento is 0, tab numbers only when it
    // is 1. Without a live configuration row the subselect is NULL and neither applies, leaving
    // just the identifiers of open services.
    const auto rows = db()->query(
        QStringLiteral(
            "SELECT (EXISTS(SELECT 1 FROM mesa_config m WHERE m.numero = ? AND m.data_hora_deletado IS NULL "
            "AND (SELECT c.tipo_atendimento FROM config_mesas_comandas c WHERE c.data_hora_deletado IS NULL LIMIT 1) = 0) "
            "OR EXISTS(SELECT 1 FROM comanda_config m WHERE m.numero = ? AND m.data_hora_deletado IS NULL "
            "AND (SELECT c.tipo_atendimento FROM config_mesas_comandas c WHERE c.data_hora_deletado IS NULL LIMIT 1) = 1) "
            "OR EXISTS(SELECT 1 FROM venda_atendimento a INNER JOIN venda v ON v.id_venda = a.id_venda "
            "WHERE a.data_hora_deletado IS NULL AND v.data_hora_finalizada IS NULL AND v.data_hora_deletado IS NULL "
            "AND TRIM(UPPER(a.identificador)) = ?)) AS foo"),
        {ok ? numero : 0, ok ? numero : 0, chave});
    // No row at all counts as not available.
    return !rows.isEmpty() && rows.first().value(QStringLiteral("foo")).toLongLong() == 0;
}

void VendaAtendimentoRepository::updateVersao(const VendaAtendimentoDto &r, Transaction &txn) {
    // Unlike updateEmFechamento, this sets the version without comparing it, inside the caller's
    // transaction, and a record that matches no row raises an error.
    const int changed = txn.execute(QStringLiteral("UPDATE venda_atendimento SET versao = ? WHERE id_venda_atendimento = ?"),
                                    {r.versao, r.base ? nullable(r.base->id) : QVariant()});
    if (changed == 0) throw AppException(QStringLiteral("Nenhum registro atualizado."));
}
