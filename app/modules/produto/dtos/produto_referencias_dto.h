#pragma once

// What the product points to: the tax situations of the tax defaults and the
// printing point of the printing-point settings.
#include "app/modules/administrativo/fiscal/dtos/situacao_tributaria_icms_dto.h"
#include "app/modules/administrativo/fiscal/dtos/situacao_tributaria_pis_cofins_dto.h"
#include "app/modules/administrativo/ponto_impressao_config/dtos/ponto_impressao_config_dto.h"
#include "app/shared/dtos/base_dto_fields.h"
