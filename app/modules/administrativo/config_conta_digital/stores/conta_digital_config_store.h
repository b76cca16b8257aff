#pragma once

#include "platform/observable/observable.h"
#include "app/modules/administrativo/config_conta_digital/dtos/conta_digital_config_dto.h"

#include <QProperty>

// The digital-account settings being edited.
class ContaDigitalConfigStore {
public:
    ContaDigitalConfigStore() {
        fields.id = generateUuidV1();
        // Kept by followers: what they read is written together in one batch,
        // and a binding evaluated as that batch ends is refused by the check of
        // what bindings read.
        derivados_ << observable::derive(pixHabilitado, [this] {
            const bool ligado = habilitado.value(), aceita = contem(EnumCatalogoFormaPagamento::pix);
            return ligado && aceita;
        }) << observable::derive(cartaoHabilitado, [this] {
            const bool ligado = habilitado.value(), aceita = contem(EnumCatalogoFormaPagamento::cartao);
            return ligado && aceita;
        });
    }
    ContaDigitalConfigStore(const ContaDigitalConfigStore &) = delete;
    ContaDigitalConfigStore &operator=(const ContaDigitalConfigStore &) = delete;

    BaseDtoFields fields;
    QProperty<bool> habilitado{false};
    QProperty<QString> token;
    QProperty<std::vector<EnumCatalogoFormaPagamento>> catalogoFormasPagamento;
    QProperty<bool> pixHabilitado;
    QProperty<bool> cartaoHabilitado;

    // Switching on with no method offers card and Pix.
    void setHabilitado(bool value);
    void addCatalogoFormaPagamento(EnumCatalogoFormaPagamento forma);
    // Removing the last method switches the account off.
    void removeCatalogoFormaPagamento(EnumCatalogoFormaPagamento forma);

    ContaDigitalConfigDto toDto() const;
    void fromDto(const ContaDigitalConfigDto &dto);
    std::unique_ptr<ContaDigitalConfigStore> clone() const;
    QString toString() const;  // never the token

private:
    bool contem(EnumCatalogoFormaPagamento forma) const;
    observable::Reactions derivados_;
};

class ContaDigitalConfigStoreFactory {
public:
    static std::unique_ptr<ContaDigitalConfigStore> novo() { return std::make_unique<ContaDigitalConfigStore>(); }
    static std::unique_ptr<ContaDigitalConfigStore> fromDto(const ContaDigitalConfigDto &dto) {
        auto store = std::make_unique<ContaDigitalConfigStore>();
        store->fromDto(dto);
        return store;
    }
};

// The account's balance as the dashboard shows it.
class ContaDigitalSaldoStore {
public:
    explicit ContaDigitalSaldoStore(const ContaDigitalSaldoDto &dto = {})
        : valorDisponivel(dto.valorDisponivel), valorAReceber(dto.valorAReceber) {}
    ContaDigitalSaldoStore(const ContaDigitalSaldoStore &) = delete;
    ContaDigitalSaldoStore &operator=(const ContaDigitalSaldoStore &) = delete;
    QProperty<double> valorDisponivel;
    QProperty<double> valorAReceber;
};
