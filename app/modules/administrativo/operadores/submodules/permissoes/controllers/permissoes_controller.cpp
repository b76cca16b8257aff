/*
 * Holds the edits of the restrictions page in a PermissoesStore and turns them into a stored
 * record on request. Setters write into the current store and raise formChanged, load swaps in a
 * store built from the saved record, and a save takes a snapshot through toDto and passes it to
 * the service.
 */
#include "app/modules/administrativo/operadores/submodules/permissoes/controllers/permissoes_controller.h"

#include "platform/observable/observable.h"

// Starts with a default store, since getters and setters dereference permissoes without a null
// check, even before load has run.
PermissoesController::PermissoesController(std::shared_ptr<IPermissoesService> service, AoSalvar aoSalvar)
    : permissoes(std::make_shared<PermissoesStore>()), service_(std::move(service)), aoSalvar_(std::move(aoSalvar)) {}

// An absent value counts as off. The write goes to the store's own property; the permissoes
// pointer stays the same.
void PermissoesController::setValidarCancelamentos(std::optional<bool> v) {
    permissoes.value()->validarCancelamentos = v.value_or(false);
    formChanged = true;
}
void PermissoesController::setValidarReimpressaoTicket(std::optional<bool> v) {
    permissoes.value()->validarReimpressaoTicket = v.value_or(false);
    formChanged = true;
}
void PermissoesController::setValidarDesconto(std::optional<bool> v) {
    permissoes.value()->validarDesconto = v.value_or(false);
    formChanged = true;
}
void PermissoesController::setvalidarCadastrarItemComplemento(std::optional<bool> v) {
    permissoes.value()->validarCadastrarItemComplemento = v.value_or(false);
    formChanged = true;
}
void PermissoesController::setValidarTransferenciaItensAtendimento(std::optional<bool> v) {
    permissoes.value()->validarTransferenciaItensAtendimento = v.value_or(false);
    formChanged = true;
}
void PermissoesController::setValorMaximoDesconto(double v) {
    permissoes.value()->valorMaximoDesconto = v;
    formChanged = true;
}

// With no saved record the current store stays, with its default values on a fresh controller.
void PermissoesController::load() {
    if (auto record = service_->getFirst()) permissoes = PermissoesStoreFactory::fromDto(*record);
}

void PermissoesController::save() { gravacaoEmEtapas().executarAqui(); }

GravacaoEmEtapas PermissoesController::gravacaoEmEtapas() {
    // The write step captures its own reference to the service, while the completion step captures
    // this, so the controller must still exist when that step runs.
    return gravacaoDe(
        permissoes.value()->toDto(), [s = service_](const PermissoesDto &p) { return s->saveOrUpdate(p); },
        [this](const PermissoesDto &salvo) {
            // Keeps the stored record's id in the store. Without it, a first record saved twice
            // would get a new id from toDto each time.
            permissoes.value()->base = BaseStoreFields::fromBaseDtoFields(salvo.fields);
            if (aoSalvar_) aoSalvar_(salvo);
        });
}

QString PermissoesController::toString() const {
    return observable::Describe(QStringLiteral("PermissoesController"))
        .field(QStringLiteral("isLoading"), loading.value())
        .field(QStringLiteral("permissoes"), permissoes.value())
        .field(QStringLiteral("validarCancelamentos"), validarCancelamentos())
        .field(QStringLiteral("validarReimpressaoTicket"), validarReimpressaoTicket())
        .field(QStringLiteral("validarDesconto"), validarDesconto())
        .field(QStringLiteral("validarCadastrarItemComplemento"), validarCadastrarItemComplemento())
        .field(QStringLiteral("valorMaximoDesconto"), valorMaximoDesconto())
        .field(QStringLiteral("validarTransferenciaItensAtendimento"), validarTransferenciaItensAtendimento())
        .text();
}
