#pragma once

#include "app/modules/administrativo/impressora_config/services/i_impressao_teste_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"

#include <memory>

namespace modular {
class Injector;
}

// The test prints through the receipt service; the drawer with the command
// of the screen.
class ImpressaoTesteService : public IImpressaoTesteService {
public:
    explicit ImpressaoTesteService(std::shared_ptr<IComprovanteService> comprovantes)
        : comprovantes_(std::move(comprovantes)) {}
    void imprimirTeste(const ImpressoraConfigDto &impressora) override;
    void imprimirTestePontoImpressao(bool imprimirLogo, const PontoImpressaoConfigDto &ponto) override;
    void abrirGaveta(const ImpressoraConfigDto &impressora, const std::optional<QString> &command) override;

    // Over the application's receipt service, or one built from the printer,
    // receipt-settings, printing-point and company services the module sees.
    static std::shared_ptr<ImpressaoTesteService> doModulo(modular::Injector &i);

private:
    std::shared_ptr<IComprovanteService> comprovantes_;
};
