#pragma once

#include "app/shared/database/database.h"

// The five sale tables with their indexes, and the stock, cascade and guard
// triggers on venda and venda_item.
namespace VendaTabelas {
void createVenda(Batch &batch);
void createVendaItem(Batch &batch);
void createVendaFormaPagamento(Batch &batch);
void createVendaItemComposicao(Batch &batch);
void createVendaItemComplementoItem(Batch &batch);
// Per device, the last sale number taken apart from the sales themselves: a
// repair that lost the newest sales keeps their numbers from being given again.
void createVendaNumeracao(Batch &batch);
// Per device, a repair's numbering the cloud's copy has still to confirm (the
// last number the repair could vouch for) and, once the cloud answered, what
// the shop has still to be told of the sales numbered before it did.
void createVendaNumeracaoConferencia(Batch &batch);
void createTriggerVenda(Batch &batch);
void createTriggerVendaItem(Batch &batch);
// The service-number trigger (part of createTriggerVenda once config_comprovantes exists).
void createTriggerNumeroAtendimento(Batch &batch);
}  // namespace VendaTabelas
