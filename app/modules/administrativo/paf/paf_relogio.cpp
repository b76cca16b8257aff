/*
 * Keeps one process-wide clock function, looked up on each call, with the system clock while it is
 * empty.
 */
#include "app/modules/administrativo/paf/paf_relogio.h"

namespace {
std::function<QDateTime()> &relogio() {
    static std::function<QDateTime()> r;
    return r;
}
}  // namespace

void paf_relogio::setRelogio(std::function<QDateTime()> r) { relogio() = std::move(r); }

QDateTime paf_relogio::agora() { return relogio() ? relogio()() : QDateTime::currentDateTime(); }
