#pragma once

#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/controllers/pdv_venda_resumo_controller.h"

namespace modular {
class Injector;
}

// The summary's controller over what the counter's module and the root bind:
//   b.lazySingleton<PdvVendaResumoController>(criarPdvVendaResumoController);
//   r.child("/pdv_venda_resumo", &PdvVendaResumoPage::daRota);
std::shared_ptr<PdvVendaResumoController> criarPdvVendaResumoController(modular::Injector &i);
