#include "app/modules/administrativo/ncm_config/ncm_produtos_invalidos_controller.h"

#include "app/shared/extensions/string_extensions.h"
#include "platform/observable/observable.h"

#include <algorithm>

namespace {
struct Limpar {
    QProperty<bool> &flag;
    ~Limpar() { flag = false; }
};
QString chave(const QString &texto) { return ext::removerAcentos(texto).toLower(); }
}  // namespace

QString ProdutoAlteracaoNcmStore::toString() const {
    return observable::Describe("ProdutoAlteracaoNcmStore")
        .field("ncm", ncm.value().value_or(QString()))
        .field("selecionado", selecionado.value())
        .field("alterado", alterado.value())
        .text();
}

bool NcmProdutosInvalidosController::changed() const {
    return std::any_of(produtos_.begin(), produtos_.end(), [](const auto &s) { return s->alterado.value(); });
}

void NcmProdutosInvalidosController::sortStores(std::vector<ProdutoAlteracaoNcmStorePtr> &lista) {
    std::stable_sort(lista.begin(), lista.end(),
                     [](const auto &a, const auto &b) { return chave(a->produto.descricao) < chave(b->produto.descricao); });
}

void NcmProdutosInvalidosController::load() {
    loading = true;
    Limpar limpar{loading};
    std::vector<ProdutoAlteracaoNcmStorePtr> novos;
    for (auto &p : service_->buscarProdutosNcmInvalido()) novos.push_back(std::make_shared<ProdutoAlteracaoNcmStore>(std::move(p)));
    produtos_ = std::move(novos);
    auto exibidos = produtosDisplayed.value();
    exibidos.insert(exibidos.end(), produtos_.begin(), produtos_.end());
    sortStores(exibidos);
    produtosDisplayed = std::move(exibidos);
}

void NcmProdutosInvalidosController::search(const QString &texto) {
    searchValue = texto;
    filter();
}

bool NcmProdutosInvalidosController::filterByCodBarras(const ProdutoDto &p, const QString &texto) {
    return std::any_of(p.codigosBarras.begin(), p.codigosBarras.end(), [&](const auto &c) { return c.codigoBarra == texto; });
}

bool NcmProdutosInvalidosController::filterByDescricao(const ProdutoDto &p, const QString &palavra) {
    return chave(p.descricao).contains(chave(palavra));
}

void NcmProdutosInvalidosController::filter() {
    loading = true;
    Limpar limpar{loading};
    const QString texto = searchValue.value().value_or(QString());
    std::vector<ProdutoAlteracaoNcmStorePtr> exibidos;
    if (texto.trimmed().isEmpty()) {
        exibidos = produtos_;
    } else {
        std::vector<ProdutoAlteracaoNcmStorePtr> porCodigo;
        for (const auto &s : produtos_)
            if (filterByCodBarras(s->produto, texto)) porCodigo.push_back(s);
        if (porCodigo.size() == 1) exibidos.push_back(porCodigo.front());
        auto jaExibido = [&exibidos](const ProdutoAlteracaoNcmStorePtr &s) {
            return std::any_of(exibidos.begin(), exibidos.end(),
                               [&](const auto &e) { return e->produto.fields.id == s->produto.fields.id; });
        };
        for (const QString &palavra : texto.split(QLatin1Char(' '))) {
            if (palavra.trimmed().isEmpty()) continue;
            for (const auto &s : produtos_)
                if (filterByDescricao(s->produto, palavra) && !jaExibido(s)) exibidos.push_back(s);
        }
    }
    sortStores(exibidos);
    produtosDisplayed = std::move(exibidos);
}

void NcmProdutosInvalidosController::alterarNcmProdutosSelecionados(const QString &ncm) {
    if (ncm.trimmed().isEmpty()) return;
    observable::Action batch;
    for (const auto &s : produtos_)
        if (s->selecionado.value()) s->setNcm(ncm);
}

void NcmProdutosInvalidosController::salvar() {
    const Alteracao a = alteracoes();
    gravar(a.registros);
    confirmar(a);
}

NcmProdutosInvalidosController::Alteracao NcmProdutosInvalidosController::alteracoes() const {
    Alteracao a;
    for (const auto &s : produtos_) {
        if (!s->alterado.value()) continue;
        a.alterados.push_back(s);
        ProdutoDto p = s->produto;
        p.ncm = s->ncm.value();
        a.registros.push_back(std::move(p));
    }
    return a;
}

void NcmProdutosInvalidosController::gravar(const std::vector<ProdutoDto> &registros) const { service_->alterarNcm(registros); }

void NcmProdutosInvalidosController::confirmar(const Alteracao &a) {
    // Only a write that went through makes the typed NCMs the products' own:
    // after a failure leaving the page still asks, and nothing typed is lost.
    for (const auto &s : a.alterados) s->confirmarNcm();
}

QString NcmProdutosInvalidosController::toString() const {
    return observable::Describe("NcmProdutosInvalidosController")
        .field("searchValue", searchValue.value().value_or(QString()))
        .field("produtosDisplayed", int(produtosDisplayed.value().size()))
        .field("loading", loading.value())
        .text();
}
