#pragma once

#include "app/modules/administrativo/instituicao_financeira/dtos/instituicao_financeira_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>
#include <optional>

// An institution being edited in the fiscal settings' list.
class InstituicaoFinanceiraStore {
public:
    InstituicaoFinanceiraStore() = default;
    InstituicaoFinanceiraStore(const InstituicaoFinanceiraStore &) = delete;
    InstituicaoFinanceiraStore &operator=(const InstituicaoFinanceiraStore &) = delete;

    BaseStoreFields base;
    QProperty<std::optional<QString>> nome;
    QProperty<std::optional<QString>> cnpj;
    QProperty<bool> padrao{false};

    void setNome(std::optional<QString> v) { nome = std::move(v); }
    void setCnpj(std::optional<QString> v) { cnpj = std::move(v); }
    void setPadrao(bool v) { padrao = v; }

    // Same id, so an edited copy still names the institution it came from.
    std::shared_ptr<InstituicaoFinanceiraStore> clone() const {
        auto s = std::make_shared<InstituicaoFinanceiraStore>();
        s->base = base;
        s->nome = nome.value();
        s->cnpj = cnpj.value();
        s->padrao = padrao.value();
        return s;
    }
    InstituicaoFinanceiraDto toDto() const {
        InstituicaoFinanceiraDto d(base.toBaseDtoFields());
        d.nome = nome.value().value_or(QString());
        d.cnpj = cnpj.value().value_or(QString());
        d.padrao = padrao.value();
        return d;
    }
    QString toString() const {
        return QStringLiteral("base: %1\nnome: %2\ncnpj: %3\npadrao: %4")
            .arg(base.toString(), nome.value().value_or(QStringLiteral("null")), cnpj.value().value_or(QStringLiteral("null")),
                 padrao.value() ? QStringLiteral("true") : QStringLiteral("false"));
    }
};

struct InstituicaoFinanceiraStoreFactory {
    static std::shared_ptr<InstituicaoFinanceiraStore> novo() { return std::make_shared<InstituicaoFinanceiraStore>(); }
    static std::shared_ptr<InstituicaoFinanceiraStore> fromDto(const InstituicaoFinanceiraDto &d) {
        auto s = novo();
        s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
        s->nome = std::optional<QString>(d.nome);
        s->cnpj = std::optional<QString>(d.cnpj);
        s->padrao = d.padrao;
        return s;
    }
};
