#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/fechamento_caixa/fechamento_caixa_contract.h"
#include "app/modules/pdv/submodules/fechamento_caixa/repositories/fechamento_caixa_repository_local.h"

class IFechamentoCaixaSincService : public ICadastroSincService<FechamentoCaixaDto> {};

class FechamentoCaixaSincService : public BaseSincService<FechamentoCaixaDto, FechamentoCaixaContract,
                                                          FechamentoCaixaRepositoryLocal, IFechamentoCaixaSincService> {
public:
    explicit FechamentoCaixaSincService(
        std::shared_ptr<FechamentoCaixaRepositoryLocal> r = std::make_shared<FechamentoCaixaRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("FechamentosCaixas"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("fechamentos de caixa"); }
    // An open till put back without its key (nothing points at an open till)
    // is the till the cloud holds open for the same device, opened at or
    // before it: that record takes its place, so the cloud never gets a
    // second open till of one device.
    bool trazerNoLugarDaRefeita(const QString &id) override;
};
