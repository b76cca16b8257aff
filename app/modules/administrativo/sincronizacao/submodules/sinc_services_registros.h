#pragma once

// The sync services of the registers and settings: bound by the root module
// under their own interface (and the cloud interface their register asks
// for), and placed in the engine's list.
#include "app/modules/administrativo/sincronizacao/submodules/cidade/cidade_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/cliente/cliente_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/complemento/complemento_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/complemento_item/complemento_item_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/fornecedor/fornecedor_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/grupo/grupo_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/ponto_impressao_config/ponto_impressao_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_ajuste_estoque/prod_ajuste_estoque_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_composicao_item/prod_composicao_item_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_foto/prod_foto_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/unidade/unidade_sinc_service.h"
#include "platform/modular/injector.h"

class SincServicesList;

void bindSincServicesRegistros(modular::Binds &b);
void registrarSincServicesRegistros(SincServicesList &lista, modular::Injector &i);
