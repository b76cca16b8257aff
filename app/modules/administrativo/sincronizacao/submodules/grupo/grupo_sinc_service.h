#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/grupo/grupo_contract.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/repositories/prod_grupo_repository_local.h"

class IGrupoSincService : public ICadastroSincService<ProdGrupoDto> {};

// A group goes up with each subgroup's complements nested in it, loaded here
// even when the record being sent was read without them.
class GrupoSincService : public BaseSincService<ProdGrupoDto, GrupoContract, ProdGrupoRepositoryLocal, IGrupoSincService> {
public:
    explicit GrupoSincService(std::shared_ptr<ProdGrupoRepositoryLocal> r = std::make_shared<ProdGrupoRepositoryLocal>(),
                              std::shared_ptr<IProdComplementoRepositoryLocal> complementos = std::make_shared<ProdComplementoRepositoryLocal>())
        : BaseSincService(std::move(r)), complementos_(std::move(complementos)) {}
    QString endPoint() const override { return QStringLiteral("grupos"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("grupos e subgrupos"); }
    void onSincToCloud(ProdGrupoDto &grupo) override;

private:
    std::shared_ptr<IProdComplementoRepositoryLocal> complementos_;
};
