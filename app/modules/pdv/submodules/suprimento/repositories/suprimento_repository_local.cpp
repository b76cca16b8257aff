/*
 * Hooks the deposit table and two sets of triggers into the schema through static objects, whose
 * constructors run during static initialisation, so no other code has to name them.
 */
#include "app/modules/pdv/submodules/suprimento/repositories/suprimento_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/database/tables/sincronizacao_tables.h"

static const RegisterTable suprimentoTable(CreationOrder::suprimento, QStringLiteral("suprimento"), &SuprimentoRepositoryLocal::create);
static const RegisterTriggers suprimentoTriggers(TriggerOrder::suprimento, QStringLiteral("suprimento"), &SuprimentoRepositoryLocal::createTrigger);
// Registered under its own name and order, apart from the deposit table's other triggers.
static const RegisterTriggers suprimentoFila(TriggerOrder::sincronizacaoSuprimento, QStringLiteral("sincronizacao_suprimento"),
                                       [](Batch &b) { SincronizacaoTables::createTrigger(b, QStringLiteral("suprimento")); });
