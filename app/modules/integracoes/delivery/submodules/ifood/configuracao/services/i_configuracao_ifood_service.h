#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/dtos/configuracao_ifood_dto.h"

#include <optional>
#include <vector>

class Transaction;

class IConfiguracaoIFoodService {
public:
    virtual ~IConfiguracaoIFoodService() = default;
    // The iFood settings record (the first live row), or none.
    virtual std::optional<ConfiguracaoIFoodDto> getFirst() const = 0;
    // Every row, inside txn when one is given.
    virtual std::vector<ConfiguracaoIFoodDto> getAll(Transaction *txn = nullptr) const = 0;
    // Stores the record (cloud first while sync is on) and answers it as stored.
    virtual ConfiguracaoIFoodDto saveOrUpdate(ConfiguracaoIFoodDto record) = 0;
};
