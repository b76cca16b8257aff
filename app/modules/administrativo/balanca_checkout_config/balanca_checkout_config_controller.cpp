/*
 * Loads and saves the checkout-scale settings and builds the lists of choices offered with them.
 * load replaces the store first and builds the lists afterwards, because each list also takes in
 * the stored value. Both load and save hold loading at true while they run, which tells observers
 * when to refresh.
 */
#include "app/modules/administrativo/balanca_checkout_config/balanca_checkout_config_controller.h"

#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"
#include "libs/pivelle/src/serial/serial_plugin.h"

namespace {
// Scope guard: the destructor lowers the flag on return and on an exception alike, so a failed
// load does not leave loading at true.
struct Carregando {
    explicit Carregando(QProperty<bool> &p) : p_(p) { p_ = true; }
    ~Carregando() { p_ = false; }
    QProperty<bool> &p_;
};

// Keeps an unlisted stored value choosable: 19200 gives 2400, 4800, 9600, 115200, 19200, while
// 9600 or no value leaves the list as it is.
QList<int> comOValorGuardado(QList<int> base, const std::optional<int> &guardado) {
    if (guardado && !base.contains(*guardado)) base << *guardado;
    return base;
}
}  // namespace

BalancaCheckoutConfigController::BalancaCheckoutConfigController(std::shared_ptr<IBalancaCheckoutConfigService> service,
                                                                 std::function<void()> fechar)
    : service_(std::move(service)), fechar_(std::move(fechar)) {}

void BalancaCheckoutConfigController::load() {
    Carregando carregando(loading);
    if (auto dto = service_->getFirst()) balancaCheckoutConfig = BalancaCheckoutConfigStoreFactory::fromDto(*dto);
    carregarPortasSeriais();
    carregarBaudRates();
    carregarBits();
}

void BalancaCheckoutConfigController::save() {
    Carregando carregando(loading);
    service_->saveOrUpdate(balancaCheckoutConfig->toDto());
    // Reached only when saving did not throw, so a failed save does not close the page.
    fechar_();
}

void BalancaCheckoutConfigController::deleteRecord() {
    throw AppException(QStringLiteral("Não é permitido deletar a configuração de balança."));
}

void BalancaCheckoutConfigController::carregarPortasSeriais() {
    // Emptied first, so a failing port query leaves no outdated ports on offer.
    portasDisponiveis = QStringList();
    QStringList portas = pivelle::SerialPlugin::instance().listarPortasDisponiveis();
    const std::optional<QString> guardada = balancaCheckoutConfig->porta.value();
    // A port no longer listed (an adapter unplugged) stays choosable.
    if (guardada && !ext::isNullOrWhiteSpace(*guardada) && !portas.contains(*guardada)) portas << *guardada;
    portasDisponiveis = portas;
}

void BalancaCheckoutConfigController::carregarBaudRates() {
    baudRatesDisponiveis = comOValorGuardado({2400, 4800, 9600, 115200}, balancaCheckoutConfig->baudRate.value());
}

void BalancaCheckoutConfigController::carregarBits() {
    bitsDisponiveis = comOValorGuardado({5, 6, 7, 8}, balancaCheckoutConfig->bits.value());
}
