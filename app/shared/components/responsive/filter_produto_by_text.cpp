#include "app/shared/components/responsive/filter_produto_by_text.h"

#include "app/shared/extensions/string_extensions.h"

std::vector<ProdutoDto> FilterProdutoByText::filter(const QString &texto, const std::vector<ProdutoDto> &produtos) {
    if (texto.isEmpty()) return {};
    const QString busca = ext::removerAcentos(texto);
    std::vector<ProdutoDto> porCodigo;
    for (const auto &p : produtos)
        for (const auto &c : p.codigosBarras)
            if (c.codigoBarra == busca) {
                porCodigo.push_back(p);
                break;
            }
    if (porCodigo.size() == 1) return porCodigo;
    std::vector<ProdutoDto> restantes = produtos;
    for (const QString &palavra : busca.split(QLatin1Char(' '))) {
        if (palavra.isEmpty()) continue;
        const QString p = palavra.toLower();
        std::vector<ProdutoDto> ficam;
        for (auto &produto : restantes)
            if (ext::removerAcentos(produto.descricao).toLower().contains(p)) ficam.push_back(std::move(produto));
        restantes = std::move(ficam);
    }
    return restantes;
}
