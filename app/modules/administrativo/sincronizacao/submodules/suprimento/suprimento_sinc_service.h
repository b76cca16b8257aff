#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/sangria/movimentacao_caixa_contract.h"
#include "app/modules/pdv/submodules/suprimento/repositories/suprimento_repository_local.h"

class SuprimentoContract : public MovimentacaoCaixaContract<SuprimentoDto> {
public:
    using MovimentacaoCaixaContract::MovimentacaoCaixaContract;
};

class ISuprimentoSincService : public ICadastroSincService<SuprimentoDto> {};

class SuprimentoSincService
    : public BaseSincService<SuprimentoDto, SuprimentoContract, SuprimentoRepositoryLocal, ISuprimentoSincService> {
public:
    explicit SuprimentoSincService(std::shared_ptr<SuprimentoRepositoryLocal> r = std::make_shared<SuprimentoRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("suprimentos"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("suprimentos"); }
};
