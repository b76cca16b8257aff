/*
 * Declares how complements are represented on iFood and the two services that publish them. The
 * structs are plain values built from local records and turned into JSON, while the services send
 * requests and write the ids they receive back into the complement. The group service owns a
 * reference to the item service and calls it after its own work.
 */
#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/produto/produto_ifood_service.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"

// One option group, standing for a subgroup complement.
struct ComplementoIFood {
    // Unset until the group is published; toJson then writes null.
    std::optional<QString> id;
    QString name;
    static ComplementoIFood fromComplemento(const ProdComplementoDto &complemento);
    bool sincronizadoComIFood() const { return idIFoodDefinido(id); }
    nlohmann::ordered_json toJson() const;
};

// One option of an option group.
struct ItemComplementoIFood {
    Price price;
    // The item's local id with a "C" in front, such as "C15".
    QString externalCode;
    static ItemComplementoIFood fromItemComplemento(const ProdComplementoItemDto &item);
    nlohmann::ordered_json toJson() const;
};

// The link of an option group with a product.
struct VinculoProdutoComplemento {
    double min = 0;
    // fromComplemento never takes over a limit of 0 as such; it puts the item count here instead.
    double max = 0;
    // fromComplemento does not set this, so it stays 1 unless the caller assigns a position.
    double sequence = 1;
    static VinculoProdutoComplemento fromComplemento(const ProdComplementoDto &complemento);
    nlohmann::ordered_json toJson() const;
};

class IItemComplementoIFoodService {
public:
    virtual ~IItemComplementoIFoodService() = default;
    // Publishes every option of the complement as an iFood product.
    virtual void sincronizar(ProdComplementoDto &complemento) = 0;
};

class ItemComplementoIFoodService : public ApiSincronizacaoIFoodService, public IItemComplementoIFoodService {
public:
    ItemComplementoIFoodService(std::shared_ptr<IConfiguracaoIFoodService> configuracao, std::shared_ptr<IProdutoIFoodService> produtos,
                                long limiteMs = ApiIFood::kLimiteMs)
        : ApiSincronizacaoIFoodService(std::move(configuracao), limiteMs), produtos_(std::move(produtos)) {}

    // The complement is not const because each item's iFood id is set or cleared in it.
    void sincronizar(ProdComplementoDto &complemento) override;
    static ProdutoDto produtoDtoFromComplementoItem(const ProdComplementoItemDto &item);

private:
    // Used only to delete an option's product; creates and updates go straight through the API.
    std::shared_ptr<IProdutoIFoodService> produtos_;
};

class IComplementoIFoodService {
public:
    virtual ~IComplementoIFoodService() = default;
    // Creates, updates or deletes the group, stores its id and then synchronizes its options.
    virtual void sincronizar(ProdComplementoDto &complemento) = 0;
    virtual void deleteInApi(const QString &idGrupoOpcoes) = 0;
    virtual QStringList getAllIdsFromApi() = 0;
    // Deletes every group that iFood lists, then clears the iFood ids kept locally.
    virtual void limparBase() = 0;
};

class ComplementoIFoodService : public ApiSincronizacaoIFoodService, public IComplementoIFoodService {
public:
    ComplementoIFoodService(std::shared_ptr<IConfiguracaoIFoodService> configuracao,
                            std::shared_ptr<ProdComplementoRepositoryLocal> complementos,
                            std::shared_ptr<IItemComplementoIFoodService> itens, long limiteMs = ApiIFood::kLimiteMs)
        : ApiSincronizacaoIFoodService(std::move(configuracao), limiteMs), complementos_(std::move(complementos)),
          itens_(std::move(itens)) {}

    void sincronizar(ProdComplementoDto &complemento) override;
    void deleteInApi(const QString &idGrupoOpcoes) override;
    QStringList getAllIdsFromApi() override;
    void limparBase() override;

private:
    std::shared_ptr<ProdComplementoRepositoryLocal> complementos_;
    // Called last in sincronizar, after the group's own id is stored.
    std::shared_ptr<IItemComplementoIFoodService> itens_;
};
