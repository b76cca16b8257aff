/*
 * Carries the counter options between the stored configuration record and the observable
 * properties that the page edits. load() has to succeed in reading the record before save() can
 * work, since save() copies that record and replaces just the edited options.
 */
#include "app/modules/pdv/components/customizacao_pdv/customizacao_pdv_controller.h"

#include "app/app_controller.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/shared/exceptions/app_exception.h"

CustomizacaoPdvController::CustomizacaoPdvController(std::shared_ptr<IAppConfigService> service, std::shared_ptr<AppController> app)
    : service_(std::move(service)), app_(std::move(app)) {}

// The first three options are assigned before the company address is checked, so they keep their
// stored values even when a missing city or state makes this throw.
void CustomizacaoPdvController::load() {
    isLoading = true;
    try {
        config = service_ ? service_->getFirst() : std::nullopt;
        if (!config) throw AppException(QStringLiteral("AppConfig não cadastrado."));
        apenasProdutosComEstoque = config->apenasProdutosComEstoque;
        exibirEstoque = config->exibirEstoque;
        solicitarCpf = config->solicitarCpf;
        const auto empresa = app_ ? app_->config.dadosEmpresa() : std::nullopt;
        if (!empresa || !empresa->endereco.cidade || !empresa->endereco.cidade->siglaEstado)
            throw AppException(QStringLiteral("O endereço da empresa não possui cidade ou estado cadastrado."));
        const QString uf = *empresa->endereco.cidade->siglaEstado;
        // The state is passed along for the default; when that yields nothing either, the limit is
        // off and its value 0.
        definirLimiteCpf = config->definirLimiteValorOrDefault(uf).value_or(false);
        valorLimiteCpf = config->valorLimiteCpfOrDefault(uf).value_or(0.0);
    } catch (...) {
        // Cleared on failure too, otherwise the controller would look as if it were still loading.
        isLoading = false;
        throw;
    }
    isLoading = false;
}

AppConfigDto CustomizacaoPdvController::save() {
    if (!config) throw AppException(QStringLiteral("AppConfig não cadastrado."));
    // Edits a copy, so config still holds the previous record if storing throws.
    AppConfigDto r = *config;
    r.exibirEstoque = exibirEstoque.value();
    r.apenasProdutosComEstoque = apenasProdutosComEstoque.value();
    r.solicitarCpf = solicitarCpf.value();
    // Always written: from now on the device keeps its own limit.
    r.definirLimiteCpf = definirLimiteCpf.value();
    r.valorLimiteCpf = valorLimiteCpf.value();
    r = service_->saveOrUpdate(r);
    // Keeps the record as the service returned it, so the next save starts from that version.
    config = r;
    return r;
}

std::string CustomizacaoPdvController::toString() const {
    auto b = [](bool v) { return v ? std::string("true") : std::string("false"); };
    return "exibirEstoque: " + b(exibirEstoque.value()) + "\napenasProdutosComEstoque: " + b(apenasProdutosComEstoque.value()) +
           "\nisLoading: " + b(isLoading.value()) + "\nsolicitarCpf: " + b(solicitarCpf.value()) +
           "\ndefinirLimiteCpf: " + b(definirLimiteCpf.value()) + "\nvalorLimiteCpf: " + std::to_string(valorLimiteCpf.value());
}
