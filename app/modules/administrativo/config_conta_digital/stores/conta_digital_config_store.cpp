/*
 * Holds the editable, observable form of the digital-account settings and converts it to and from
 * the DTO. The changing methods tie the enabled flag to the list of payment methods: enabling
 * fills an empty list, and emptying the list disables. fromDto assigns the values directly,
 * without applying that link.
 */
#include "app/modules/administrativo/config_conta_digital/stores/conta_digital_config_store.h"

#include <algorithm>

bool ContaDigitalConfigStore::contem(EnumCatalogoFormaPagamento forma) const {
    const auto &lista = catalogoFormasPagamento.value();
    return std::find(lista.begin(), lista.end(), forma) != lista.end();
}

void ContaDigitalConfigStore::setHabilitado(bool value) {
    observable::Action batch;
    habilitado = value;
    // An existing choice is kept: [pix] stays [pix], while an empty list becomes [cartao, pix].
    // Disabling leaves the list alone.
    if (value && catalogoFormasPagamento.value().empty())
        catalogoFormasPagamento = {EnumCatalogoFormaPagamento::cartao, EnumCatalogoFormaPagamento::pix};
}

void ContaDigitalConfigStore::addCatalogoFormaPagamento(EnumCatalogoFormaPagamento forma) {
    auto lista = catalogoFormasPagamento.value();
    // Appends without looking for a duplicate; contem tells beforehand whether the method is
    // already there.
    lista.push_back(forma);
    catalogoFormasPagamento = lista;
}

void ContaDigitalConfigStore::removeCatalogoFormaPagamento(EnumCatalogoFormaPagamento forma) {
    auto lista = catalogoFormasPagamento.value();
    // Removes every copy of the method, and does nothing to the list if it is absent.
    lista.erase(std::remove(lista.begin(), lista.end(), forma), lista.end());
    catalogoFormasPagamento = lista;
    if (lista.empty()) setHabilitado(false);
}

ContaDigitalConfigDto ContaDigitalConfigStore::toDto() const {
    ContaDigitalConfigDto dto;
    dto.fields = fields;
    dto.habilitado = habilitado.value();
    dto.token = token.value();
    dto.catalogoFormasPagamento = catalogoFormasPagamento.value();
    return dto;
}

void ContaDigitalConfigStore::fromDto(const ContaDigitalConfigDto &dto) {
    observable::Action batch;
    fields = dto.fields;
    habilitado = dto.habilitado;
    token = dto.token;
    catalogoFormasPagamento = dto.catalogoFormasPagamento;
}

std::unique_ptr<ContaDigitalConfigStore> ContaDigitalConfigStore::clone() const {
    auto copia = std::make_unique<ContaDigitalConfigStore>();
    // Copies by way of the DTO, so a new field must be added to both toDto and fromDto or clones
    // will lose it.
    copia->fromDto(toDto());
    return copia;
}

QString ContaDigitalConfigStore::toString() const {
    QStringList formas;
    for (auto f : catalogoFormasPagamento.value()) formas << labelCatalogoFormaPagamento(f);
    // Leaves the token out, which keeps it from appearing wherever this text is printed.
    return QStringLiteral("ContaDigitalConfigStore{habilitado: %1, catalogoFormasPagamento: [%2]}")
        .arg(habilitado.value() ? QStringLiteral("true") : QStringLiteral("false"), formas.join(QStringLiteral(", ")));
}
