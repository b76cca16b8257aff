#pragma once

// The sync services of the registers and settings, and of the movements
// built so far: bound by the root module under their own interface (and the
// cloud interface their register asks for), and placed in the engine's list.
#include "app/modules/administrativo/sincronizacao/submodules/autorizacao_obter_xml/autorizacao_obter_xml_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/config_mesas_comandas/config_mesas_comandas_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/configuracao_fiscal/configuracao_fiscal_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/financeiro_config/financeiro_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/instituicao_financeira/instituicao_financeira_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/nfe_config/nfe_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal/nota_fiscal_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal_inutilizacao/nota_fiscal_inutilizacao_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/operador/operador_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/ordem_pagamento_config/ordem_pagamento_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/permissoes/permissoes_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/pix_config/pix_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/config_balanca_etiquetadora/config_balanca_etiquetadora_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/conta_digital_config/conta_digital_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/dados_empresa/dados_empresa_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/dispositivo_cliente/dispositivo_cliente_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/log_autenticacao/log_autenticacao_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/busca_preco/busca_preco_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/pesagem_automatica/pesagem_automatica_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/catalogo_online/catalogo_online_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/cidade/cidade_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/cliente/cliente_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/complemento/complemento_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/complemento_item/complemento_item_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/configuracao_ifood/configuracao_ifood_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/dfe_config/dfe_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/fechamento_caixa/fechamento_caixa_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/fornecedor/fornecedor_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/grupo/grupo_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/ponto_impressao_config/ponto_impressao_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_ajuste_estoque/prod_ajuste_estoque_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_composicao_item/prod_composicao_item_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_foto/prod_foto_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/balanco_estoque/balanco_estoque_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto_fornecedor/produto_fornecedor_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal_compra/nota_fiscal_compra_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/entrada/entrada_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/sangria/sangria_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/suprimento/suprimento_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/taxa_delivery/taxa_delivery_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/unidade/unidade_sinc_service.h"
#include "platform/modular/injector.h"

class SincServicesList;

void bindSincServicesRegistros(modular::Binds &b);
void registrarSincServicesRegistros(SincServicesList &lista, modular::Injector &i);
