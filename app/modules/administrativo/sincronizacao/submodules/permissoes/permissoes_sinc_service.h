#pragma once

#include "app/modules/administrativo/operadores/submodules/permissoes/services/i_permissoes_sinc_service.h"
#include "app/modules/administrativo/operadores/submodules/permissoes/repositories/permissoes_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/permissoes/permissoes_contract.h"

class PermissoesSincService : public BaseSincService<PermissoesDto, PermissoesContract, PermissoesRepositoryLocal, IPermissoesSincService> {
public:
    explicit PermissoesSincService(std::shared_ptr<PermissoesRepositoryLocal> r = std::make_shared<PermissoesRepositoryLocal>()) : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("PermissoesOperadores"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("permissões de operadores"); }
};
