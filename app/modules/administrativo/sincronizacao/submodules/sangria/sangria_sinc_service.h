#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/sangria/movimentacao_caixa_contract.h"
#include "app/modules/pdv/submodules/sangria/repositories/sangria_repository_local.h"

class SangriaContract : public MovimentacaoCaixaContract<SangriaDto> {
public:
    using MovimentacaoCaixaContract::MovimentacaoCaixaContract;
};

class ISangriaSincService : public ICadastroSincService<SangriaDto> {};

class SangriaSincService : public BaseSincService<SangriaDto, SangriaContract, SangriaRepositoryLocal, ISangriaSincService> {
public:
    explicit SangriaSincService(std::shared_ptr<SangriaRepositoryLocal> r = std::make_shared<SangriaRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("sangrias"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("sangrias"); }
};
