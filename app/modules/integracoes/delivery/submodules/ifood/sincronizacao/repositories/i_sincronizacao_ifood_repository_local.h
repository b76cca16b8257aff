#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/dtos/sincronizacao_ifood_dto.h"

#include <vector>

class Transaction;

// The queue of registers waiting for the next menu push to iFood.
class ISincronizacaoIFoodRepositoryLocal {
public:
    virtual ~ISincronizacaoIFoodRepositoryLocal() = default;
    // False when the register is already queued.
    virtual bool podeSalvarSincronizacao(const SincronizacaoIFoodDto &record, Transaction *txn = nullptr) const = 0;
    // Inserts the row (in the caller's transaction when given); stores the
    // new key in the record and answers it.
    virtual qint64 save(SincronizacaoIFoodDto &record, Transaction *txn = nullptr) = 0;
    // Every row in key order.
    virtual std::vector<SincronizacaoIFoodDto> getAll() const = 0;
    // "Nenhum registro foi excluído." when the row is gone.
    virtual void remove(const SincronizacaoIFoodDto &record) = 0;
    virtual int count() const = 0;
};
