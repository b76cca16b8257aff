/*
 * Holds a stock entry and its items as observable values while the user edits them. An item
 * derives its total, decimals, display texts and barcode from its quantity, cost, linked product
 * and invoice item. The entry watches its list of items and derives from them the grand total and
 * whether a product is still missing. The toDto methods then take a plain snapshot of the current
 * values, the entry's calling the item's for its list.
 */
#include "app/modules/estoque/submodules/entrada/stores/entrada_store.h"

#include "app/shared/extensions/number_extensions.h"
#include "platform/observable/observable.h"

// The plain members are filled before the body registers the derived values, so their first run
// already sees the invoice item and product. The lambdas capture this, so an item has to stay at
// one address for its whole life.
EntradaItemStore::EntradaItemStore(BaseStoreFields b, QString entrada, double qtd, double custo,
                                   std::optional<QString> numeroItem, std::optional<NotaFiscalCompraProdutoDto> nfp,
                                   std::shared_ptr<ProdutoStore> prod, std::optional<ProdutoFornecedorDto> link,
                                   EntradaItemAnalytics a)
    : base(std::move(b)),
      idEntrada(std::move(entrada)),
      quantidade(qtd),
      precoCusto(custo),
      numeroItemNotaFiscal(std::move(numeroItem)),
      notaFiscalCompraProduto(std::move(nfp)),
      produto(std::move(prod)),
      produtoFornecedor(std::move(link)),
      analytics(a) {
    observable::bind(produtoVinculado, [this] { return produto.value() != nullptr; });
    // Rounded per item, before the entry adds the totals up: 3 units at 1.333 make 3.999, kept as
    // 4.00.
    observable::bind(precoCustoTotal, [this] { return ext::toRound(precoCusto.value() * quantidade.value(), 2); });
    // What follows the linked product reads its fields only once there is
    // one: kept by reactions, as a binding cannot be trusted with a read
    // that changes.
    derivados_ << observable::derive(numeroCasasDecimaisQuantidade, [this] {
        // The linked product's stock decimals win, then those of the invoice quantity, then those
        // of the typed quantity. The invoice item is a plain optional, not a property: replacing
        // it later would not by itself recompute this or the values below.
        if (const auto p = produto.value()) return p->numeroCasasDecimaisEstoque.value();
        if (notaFiscalCompraProduto) return ext::getQtdDecimals(notaFiscalCompraProduto->qtd());
        return ext::getQtdDecimals(quantidade.value());
    }) << observable::derive(quantidadeDisplay, [this] {
        // Reads the decimals derived just above, so linking a product changes both the number of
        // places and the unit shown. Without a product the number stands alone, with no unit.
        const int casas = numeroCasasDecimaisQuantidade.value();
        if (const auto p = produto.value())
            return ext::quantidadeComUnidade(quantidade.value(), casas, p->prodUnidade.value().descricao.value_or(QString()));
        return ext::numberFormat(quantidade.value(), casas);
    }) << observable::derive(descricaoProduto, [this] {
        // The product's own description replaces the invoice's text as soon as one is linked; the
        // fixed text is left for an item with neither.
        if (const auto p = produto.value()) return p->descricao.value();
        if (notaFiscalCompraProduto) return notaFiscalCompraProduto->descricao();
        return QStringLiteral("Produto não identificado");
    }) << observable::derive(codigoBarras, [this]() -> std::optional<QString> {
        // An item without an invoice item has no barcode here, even when its linked product has
        // codes of its own.
        if (!notaFiscalCompraProduto) return std::nullopt;
        const QString ean = notaFiscalCompraProduto->eanTrib();
        if (const auto p = produto.value())
            for (const auto &c : p->codigosBarras.value())
                if (c.codigoBarra == ean) return c.codigoBarra;
        return ean;
    }) << observable::derive(codigoBarrasDisplay, [this]() -> std::optional<QString> {
        if (!notaFiscalCompraProduto) return std::nullopt;
        const QString ean = notaFiscalCompraProduto->eanTrib();
        // A product code equal to the invoice's is shown as it is. An empty invoice code must not
        // match an empty product code, so that case falls through to the invoice item's display
        // text.
        if (const auto p = produto.value())
            for (const auto &c : p->codigosBarras.value())
                if (c.codigoBarra == ean && !ean.isEmpty()) return c.codigoBarra;
        return notaFiscalCompraProduto->eanTribDisplay();
    });
}

EntradaItemDto EntradaItemStore::toDto() const {
    EntradaItemDto d;
    d.fields = base.toBaseDtoFields();
    d.idEntrada = idEntrada;
    d.quantidade = quantidade.value();
    d.precoCusto = precoCusto.value();
    d.precoCustoTotal = precoCustoTotal.value();
    d.numeroItemNotaFiscal = numeroItemNotaFiscal;
    d.notaFiscalCompraProduto = notaFiscalCompraProduto;
    // With no product linked, the DTO keeps its default for this field.
    if (const auto p = produto.value()) d.produto = p->toDto();
    d.produtoFornecedor = produtoFornecedor;
    d.linkProposto = linkProposto.value();
    d.analytics = analytics;
    return d;
}

QString EntradaItemStore::descricaoUnidadeNotaFiscal() const {
    return notaFiscalCompraProduto ? notaFiscalCompraProduto->unidadeTrib() : QString();
}

QString EntradaItemStore::toString() const {
    QStringList l;
    l << QStringLiteral("quantidade: ") + observable::valueText(quantidade.value())
      << QStringLiteral("precoCusto: ") + observable::valueText(precoCusto.value())
      << QStringLiteral("produto: ") + (produto.value() ? produto.value()->descricao.value() : QStringLiteral("null"))
      << QStringLiteral("produtoVinculado: ") + observable::valueText(produtoVinculado.value())
      << QStringLiteral("precoCustoTotal: ") + observable::valueText(precoCustoTotal.value())
      << QStringLiteral("numeroCasasDecimaisQuantidade: ") + observable::valueText(numeroCasasDecimaisQuantidade.value())
      << QStringLiteral("quantidadeDisplay: ") + quantidadeDisplay.value()
      << QStringLiteral("descricaoProduto: ") + descricaoProduto.value()
      << QStringLiteral("codigoBarras: ") + observable::valueText(codigoBarras.value())
      << QStringLiteral("codigoBarrasDisplay: ") + observable::valueText(codigoBarrasDisplay.value());
    return l.join(QLatin1Char('\n'));
}

EntradaStore::EntradaStore(BaseStoreFields b, QDateTime quando, std::shared_ptr<FornecedorStore> f,
                           std::shared_ptr<NotaFiscalCompraStore> nota, EnumTipoEntrada tipo, QList<EntradaItemPtr> lista)
    : base(std::move(b)),
      dataHora(std::move(quando)),
      fornecedor(std::move(f)),
      notaFiscalCompra(std::move(nota)),
      tipoEntrada(tipo),
      itens(std::move(lista)) {
    // Over every item: kept by reactions, which follow any number of them
    // (the first value reads up to the first unlinked item, more as items
    // are linked, and a binding cannot be trusted with a growing read).
    derivados_ << observable::derive(temProdutoNaoVinculado, [this] {
        // Stops at the first unlinked item; an empty list gives false.
        for (const auto &i : itens.value())
            if (!i->produtoVinculado.value()) return true;
        return false;
    }) << observable::derive(valorTotal, [this] {
        // Adds totals that are already rounded, so the sum agrees with the item lines: two items
        // of 0.333 give 0.33 + 0.33 = 0.66, not 0.67. An empty list gives 0.
        double total = 0;
        for (const auto &i : itens.value()) total += i->precoCustoTotal.value();
        return total;
    });
}

// The entry's own derived values, the total and the missing-product flag, are not copied; a reader
// of the DTO has to work them out from the items, which keep their list order.
EntradaDto EntradaStore::toDto() const {
    EntradaDto d;
    d.fields = base.toBaseDtoFields();
    d.dataHora = dataHora;
    if (const auto f = fornecedor.value()) d.fornecedor = f->toDto();
    if (notaFiscalCompra) d.notaFiscalCompra = notaFiscalCompra->toDto();
    d.tipoEntrada = tipoEntrada;
    for (const auto &i : itens.value()) d.itens.push_back(i->toDto());
    return d;
}

QString EntradaStore::toString() const {
    QStringList itensTexto;
    for (const auto &i : itens.value()) itensTexto << i->toString();
    QStringList l;
    l << QStringLiteral("fornecedor: ") + (fornecedor.value() ? fornecedor.value()->nomeFantasia : QStringLiteral("null"))
      << QStringLiteral("itens: [") + itensTexto.join(QStringLiteral(", ")) + QLatin1Char(']')
      << QStringLiteral("temProdutoNaoVinculado: ") + observable::valueText(temProdutoNaoVinculado.value())
      << QStringLiteral("valorTotal: ") + observable::valueText(valorTotal.value());
    return l.join(QLatin1Char('\n'));
}
