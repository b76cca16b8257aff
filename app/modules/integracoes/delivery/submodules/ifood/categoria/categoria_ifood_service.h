#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

// One category of the configured catalog, standing for a product group.
struct CategoriaIFood {
    std::optional<QString> id;
    QString name;
    QString externalCode;

    static CategoriaIFood fromCategoriaDto(const ProdGrupoDto &grupo);
    bool sincronizadoComIFood() const;
    nlohmann::ordered_json toJson() const;
};

class ICategoriaIFoodService {
public:
    virtual ~ICategoriaIFoodService() = default;
    // Creates, updates or deletes the group's category and stores its id.
    virtual void sincronizar(ProdGrupoDto &grupo) = 0;
    // A 404 counts as deleted.
    virtual void deleteInApi(const QString &idCategoria) = 0;
    virtual QStringList getAllIdsFromApi() = 0;
    virtual void limparBase() = 0;
};

class CategoriaIFoodService : public ApiSincronizacaoIFoodService, public ICategoriaIFoodService {
public:
    CategoriaIFoodService(std::shared_ptr<IConfiguracaoIFoodService> configuracao, std::shared_ptr<ProdGrupoService> grupos,
                          long limiteMs = ApiIFood::kLimiteMs)
        : ApiSincronizacaoIFoodService(std::move(configuracao), limiteMs), grupos_(std::move(grupos)) {}

    void sincronizar(ProdGrupoDto &grupo) override;
    void deleteInApi(const QString &idCategoria) override;
    QStringList getAllIdsFromApi() override;
    void limparBase() override;

private:
    std::shared_ptr<ProdGrupoService> grupos_;
};

// A reply of that status, but not iFood's "catalog not found", which the
// push recovers from and must therefore reach it.
bool respostaIFoodComStatus(const ApiIFoodException &e, long status);
