#pragma once

namespace modular {
class Binds;
}

// The root's bindings of the online catalogue and the digital menu: their
// settings, the payment-method check of the PIX and digital-account saves,
// the failed order imports counted by the boards, the order import and its
// poller. One instance of each for the run.
void registrarCatalogoOnline(modular::Binds &b);
