/*
 * Finds units and groups by description, picks a default group, and works out which stored
 * flavours were dropped from a product. The lookups hand back an unsaved record when nothing
 * matches, so saving it is left to the caller.
 */
#include "app/modules/produto/services/prod_sub_registros_services.h"

#include "app/modules/produto/dtos/produto_dto.h"

#include <algorithm>

ProdUnidadeDto ProdUnidadeService::getUnidadeFromResponse(const QString &descricao, int numeroCasasDecimais) const {
    // The first match wins. Case is ignored but blanks are not, and units without a description
    // are skipped.
    for (const auto &u : getAll())
        if (u.descricao && u.descricao->toLower() == descricao.toLower()) return u;
    ProdUnidadeDto nova;
    nova.descricao = descricao;
    nova.numeroCasasDecimais = numeroCasasDecimais;
    return nova;
}

std::optional<ProdGrupoDto> ProdGrupoService::getGrupoPadrao() const {
    // With no group, or with two or more, there is no obvious default and the answer is empty.
    if (repository().getNumberOfRows() != 1) return std::nullopt;
    return repository().getFirst();
}

ProdGrupoDto ProdGrupoService::getGrupoFromResponse(const QString &descricao) const {
    for (const auto &g : getAll())
        if (g.descricao && g.descricao->toLower() == descricao.toLower()) return g;
    ProdGrupoDto novo;
    novo.descricao = descricao;
    return novo;
}

std::vector<ProdGrupoDto> ProdGrupoService::getGruposWithSubgrupoIFood() const {
    return repository().getAll(
        QueryOptions<ProdGrupoDto>().withWhere(QStringLiteral("prod_subgrupo.id_prod_subgrupo_ifood IS NOT NULL")));
}

std::vector<ProdComposicaoItemDto> ProdComposicaoItemService::itensDaComposicaoParaRemover(
    const std::vector<ProdComposicaoItemDto> &novos, const std::vector<ProdComposicaoItemDto> &salvos) {
    std::vector<ProdComposicaoItemDto> remover;
    for (const auto &s : salvos) {
        const auto id = s.idProdutoItem();
        // Compared by product, not by row id, so an entry re-created for the same product keeps
        // the stored row.
        const bool mantido = std::any_of(novos.begin(), novos.end(), [&](const auto &n) { return n.idProdutoItem() == id; });
        if (!mantido) remover.push_back(s);
    }
    return remover;
}
