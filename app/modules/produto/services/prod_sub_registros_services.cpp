#include "app/modules/produto/services/prod_sub_registros_services.h"

ProdUnidadeDto ProdUnidadeService::getUnidadeFromResponse(const QString &descricao, int numeroCasasDecimais) const {
    for (const auto &u : getAll())
        if (u.descricao && u.descricao->toLower() == descricao.toLower()) return u;
    ProdUnidadeDto nova;
    nova.descricao = descricao;
    nova.numeroCasasDecimais = numeroCasasDecimais;
    return nova;
}

std::optional<ProdGrupoDto> ProdGrupoService::getGrupoPadrao() const {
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
