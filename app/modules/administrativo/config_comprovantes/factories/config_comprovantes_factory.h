#pragma once

#include "app/modules/administrativo/config_comprovantes/stores/config_comprovantes_store.h"

#include <memory>

// The one place the receipt defaults live: every receipt on except service
// number, ticket and logo; no next service number.
namespace ConfigComprovantesFactory {
std::shared_ptr<ConfigComprovantesStore> newStore();
// A new default record: fresh id, never stored.
ConfigComprovantesDto newDto();
std::shared_ptr<ConfigComprovantesStore> fromDto(const ConfigComprovantesDto &dto);
}  // namespace ConfigComprovantesFactory
