#pragma once

// Services of the product sub-records that write locally (their cloud hooks,
// when sync is on, come with the register sync contracts).
#include "app/modules/produto/repositories/prod_ajuste_estoque_repository_local.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"
#include "app/modules/produto/repositories/prod_foto_repository_local.h"
#include "app/modules/produto/repositories/prod_grupo_repository_local.h"
#include "app/modules/produto/repositories/prod_unidade_repository_local.h"
#include "app/shared/repositories/base_service.h"

class ProdUnidadeService : public BaseService<ProdUnidadeDto, ProdUnidadeRepositoryLocal> {
public:
    using BaseService::BaseService;
    // "UN", whatever its case and surrounding blanks.
    std::optional<ProdUnidadeDto> getUnidadePadrao() const { return repository().getByDescricaoNormalizada(QStringLiteral("UN")); }
    std::optional<ProdUnidadeDto> getUnidadeFromDescricao(const QString &descricao) const {
        return repository().getByDescricaoNormalizada(descricao);
    }
    // A stored unit of that description (any case), else a new unsaved one.
    ProdUnidadeDto getUnidadeFromResponse(const QString &descricao, int numeroCasasDecimais) const;
};

class ProdGrupoService : public BaseService<ProdGrupoDto, ProdGrupoRepositoryLocal> {
public:
    using BaseService::BaseService;
    // The one live group, when there is exactly one.
    std::optional<ProdGrupoDto> getGrupoPadrao() const;
    // A stored group of that description (any case), else a new unsaved one.
    ProdGrupoDto getGrupoFromResponse(const QString &descricao) const;
    // Groups carrying only their subgroups that have an iFood id.
    std::vector<ProdGrupoDto> getGruposWithSubgrupoIFood() const;
    void updateIdIFood(const ProdGrupoDto &grupo) { repository().updateIdIFood(grupo); }
    void removerTodosIdIFood() { repository().removerTodosIdIFood(); }
};

class ProdAjusteEstoqueService : public BaseService<ProdAjusteEstoqueDto, ProdAjusteEstoqueRepositoryLocal> {
public:
    using BaseService::BaseService;
};

class ProdComplementoService : public BaseService<ProdComplementoDto, ProdComplementoRepositoryLocal> {
public:
    using BaseService::BaseService;
    std::vector<ProdComplementoDto> getByIdSubgrupo(const QString &idSubgrupo) const {
        return repository().getByIdSubgrupo(idSubgrupo);
    }
    void removerTodosIdIFood(const std::optional<QStringList> &ids = std::nullopt) { repository().removerTodosIdIFood(ids); }
};

class ProdFotoService : public BaseService<ProdFotoDto, ProdFotoRepositoryLocal> {
public:
    using BaseService::BaseService;
    std::vector<ProdFotoDto> getAllByIdProduto(const QString &id) const { return repository().getAllByIdProduto(id); }
    std::optional<ProdFotoDto> getFotoPrincipalByIdProduto(const QString &id) const {
        return repository().getFotoPrincipalByIdProduto(id);
    }
};

class ProdComposicaoItemService : public BaseService<ProdComposicaoItemDto, ProdComposicaoItemRepositoryLocal> {
public:
    using BaseService::BaseService;
    std::vector<ProdComposicaoItemDto> getByProdutoComposicao(const QString &idProdutoComposto) const {
        return repository().getByProdutoComposicao(idProdutoComposto);
    }
    // The stored flavours whose product is in none of the new entries; the
    // form soft-deletes them when it saves the product.
    static std::vector<ProdComposicaoItemDto> itensDaComposicaoParaRemover(const std::vector<ProdComposicaoItemDto> &novos,
                                                                           const std::vector<ProdComposicaoItemDto> &salvos);
    void removerTodosIdIFood(const std::optional<QStringList> &ids = std::nullopt) { repository().removerTodosIdIFood(ids); }
};
