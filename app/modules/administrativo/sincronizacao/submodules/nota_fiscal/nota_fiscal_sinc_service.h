#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal/nota_fiscal_contract.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"

class INotaFiscalSincService : public ICadastroSincService<NotaFiscalDto> {};

// Notes carry their XML: pages of 20.
class NotaFiscalSincService : public BaseSincService<NotaFiscalDto, NotaFiscalContract, NotaFiscalRepositoryLocal, INotaFiscalSincService> {
public:
    explicit NotaFiscalSincService(std::shared_ptr<NotaFiscalRepositoryLocal> r = std::make_shared<NotaFiscalRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("NotasFiscais"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("notas fiscais"); }
    int dadosPorRequisicao() const override { return 20; }
};
