/*
 * Turns entry records into editable stores, starts empty entries and copies an entry under new
 * keys. The entry's fromDto converts its items through the item factory, and recriarIds goes
 * through a store and back, which is how the totals get recomputed.
 */
#include "app/modules/estoque/submodules/entrada/factories/entrada_factory.h"

EntradaItemPtr EntradaItemFactory::fromDto(const EntradaItemDto &d) {
    auto s = std::make_shared<EntradaItemStore>(
        BaseStoreFields::fromBaseDtoFields(d.fields), d.idEntrada, d.quantidade, d.precoCusto, d.numeroItemNotaFiscal,
        d.notaFiscalCompraProduto, d.produto ? std::shared_ptr<ProdutoStore>(ProdutoStore::fromDto(*d.produto)) : nullptr,
        d.produtoFornecedor, d.analytics);
    // The constructor takes no proposed link, so it is set afterwards; without this line it would
    // be lost on load.
    s->linkProposto = d.linkProposto;
    return s;
}

EntradaStorePtr EntradaFactory::newStore(EnumTipoEntrada tipoEntrada) {
    return std::make_shared<EntradaStore>(BaseStoreFields(), QDateTime::currentDateTime(), nullptr, nullptr, tipoEntrada,
                                          QList<EntradaItemPtr>{});
}

EntradaStorePtr EntradaFactory::fromDto(const EntradaDto &d) {
    QList<EntradaItemPtr> itens;
    for (const auto &i : d.itens) itens << EntradaItemFactory::fromDto(i);
    return std::make_shared<EntradaStore>(BaseStoreFields::fromBaseDtoFields(d.fields), d.dataHora,
                                          d.fornecedor ? FornecedorFactory::fromDto(*d.fornecedor) : nullptr,
                                          d.notaFiscalCompra ? NotaFiscalCompraFactory::fromDto(*d.notaFiscalCompra) : nullptr,
                                          d.tipoEntrada, itens);
}

EntradaDto EntradaFactory::recriarIds(const EntradaDto &dto) {
    const EntradaStorePtr s = fromDto(dto);
    // The entry's new key must exist before the loop, which copies it into each item to keep the
    // items attached.
    s->base = BaseStoreFields();
    for (const auto &i : s->itens.value()) {
        i->base = BaseStoreFields();
        i->idEntrada = *s->base.id;
    }
    return s->toDto();
}
