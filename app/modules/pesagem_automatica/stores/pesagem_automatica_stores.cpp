#include "app/modules/pesagem_automatica/stores/pesagem_automatica_stores.h"

PesagemAutomaticaVinculacaoDto PesagemAutomaticaVinculacaoStore::toDto() const {
    PesagemAutomaticaVinculacaoDto d(base.toBaseDtoFields());
    d.pesagemAutomaticaIdVinculacao = pesagemAutomaticaIdVinculacao.value();
    d.nomeDispositivo = nomeDispositivo.value();
    return d;
}

std::shared_ptr<PesagemAutomaticaVinculacaoStore> PesagemAutomaticaVinculacaoStoreFactory::fromDto(
    const PesagemAutomaticaVinculacaoDto &d) {
    auto s = std::make_shared<PesagemAutomaticaVinculacaoStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
    s->pesagemAutomaticaIdVinculacao = d.pesagemAutomaticaIdVinculacao;
    s->nomeDispositivo = d.nomeDispositivo;
    return s;
}

PesagemAutomaticaProdutoDto PesagemAutomaticaProdutoStore::toDto() const {
    PesagemAutomaticaProdutoDto d;
    d.fields = base.toBaseDtoFields();
    d.idProdutoVendido = idProdutoVendido;
    d.descricaoProduto = descricaoProduto;
    d.produtoPrincipal = produtoPrincipal;
    d.idPesagemAutomaticaConfig = idPesagemAutomaticaConfig;
    return d;
}

std::shared_ptr<PesagemAutomaticaProdutoStore> PesagemAutomaticaProdutoStoreFactory::fromDto(const PesagemAutomaticaProdutoDto &d) {
    auto s = std::make_shared<PesagemAutomaticaProdutoStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
    s->idProdutoVendido = d.idProdutoVendido;
    s->descricaoProduto = d.descricaoProduto;
    s->produtoPrincipal = d.produtoPrincipal;
    s->idPesagemAutomaticaConfig = d.idPesagemAutomaticaConfig;
    return s;
}

std::shared_ptr<PesagemAutomaticaProdutoStore> PesagemAutomaticaConfigStore::produtoVivo(bool principal) const {
    for (const auto &p : produtos.value())
        if (p->produtoPrincipal == principal && !p->base.isDeleted()) return p;
    return nullptr;
}

PesagemAutomaticaConfigDto PesagemAutomaticaConfigStore::toDto() const {
    PesagemAutomaticaConfigDto d;
    d.fields = base.toBaseDtoFields();
    d.senha = senha.value();
    d.produtoBuffetLivreHabilitado = produtoBuffetLivreHabilitado.value();
    for (const auto &p : produtos.value()) d.produtos.push_back(p->toDto());
    return d;
}

QString PesagemAutomaticaConfigStore::toString() const {
    return QStringLiteral("base: %1,\nprodutoBuffetLivreHabilitado: %2,\nprodutos: %3 itens")
        .arg(base.toString(), produtoBuffetLivreHabilitado.value() ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(produtos.value().size());
}

std::shared_ptr<PesagemAutomaticaConfigStore> PesagemAutomaticaConfigStoreFactory::novo() {
    auto s = std::make_shared<PesagemAutomaticaConfigStore>();
    s->base.id = generateUuidV1();
    return s;
}

std::shared_ptr<PesagemAutomaticaConfigStore> PesagemAutomaticaConfigStoreFactory::fromDto(const PesagemAutomaticaConfigDto &d) {
    auto s = std::make_shared<PesagemAutomaticaConfigStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
    s->senha = d.senha;
    s->produtoBuffetLivreHabilitado = d.produtoBuffetLivreHabilitado;
    std::vector<std::shared_ptr<PesagemAutomaticaProdutoStore>> lista;
    for (const auto &p : d.produtos) lista.push_back(PesagemAutomaticaProdutoStoreFactory::fromDto(p));
    s->produtos = lista;
    return s;
}
