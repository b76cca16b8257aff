/*
 * Gives delivery orders their current time through one replaceable function shared by the process,
 * or the system clock when it is empty.
 */
#include "app/modules/pdv/submodules/venda/stores/venda_delivery_relogio.h"

namespace {
std::function<QDateTime()> &relogio() {
    static std::function<QDateTime()> r;
    return r;
}
}  // namespace

void venda_delivery_relogio::setRelogio(std::function<QDateTime()> r) { relogio() = std::move(r); }

QDateTime venda_delivery_relogio::agora() { return relogio() ? relogio()() : QDateTime::currentDateTime(); }
