#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/conta_pagar_receber/conta_pagar_receber_contract.h"
#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"

class IContaPagarReceberSincService : public ICadastroSincService<ContaPagarReceberDto> {
public:
    // Receivables without a sale in the cloud.
    virtual int getCountSemVenda() = 0;
};

// Receivables through the engine. Those of a sale travel inside their sale,
// so the initial upload sends nothing and the initial download keeps only the
// receivables without a sale.
class ContaPagarReceberSincService
    : public BaseSincService<ContaPagarReceberDto, ContaPagarReceberContract, ContaPagarReceberRepositoryLocal,
                             IContaPagarReceberSincService> {
public:
    explicit ContaPagarReceberSincService(
        std::shared_ptr<ContaPagarReceberRepositoryLocal> r = std::make_shared<ContaPagarReceberRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("contaPagarReceber"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("Contas a receber"); }

    int getCountSemVenda() override;
    // The engine queues the receivables without a sale after the upload.
    void enviarCargaInicial(LoadingDialogController &) override {}
    void buscarCargaInicial(LoadingDialogController &controller) override;
};
