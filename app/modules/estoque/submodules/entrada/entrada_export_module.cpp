/*
 * Registers the local entry repository as a lazily built singleton and exports it under its
 * interface.
 */
#include "app/modules/estoque/submodules/entrada/entrada_export_module.h"

#include "app/modules/estoque/submodules/entrada/repositories/entrada_repository_local.h"

void EntradaExportModule::binds(modular::Binds &b) { b.lazySingleton<EntradaRepositoryLocal, IEntradaRepositoryLocal>().exported(); }
