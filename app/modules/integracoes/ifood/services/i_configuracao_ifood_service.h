#pragma once

#include "app/modules/integracoes/ifood/dtos/configuracao_ifood_dto.h"

#include <optional>
#include <vector>

class Transaction;

class IConfiguracaoIFoodService {
public:
    virtual ~IConfiguracaoIFoodService() = default;
    // The iFood settings record, or none.
    virtual std::optional<ConfiguracaoIFoodDto> getFirst() const = 0;
    // Every row, inside txn when one is given.
    virtual std::vector<ConfiguracaoIFoodDto> getAll(Transaction *txn = nullptr) const = 0;
};
