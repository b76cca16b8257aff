/*
 * Registers the withdrawal table, its own triggers and its change queue triggers through static
 * objects. Their order is passed explicitly, since C++ does not fix the initialisation order of
 * such objects across source files.
 */
#include "app/modules/pdv/submodules/sangria/repositories/sangria_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/database/tables/sincronizacao_tables.h"

static const RegisterTable sangriaTable(CreationOrder::sangria, QStringLiteral("sangria"), &SangriaRepositoryLocal::create);
static const RegisterTriggers sangriaTriggers(TriggerOrder::sangria, QStringLiteral("sangria"), &SangriaRepositoryLocal::createTrigger);
// The lambda supplies the table name, so the registered callback takes just the batch.
static const RegisterTriggers sangriaFila(TriggerOrder::sincronizacaoSangria, QStringLiteral("sincronizacao_sangria"),
                                       [](Batch &b) { SincronizacaoTables::createTrigger(b, QStringLiteral("sangria")); });
