/*
 * Holds one CPF/CNPJ entry as editable state between the DTO and the dialog. fromDto fills a store
 * from a record and toDto turns it back, while clone makes a second store that can be edited and
 * thrown away. Plain copying is deleted, so stores are passed around as shared pointers.
 */
#pragma once

#include "app/modules/administrativo/autorizacao_obter_xml/dtos/autorizacao_obter_xml_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

class AutorizacaoObterXmlStore {
public:
    AutorizacaoObterXmlStore() = default;
    AutorizacaoObterXmlStore(const AutorizacaoObterXmlStore &) = delete;
    AutorizacaoObterXmlStore &operator=(const AutorizacaoObterXmlStore &) = delete;

    BaseStoreFields base;
    QProperty<std::optional<QString>> cpfCnpj;

    void setCpfCnpj(std::optional<QString> v) { cpfCnpj = std::move(v); }
    AutorizacaoObterXmlDto toDto() const {
        AutorizacaoObterXmlDto d;
        d.fields = base.toBaseDtoFields();
        d.cpfCnpj = cpfCnpj.value();
        return d;
    }
    /* Copies the current value, not the property, so observers and bindings of the original do not
       follow the copy. */
    std::shared_ptr<AutorizacaoObterXmlStore> clone() const {
        auto c = std::make_shared<AutorizacaoObterXmlStore>();
        c->base = base.clone();
        c->cpfCnpj = cpfCnpj.value();
        return c;
    }
    QString toString() const {
        return QStringLiteral("AutorizacaoObterXmlStore(cpfCnpj: %1)").arg(cpfCnpj.value().value_or(QStringLiteral("null")));
    }
};

struct AutorizacaoObterXmlStoreFactory {
    static std::shared_ptr<AutorizacaoObterXmlStore> novo() { return std::make_shared<AutorizacaoObterXmlStore>(); }
    static std::shared_ptr<AutorizacaoObterXmlStore> fromDto(const AutorizacaoObterXmlDto &d) {
        auto s = novo();
        s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
        s->cpfCnpj = d.cpfCnpj;
        return s;
    }
};
