#pragma once

#include "app/modules/integracoes/ifood/dtos/sincronizacao_ifood_dto.h"

class Transaction;

// The queue of registers waiting for the next menu push to iFood.
class ISincronizacaoIFoodRepositoryLocal {
public:
    virtual ~ISincronizacaoIFoodRepositoryLocal() = default;
    // False when the register is already queued.
    virtual bool podeSalvarSincronizacao(const SincronizacaoIFoodDto &record, Transaction *txn) const = 0;
    virtual void save(const SincronizacaoIFoodDto &record, Transaction *txn) = 0;
};
