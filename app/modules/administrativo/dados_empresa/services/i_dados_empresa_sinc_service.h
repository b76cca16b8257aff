#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

// The company record's resource in the cloud base; the answer carries the
// city by id only.
class IDadosEmpresaSincService : public ICadastroSincService<DadosEmpresaDto> {};
