/*
 * Holds the tables and tabs being edited as observable objects, and converts them from and to
 * their DTOs. A table extends a tab with bloqueada and versao. The factories build a store from a
 * bare number for a new entry, or from a record with its base fields for an existing one.
 */
#pragma once

#include "app/modules/administrativo/config_mesas_comandas/dtos/mesa_comanda_config_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>
#include <string>

// A table or tab on the numbering page; `excluida` marks a removal not yet saved.
class ComandaConfigStore {
public:
    ComandaConfigStore() = default;
    // Not copyable, so the lists that share an entry through shared_ptr all see the same numero
    // and excluida.
    ComandaConfigStore(const ComandaConfigStore &) = delete;
    ComandaConfigStore &operator=(const ComandaConfigStore &) = delete;
    virtual ~ComandaConfigStore() = default;

    BaseStoreFields base;
    QProperty<int> numero{0};
    // Exists only in the store: toDto leaves it out, so whoever saves has to read it here to tell
    // a removal from an update.
    QProperty<bool> excluida{false};

    void setExcluida(bool v) { excluida = v; }
    // Not virtual. Called through a ComandaConfigStore pointer it gives a tab DTO even for a
    // table, without bloqueada and versao.
    ComandaConfigDto toDto() const {
        ComandaConfigDto d;
        d.fields = base.toBaseDtoFields();
        d.numero = numero.value();
        return d;
    }
    std::string toString() const {
        return "numero: " + std::to_string(numero.value()) + "\nexcluida: " + (excluida.value() ? "true" : "false");
    }
};

class MesaConfigStore : public ComandaConfigStore {
public:
    QProperty<bool> bloqueada{false};
    // A plain int, without change notification. It carries the loaded version back to the DTO, so
    // that the next save counts on from it.
    int versao = 1;

    void setBloqueada(bool v) { bloqueada = v; }
    MesaConfigDto toDto() const {
        MesaConfigDto d;
        d.fields = base.toBaseDtoFields();
        d.numero = numero.value();
        d.bloqueada = bloqueada.value();
        d.versao = versao;
        return d;
    }
    std::string toString() const {
        return ComandaConfigStore::toString() + "\nbloqueada: " + (bloqueada.value() ? "true" : "false");
    }
};

struct ComandaConfigStoreFactory {
    static std::shared_ptr<ComandaConfigStore> novo(int numero) {
        auto s = std::make_shared<ComandaConfigStore>();
        s->numero = numero;
        return s;
    }
    // The entry starts with excluida false, whatever the record holds.
    static std::shared_ptr<ComandaConfigStore> fromDto(const ComandaConfigDto &d) {
        auto s = novo(d.numero);
        s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
        return s;
    }
};

struct MesaConfigStoreFactory {
    static std::shared_ptr<MesaConfigStore> novo(int numero) {
        auto s = std::make_shared<MesaConfigStore>();
        s->numero = numero;
        return s;
    }
    static std::shared_ptr<MesaConfigStore> fromDto(const MesaConfigDto &d) {
        auto s = novo(d.numero);
        s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
        s->bloqueada = d.bloqueada;
        // Without this line a table loaded at version 7 would go back as 1 and be saved as 2
        // instead of 8.
        s->versao = d.versao;
        return s;
    }
};
