/*
 * Holds the checkout scale settings as Qt properties so that a form can observe each value while
 * it is edited. The factory makes a store either with default communication settings or from a
 * saved DTO, and toDto takes a snapshot for saving.
 */
#pragma once

#include "app/modules/administrativo/balanca_checkout_config/dto/balanca_checkout_config_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

class BalancaCheckoutConfigStore {
public:
    BaseStoreFields base;
    /* The one setting that is never empty; the others are optional so that "not chosen yet" stays
       distinct from a real value such as 0. */
    QProperty<bool> habilitada{false};
    QProperty<std::optional<pivelle::EnumModeloBalanca>> modeloBalanca;
    QProperty<std::optional<QString>> porta;
    QProperty<std::optional<int>> baudRate;
    QProperty<std::optional<int>> bits;
    QProperty<std::optional<pivelle::EnumParity>> parity;
    QProperty<std::optional<pivelle::EnumStopBits>> stopBits;
    QProperty<std::optional<int>> sleep;
    QProperty<std::optional<int>> tempoLimite;

    /* Assigning a QProperty notifies its observers only when the value differs, and removes any
       binding that had been installed on it. This applies to all the setters here. */
    void setHabilitada(bool v) { habilitada = v; }
    void setModeloBalanca(std::optional<pivelle::EnumModeloBalanca> v) { modeloBalanca = v; }
    void setPorta(std::optional<QString> v) { porta = std::move(v); }
    void setBaudRate(std::optional<int> v) { baudRate = v; }
    void setBits(std::optional<int> v) { bits = v; }
    void setParity(std::optional<pivelle::EnumParity> v) { parity = v; }
    void setStopBits(std::optional<pivelle::EnumStopBits> v) { stopBits = v; }
    void setSleep(std::optional<int> v) { sleep = v; }
    void setTempoLimite(std::optional<int> v) { tempoLimite = v; }

    BalancaCheckoutConfigDto toDto() const;
};

class BalancaCheckoutConfigStoreFactory {
public:
    /* Both functions return a newly allocated store on each call, so edits to one never reach
       another. */
    static std::shared_ptr<BalancaCheckoutConfigStore> padrao();
    static std::shared_ptr<BalancaCheckoutConfigStore> fromDto(const BalancaCheckoutConfigDto &dto);
};
