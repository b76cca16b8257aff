/*
 * Holds the PIX form's values as QProperty fields, so that bindings and notifiers on a value run
 * when it changes. Data comes in through fromDto, is edited through the setters or direct
 * assignment, and leaves through toDto, which returns an independent PixConfigDto. clone makes a
 * second store with the same values and none of the first one's bindings or notifiers. The setters
 * check nothing; the fallback key type and the clean-up of the description happen in toDto.
 */
#pragma once

#include "app/modules/administrativo/pix_config/dtos/pix_config_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>
#include <optional>

// The PIX settings being edited.
class PixConfigStore {
public:
    PixConfigStore(bool caixa = false, bool catalogo = false) {
        caixaHabilitado = caixa;
        catalogoHabilitado = catalogo;
    }
    // QProperty can't be copied, so a duplicate has to be made value by value in clone.
    PixConfigStore(const PixConfigStore &) = delete;
    PixConfigStore &operator=(const PixConfigStore &) = delete;

    // Starts with default fields. If it is emptied, fromDto leaves it empty and toDto writes
    // default BaseDtoFields.
    std::optional<BaseStoreFields> base = BaseStoreFields();
    QProperty<std::optional<EnumTipoChave>> tipoChave;
    QProperty<bool> caixaHabilitado{false};
    QProperty<bool> catalogoHabilitado{false};
    QProperty<std::optional<QString>> chavePix;
    QProperty<std::optional<QString>> cidade;
    QProperty<std::optional<QString>> titular;
    QProperty<std::optional<QString>> descricao;

    void setTipoChave(std::optional<EnumTipoChave> v) { tipoChave = v; }
    void setChavePix(std::optional<QString> v) { chavePix = std::move(v); }
    void setTitular(std::optional<QString> v) { titular = std::move(v); }
    void setCidade(std::optional<QString> v) { cidade = std::move(v); }
    void setDescricao(std::optional<QString> v) { descricao = std::move(v); }
    void setCaixaHabilitado(bool v) { caixaHabilitado = v; }
    void setCatalogoHabilitado(bool v) { catalogoHabilitado = v; }

    void fromDto(const PixConfigDto &d) {
        if (base) base = BaseStoreFields::fromBaseDtoFields(d.fields);
        tipoChave = std::optional<EnumTipoChave>(d.tipoChave);
        caixaHabilitado = d.caixaHabilitado;
        catalogoHabilitado = d.catalogoHabilitado;
        chavePix = d.chavePix;
        cidade = d.cidade;
        titular = d.titularConta;
        descricao = d.descricao;
    }
    PixConfigDto toDto() const {
        PixConfigDto d(base ? base->toBaseDtoFields() : BaseDtoFields());
        // A store with no key type chosen still gives a complete DTO: the empty value becomes
        // cpfOuCnpj, while the store's own property stays empty.
        d.tipoChave = tipoChave.value().value_or(EnumTipoChave::cpfOuCnpj);
        d.caixaHabilitado = caixaHabilitado.value();
        d.catalogoHabilitado = catalogoHabilitado.value();
        d.chavePix = chavePix.value();
        d.cidade = cidade.value();
        d.titularConta = titular.value();
        // The accent is stripped from the DTO's copy, so the store keeps the text as typed. Only
        // the separate character U+00B4 goes: "Caf´e" becomes "Cafe", while the single letter "é"
        // is left as it is.
        d.descricao = descricao.value();
        // The acute accent on its own breaks the payers' banks' reading of the payload.
        if (d.descricao) d.descricao->remove(QChar(0x00B4));
        return d;
    }
    // A field added to this store must be copied here too, or the clone silently keeps its
    // default. The two switches go in through the constructor and the rest by assignment.
    std::shared_ptr<PixConfigStore> clone() const {
        auto s = std::make_shared<PixConfigStore>(caixaHabilitado.value(), catalogoHabilitado.value());
        s->base = base;
        s->tipoChave = tipoChave.value();
        s->chavePix = chavePix.value();
        s->cidade = cidade.value();
        s->titular = titular.value();
        s->descricao = descricao.value();
        return s;
    }
};
