#pragma once

#include "app/modules/app_config/dtos/app_config_dto.h"

#include <QProperty>

#include <memory>
#include <optional>
#include <string>

class AppController;
class IAppConfigService;

// The counter options of this device, as the customisation page edits them.
class CustomizacaoPdvController {
public:
    CustomizacaoPdvController(std::shared_ptr<IAppConfigService> service, std::shared_ptr<AppController> app);

    QProperty<bool> exibirEstoque{false};
    QProperty<bool> apenasProdutosComEstoque{false};
    QProperty<bool> isLoading{true};
    QProperty<bool> solicitarCpf{false};
    QProperty<bool> definirLimiteCpf{false};
    QProperty<double> valorLimiteCpf{0.0};
    std::optional<AppConfigDto> config;
    // Set by every edit on the page.
    bool configAlterada = false;

    // Reads the record; the limit follows the company's state when the device has none.
    void load();
    // Writes the five options into the record and stores it.
    AppConfigDto save();
    void setValorLimiteCpf(double v) { valorLimiteCpf = v; }
    void setDefinirLimiteCpf(bool v) { definirLimiteCpf = v; }
    std::string toString() const;

private:
    std::shared_ptr<IAppConfigService> service_;
    std::shared_ptr<AppController> app_;
};
