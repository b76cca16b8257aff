/*
 * Moves the tax defaults between the service, the store and the two choices on the form. load()
 * copies the record out of the service; save() runs prepararGravacao(), gravar() and
 * aplicarGravacao() in that order.
 */
#include "app/modules/administrativo/configuracao_fiscal/saida/configuracao_fiscal_saida_controller.h"

namespace {
// Keeps the flag true for its scope; the destructor resets it even when the service throws.
struct Carregando {
    QProperty<bool> &p;
    explicit Carregando(QProperty<bool> &prop) : p(prop) { p = true; }
    ~Carregando() { p = false; }
};
}  // namespace

void ConfiguracaoFiscalSaidaController::load() {
    Carregando c(isLoadingProp);
    configFiscal = ConfiguracaoFiscalStoreFactory::fromDto(service_->getFirst());
    // Without a record the store is null, and prepararGravacao() then yields nothing to write.
    if (!configFiscal) return;
    sitTribIcms = configFiscal->sitTribIcms.value();
    sitTribPisCofins = configFiscal->sitTribPisCofins.value();
}

void ConfiguracaoFiscalSaidaController::save() {
    Carregando c(isLoadingProp);
    if (const auto registro = prepararGravacao()) aplicarGravacao(gravar(*registro));
}

std::optional<ConfiguracaoFiscalDto> ConfiguracaoFiscalSaidaController::prepararGravacao() {
    if (!configFiscal) return std::nullopt;
    configFiscal->setSitTribIcms(sitTribIcms.value());
    configFiscal->setSitTribPisCofins(sitTribPisCofins.value());
    // The percentages go only with code 500; with another choice both are cleared, including a 0.0
    // taken from a blank field.
    if (!mostraPercentuais()) {
        configFiscal->setPAliqEfetIcms(std::nullopt);
        configFiscal->setPRedBcEfetIcms(std::nullopt);
    }
    return configFiscal->toDto();
}

void ConfiguracaoFiscalSaidaController::aplicarGravacao(const ConfiguracaoFiscalDto &salvo) {
    // Needs a store, so it follows a prepararGravacao() that returned a record.
    configFiscal->base = BaseStoreFields::fromBaseDtoFields(salvo.fields);
    formChanged = false;
    if (fechar) fechar();
}

QString ConfiguracaoFiscalSaidaController::toString() const {
    return QStringLiteral("isLoading: %1,\nconfigFiscal: %2,\nformChanged: %3,\nsitTribIcms: %4,\nsitTribPisCofins: %5")
        .arg(isLoadingProp.value() ? QStringLiteral("true") : QStringLiteral("false"),
             configFiscal ? configFiscal->toString() : QStringLiteral("null"),
             formChanged ? QStringLiteral("true") : QStringLiteral("false"),
             sitTribIcms.value() ? sitTribIcms.value()->codigo : QStringLiteral("null"),
             sitTribPisCofins.value() ? sitTribPisCofins.value()->codigo : QStringLiteral("null"));
}
