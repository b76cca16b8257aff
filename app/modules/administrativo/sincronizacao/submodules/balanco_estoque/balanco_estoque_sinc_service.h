#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/balanco_estoque/balanco_estoque_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/estoque/submodules/balanco_estoque/repositories/balanco_estoque_repository_local.h"
#include "app/modules/estoque/submodules/balanco_estoque/services/balanco_estoque_sinc_service.h"

// Stock counts through the engine, and their finishing done by the cloud.
class BalancoEstoqueSincService : public BaseSincService<BalancoEstoqueDto, BalancoEstoqueContract, BalancoEstoqueRepositoryLocal>,
                                  public IBalancoEstoqueSincService {
public:
    explicit BalancoEstoqueSincService(
        std::shared_ptr<BalancoEstoqueRepositoryLocal> r = std::make_shared<BalancoEstoqueRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("balancoEstoque"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("balanço de estoque"); }

    // The count finished by the cloud and the adjustments it made; the
    // returned lines carry the full products of the count sent. Stores nothing.
    FinalizacaoBalancoEstoqueNuvem finalizar(const BalancoEstoqueDto &balanco) override;

protected:
    // A count the repair of the database put back finished refuses every
    // update, the cloud's record too: while it waits for that record, the
    // placeholder gives way to it.
    void guardarDaNuvem(BalancoEstoqueDto &record, const QString &operacao) override;
};
