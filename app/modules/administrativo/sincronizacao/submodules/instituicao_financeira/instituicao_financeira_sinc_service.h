#pragma once

#include "app/modules/administrativo/instituicao_financeira/services/instituicao_financeira_service.h"
#include "app/modules/administrativo/instituicao_financeira/repositories/instituicao_financeira_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/instituicao_financeira/instituicao_financeira_contract.h"

class InstituicaoFinanceiraSincService : public BaseSincService<InstituicaoFinanceiraDto, InstituicaoFinanceiraContract, InstituicaoFinanceiraRepositoryLocal, IInstituicaoFinanceiraSincService> {
public:
    explicit InstituicaoFinanceiraSincService(std::shared_ptr<InstituicaoFinanceiraRepositoryLocal> r = std::make_shared<InstituicaoFinanceiraRepositoryLocal>()) : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("instituicaoFinanceira"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("instituições financeiras"); }
};
