/*
 * Reads the sale list from SQLite as light rows, without loading whole sales. getVendasSimple
 * gathers its filters as SQL fragments with bound arguments, runs one query whose subqueries fetch
 * the NF-e and the table or tab service, turns each row into a VendaSimpleDto with fromMap, and
 * lets lerPagamentos add the payments in batches. The column names in the query and in fromMap
 * have to agree, since a column absent from the row reads as no value and raises no error.
 */
#include "app/modules/pdv/pages/pdv_listagem/services/pdv_listagem_venda_service.h"

#include "app/shared/database/sqflite_helper.h"

#include <QHash>

namespace {

// The NF-e of a sale is the newest note that references its NFC-e.
const QString kNFe = QStringLiteral(
    "(SELECT nfe.%1 FROM nota_fiscal nfe WHERE nfe.id_nota_fiscal_referenciada = venda.id_nota_fiscal "
    "AND nfe.modelo = '55' AND nfe.data_hora_deletado IS NULL ORDER BY nfe.data_hora_criado DESC, nfe.rowid DESC LIMIT 1)");

// One table or tab service of the sale (the first, for a sale that closed several).
const QString kAtendimento = QStringLiteral(
    "(SELECT va.%1 FROM venda_atendimento va WHERE va.id_venda = venda.id_venda ORDER BY va.data_hora_criado, va.rowid "
    "LIMIT 1)");

// Fragments are joined with AND and their arguments bound in the same order, so each add has to
// bring as many values as its fragment has question marks.
struct Condicoes {
    QStringList sql;
    QVariantList args;
    void add(const QString &c, const QVariantList &a = {}) {
        sql << c;
        args << a;
    }
    // A missing or empty value means no filter, not a search for empty text.
    void igual(const QString &coluna, const std::optional<QString> &v) {
        if (v && !v->isEmpty()) add(coluna + QStringLiteral(" = ?"), {*v});
    }
};

// NULL and an absent column both come back as no value, which keeps them apart from an empty text,
// or from 0 in the two readers below.
std::optional<QString> textoDe(const QVariantMap &row, const char *coluna) {
    const QVariant v = row.value(QString::fromLatin1(coluna));
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}
std::optional<double> realDe(const QVariantMap &row, const char *coluna) {
    const QVariant v = row.value(QString::fromLatin1(coluna));
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}
std::optional<int> inteiroDe(const QVariantMap &row, const char *coluna) {
    const QVariant v = row.value(QString::fromLatin1(coluna));
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toInt();
}

// Payment codes and values of each listed sale, in the order they were taken.
// A deleted sale keeps its lines, but for those the user cancelled.
void lerPagamentos(std::vector<VendaSimpleDto> &vendas) {
    if (vendas.empty()) return;
    // Payment rows come back ordered by sale id, so this finds each sale's place in the list
    // again.
    QHash<QString, size_t> posicao;
    for (size_t i = 0; i < vendas.size(); ++i) posicao.insert(vendas[i].base.id.value_or(QString()), i);
    QHash<QString, QStringList> codigos, valores;
    // SQLite limits the bound variables of one statement. Batches are cut by sale, so the payments
    // of one sale stay in one query: 1200 sales take three queries, with 500, 500 and 200 ids.
    constexpr size_t kLote = 500;
    for (size_t inicio = 0; inicio < vendas.size(); inicio += kLote) {
        QStringList marcas;
        QVariantList args;
        for (size_t i = inicio; i < std::min(vendas.size(), inicio + kLote); ++i) {
            marcas << QStringLiteral("?");
            args << vendas[i].base.id.value_or(QString());
        }
        const auto linhas = SQFLiteHelper::getDb()->query(
            QStringLiteral("SELECT f.id_venda, f.forma_pagamento, f.valor FROM venda_forma_pagamento f WHERE f.id_venda IN (") +
                marcas.join(QLatin1Char(',')) +
                QStringLiteral(") AND (f.data_hora_deletado IS NULL OR f.pagamento_cancelado_pelo_usuario = 0) "
                               "ORDER BY f.id_venda, f.data_hora_criado, f.rowid"),
            args);
        // The two lists grow together, so a position in one belongs to the same position in the
        // other; a NULL code adds an empty text to hold its place. Codes 1 and 3 with values 10
        // and 5.5 become "1,3" and "10,5.5".
        for (const auto &l : linhas) {
            const QString id = l.value(QStringLiteral("id_venda")).toString();
            const QVariant codigo = l.value(QStringLiteral("forma_pagamento"));
            codigos[id] << (codigo.isNull() ? QString() : QString::number(codigo.toLongLong()));
            // 17 significant digits give the same double back when read, and QString::number
            // writes a decimal point in every locale, so the comma is free to separate values.
            valores[id] << QString::number(l.value(QStringLiteral("valor")).toDouble(), 'g', 17);
        }
    }
    // Only sales with at least one payment row are touched; the others keep the DTO's defaults.
    for (auto it = codigos.cbegin(); it != codigos.cend(); ++it) {
        auto &v = vendas[posicao.value(it.key())];
        v.formasPagamento = it.value().join(QLatin1Char(','));
        v.valoresFormasPagamento = valores.value(it.key()).join(QLatin1Char(','));
    }
}

}  // namespace

PdvListagemVendaServiceLocal::PdvListagemVendaServiceLocal(std::shared_ptr<VendaRepositoryLocal> repository)
    : repository_(repository ? std::move(repository) : VendaRepositoryLocal::criar()) {}

VendaSimpleDto PdvListagemVendaServiceLocal::fromMap(const QVariantMap &row) {
    VendaSimpleDto v;
    v.base.id = textoDe(row, "id_venda");
    v.base.dataHoraCriado = dateTimeFromIso(textoDe(row, "data_hora_criado"));
    v.base.dataHoraDeletado = dateTimeFromIso(textoDe(row, "data_hora_deletado"));
    v.base.dataHoraUltimaAlteracao = dateTimeFromIso(textoDe(row, "data_hora_ultima_alteracao"));
    v.idMesa = textoDe(row, "id_mesa_config");
    v.idComanda = textoDe(row, "id_comanda_config");
    v.identificador = textoDe(row, "identificador");
    v.codigoVenda = inteiroDe(row, "codigo_venda").value_or(0);
    v.codigoDispositivo = inteiroDe(row, "codigo_dispositivo").value_or(0);
    v.dataHoraFinalizada = dateTimeFromIso(textoDe(row, "data_hora_finalizada"));
    v.valorTotalLiquidoItens = realDe(row, "valor_total_liquido_itens");
    v.valorTotalLiquidoRecebimentos = realDe(row, "valor_total_liquido_recebimentos");
    v.valorTotal = realDe(row, "valor_total");
    v.valorTotalLiquido = realDe(row, "valor_total_liquido");
    // No value is not equal to 1, so NULL reads as not cancelled by the user.
    v.canceladaPeloUsuario = inteiroDe(row, "cancelada_pelo_usuario") == 1;
    v.cpfCliente = textoDe(row, "cpf_cliente");
    v.cnpjCliente = textoDe(row, "cnpj_cliente");
    v.nomeCliente = textoDe(row, "nome_cliente");
    v.observacao = textoDe(row, "observacao");
    // A code unknown to the enum becomes negociacao, while NULL leaves the DTO's own default.
    if (auto t = inteiroDe(row, "tipo_venda")) v.tipoVenda = enumGetByValue<EnumTipoVenda>(*t).value_or(EnumTipoVenda::negociacao);
    if (auto s = inteiroDe(row, "delivery_status")) v.deliveryStatus = enumGetByValue<EnumDeliveryPedidoStatus>(*s);
    v.idIFood = textoDe(row, "delivery_ifood_id");
    v.numeroNFCe = inteiroDe(row, "nfce_numero").value_or(0);
    v.serieNFCe = inteiroDe(row, "nfce_serie").value_or(0);
    v.numeroNFe = inteiroDe(row, "nfe_numero").value_or(0);
    v.serieNFe = inteiroDe(row, "nfe_serie").value_or(0);
    return v;
}

// Filters add up, and one without a value is left out. Sales come newest first, with rowid
// settling equal times.
std::vector<VendaSimpleDto> PdvListagemVendaServiceLocal::getVendasSimple(
    const std::optional<QStringList> &ids, const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
    const std::optional<QString> &idCliente, EnumVendaSituacao situacao, const std::optional<QString> &idDispositivo,
    const std::optional<QString> &idOperador, const std::optional<QString> &identificador) const {
    Condicoes c;
    c.add(QStringLiteral("venda.data_hora_finalizada IS NOT NULL"));
    if (ids) {
        // An empty list asks for no sale and returns at once, while no list at all means no filter
        // by id.
        if (ids->isEmpty()) return {};
        QStringList marcas;
        QVariantList args;
        for (const auto &id : *ids) {
            marcas << QStringLiteral("?");
            args << id;
        }
        c.add(QStringLiteral("venda.id_venda IN (") + marcas.join(QLatin1Char(',')) + QStringLiteral(")"), args);
    }
    // Both bounds are inclusive, and either may be missing.
    if (inicio && fim)
        c.add(QStringLiteral("venda.data_hora_criado BETWEEN ? AND ?"), {dateTimeToIso(*inicio), dateTimeToIso(*fim)});
    else if (inicio)
        c.add(QStringLiteral("venda.data_hora_criado >= ?"), {dateTimeToIso(*inicio)});
    else if (fim)
        c.add(QStringLiteral("venda.data_hora_criado <= ?"), {dateTimeToIso(*fim)});
    c.igual(QStringLiteral("venda.id_cliente"), idCliente);
    c.igual(QStringLiteral("venda.id_dispositivo"), idDispositivo);
    c.igual(QStringLiteral("venda.id_operador"), idOperador);
    // cancelada wants the user's flag as well as the deletion, and qualquer takes live or
    // user-cancelled sales, so a sale deleted without the flag is in neither. desvinculada looks
    // only at the notes: NFC-e and NF-e numbers both 0, with a missing note counting as 0.
    switch (situacao) {
    case EnumVendaSituacao::ativa: c.add(QStringLiteral("venda.data_hora_deletado IS NULL")); break;
    case EnumVendaSituacao::cancelada:
        c.add(QStringLiteral("venda.data_hora_deletado IS NOT NULL AND COALESCE(venda.cancelada_pelo_usuario, 0) = 1"));
        break;
    case EnumVendaSituacao::desvinculada:
        c.add(QStringLiteral("COALESCE(nfce.numero, 0) = 0 AND COALESCE(") + kNFe.arg(QStringLiteral("numero")) +
              QStringLiteral(", 0) = 0"));
        break;
    case EnumVendaSituacao::qualquer:
        c.add(QStringLiteral("(venda.data_hora_deletado IS NULL OR COALESCE(venda.cancelada_pelo_usuario, 0) = 1)"));
        break;
    }
    // Begins with the typed text, compared as text: no wildcard of the user's.
    if (identificador && !identificador->isEmpty())
        c.add(QStringLiteral("substr(COALESCE(") + kAtendimento.arg(QStringLiteral("identificador")) +
                  QStringLiteral(", ''), 1, length(?)) = ?"),
              {*identificador, *identificador});

    // The subqueries hold no question marks, so the arguments line up with the WHERE part alone.
    // Their ORDER BY ends in rowid, so the NF-e number and series, read by separate subqueries,
    // come from the same note. The identificador filter binds its text twice, for the length and
    // for the comparison: "12" finds "123" but not "312".
    const QString sql =
        QStringLiteral("SELECT venda.id_venda, venda.data_hora_criado, venda.data_hora_deletado, "
                       "venda.data_hora_ultima_alteracao, venda.codigo_venda, venda.codigo_dispositivo, "
                       "venda.data_hora_finalizada, venda.valor_total_liquido_itens, venda.valor_total_liquido_recebimentos, "
                       "venda.valor_total, venda.valor_total_liquido, venda.cancelada_pelo_usuario, venda.cpf_cliente, "
                       "venda.cnpj_cliente, venda.nome_cliente, venda.observacao, venda.tipo_venda, venda.delivery_status, "
                       "venda.delivery_ifood_id, nfce.numero AS nfce_numero, nfce.serie AS nfce_serie, ") +
        kNFe.arg(QStringLiteral("numero")) + QStringLiteral(" AS nfe_numero, ") + kNFe.arg(QStringLiteral("serie")) +
        QStringLiteral(" AS nfe_serie, ") + kAtendimento.arg(QStringLiteral("id_mesa_config")) +
        QStringLiteral(" AS id_mesa_config, ") + kAtendimento.arg(QStringLiteral("id_comanda_config")) +
        QStringLiteral(" AS id_comanda_config, ") + kAtendimento.arg(QStringLiteral("identificador")) +
        QStringLiteral(" AS identificador FROM venda LEFT JOIN nota_fiscal nfce ON nfce.id_nota_fiscal = venda.id_nota_fiscal "
                       "WHERE ") +
        c.sql.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY venda.data_hora_criado DESC, venda.rowid DESC");
    std::vector<VendaSimpleDto> vendas;
    const auto linhas = SQFLiteHelper::getDb()->query(sql, c.args);
    vendas.reserve(size_t(linhas.size()));
    for (const auto &l : linhas) vendas.push_back(fromMap(l));
    // Runs last because it fills the sales by index and needs the whole vector in its final order.
    lerPagamentos(vendas);
    return vendas;
}

std::vector<VendaDto> PdvListagemVendaServiceLocal::getVendasPorCliente(const QString &idCliente) const {
    // An empty id gives no sales, without asking the repository.
    if (idCliente.isEmpty()) return {};
    return repository_->getVendasPorCliente(idCliente);
}
