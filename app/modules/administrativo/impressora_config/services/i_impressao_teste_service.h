#pragma once

#include "app/modules/administrativo/impressora_config/dtos/impressora_config_dto.h"

#include <optional>

struct PontoImpressaoConfigDto;

// The test prints of the settings pages and the drawer opening, with the
// settings as edited (saved or not). Calls block until the job is done and
// fail with the printer's message.
class IImpressaoTesteService {
public:
    virtual ~IImpressaoTesteService() = default;
    virtual void imprimirTeste(const ImpressoraConfigDto &impressora) = 0;
    virtual void imprimirTestePontoImpressao(bool imprimirLogo, const PontoImpressaoConfigDto &ponto) = 0;
    // `command` replaces the model's own opening command.
    virtual void abrirGaveta(const ImpressoraConfigDto &impressora, const std::optional<QString> &command) = 0;
};
