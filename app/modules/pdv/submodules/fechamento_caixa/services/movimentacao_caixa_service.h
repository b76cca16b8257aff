#pragma once

#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/enums/enum_operacoes_filtradas.h"
#include "app/shared/repositories/base_service.h"

// Service of withdrawals and of deposits. The rows travel to the cloud by
// the change queue, never cloud-first.
template <class D, class Repo>
class MovimentacaoCaixaService : public BaseService<D, Repo> {
public:
    using BaseService<D, Repo>::BaseService;

    std::vector<D> getByDate(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                             const std::optional<QString> &idDispositivo, const std::optional<QString> &idOperador,
                             EnumStatusOperacoesFiltradas status) const {
        return this->repository().getBetweenDate(inicio, fim, idDispositivo, idOperador, status);
    }

    // Movements never write cloud-first, so a delete is the local soft delete.
    void excluir(const D &record) { this->repository().deleteRecord(record); }

protected:
    bool sincronizaNaNuvem() const override { return false; }
};
