#pragma once

#include "app/shared/database/database.h"

// The change queue `sincronizacao` and the sync state `base_centralizada`:
// their tables, and the queue triggers that movement tables register.
namespace SincronizacaoTables {

void createSincronizacao(Batch &batch);
void createBaseCentralizada(Batch &batch);
// The rows a repair put back in part under their keys (a product, a customer,
// a sale lost with the damage), which the cloud's copy, where the shop syncs,
// has still to give whole: `tabela` and the row's key `chave`.
void createLinhaRefeitaConferencia(Batch &batch);
// The records a first load set aside, kept until the person is told.
void createCargaInicialDeixado(Batch &batch);

// Queue triggers of one table: for "venda" the three sale triggers, for any
// other table the pair sincronizacao_<table>_insert / _update. A
// change-queued table registers them at its place in the trigger order, e.g.
//     static const RegisterTriggers q(TriggerOrder::sincronizacaoSangria, "sincronizacao_sangria",
//                                     [](Batch &b) { SincronizacaoTables::createTrigger(b, "sangria"); });
void createTrigger(Batch &batch, const QString &table);

// Body that queues one change of `table` (key column id_<table> unless given).
QString insertIntoSql(const QString &table, const QString &operacao, const QString &nomeIdEntidade = {});

}  // namespace SincronizacaoTables
