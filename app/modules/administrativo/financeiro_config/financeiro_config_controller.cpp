/*
 * Holds one optional settings row in an observable property and reads or changes it on behalf of
 * the page. load fills the row from the service, the setters edit it in memory, and save sends it
 * to the service and keeps the row that comes back. Until a row is loaded the getters answer with
 * simple interest and zeros, the setters do nothing and save writes nothing.
 */
#include "app/modules/administrativo/financeiro_config/financeiro_config_controller.h"

namespace {
// Clears the flag however the block ends.
struct Carregando {
    explicit Carregando(QProperty<bool> &p) : p_(p) { p_ = true; }
    ~Carregando() { p_ = false; }
    QProperty<bool> &p_;
};
}  // namespace

EnumTipoJuros FinanceiroConfigController::tipoJuros() const {
    const auto &r = financeiroConfig.value();
    return r && r->tipoJuros ? *r->tipoJuros : EnumTipoJuros::simples;
}
double FinanceiroConfigController::jurosPercentual() const {
    const auto &r = financeiroConfig.value();
    return r ? r->jurosPercentual : 0;
}
double FinanceiroConfigController::multaPercentual() const {
    const auto &r = financeiroConfig.value();
    return r ? r->multaPercentual : 0;
}
int FinanceiroConfigController::diasCarencia() const {
    const auto &r = financeiroConfig.value();
    return r ? r->carencia : 0;
}

template <class F>
void FinanceiroConfigController::editar(F f) {
    // Works on a copy and assigns it back whole, because the assignment is what tells the
    // property's bindings about a change.
    auto r = financeiroConfig.value();
    if (!r) return;
    f(*r);
    financeiroConfig = r;
}

void FinanceiroConfigController::setTipoJuros(EnumTipoJuros t) {
    editar([t](FinanceiroConfigDto &r) { r.tipoJuros = t; });
}
void FinanceiroConfigController::setJurosPercentual(double v) {
    editar([v](FinanceiroConfigDto &r) { r.jurosPercentual = v; });
}
void FinanceiroConfigController::setMultaPercentual(double v) {
    editar([v](FinanceiroConfigDto &r) { r.multaPercentual = v; });
}
void FinanceiroConfigController::setDiasCarencia(int v) {
    editar([v](FinanceiroConfigDto &r) { r.carencia = v; });
}

void FinanceiroConfigController::load() {
    // Lives until the end of the block, so the flag drops only after the row is assigned, or when
    // get throws.
    Carregando c(isLoading_);
    financeiroConfig = service_->get();
}

void FinanceiroConfigController::save() {
    Carregando c(isLoading_);
    // If gravar throws, aplicar is not reached and the edited row stays as it was.
    if (auto r = financeiroConfig.value()) aplicar(gravar(*r));
}

void FinanceiroConfigController::deleteRecord() { service_->deleteRecord(financeiroConfig.value().value_or(FinanceiroConfigDto{})); }
