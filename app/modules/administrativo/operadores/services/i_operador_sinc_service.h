#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

// The operators' resource in the cloud base.
class IOperadorSincService : public ICadastroSincService<OperadorDto> {};
