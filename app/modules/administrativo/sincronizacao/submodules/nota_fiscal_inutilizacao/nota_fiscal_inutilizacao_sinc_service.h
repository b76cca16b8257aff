#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal_inutilizacao/nota_fiscal_inutilizacao_contract.h"
#include "app/modules/nota_fiscal_inutilizacao/repositories/nota_fiscal_inutilizacao_repository_local.h"

class INotaFiscalInutilizacaoSincService : public ICadastroSincService<NotaFiscalInutilizacaoDto> {};

class NotaFiscalInutilizacaoSincService
    : public BaseSincService<NotaFiscalInutilizacaoDto, NotaFiscalInutilizacaoContract, NotaFiscalInutilizacaoRepositoryLocal,
                             INotaFiscalInutilizacaoSincService> {
public:
    explicit NotaFiscalInutilizacaoSincService(
        std::shared_ptr<NotaFiscalInutilizacaoRepositoryLocal> r = std::make_shared<NotaFiscalInutilizacaoRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("NotasFiscaisInutilizacoes"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("notas inutilizadas"); }
};
