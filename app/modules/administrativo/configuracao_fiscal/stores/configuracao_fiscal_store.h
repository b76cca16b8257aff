/*
 * Holds an editable copy of the tax defaults as Qt properties and converts it from and to the DTO.
 * The factory creates an empty store or fills one from a record, and toDto() goes the other way.
 * The base fields travel along, so a loaded record is written back with the ones it came with.
 */
#pragma once

#include "app/modules/administrativo/fiscal/dtos/configuracao_fiscal_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

// The tax defaults being edited.
class ConfiguracaoFiscalStore {
public:
    // Declared because the deleted copy constructor suppresses the implicit default one.
    ConfiguracaoFiscalStore() = default;
    // Holders share one store through a shared_ptr, so an edit made by one is seen by the others.
    ConfiguracaoFiscalStore(const ConfiguracaoFiscalStore &) = delete;
    ConfiguracaoFiscalStore &operator=(const ConfiguracaoFiscalStore &) = delete;

    // Replaced after a save with what the service returned, so the next save starts from the
    // stored base fields.
    BaseStoreFields base;
    QProperty<std::optional<SituacaoTributariaIcmsDto>> sitTribIcms;
    QProperty<std::optional<double>> pRedBcEfetIcms;
    QProperty<std::optional<double>> pAliqEfetIcms;
    QProperty<std::optional<SituacaoTributariaPisCofinsDto>> sitTribPisCofins;

    void setSitTribIcms(std::optional<SituacaoTributariaIcmsDto> v) { sitTribIcms = std::move(v); }
    void setPRedBcEfetIcms(std::optional<double> v) { pRedBcEfetIcms = v; }
    void setPAliqEfetIcms(std::optional<double> v) { pAliqEfetIcms = v; }
    void setSitTribPisCofins(std::optional<SituacaoTributariaPisCofinsDto> v) { sitTribPisCofins = std::move(v); }

    // A snapshot by value: later edits of the store do not reach a record already handed to the
    // write.
    ConfiguracaoFiscalDto toDto() const {
        ConfiguracaoFiscalDto d;
        d.fields = base.toBaseDtoFields();
        d.sitTribIcms = sitTribIcms.value();
        d.pRedBcEfetIcms = pRedBcEfetIcms.value();
        d.pAliqEfetIcms = pAliqEfetIcms.value();
        d.sitTribPisCofins = sitTribPisCofins.value();
        return d;
    }
    QString toString() const {
        auto num = [](const std::optional<double> &v) { return v ? QString::number(*v) : QStringLiteral("null"); };
        return QStringLiteral("sitTribIcms: %1,\npRedBcEfetIcms: %2,\npAliqEfetIcms: %3,\nsitTribPisCofins: %4")
            .arg(sitTribIcms.value() ? sitTribIcms.value()->codigo : QStringLiteral("null"), num(pRedBcEfetIcms.value()),
                 num(pAliqEfetIcms.value()),
                 sitTribPisCofins.value() ? sitTribPisCofins.value()->codigo : QStringLiteral("null"));
    }
};

struct ConfiguracaoFiscalStoreFactory {
    static std::shared_ptr<ConfiguracaoFiscalStore> novo() { return std::make_shared<ConfiguracaoFiscalStore>(); }
    // Returns null when there is no record, so callers must check before using the store.
    static std::shared_ptr<ConfiguracaoFiscalStore> fromDto(const std::optional<ConfiguracaoFiscalDto> &d) {
        if (!d) return nullptr;
        auto s = novo();
        // The fields copied here must match those in toDto(); one left out of either side would be
        // lost on the next save.
        s->base = BaseStoreFields::fromBaseDtoFields(d->fields);
        s->sitTribIcms = d->sitTribIcms;
        s->pRedBcEfetIcms = d->pRedBcEfetIcms;
        s->pAliqEfetIcms = d->pAliqEfetIcms;
        s->sitTribPisCofins = d->sitTribPisCofins;
        return s;
    }
};
