/*
 * Holds the settings as observable properties while they are being edited, and converts them from
 * and to the DTO. fromDto builds a new store from a record, the setters or direct assignments
 * change it, and toDto takes a plain snapshot for saving. The consumption limit lives in a nested
 * store of its own, which both conversions include. A setting missing from either conversion would
 * be lost between loading and saving.
 */
#pragma once

#include "app/modules/administrativo/config_mesas_comandas/dtos/config_mesas_comandas_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>
#include <string>

class LimiteConsumoAtendimentoStore {
public:
    // The switch and the amount are independent: turning the limit off keeps the amount, so false
    // with 80 becomes the DTO {false, 80}.
    QProperty<bool> habilitado{false};
    QProperty<double> valorLimiteConsumo{0.0};

    void setLimiteConsumoHabilitado(bool v) { habilitado = v; }
    void setValorLimiteConsumo(double v) { valorLimiteConsumo = v; }
    // The braces fill the DTO by position, so this order has to follow the order of its fields.
    LimiteConsumoAtendimentoDto toDto() const { return {habilitado.value(), valorLimiteConsumo.value()}; }
    std::string toString() const {
        // std::to_string writes a double with six decimals, so 50 appears as 50.000000.
        return std::string("habilitado: ") + (habilitado.value() ? "true" : "false") +
               "\nvalorLimiteConsumo: " + std::to_string(valorLimiteConsumo.value());
    }
};

struct LimiteConsumoAtendimentoStoreFactory {
    static std::shared_ptr<LimiteConsumoAtendimentoStore> novo() { return std::make_shared<LimiteConsumoAtendimentoStore>(); }
    static std::shared_ptr<LimiteConsumoAtendimentoStore> fromDto(const LimiteConsumoAtendimentoDto &d) {
        auto s = novo();
        s->habilitado = d.habilitado;
        s->valorLimiteConsumo = d.valor;
        return s;
    }
};

class ConfigMesasComandasStore {
public:
    BaseStoreFields base;
    QProperty<bool> habilitado{false};
    QProperty<EnumTipoAtendimentoConfig> tipoAtendimento{EnumTipoAtendimentoConfig::mesas};
    QProperty<bool> pedirLocalizacaoComanda{false};
    // Has to stay non-null, because toString and the factory's toDto dereference it without a
    // check. The default gives even a new store a limit object.
    std::shared_ptr<LimiteConsumoAtendimentoStore> limiteConsumo = LimiteConsumoAtendimentoStoreFactory::novo();

    // Both tests compare with one enumerator each, so neither is defined as the opposite of the
    // other.
    bool isMesa() const { return tipoAtendimento.value() == EnumTipoAtendimentoConfig::mesas; }
    bool isComanda() const { return tipoAtendimento.value() == EnumTipoAtendimentoConfig::comandas; }
    void setHabilitado(bool v) { habilitado = v; }
    std::string toString() const {
        auto b = [](bool v) { return std::string(v ? "true" : "false"); };
        return "base: " + base.toString().toStdString() + "\nlimiteConsumo: " + limiteConsumo->toString() +
               "\ntipoAtendimento: " + enumTexto(tipoAtendimento.value()) + "\nhabilitado: " + b(habilitado.value()) +
               "\npedirLocalizacaoComanda: " + b(pedirLocalizacaoComanda.value()) + "\nisMesa: " + b(isMesa()) +
               "\nisComanda: " + b(isComanda());
    }
};

struct ConfigMesasComandasStoreFactory {
    // Disabled, served by tables, no limit.
    static std::shared_ptr<ConfigMesasComandasStore> novo() { return std::make_shared<ConfigMesasComandasStore>(); }
    static std::shared_ptr<ConfigMesasComandasStore> fromDto(const ConfigMesasComandasDto &dto) {
        auto s = novo();
        // Carries over the record's base fields, which toDto hands back when the store is turned
        // into a record again.
        s->base = BaseStoreFields::fromBaseDtoFields(dto.fields);
        s->habilitado = dto.habilitado;
        s->tipoAtendimento = dto.tipoAtendimento;
        s->pedirLocalizacaoComanda = dto.pedirLocalizacaoComanda;
        // Replaces the whole nested object instead of its values. Nobody can be observing the old
        // one yet, since the store was created a few lines above.
        s->limiteConsumo = LimiteConsumoAtendimentoStoreFactory::fromDto(dto.limiteConsumo);
        return s;
    }
    // Reads the current values only; later changes to the store do not reach the DTO returned
    // here.
    static ConfigMesasComandasDto toDto(const ConfigMesasComandasStore &s) {
        ConfigMesasComandasDto d;
        d.fields = s.base.toBaseDtoFields();
        d.habilitado = s.habilitado.value();
        d.tipoAtendimento = s.tipoAtendimento.value();
        d.pedirLocalizacaoComanda = s.pedirLocalizacaoComanda.value();
        d.limiteConsumo = s.limiteConsumo->toDto();
        return d;
    }
};
