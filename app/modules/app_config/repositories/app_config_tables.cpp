// Tables of the terminal's own settings row and the per-state CPF defaults.
#include "app/modules/app_config/repositories/app_config_repository_local.h"
#include "app/modules/app_config/submodule/repositories/app_config_default_uf_repository_local.h"
#include "app/shared/database/schema_registry.h"

// The constructor runs during static initialisation and hands over the creation position, table
// name and create function; nothing here calls create directly.
static const RegisterTable appConfigTable(CreationOrder::app_config, QStringLiteral("app_config"),
                                          &AppConfigRepositoryLocal::create);
// Its create function also queues the state rows, so this entry covers both table and defaults.
static const RegisterTable appConfigDefaultUfTable(CreationOrder::app_config_default_uf,
                                                   QStringLiteral("app_config_default_uf"),
                                                   &AppConfigDefaultUfRepositoryLocal::create);
