/*
 * Converts between the stored record and the observable store the page edits. fromDto feeds the
 * controller's load and toDto feeds its save, so the two must cover the same fields.
 */
#include "app/modules/administrativo/operadores/submodules/permissoes/stores/permissoes_store.h"

#include "platform/observable/observable.h"

PermissoesDto PermissoesStore::toDto() const {
    // Begins with default values and a fresh id. A setting missing from the copies below would
    // therefore be saved as its default, whatever the store holds.
    PermissoesDto d;
    // With a base, the fresh id gives way to the record's own, so the save updates that record.
    if (base) d.fields = base->toBaseDtoFields();
    d.validarCancelamentos = validarCancelamentos.value();
    d.validarReimpressaoTicket = validarReimpressaoTicket.value();
    // The names differ slightly between the two types: Cadastro in the record, Cadastrar in the
    // store.
    d.validarCadastroItemComplemento = validarCadastrarItemComplemento.value();
    d.validarDesconto = validarDesconto.value();
    d.valorMaximoDesconto = valorMaximoDesconto.value();
    d.validarTransferenciaItensAtendimento = validarTransferenciaItensAtendimento.value();
    return d;
}

QString PermissoesStore::toString() const {
    return observable::Describe(QStringLiteral("PermissoesStore"))
        .field(QStringLiteral("base"), base)
        .field(QStringLiteral("validarCancelamentos"), validarCancelamentos.value())
        .field(QStringLiteral("validarReimpressaoTicket"), validarReimpressaoTicket.value())
        .field(QStringLiteral("validarCadastrarItemComplemento"), validarCadastrarItemComplemento.value())
        .field(QStringLiteral("validarDesconto"), validarDesconto.value())
        .field(QStringLiteral("valorMaximoDesconto"), valorMaximoDesconto.value())
        .field(QStringLiteral("validarTransferenciaItensAtendimento"), validarTransferenciaItensAtendimento.value())
        .text();
}

std::shared_ptr<PermissoesStore> PermissoesStoreFactory::fromDto(const PermissoesDto &dto) {
    auto s = std::make_shared<PermissoesStore>();
    // Groups the writes below into one change; it ends when the function returns.
    observable::Action batch;
    // Carries the record's identity along, so a later toDto keeps the same id.
    s->base = BaseStoreFields::fromBaseDtoFields(dto.fields);
    s->validarCancelamentos = dto.validarCancelamentos;
    s->validarReimpressaoTicket = dto.validarReimpressaoTicket;
    s->validarCadastrarItemComplemento = dto.validarCadastroItemComplemento;
    s->validarDesconto = dto.validarDesconto;
    s->valorMaximoDesconto = dto.valorMaximoDesconto;
    s->validarTransferenciaItensAtendimento = dto.validarTransferenciaItensAtendimento;
    return s;
}
