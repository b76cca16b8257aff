#pragma once

#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

#include <memory>

// One option of a complement group saved on its own (an option created at
// the counter for a product's group).
class IProdComplementoItemService {
public:
    virtual ~IProdComplementoItemService() = default;
    // With nuvem, the cloud base stores it first and its answer is saved
    // locally; answers the saved id. Errors of either step pass on.
    virtual QString save(ProdComplementoItemDto record, bool nuvem) = 0;
};

class ProdComplementoItemService : public IProdComplementoItemService {
public:
    explicit ProdComplementoItemService(std::shared_ptr<ProdComplementoItemRepositoryLocal> repository,
                                        std::shared_ptr<ICadastroSincService<ProdComplementoItemDto>> sinc = nullptr)
        : repository_(std::move(repository)), sinc_(std::move(sinc)) {}
    QString save(ProdComplementoItemDto record, bool nuvem) override;

private:
    std::shared_ptr<ProdComplementoItemRepositoryLocal> repository_;
    std::shared_ptr<ICadastroSincService<ProdComplementoItemDto>> sinc_;
};
