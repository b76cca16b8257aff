#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/movimentacao_caixa_dto.h"

// A cash deposit; a till's opening float is one without operator and note.
struct SuprimentoDto : MovimentacaoCaixaDto {};
