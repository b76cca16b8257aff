#pragma once

// Services of the product sub-records. The registers write cloud-first through
// their sync service while sync is on (refused until one is given); the
// complements and stock adjustments travel with their product and only ever
// write locally.
#include "app/modules/produto/repositories/prod_ajuste_estoque_repository_local.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"
#include "app/modules/produto/repositories/prod_foto_repository_local.h"
#include "app/modules/produto/repositories/prod_grupo_repository_local.h"
#include "app/modules/produto/repositories/prod_unidade_repository_local.h"
#include "app/shared/repositories/base_service.h"

// The cloud side of a register kept cloud-first (its wire contract lives with
// the sync layer): POST of a new record, PUT of a changed or deleted one,
// each answering the record as the cloud stored it.
template <class T>
class ICadastroSincService {
public:
    virtual ~ICadastroSincService() = default;
    virtual T post(const T &record) = 0;
    virtual T put(const T &record) = 0;
};

// A BaseService whose cloud hooks go through such a service while sync is on.
template <class T, class Repo>
class CadastroSincService : public BaseService<T, Repo> {
public:
    explicit CadastroSincService(std::shared_ptr<Repo> repository, std::shared_ptr<ICadastroSincService<T>> sinc = nullptr)
        : BaseService<T, Repo>(std::move(repository)), sinc_(std::move(sinc)) {}

protected:
    T onPostBaseCentralizada(T record) override { return sinc().post(record); }
    T onPutBaseCentralizada(T record) override { return sinc().put(record); }
    // A deletion travels as a PUT of the marked record.
    T onDeleteBaseCentralizada(T record) override { return sinc().put(record); }

    ICadastroSincService<T> &sinc() const {
        if (!sinc_) throw GravacaoNuvemIndisponivelException();
        return *sinc_;
    }

    std::shared_ptr<ICadastroSincService<T>> sinc_;
};

class ProdUnidadeService : public CadastroSincService<ProdUnidadeDto, ProdUnidadeRepositoryLocal> {
public:
    using CadastroSincService::CadastroSincService;
    // "UN", whatever its case and surrounding blanks.
    std::optional<ProdUnidadeDto> getUnidadePadrao() const { return repository().getByDescricaoNormalizada(QStringLiteral("UN")); }
    std::optional<ProdUnidadeDto> getUnidadeFromDescricao(const QString &descricao) const {
        return repository().getByDescricaoNormalizada(descricao);
    }
    // A stored unit of that description (any case), else a new unsaved one.
    ProdUnidadeDto getUnidadeFromResponse(const QString &descricao, int numeroCasasDecimais) const;
};

class ProdGrupoService : public CadastroSincService<ProdGrupoDto, ProdGrupoRepositoryLocal> {
public:
    using CadastroSincService::CadastroSincService;
    // The one live group, when there is exactly one.
    std::optional<ProdGrupoDto> getGrupoPadrao() const;
    // A stored group of that description (any case), else a new unsaved one.
    ProdGrupoDto getGrupoFromResponse(const QString &descricao) const;
    // Groups carrying only their subgroups that have an iFood id.
    std::vector<ProdGrupoDto> getGruposWithSubgrupoIFood() const;
    void updateIdIFood(const ProdGrupoDto &grupo) { repository().updateIdIFood(grupo); }
    void removerTodosIdIFood() { repository().removerTodosIdIFood(); }

protected:
    // The group's deletion time goes to every subgroup it carries.
    ProdGrupoDto onDeleteBaseCentralizada(ProdGrupoDto grupo) override {
        for (auto &s : grupo.prodSubgrupos) s.fields.dataHoraDeletado = grupo.fields.dataHoraDeletado;
        return CadastroSincService::onDeleteBaseCentralizada(std::move(grupo));
    }
};

class ProdAjusteEstoqueService : public BaseService<ProdAjusteEstoqueDto, ProdAjusteEstoqueRepositoryLocal> {
public:
    using BaseService::BaseService;

protected:
    bool sincronizaNaNuvem() const override { return false; }
};

class ProdComplementoService : public BaseService<ProdComplementoDto, ProdComplementoRepositoryLocal> {
public:
    using BaseService::BaseService;
    std::vector<ProdComplementoDto> getByIdSubgrupo(const QString &idSubgrupo) const {
        return repository().getByIdSubgrupo(idSubgrupo);
    }
    void removerTodosIdIFood(const std::optional<QStringList> &ids = std::nullopt) { repository().removerTodosIdIFood(ids); }

protected:
    bool sincronizaNaNuvem() const override { return false; }
};

class ProdFotoService : public CadastroSincService<ProdFotoDto, ProdFotoRepositoryLocal> {
public:
    using CadastroSincService::CadastroSincService;
    std::vector<ProdFotoDto> getAllByIdProduto(const QString &id) const { return repository().getAllByIdProduto(id); }
    std::optional<ProdFotoDto> getFotoPrincipalByIdProduto(const QString &id) const {
        return repository().getFotoPrincipalByIdProduto(id);
    }
};

class ProdComposicaoItemService : public CadastroSincService<ProdComposicaoItemDto, ProdComposicaoItemRepositoryLocal> {
public:
    using CadastroSincService::CadastroSincService;
    std::vector<ProdComposicaoItemDto> getByProdutoComposicao(const QString &idProdutoComposto) const {
        return repository().getByProdutoComposicao(idProdutoComposto);
    }
    // The live rows that use this product as a flavour (any composite product).
    std::vector<ProdComposicaoItemDto> getByProdutoItemComposicao(const QString &idProdutoItem) const {
        return repository().getFull(
            QueryOptions<ProdComposicaoItemDto>().withWhere(QStringLiteral("id_produto_item = ?"), {idProdutoItem}));
    }
    // The stored flavours whose product is in none of the new entries; the
    // form soft-deletes them when it saves the product.
    static std::vector<ProdComposicaoItemDto> itensDaComposicaoParaRemover(const std::vector<ProdComposicaoItemDto> &novos,
                                                                           const std::vector<ProdComposicaoItemDto> &salvos);
    void removerTodosIdIFood(const std::optional<QStringList> &ids = std::nullopt) { repository().removerTodosIdIFood(ids); }
};
