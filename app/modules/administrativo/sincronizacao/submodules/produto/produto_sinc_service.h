#pragma once

#include "app/modules/administrativo/ponto_impressao_config/repositories/ponto_impressao_config_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_contract.h"
#include "app/modules/produto/repositories/prod_grupo_repository_local.h"
#include "app/modules/produto/repositories/prod_unidade_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"

// The product's cloud side: the writes of the registers, and the patch that
// changes many products at once, answering the products as the cloud stored them.
class IProdutoSincService : public ICadastroSincService<ProdutoDto> {
public:
    virtual std::vector<ProdutoContract> updatePatch(const JsonPatchDocument &document) = 0;
};

// Resource "produtos" of the central cloud base. A pulled product first pulls
// the unit, group, subgroup and printing point it names and this terminal
// lacks, each through its own sync service.
class ProdutoSincService : public BaseSincService<ProdutoDto, ProdutoContract, ProdutoRepositoryLocal, IProdutoSincService> {
public:
    struct Referencias {
        std::shared_ptr<ISincService> unidade, grupo, pontoImpressao;
    };
    // Without references, the product's own (the unit, group and printing
    // point services over their local tables).
    explicit ProdutoSincService(std::shared_ptr<ProdutoRepositoryLocal> repository = std::make_shared<ProdutoRepositoryLocal>(),
                                std::optional<Referencias> referencias = std::nullopt);
    static QString resource() { return QStringLiteral("produtos"); }
    QString endPoint() const override { return resource(); }
    QString getDescricaoEntidade() const override { return QStringLiteral("produtos"); }
    void antesDeSalvar(ProdutoDto &produto) override;
    // Every patch of products is a person's change (a printing point, the
    // catalogue, the label scale): a lost answer is read back.
    std::vector<ProdutoContract> updatePatch(const JsonPatchDocument &document) override {
        return updatePatchConferido(document);
    }

private:
    Referencias referencias_;
    ProdUnidadeRepositoryLocal unidades_;
    ProdGrupoRepositoryLocal grupos_;
    ProdSubgrupoRepositoryLocal subgrupos_;
    PontoImpressaoConfigRepositoryLocal pontos_;
};
