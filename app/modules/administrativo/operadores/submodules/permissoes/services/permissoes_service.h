/*
 * Joins the shared cloud-and-local saving of CadastroSincService to the narrow interface the
 * controller uses. The overrides only forward to the inherited code.
 */
#pragma once

#include "app/modules/administrativo/operadores/submodules/permissoes/repositories/permissoes_repository_local.h"
#include "app/modules/administrativo/operadores/submodules/permissoes/services/i_permissoes_service.h"
#include "app/modules/administrativo/operadores/submodules/permissoes/services/i_permissoes_sinc_service.h"

// Cloud first while sync is on; the answered record is then stored locally.
class PermissoesService : public CadastroSincService<PermissoesDto, PermissoesRepositoryLocal>, public IPermissoesService {
public:
    // With no arguments the service makes its own local repository and has no cloud resource.
    explicit PermissoesService(std::shared_ptr<PermissoesRepositoryLocal> repository = std::make_shared<PermissoesRepositoryLocal>(),
                               std::shared_ptr<IPermissoesSincService> sinc = nullptr)
        : CadastroSincService(std::move(repository), std::move(sinc)) {}

    // The BaseService qualifier is needed: a plain getFirst() would call this override again
    // without end.
    std::optional<PermissoesDto> getFirst() const override { return BaseService::getFirst(); }
    PermissoesDto saveOrUpdate(PermissoesDto record) override { return BaseService::saveOrUpdate(std::move(record)); }
};
