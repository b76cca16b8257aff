/*
 * Converts between the plain DTO that is stored and the observable store that a form edits.
 * fromDto and toDto copy the same fields in opposite directions, so a field missing from either
 * one is lost on a load and save round trip.
 */
#include "app/modules/administrativo/balanca_checkout_config/stores/balanca_checkout_config_store.h"

using namespace pivelle;

BalancaCheckoutConfigDto BalancaCheckoutConfigStore::toDto() const {
    BalancaCheckoutConfigDto d(base.toBaseDtoFields());
    d.habilitada = habilitada.value();
    d.modeloBalanca = modeloBalanca.value();
    d.porta = porta.value();
    d.baudRate = baudRate.value();
    d.bits = bits.value();
    d.parity = parity.value();
    d.stopBits = stopBits.value();
    d.sleep = sleep.value();
    d.tempoLimite = tempoLimite.value();
    return d;
}

// Starts disabled, with model and port left empty because they have no default here. Enabling this
// store and saving it unchanged is therefore rejected by the repository's validate until both are
// filled in.
std::shared_ptr<BalancaCheckoutConfigStore> BalancaCheckoutConfigStoreFactory::padrao() {
    auto s = std::make_shared<BalancaCheckoutConfigStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(BaseDtoFields{});
    s->baudRate = 4800;
    s->bits = 8;
    s->parity = EnumParity::none;
    s->stopBits = EnumStopBits::one;
    s->sleep = 100;
    s->tempoLimite = 3000;
    return s;
}

std::shared_ptr<BalancaCheckoutConfigStore> BalancaCheckoutConfigStoreFactory::fromDto(const BalancaCheckoutConfigDto &d) {
    auto s = std::make_shared<BalancaCheckoutConfigStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
    s->habilitada = d.habilitada;
    s->modeloBalanca = d.modeloBalanca;
    s->porta = d.porta;
    s->baudRate = d.baudRate;
    s->bits = d.bits;
    s->parity = d.parity;
    s->stopBits = d.stopBits;
    s->sleep = d.sleep;
    s->tempoLimite = d.tempoLimite;
    return s;
}
