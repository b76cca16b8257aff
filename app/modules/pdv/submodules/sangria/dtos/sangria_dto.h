#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/movimentacao_caixa_dto.h"

// A cash withdrawal; its value is stored negative (minus the amount taken out).
struct SangriaDto : MovimentacaoCaixaDto {};
