/*
 * Opens the product picker route, waits for it to close and merges its answer into the previous
 * choice. The class method forwards to the free function and leaves todasComposicoes at its
 * default of false.
 */
#include "app/modules/administrativo/balanca_etiquetadora_config/seletor_produtos_rota.h"

#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_controller.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/modular/modular.h"


#include <map>

std::optional<std::vector<ProdutoDto>> SeletorProdutosRota::selecionar(const QString &titulo, const QString &texto,
                                                                        const std::vector<ProdutoDto> &selecionados) {
    return selecionarProdutosNaRota(titulo, texto, selecionados);
}

std::optional<std::vector<ProdutoDto>> selecionarProdutosNaRota(const QString &titulo, const QString &texto,
                                                                const std::vector<ProdutoDto> &selecionados,
                                                                bool todasComposicoes) {
    modular::Navigator *nav = modular::Modular::navigator();
    if (!nav) throw AppException(QStringLiteral("A seleção de produtos não está disponível."));
    ProdutoSelecionarDto dto;
    dto.titulo = titulo;
    dto.subtitulo = texto;
    dto.exibirMultissabores = todasComposicoes;
    for (const auto &p : selecionados) dto.produtosSelecionados << std::make_shared<ProdutoSelecionarStore>(p, true, true);

    const QVariant fim = nav->pushAndWait(QStringLiteral("/produto/selecionar"), QVariantMap{{"dto", QVariant::fromValue(dto)}});
    // Any other result type, such as an invalid variant, means nothing was confirmed. That differs
    // from an empty vector, which is a confirmed choice of no products.
    if (!fim.canConvert<ProdutosSelecionar>()) return std::nullopt;

    // The picker answers the entries whose choice changed.
    std::vector<QString> ordem;
    // The map holds what is chosen and ordem keeps the order of arrival, because a std::map sorts
    // by id. With A and B chosen before and an answer of B off and C on, the result is A, C.
    std::map<QString, ProdutoDto> escolhidos;
    for (const auto &p : selecionados) {
        const QString id = p.fields.id.value_or(QString());
        ordem.push_back(id);
        escolhidos.emplace(id, p);
    }
    for (const auto &e : fim.value<ProdutosSelecionar>()) {
        const QString id = e->produto.fields.id.value_or(QString());
        if (e->selecionado.value()) {
            // emplace leaves an existing entry alone, so a product chosen before keeps its earlier
            // data and place.
            if (escolhidos.emplace(id, e->produto).second) ordem.push_back(id);
        } else {
            // The id stays in ordem; the final loop skips it because the map no longer has it.
            escolhidos.erase(id);
        }
    }
    std::vector<ProdutoDto> out;
    for (const auto &id : ordem)
        if (auto it = escolhidos.find(id); it != escolhidos.end()) out.push_back(it->second);
    return out;
}
