/*
 * Runs the sale queries that need SQL conditions of their own, and soft-deletes or restores an
 * iFood order. Lookups that return whole sales fill a VendaConsulta and pass it to getFull, while
 * single-value questions go through primeiro. The filtered lists and reports collect conditions
 * and arguments side by side in a Filtro, whose arguments must reach the query in the order of the
 * question marks in the final text. getVendasSimple and getOperacoesByPeriod step a CursorVenda
 * under the database mutex and read by position, so their SELECT list and their enum have to
 * change together. Restoring an order depends on the deletion time still stored in the sale row,
 * because that time identifies the children to bring back.
 */
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"

#include "app/modules/pdv/submodules/venda/repositories/venda_cursor.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/stack_trace.h"

#include <QSet>

using namespace VendaColunas;

namespace {

// Bound as tipo_venda in getVendasDelivery; it has to stay equal to the number stored for delivery
// sales.
constexpr int kDelivery = 2;
// Bound twice in getVendasDelivery, once to let other statuses through and once to put the age
// limit on this one.
constexpr int kFinalizado = 6;

// Conditions joined with AND, one bound argument per value, in order.
struct Filtro {
    // The two lists grow together in add; where() joins the texts in this same order, so args can
    // be bound as it stands.
    QStringList condicoes;
    QVariantList args;
    // The number of "?" in `c` must equal the size of `a`, or every later argument shifts to the
    // wrong place. Since where() joins entries with a bare AND, a condition containing OR has to
    // bring its own parentheses, as the callers here do.
    void add(const QString &c, const QVariantList &a = {}) {
        condicoes << c;
        args << a;
    }
    // An absent or empty value adds nothing, so an empty filter field means "no restriction" and
    // does not search for rows whose column is empty.
    void igual(const QString &coluna, const std::optional<QString> &v) {
        if (v && !v->isEmpty()) add(coluna + QStringLiteral(" = ?"), {*v});
    }
    // Both ends are inclusive. With one end given the period is open on the other side, and with
    // neither no condition is added, so rows of any date pass.
    void periodo(const QString &coluna, const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim) {
        if (inicio && fim)
            add(coluna + QStringLiteral(" BETWEEN ? AND ?"), {dateTimeToIso(*inicio), dateTimeToIso(*fim)});
        else if (inicio)
            add(coluna + QStringLiteral(" >= ?"), {dateTimeToIso(*inicio)});
        else if (fim)
            add(coluna + QStringLiteral(" <= ?"), {dateTimeToIso(*fim)});
    }
    // The leading space lets callers append the result straight after a table name or a join;
    // without conditions the result is empty and the statement stays valid.
    QString where() const {
        return condicoes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    }
};

QVariant primeiro(const QString &sql, const QVariantList &args, const QString &coluna) {
    const auto rows = SQFLiteHelper::getDb()->query(sql, args);
    return rows.isEmpty() ? QVariant() : rows.first().value(coluna);
}

// The position is the number callers pass as tipoIntervalo or agrupamento: 0 hour, 1 day of month,
// 2 weekday (0 is Sunday), 3 month. Reordering the entries changes the meaning of those filters.
const char *const kFormatos[] = {"%H", "%d", "%w", "%m"};
// Out-of-range numbers are clamped, so -1 gives "%H" and 9 gives "%m". The result is pasted into
// SQL text, not bound, and can be nothing but one of the four entries above.
QString formato(int i) { return QString::fromUtf8(kFormatos[std::clamp(i, 0, 3)]); }

}  // namespace

// ---- delivery, iFood and online orders --------------------------------------------

std::vector<VendaDto> VendaRepositoryLocal::getVendasDelivery(const QDateTime &agora) const {
    // Orders with no status or with an unfinished one are kept whatever their age; the 24-hour
    // limit applies to finished ones. The division is between integers, so 89999 seconds is 24
    // hours and still listed, while 90000 seconds is 25 and drops out. A finished order without a
    // creation time gives NULL in the comparison and is left out.
    VendaConsulta o;
    // The stored times are local: the age is measured against the local clock,
    // in whole hours of whole seconds (day fractions put 25 hours at 24.999...).
    o.where = QStringLiteral(
        "venda.tipo_venda = ? AND (venda.delivery_status IS NULL OR venda.delivery_status <> ? OR "
        "(venda.delivery_status = ? AND (CAST(STRFTIME('%s', ?) AS INTEGER) - "
        "CAST(STRFTIME('%s', venda.data_hora_criado) AS INTEGER)) / 3600 <= 24))");
    // Four values for four question marks: the type, the status to differ from, the status to
    // equal, and the present moment. The last is written without an offset so that STRFTIME reads
    // it the same way as a stored local time.
    o.whereArgs = {kDelivery, kFinalizado, kFinalizado,
                   agora.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))};
    return getFull(o);
}

// Loads every match through getFull and moves the first one out; no match gives nullopt.
std::optional<VendaDto> VendaRepositoryLocal::getByIdIFood(const QString &idIFood) const {
    VendaConsulta o;
    o.where = QStringLiteral("venda.delivery_ifood_id = ?");
    o.whereArgs = {idIFood};
    auto lista = getFull(o);
    if (lista.empty()) return std::nullopt;
    return std::move(lista.front());
}

std::optional<VendaDto> VendaRepositoryLocal::getAtendimentoEmAbertoByIdentificador(const QString &identificador) const {
    VendaConsulta o;
    // The identifier can match more than one open sale, and the caller gets the first of the list,
    // so the descending order decides which one it is.
    o.orderByDesc = true;
    // Read through the service table itself: the full load joins it only when its owner is installed.
    o.where = QStringLiteral("venda.id_venda IN (SELECT id_venda FROM venda_atendimento WHERE identificador = ? AND "
                             "data_hora_deletado IS NULL) AND venda.data_hora_finalizada IS NULL");
    o.whereArgs = {identificador};
    auto lista = getFull(o);
    if (lista.empty()) return std::nullopt;
    return std::move(lista.front());
}

// SELECT EXISTS yields one row holding 0 or 1, which is why comparing with 1 is enough. Deleted
// items do not count: an order whose imported items have all been deleted is reported as not
// imported.
bool VendaRepositoryLocal::existsPedidoMenuDigitalImportado(const QString &idPedido) const {
    return primeiro(QStringLiteral("SELECT EXISTS (SELECT 1 FROM venda_item WHERE id_pedido_menu_digital = ? AND "
                                   "data_hora_deletado IS NULL) AS exists_pedido_importado"),
                    {idPedido}, QStringLiteral("exists_pedido_importado"))
               .toInt() == 1;
}

// Same test as for the digital menu, but the order id is looked for on the sale itself and not on
// its items.
bool VendaRepositoryLocal::existsPedidoCatalogoOnlineImportado(const QString &idPedido) const {
    return primeiro(QStringLiteral("SELECT EXISTS (SELECT 1 FROM venda WHERE delivery_catalogo_online_id = ? AND "
                                   "data_hora_deletado IS NULL) AS exists_pedido_catalogo_importado"),
                    {idPedido}, QStringLiteral("exists_pedido_catalogo_importado"))
               .toInt() == 1;
}

// Soft delete: the row stays and receives a deletion time along with the reason and who cancelled.
// One time string is used for both the deletion and the last change, so the two columns are equal.
void VendaRepositoryLocal::deletePedidoIFood(const VendaDto &venda, bool canceladoPeloIFood,
                                             const std::optional<QString> &motivo) {
    const QString agora = dateTimeToIso(QDateTime::currentDateTime());
    // Starts at 0 so that, should throwable return after a database error, the check below still
    // reports that nothing was deleted.
    int alterados = 0;
    try {
        alterados = SQFLiteHelper::getDb()->execute(
            QStringLiteral("UPDATE venda SET delivery_ifood_cancelado_pelo_ifood = ?, delivery_ifood_motivo_cancelamento = ?, "
                           "data_hora_deletado = ?, data_hora_ultima_alteracao = ? WHERE id_venda = ?"),
            {canceladoPeloIFood ? 1 : 0, texto(motivo), agora, agora, texto(venda.base.id)});
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), venda.base.id, Operacao::Delete);
    }
    // The update matches by id alone, so zero changed rows means there is no such sale.
    if (alterados == 0) throw AppException(QStringLiteral("Nenhum registro excluído."));
}

// Undoes deletePedidoIFood in the database and returns the record brought to the same state. All
// updates share one transaction, so an error halfway does not leave a live sale with deleted
// payments. The single `agora` goes to the row and to the returned record, which keeps their
// last-change times in step.
VendaDto VendaRepositoryLocal::restorePedidoIFood(VendaDto venda) {
    const QDateTime agora = QDateTime::currentDateTime();
    const QString id = texto(venda.base.id).toString();
    auto db = SQFLiteHelper::getDb();
    try {
        db->transaction([&](Transaction &txn) {
            // Has to run before the update below, which clears the deletion time; afterwards
            // nothing would tell which children were deleted together with the sale.
            const auto linha = txn.query(QStringLiteral("SELECT data_hora_deletado FROM venda WHERE id_venda = ?"), {id});
            // Thrown inside the transaction before anything has been written; without this check
            // an unknown id would update no row and look like a success.
            if (linha.isEmpty()) throw AppException(QStringLiteral("Nenhum registro restaurado."));
            const QVariant apagadaEm = linha.first().value(QStringLiteral("data_hora_deletado"));
            txn.execute(QStringLiteral("UPDATE venda SET delivery_ifood_cancelado_pelo_ifood = 0, delivery_ifood_motivo_cancelamento = "
                                       "NULL, data_hora_deletado = NULL, data_hora_ultima_alteracao = ? WHERE id_venda = ?"),
                        {dateTimeToIso(agora), id});
            // Leaves the lambda, not the method. The sale was not deleted, so no children need
            // reviving, but the cancellation flag and reason have already been cleared above.
            if (apagadaEm.isNull()) return;
            // What the deletion took with it carries its time exactly.
            for (const char *tabela : {"venda_forma_pagamento", "recebimento_pagamento"})
                txn.execute(QStringLiteral("UPDATE %1 SET data_hora_deletado = NULL WHERE id_venda = ? AND data_hora_deletado = ?")
                                .arg(QLatin1String(tabela)),
                            {id, apagadaEm});
            // Live again at quantity 0, then at its own: the stock trigger takes the quantity again.
            const auto itens = txn.query(
                QStringLiteral("SELECT id_venda_item, qtd FROM venda_item WHERE id_venda = ? AND data_hora_deletado = ?"), {id, apagadaEm});
            // The quantities were read while the items were still deleted, so each original value
            // is at hand after the row is set to 0. An item of quantity 3 goes from deleted to
            // live at 0, then from 0 to 3, and that second update is the one that shows a change
            // of 3. Merging the two updates would lose that step.
            for (const auto &item : itens) {
                const QVariant idItem = item.value(QStringLiteral("id_venda_item"));
                txn.execute(QStringLiteral("UPDATE venda_item SET data_hora_deletado = NULL, qtd = 0 WHERE id_venda_item = ?"), {idItem});
                txn.execute(QStringLiteral("UPDATE venda_item SET qtd = ? WHERE id_venda_item = ?"), {item.value(QStringLiteral("qtd")), idItem});
            }
        });
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), venda.base.id, Operacao::Update);
    }
    // Reached after the transaction, so the record is changed only once the rows have been.
    return pedidoIFoodRestaurado(std::move(venda), agora);
}

// In-memory counterpart of restorePedidoIFood, without database access. It works on its own copy
// of the sale and returns it, with the children compared against the deletion time the record
// carries.
VendaDto VendaRepositoryLocal::pedidoIFoodRestaurado(VendaDto venda, const QDateTime &agora) {
    const auto apagadaEm = venda.base.dataHoraDeletado;
    auto reviver = [&](BaseDtoFields &b) {
        // Only an exact match revives a child. If the sale was deleted at 10:00:00 and an item had
        // been removed at 09:40:00, that item stays deleted. When the sale carries no deletion
        // time, no child is touched.
        if (apagadaEm && b.dataHoraDeletado == apagadaEm) b.dataHoraDeletado.reset();
    };
    for (auto &i : venda.itens) reviver(i.base);
    for (auto &f : venda.pagamento.formasPagamento) reviver(f.base);
    for (auto &r : venda.recebimentosPagamentos) reviver(r.fields);
    venda.base.dataHoraUltimaAlteracao = agora;
    venda.base.dataHoraDeletado.reset();
    // Sales without delivery data or without an iFood part skip this; no such part is created for
    // them.
    if (venda.delivery && venda.delivery->iFood) {
        venda.delivery->iFood->canceladoPeloIFood = false;
        venda.delivery->iFood->motivoCancelamento.reset();
    }
    return venda;
}

// ---- lists and reports ----------------------------------------------------------------

std::vector<VendaSimpleDto> VendaRepositoryLocal::getVendasSimple(const QStringList &ids, const FiltroVendasSimple &f) const {
    // Every "?" of the statement lies in the WHERE built here, so w.args is bound unchanged. A
    // condition added with a value elsewhere in the SQL would need its argument placed
    // accordingly.
    Filtro w;
    w.periodo(QStringLiteral("venda.data_hora_criado"), f.inicio, f.fim);
    // An empty list means no restriction by id, not an empty result; getVendasSimpleByIdList
    // therefore returns early for it. Otherwise one "?" is written per id, so three ids give "IN
    // (?, ?, ?)".
    if (!ids.isEmpty()) {
        QStringList marcas;
        QVariantList valores;
        for (const auto &id : ids) {
            marcas << QStringLiteral("?");
            valores << id;
        }
        w.add(QStringLiteral("venda.id_venda IN (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"), valores);
    }
    w.igual(QStringLiteral("venda.id_cliente"), f.idCliente);
    w.igual(QStringLiteral("venda.id_operador"), f.idOperador);
    w.igual(QStringLiteral("venda.id_dispositivo"), f.idDispositivo);
    w.add(QStringLiteral("venda.data_hora_finalizada IS NOT NULL"));
    // Drops sales whose net total is zero or NULL, since NULL > 0 is not true in SQL.
    if (f.somenteNegociacaoQueContemItens) w.add(QStringLiteral("venda.valor_total_liquido > ?"), {0});
    if (f.tipoVendaFiltro) w.add(QStringLiteral("venda.tipo_venda = ?"), {enumValor(*f.tipoVendaFiltro)});
    // Without a situation no condition on deletion is added, so live and deleted sales both
    // appear.
    if (f.situacao) switch (*f.situacao) {
        case EnumVendaSituacao::ativa: w.add(QStringLiteral("venda.data_hora_deletado IS NULL")); break;
        // Being deleted is not enough here: the user must have cancelled the sale, otherwise it is
        // not shown as cancelled.
        case EnumVendaSituacao::cancelada:
            w.add(QStringLiteral("venda.data_hora_deletado IS NOT NULL AND venda.cancelada_pelo_usuario = ?"), {1});
            break;
        // Neither the sale's own invoice nor one that refers to it has a number. Thanks to the
        // LEFT JOINs this also matches sales with no invoice row at all. Deleted sales are not
        // excluded.
        case EnumVendaSituacao::desvinculada:
            w.add(QStringLiteral("nota_fiscal.numero IS NULL AND nota_fiscal_referenciada.numero IS NULL"));
            break;
        case EnumVendaSituacao::qualquer:
            // Sales deleted for another reason (replaced by a tab's closing) stay out.
            w.add(QStringLiteral("(venda.data_hora_deletado IS NULL OR venda.cancelada_pelo_usuario = ?)"), {1});
            break;
        }
    // Prefix search: "12" finds the identifiers 12 and 120, but not 312.
    if (f.identificador && !f.identificador->isEmpty())
        w.add(QStringLiteral("venda_atendimento.identificador LIKE ?"), {*f.identificador + QStringLiteral("%")});

    // Payments are gathered per sale before the join, so a sale paid in 10.0 and 5.5 contributes
    // one row with "10.0,5.5" rather than two. Several invoices may refer to the sale's invoice;
    // the HAVING clause brings in MAX, and SQLite then takes the plain columns from the row
    // holding that maximum, so the newest one supplies nfe_serie and nfe_numero. Its IS NULL arm
    // keeps sales that no invoice refers to.
    const QString sql = QStringLiteral(
        "SELECT venda.id_venda, venda.data_hora_criado, venda.data_hora_deletado, venda.data_hora_ultima_alteracao, "
        "venda.codigo_venda, venda.codigo_dispositivo, venda.data_hora_finalizada, venda.valor_total_liquido, "
        "venda.valor_total_liquido_itens, venda.valor_total_liquido_recebimentos, venda.valor_total, venda.cpf_cliente, venda.observacao, "
        "venda.cnpj_cliente, venda.nome_cliente, venda.tipo_venda, venda.delivery_status, venda.delivery_ifood_id, "
        "pagamentos.formas AS formas_pagamento, pagamentos.valores AS valores_pagamento, venda.cancelada_pelo_usuario, "
        "nota_fiscal.serie AS nfce_serie, nota_fiscal.numero AS nfce_numero, nota_fiscal_referenciada.serie AS nfe_serie, "
        "nota_fiscal_referenciada.numero AS nfe_numero, venda_atendimento.identificador AS identificador, "
        "venda_atendimento.id_mesa_config AS id_mesa, venda_atendimento.id_comanda_config AS id_comanda "
        "FROM venda LEFT JOIN (SELECT id_venda, group_concat(valor) AS valores, group_concat(forma_pagamento) AS formas "
        "FROM venda_forma_pagamento WHERE data_hora_deletado IS NULL OR pagamento_cancelado_pelo_usuario = 0 "
        "GROUP BY id_venda) AS pagamentos ON pagamentos.id_venda = venda.id_venda "
        "LEFT JOIN nota_fiscal ON nota_fiscal.id_nota_fiscal = venda.id_nota_fiscal "
        "LEFT JOIN venda_atendimento ON venda_atendimento.id_venda = venda.id_venda "
        "LEFT JOIN nota_fiscal AS nota_fiscal_referenciada ON nota_fiscal_referenciada.id_nota_fiscal_referenciada = "
        "venda.id_nota_fiscal") +
        w.where() +
        QStringLiteral(" GROUP BY venda.id_venda HAVING nota_fiscal_referenciada.data_hora_criado = "
                       "MAX(nota_fiscal_referenciada.data_hora_criado) OR nota_fiscal_referenciada.data_hora_criado IS NULL "
                       "ORDER BY venda.data_hora_criado DESC");
    std::vector<VendaSimpleDto> out;
    // Read by column position: twenty thousand rows make no column maps.
    auto db = SQFLiteHelper::getDb();
    // Held until the method returns, because the cursor works on the shared connection row by row.
    // Declared before the cursor, it is released after the cursor has been destroyed.
    std::lock_guard lock(db->mutex());
    CursorVenda c(db->connection(), sql, w.args);
    // Positions of the SELECT list above, counted from 0: cId is venda.id_venda and cComanda, at
    // 27, is id_comanda. A column inserted in the SQL needs its entry at the same place, or every
    // field after it reads its neighbour.
    enum {
        cId, cCriado, cDeletado, cAlterado, cCodigo, cDispositivo, cFinalizada, cLiquido, cLiquidoItens, cRecebimentos, cTotal, cCpf,
        cObservacao, cCnpj, cNome, cTipo, cDeliveryStatus, cIFood, cFormas, cValores, cCancelada, cNfceSerie, cNfceNumero,
        cNfeSerie, cNfeNumero, cIdentificador, cMesa, cComanda
    };
    while (c.proxima()) {
        VendaSimpleDto d;
        d.base.id = c.texto(cId);
        d.base.dataHoraCriado = c.data(cCriado);
        d.base.dataHoraDeletado = c.data(cDeletado);
        d.base.dataHoraUltimaAlteracao = c.data(cAlterado);
        d.codigoVenda = c.inteiro(cCodigo).value_or(0);
        d.codigoDispositivo = c.inteiro(cDispositivo).value_or(0);
        d.dataHoraFinalizada = c.data(cFinalizada);
        d.valorTotalLiquido = c.real(cLiquido);
        d.valorTotalLiquidoItens = c.real(cLiquidoItens);
        d.valorTotalLiquidoRecebimentos = c.real(cRecebimentos);
        d.valorTotal = c.real(cTotal);
        d.cpfCliente = c.texto(cCpf);
        d.observacao = c.texto(cObservacao);
        d.cnpjCliente = c.texto(cCnpj);
        d.nomeCliente = c.texto(cNome);
        // A missing or unknown type is treated as negociacao, so the row is still listed.
        d.tipoVenda = enumGetByValue<EnumTipoVenda>(c.inteiro(cTipo)).value_or(EnumTipoVenda::negociacao);
        // The status is read for delivery sales alone; for other types the field keeps its default
        // even if the column holds a number.
        if (d.tipoVenda == EnumTipoVenda::delivery)
            d.deliveryStatus = enumGetByValue<EnumDeliveryPedidoStatus>(c.inteiro(cDeliveryStatus));
        d.idIFood = c.texto(cIFood);
        d.formasPagamento = c.texto(cFormas);
        d.valoresFormasPagamento = c.texto(cValores);
        // NULL gives an empty optional, which is not equal to 1 and so reads as not cancelled.
        d.canceladaPeloUsuario = c.inteiro(cCancelada) == 1;
        // For the series and numbers of both invoices, 0 stands for "no invoice", as the LEFT
        // JOINs give NULL there.
        d.serieNFCe = c.inteiro(cNfceSerie).value_or(0);
        d.numeroNFCe = c.inteiro(cNfceNumero).value_or(0);
        d.serieNFe = c.inteiro(cNfeSerie).value_or(0);
        d.numeroNFe = c.inteiro(cNfeNumero).value_or(0);
        d.identificador = c.texto(cIdentificador);
        d.idMesa = c.texto(cMesa);
        d.idComanda = c.texto(cComanda);
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<VendaSimpleDto> VendaRepositoryLocal::getVendasSimpleByIdList(const QStringList &ids) const {
    // Needed because getVendasSimple takes an empty list as "all sales".
    if (ids.isEmpty()) return {};
    return getVendasSimple(ids);
}

std::vector<VendaDto> VendaRepositoryLocal::getVendasById(const QStringList &ids) const {
    // With no ids there is nothing to look for, so the full load is skipped.
    if (ids.isEmpty()) return {};
    VendaConsulta o;
    QStringList marcas;
    for (const auto &id : ids) {
        marcas << QStringLiteral("?");
        o.whereArgs << id;
    }
    o.where = QStringLiteral("venda.id_venda IN (") + marcas.join(QStringLiteral(",")) + QStringLiteral(")");
    return getFull(o);
}

std::vector<VendaDto> VendaRepositoryLocal::getVendasPorCliente(const QString &idCliente) const {
    // Asks for at most 15 finalised sales of the customer, in descending order. The customer goes
    // in its own field of the query, so the condition text needs no argument.
    VendaConsulta o;
    o.idCliente = idCliente;
    o.orderByDesc = true;
    o.limit = 15;
    o.where = QStringLiteral("venda.data_hora_finalizada IS NOT NULL");
    return getFull(o);
}

// Counts finalised, live sales with a net total above zero, so sales that come to nothing do not
// raise the customer's count.
int VendaRepositoryLocal::getQtdVendasPorCliente(const QString &idCliente) const {
    return primeiro(QStringLiteral("SELECT COUNT(*) AS qtd FROM venda WHERE id_cliente = ? AND valor_total_liquido > 0 AND "
                                   "data_hora_deletado IS NULL AND data_hora_finalizada IS NOT NULL"),
                    {idCliente}, QStringLiteral("qtd"))
        .toInt();
}

// When several sales share the invoice, the one created first is returned.
std::optional<QString> VendaRepositoryLocal::getIdVendaPorNotaFiscal(const QString &idNotaFiscal) const {
    const QVariant id = primeiro(
        QStringLiteral("SELECT id_venda FROM venda WHERE id_nota_fiscal = ? ORDER BY data_hora_criado LIMIT 1"), {idNotaFiscal},
        QStringLiteral("id_venda"));
    // Covers both an absent row and a row without an id, so the caller never gets an empty string
    // in place of "not found".
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return id.toString();
}

// The period is on the creation time with both ends included, although the sale must also be
// finalised. Sales whose gross item total is zero are not counted.
int VendaRepositoryLocal::getQtdVendas(const QDateTime &inicio, const QDateTime &fim) const {
    return primeiro(QStringLiteral("SELECT COUNT(*) AS qtd_vendas FROM venda WHERE valor_total_bruto_itens > 0 AND "
                                   "data_hora_finalizada IS NOT NULL AND data_hora_deletado IS NULL AND data_hora_criado "
                                   "BETWEEN ? AND ?"),
                    {dateTimeToIso(inicio), dateTimeToIso(fim)}, QStringLiteral("qtd_vendas"))
        .toInt();
}

// Selects by the same period and state as getQtdVendas but without its condition on the item
// total. COALESCE makes a period without sales give 0.0 instead of NULL.
double VendaRepositoryLocal::getValorTotalVenda(const QDateTime &inicio, const QDateTime &fim) const {
    return primeiro(QStringLiteral("SELECT COALESCE(SUM(valor_total_liquido), 0.0) AS valor_total_liquido FROM venda WHERE "
                                   "data_hora_deletado IS NULL AND data_hora_finalizada IS NOT NULL AND data_hora_criado "
                                   "BETWEEN ? AND ?"),
                    {dateTimeToIso(inicio), dateTimeToIso(fim)}, QStringLiteral("valor_total_liquido"))
        .toDouble();
}

std::vector<EvolucaoVendaDto> VendaRepositoryLocal::getEvolucaoVendas(const FiltroEvolucao &f) const {
    // Each sale picked is given its group and the sum of its items once; only
    // those per-sale sums are grouped, a quarter as many rows as the items.
    Filtro w;
    w.add(QStringLiteral("venda.data_hora_deletado IS NULL"));
    w.periodo(QStringLiteral("venda.data_hora_criado"), f.inicio, f.fim);
    // The hour, day, weekday or month of the sale as a number, so that "09" compares as 9 with the
    // bounds.
    const QString r = QStringLiteral("CAST(strftime('") + formato(f.tipoIntervalo) +
                      QStringLiteral("', venda.data_hora_criado) AS INTEGER)");
    // An interval whose end comes before its start wraps around: with hours, 22 to 2 accepts 22,
    // 23, 0, 1 and 2. BETWEEN 22 AND 2 would match nothing. The parentheses keep the OR from
    // escaping the surrounding ANDs.
    if (f.fimIntervalo < f.inicioIntervalo)
        w.add(QStringLiteral("(") + r + QStringLiteral(" >= ? OR ") + r + QStringLiteral(" <= ?)"),
              {f.inicioIntervalo, f.fimIntervalo});
    else
        w.add(r + QStringLiteral(" BETWEEN CAST(? AS INTEGER) AND CAST(? AS INTEGER)"), {f.inicioIntervalo, f.fimIntervalo});
    w.add(QStringLiteral("venda.data_hora_finalizada IS NOT NULL"));
    w.igual(QStringLiteral("venda.id_dispositivo"), f.idDispositivo);
    w.igual(QStringLiteral("venda.id_operador"), f.idOperador);
    // Conditions of the inner sum over one sale's items. They are kept apart from `w` because they
    // belong to the subquery and must not remove sales from the outer one.
    Filtro itens;
    itens.add(QStringLiteral("venda_item.id_venda = venda.id_venda AND venda_item.data_hora_deletado IS NULL AND "
                             "venda_item.cancelado = 0"));
    itens.igual(QStringLiteral("produto.id_prod_grupo"), f.idGrupo);
    itens.igual(QStringLiteral("produto.id_prod_subgrupo"), f.idSubgrupo);
    // The fixed conditions above were added as a single entry, so a size above 1 means a product
    // group or subgroup was asked for. Splitting that entry in two would make this true for every
    // call.
    const bool porProduto = itens.condicoes.size() > 1;
    // Groups by the calendar part alone: with days, sales of 5 March and 5 April both fall in
    // group "05".
    const QString g = QStringLiteral("strftime('") + formato(f.agrupamento) + QStringLiteral("', venda.data_hora_criado)");
    // A sale without items counts 0 in its group; with a product group asked
    // for, a sale without an item of it is left out (its sum is NULL).
    const QString sql =
        QStringLiteral("SELECT v.agrupador, SUM(COALESCE(v.total, 0.0)) AS valor_total_agrupador FROM (SELECT ") + g +
        QStringLiteral(" AS agrupador, (SELECT SUM(COALESCE(venda_item.valor_total_operacao, 0.0)) FROM venda_item") +
        (porProduto ? QStringLiteral(" INNER JOIN produto USING (id_produto)") : QString()) + itens.where() +
        QStringLiteral(") AS total FROM venda") + w.where() + QStringLiteral(") v") +
        (porProduto ? QStringLiteral(" WHERE v.total IS NOT NULL") : QString()) +
        QStringLiteral(" GROUP BY v.agrupador ORDER BY CAST(v.agrupador AS INTEGER)");
    std::vector<EvolucaoVendaDto> out;
    // The item subquery stands in the SELECT list, ahead of the outer WHERE, so its arguments must
    // come first. Swapping them would bind a product group id where a date is expected. toInt()
    // turns a group such as "05" into 5.
    for (const auto &row : SQFLiteHelper::getDb()->query(sql, itens.args + w.args))
        out.push_back({row.value(QStringLiteral("agrupador")).toString().toInt(),
                       row.value(QStringLiteral("valor_total_agrupador")).toDouble()});
    return out;
}

// One row per product over finalised, live sales, counting items neither deleted nor cancelled.
// The inner join to produto drops lines whose product row does not exist, and the remaining
// filters narrow the set when they are filled in.
std::vector<VendaPorProdutoDto> VendaRepositoryLocal::getVendasPorProduto(const FiltroPorProduto &f) const {
    Filtro w;
    w.add(QStringLiteral("venda.data_hora_deletado IS NULL AND venda_item.data_hora_deletado IS NULL AND "
                         "venda_item.cancelado = 0"));
    w.periodo(QStringLiteral("venda.data_hora_criado"), f.inicio, f.fim);
    w.igual(QStringLiteral("produto.id_prod_grupo"), f.idGrupo);
    w.igual(QStringLiteral("produto.id_prod_subgrupo"), f.idSubgrupo);
    w.igual(QStringLiteral("venda.id_cliente"), f.idCliente);
    w.igual(QStringLiteral("venda.id_operador"), f.idOperador);
    w.add(QStringLiteral("venda.data_hora_finalizada IS NOT NULL"));
    w.igual(QStringLiteral("venda.id_dispositivo"), f.idDispositivo);
    // Chooses between the cost recorded on the sale line and the product's present cost. With the
    // latter, a changed product cost also changes the figures for past periods. The other costs
    // below follow the same choice so the two are not mixed.
    const QString custo = f.custoNaVenda ? QStringLiteral("venda_item.preco_custo_unitario") : QStringLiteral("produto.preco_custo");
    const QString outros =
        f.custoNaVenda ? QStringLiteral("venda_item.outros_custos_unitario") : QStringLiteral("produto.outros_custos");
    // The other costs are a percentage on top of the unit cost: quantity 3 at 10.0 with 5.0 gives
    // 3 * 10.0 * 1.05 = 31.5. A missing percentage counts as 0; a line without a unit cost is
    // skipped by SUM, and if that holds for all lines the cost is 0.
    const QString sql = QStringLiteral("SELECT produto.qtd_estoque, venda_item.id_produto, venda_item.descricao, "
                                       "venda_item.unidade, "
                                       // The unit's own places: a flavour's lines carry two, a row
                                       // picked among them would change the form product by product.
                                       "COALESCE((SELECT numero_casas_decimais FROM prod_unidade WHERE prod_unidade.id_prod_unidade = "
                                       "produto.id_prod_unidade), MIN(venda_item.casas_decimais_unidade)) AS casas_decimais_unidade, "
                                       "SUM(venda_item.qtd) AS qtd, "
                                       "SUM(venda_item.valor_total_operacao) AS total, COALESCE(SUM(venda_item.qtd * ") +
                        custo + QStringLiteral(" * (1 + COALESCE(") + outros +
                        QStringLiteral(", 0) / 100)), 0) AS custo FROM venda INNER JOIN venda_item USING (id_venda) INNER "
                                       "JOIN produto USING (id_produto)") +
                        w.where() + QStringLiteral(" GROUP BY produto.id_produto ORDER BY venda_item.descricao");
    std::vector<VendaPorProdutoDto> out;
    for (const auto &row : SQFLiteHelper::getDb()->query(sql, w.args)) {
        VendaPorProdutoDto d;
        d.descricao = row.value(QStringLiteral("descricao")).toString();
        d.unidade = row.value(QStringLiteral("unidade")).toString();
        d.casasDecimaisUnidade = row.value(QStringLiteral("casas_decimais_unidade")).toInt();
        d.qtdVendida = row.value(QStringLiteral("qtd")).toDouble();
        d.custoTotal = row.value(QStringLiteral("custo")).toDouble();
        d.totalVendido = row.value(QStringLiteral("total")).toDouble();
        d.qtdEstoque = row.value(QStringLiteral("qtd_estoque")).toDouble();
        out.push_back(d);
    }
    return out;
}

std::vector<FechamentoCaixaOperacaoItem> VendaRepositoryLocal::getOperacoesByPeriod(
    const std::optional<QDateTime> &fim, const std::optional<QDateTime> &inicio,
    const std::optional<QString> &idDispositivo) const {
    // The payment lines recorded on the device and the change of the device's
    // sales, both within the period, come from one query, in the order the
    // sales were finalised (open ones first), then created; a sale's own lines
    // in the order they were taken.
    Filtro w;
    w.add(QStringLiteral("venda.data_hora_deletado IS NULL AND venda_forma_pagamento.data_hora_deletado IS NULL"));
    // The period applies to when the payment line was created, not the sale, so a sale paid on two
    // days is split between the two periods.
    if (inicio) w.add(QStringLiteral("venda_forma_pagamento.data_hora_criado >= ?"), {dateTimeToIso(*inicio)});
    if (fim) w.add(QStringLiteral("venda_forma_pagamento.data_hora_criado <= ?"), {dateTimeToIso(*fim)});
    const bool porDispositivo = idDispositivo && !idDispositivo->isEmpty();
    // A row is needed if either the payment or the sale belongs to the device, because payments
    // are assigned by the first and change by the second. The loop below separates the two cases
    // again.
    if (porDispositivo)
        w.add(QStringLiteral("(venda_forma_pagamento.id_dispositivo = ? OR venda.id_dispositivo = ?)"),
              {*idDispositivo, *idDispositivo});
    // The instalment expression and the join come from the same reader and have to be used
    // together. The identifier joins device and sale codes, for example "3.120".
    const QString sql =
        QStringLiteral("SELECT venda.codigo_dispositivo || '.' || venda.codigo_venda AS identificador, "
                       "venda_forma_pagamento.data_hora_criado AS criado, venda_forma_pagamento.forma_pagamento, "
                       "venda_forma_pagamento.valor, ") +
        externos_.transacao->colunaParcela() +
        QStringLiteral(" AS parcela, venda.id_venda, venda.valor_troco, venda_forma_pagamento.id_dispositivo, "
                       "venda.id_dispositivo FROM venda INNER JOIN venda_forma_pagamento USING (id_venda)") +
        externos_.transacao->juncaoFull(false) + w.where() +
        QStringLiteral(" ORDER BY venda.data_hora_finalizada, venda.data_hora_criado, venda.id_venda, "
                       "venda_forma_pagamento.data_hora_criado, venda_forma_pagamento.rowid");
    std::vector<FechamentoCaixaOperacaoItem> out, trocos;
    // Ids of the sales whose change has been recorded, since the sale's change value is repeated
    // on each of its payment rows.
    QSet<QString> comTroco;
    auto db = SQFLiteHelper::getDb();
    // Keeps other users of this mutex off the connection while the cursor is stepping; it also
    // covers the exception below, as unwinding releases it.
    std::lock_guard lock(db->mutex());
    // By column position: no column maps.
    CursorVenda c(db->connection(), sql, w.args);
    // Same order as the SELECT list, counted from 0. The instalment column supplied by the reader
    // takes exactly one position, the fifth.
    enum { cIdentificador, cCriado, cForma, cValor, cParcela, cVenda, cTroco, cDispositivoLinha, cDispositivoVenda };
    while (c.proxima()) {
        const auto identificador = c.texto(cIdentificador);
        const auto criado = c.data(cCriado);
        // Suppose device A took a payment for a sale of device B. Asked for A, this adds the
        // payment and the test further down refuses the change; asked for B, it is the reverse.
        // Without a device both are added.
        if (!porDispositivo || c.texto(cDispositivoLinha) == idDispositivo) {
            FechamentoCaixaOperacaoItem op;
            op.identificador = identificador;
            op.dataHoraCriado = criado;
            const auto forma = enumGetByValue<EnumFormaPagamento>(c.inteiro(cForma));
            // One unknown payment form aborts the whole report, rather than leaving its amount out
            // of the totals unnoticed.
            if (!forma) throw AppException(QStringLiteral("Forma de pagamento desconhecida."));
            op.formaPagamento = *forma;
            op.valor = c.real(cValor).value_or(0);
            op.parcela = c.inteiro(cParcela);
            // No instalment number gives indefinido, 1 gives aVista and 3 gives parcelado. This is
            // set on every line, whatever its payment form.
            op.tipoCartaoCredito = !op.parcela ? EnumFormaPagamentoCartaoCredito::indefinido
                                   : *op.parcela < 2 ? EnumFormaPagamentoCartaoCredito::aVista
                                                     : EnumFormaPagamentoCartaoCredito::parcelado;
            out.push_back(std::move(op));
        }
        // One change line per sale of the device that gave change back, after
        // every payment line.
        const double troco = c.real(cTroco).value_or(0);
        // No change recorded reads as 0 and is skipped here. The test comes after the payment was
        // added, so skipping affects the change line alone.
        if (!(troco > 0) || (porDispositivo && c.texto(cDispositivoVenda) != idDispositivo)) continue;
        const QString venda = c.texto(cVenda).value_or(QString());
        // Without this, a sale with three payment lines and 5.00 of change would have 15.00
        // deducted.
        if (comTroco.contains(venda)) continue;
        comTroco.insert(venda);
        FechamentoCaixaOperacaoItem op;
        op.identificador = identificador;
        // The change takes the time of the first of the sale's payment lines that passed the
        // filter, because the rows arrive in that order.
        op.dataHoraCriado = criado;
        op.formaPagamento = EnumFormaPagamento::dinheiro;
        // Negative, in cash, so that summing the operations gives what stayed in the till: 50.00
        // received and 8.00 returned leave 42.00.
        op.valor = -troco;
        trocos.push_back(std::move(op));
    }
    // Change lines were gathered separately so they can follow all the payments, while keeping the
    // order of their sales among themselves.
    out.insert(out.end(), std::make_move_iterator(trocos.begin()), std::make_move_iterator(trocos.end()));
    return out;
}
