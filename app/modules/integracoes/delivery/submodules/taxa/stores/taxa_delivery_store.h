/*
 * Keeps the editable copy of a fee in observable properties, between the DTO the form receives and
 * the one it saves. The factory makes a new store or fills one from a DTO, and toDto takes the
 * values back out.
 */
#pragma once

#include "app/modules/integracoes/delivery/submodules/taxa/dtos/taxa_delivery_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>
#include <string>

// A delivery fee being edited; a new one has a fresh id and amount 0.
class TaxaDeliveryStore {
public:
    TaxaDeliveryStore() = default;
    // Not copyable: the form and its controller share one instance through a shared_ptr.
    TaxaDeliveryStore(const TaxaDeliveryStore &) = delete;
    TaxaDeliveryStore &operator=(const TaxaDeliveryStore &) = delete;

    BaseStoreFields base;
    QProperty<std::optional<QString>> nome;
    QProperty<std::optional<double>> valor{0.0};

    std::optional<QString> setNome(std::optional<QString> v) {
        nome = v;
        return v;
    }
    std::optional<double> setValor(std::optional<double> v) {
        valor = v;
        return v;
    }

    // Unset values become an empty name and amount 0; the repository's rules then refuse the empty
    // name on saving.
    TaxaDeliveryDto toDto() const {
        TaxaDeliveryDto d;
        d.fields = base.toBaseDtoFields();
        d.nome = nome.value().value_or(QString());
        d.valor = valor.value().value_or(0);
        return d;
    }
    std::string toString() const {
        // std::to_string writes six decimals, so 5.5 appears as 5.500000.
        return "base: " + base.toString().toStdString() + "\nnome: " + nome.value().value_or(QString()).toStdString() +
               "\nvalor: " + std::to_string(valor.value().value_or(0));
    }
};

struct TaxaDeliveryStoreFactory {
    static std::shared_ptr<TaxaDeliveryStore> novo() { return std::make_shared<TaxaDeliveryStore>(); }
    static std::shared_ptr<TaxaDeliveryStore> fromDto(const TaxaDeliveryDto &d) {
        auto s = novo();
        // Overwrites the fresh id given by novo(), so the edited fee keeps its identity.
        s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
        s->nome = std::optional<QString>(d.nome);
        s->valor = std::optional<double>(d.valor);
        return s;
    }
};
