#include "app/modules/produto/pages/busca/produto_busca_controller.h"

#include "app/modules/produto/utils/filtro_produto_texto.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"

#include <QVariant>

#include <algorithm>

namespace {
const ProdutoDto *produtoDe(const RecordPtr &r) { return dynamic_cast<const ProdutoDto *>(r.get()); }
QString chave(const RecordPtr &r) {
    const ProdutoDto *p = produtoDe(r);
    return p ? ext::removerAcentos(p->descricao).toLower() : QString();
}
}  // namespace

Records ProdutoBuscaController::fetch() {
    Records out;
    for (auto &p : service_->getAllProdutos()) out << std::make_shared<ProdutoDto>(std::move(p));
    sort(out);
    return out;
}

Records ProdutoBuscaController::where(const Records &all, const QString &search) {
    return filtrarProdutosPorTexto(all, search, &produtoDe);
}

void ProdutoBuscaController::sort(Records &all) {
    std::stable_sort(all.begin(), all.end(), [](const RecordPtr &a, const RecordPtr &b) { return chave(a) < chave(b); });
}

void ProdutoBuscaController::onTap(const RecordPtr &record) {
    if (const ProdutoDto *p = produtoDe(record))
        modular::Modular::to().push(route().page(QStringLiteral("atualizar")).to(), QVariantMap{{QStringLiteral("produto"), QVariant::fromValue(*p)}});
}

void ProdutoBuscaController::addItem() { modular::Modular::to().push(route().page(QStringLiteral("adicionar")).to()); }
