#pragma once

#include "app/modules/administrativo/operadores/submodules/permissoes/dtos/permissoes_dto.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

// The restrictions' resource in the cloud base.
class IPermissoesSincService : public ICadastroSincService<PermissoesDto> {};
