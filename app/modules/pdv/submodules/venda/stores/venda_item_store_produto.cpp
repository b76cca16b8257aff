/*
 * Turns product records into live sale objects. Both add-on factories go through one helper, so an
 * option is filled the same way whether it comes from a list of groups or from a single pair; they
 * differ only in where the add-on id is read from. The new-line factory takes its add-ons ready
 * made and does not derive them from the product.
 */
#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"
#include "app/modules/produto/dtos/produto_dto.h"

// Lines and add-on offers made from the product register.

namespace {
std::shared_ptr<VendaItemComplementoItemStore> oferta(const ProdComplementoDto &grupo, const ProdComplementoItemDto &item,
                                                      std::optional<QString> idComplemento) {
    auto s = std::make_shared<VendaItemComplementoItemStore>();
    s->descricao = item.descricao.value_or(QString());
    s->preco = item.preco;
    s->descricaoComplemento = grupo.nome;
    s->idComplemento = std::move(idComplemento);
    // The limits belong to the group and are repeated on each option: a group with limits 1 and 3
    // and four options gives four stores, each carrying 1 and 3.
    s->limiteMinimo = grupo.limiteMinimo;
    s->limiteMaximo = grupo.limiteMaximo;
    s->selecionado = false;
    return s;
}
}  // namespace

QList<std::shared_ptr<VendaItemComplementoItemStore>>
VendaItemComplementoItemStoreFactory::fromComplementosDto(const std::vector<ProdComplementoDto> &complementos) {
    QList<std::shared_ptr<VendaItemComplementoItemStore>> lista;
    for (const auto &grupo : complementos)
        for (const auto &item : grupo.itens) lista.append(oferta(grupo, item, grupo.base().id));
    return lista;
}

std::shared_ptr<VendaItemComplementoItemStore>
VendaItemComplementoItemStoreFactory::fromWithComplementoDto(const ProdComplementoDto &complemento,
                                                           const ProdComplementoItemDto &item) {
    return oferta(complemento, item, item.idComplemento);
}

std::shared_ptr<VendaItemStore> VendaItemStoreFactory::novo(const ProdutoDto &produto, double qtd,
                                                            const std::optional<QString> &idVenda,
                                                            QList<ComplementoItemPtr> complementos) {
    // Must come first, because both optionals are dereferenced below without another check.
    if (!produto.base().id || !produto.prodUnidade.descricao)
        throw AppException(QStringLiteral("Produto sem identificação ou sem unidade de medida."));
    auto s = std::make_shared<VendaItemStore>();
    s->idProduto = *produto.base().id;
    s->idVenda = idVenda;
    s->descricao = produto.descricao;
    s->descricaoUnidade = *produto.prodUnidade.descricao;
    s->casasDecimaisUnidade = produto.prodUnidade.numeroCasasDecimais.value_or(0);
    s->precoCustoUnitario = produto.precoCusto;
    s->outrosCustosUnitario = produto.outrosCustos;
    s->margem = produto.margem;
    // This check and the quantity one throw AppException on NaN or infinity, so the caller never
    // receives a half-filled line.
    s->valorUnitario = valorUnitarioDoItem(produto.precoVenda);
    s->qtd = quantidadeDoItem(qtd);
    s->descontoPercentual = 0;
    s->cancelado = false;
    // Only pointers are copied, so the line shares these add-on objects with the caller.
    s->complementoItensTodos = complementos;
    if (produto.pontoImpressao) s->idPontoImpressaoConfig = produto.pontoImpressao->base().id;
    return s;
}
