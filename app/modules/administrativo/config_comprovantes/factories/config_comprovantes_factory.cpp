#include "app/modules/administrativo/config_comprovantes/factories/config_comprovantes_factory.h"

namespace ConfigComprovantesFactory {

std::shared_ptr<ConfigComprovantesStore> newStore() {
    auto s = std::make_shared<ConfigComprovantesStore>();
    for (const auto &f : ConfigComprovantesStore::flags()) (s.get()->*f.store) = true;
    s->habilitadoNumeroAtendimento = false;
    s->habilitadoTicket = false;
    s->habilitadoLogoEmpresa = false;
    return s;
}

ConfigComprovantesDto newDto() { return newStore()->toDto(); }

std::shared_ptr<ConfigComprovantesStore> fromDto(const ConfigComprovantesDto &dto) {
    auto s = std::make_shared<ConfigComprovantesStore>(BaseStoreFields::fromBaseDtoFields(dto.fields));
    for (const auto &f : ConfigComprovantesStore::flags()) (s.get()->*f.store) = dto.*f.dto;
    s->proximoNumeroAtendimento = dto.proximoNumeroAtendimento;
    return s;
}

}  // namespace ConfigComprovantesFactory
