/*
 * Moves the receipt settings between the service and the store the page edits, raising the loading
 * flag around each call.
 */
#include "app/modules/administrativo/config_comprovantes/controllers/config_comprovantes_controller.h"

#include "platform/observable/observable.h"

namespace {
// Lowers the flag in its destructor, so it also drops when the service throws. The object needs a
// name: an unnamed one would be destroyed at once.
struct Carregando {
    QProperty<bool> &flag;
    explicit Carregando(QProperty<bool> &f) : flag(f) { flag = true; }
    ~Carregando() { flag = false; }
};
}  // namespace

// Without a stored row, the store given to the constructor stays in use.
void ConfigComprovantesController::load() {
    Carregando c(isLoading_);
    if (auto stored = service_->getFirst()) config = ConfigComprovantesFactory::fromDto(*stored);
}

void ConfigComprovantesController::save() {
    Carregando c(isLoading_);
    const ConfigComprovantesDto salvo = service_->saveOrUpdate(config->toDto());
    // A second save of this visit updates the row it inserted.
    config->base = BaseStoreFields::fromBaseDtoFields(salvo.fields);
}

void ConfigComprovantesController::deleteRecord() {
    throw AppException(QStringLiteral("Não é possível excluir a configuração de comprovantes."));
}

QString ConfigComprovantesController::toString() const {
    return observable::Describe(QStringLiteral("ConfigComprovantesController"))
        .field(QStringLiteral("isLoading"), isLoading_.value())
        .field(QStringLiteral("formChanged"), formChanged)
        .text();
}
