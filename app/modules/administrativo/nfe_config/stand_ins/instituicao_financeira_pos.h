#pragma once

// What the fiscal settings need of the company's financial institutions (the
// POS data of card payments). A stand-in until the institution register is
// available: the record, its editable form and the service interface, with a
// service that knows no institution.
#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>
#include <vector>

class Transaction;

struct InstituicaoFinanceiraPosDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> nome;
    std::optional<QString> cnpj;
    bool padrao = false;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

class InstituicaoFinanceiraPosStore {
public:
    InstituicaoFinanceiraPosStore() = default;
    InstituicaoFinanceiraPosStore(const InstituicaoFinanceiraPosStore &) = delete;
    InstituicaoFinanceiraPosStore &operator=(const InstituicaoFinanceiraPosStore &) = delete;

    BaseStoreFields base;
    QProperty<std::optional<QString>> nome;
    QProperty<std::optional<QString>> cnpj;
    QProperty<bool> padrao{false};

    static std::shared_ptr<InstituicaoFinanceiraPosStore> fromDto(const InstituicaoFinanceiraPosDto &d) {
        auto s = std::make_shared<InstituicaoFinanceiraPosStore>();
        s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
        s->nome = d.nome;
        s->cnpj = d.cnpj;
        s->padrao = d.padrao;
        return s;
    }
    InstituicaoFinanceiraPosDto toDto() const {
        InstituicaoFinanceiraPosDto d;
        d.fields = base.toBaseDtoFields();
        d.nome = nome.value();
        d.cnpj = cnpj.value();
        d.padrao = padrao.value();
        return d;
    }
    std::shared_ptr<InstituicaoFinanceiraPosStore> clone() const {
        auto c = fromDto(toDto());
        c->base = base.clone();
        return c;
    }
    QString toString() const {
        return QStringLiteral("InstituicaoFinanceiraStore(nome: %1, padrao: %2)")
            .arg(nome.value().value_or(QStringLiteral("null")), padrao.value() ? QStringLiteral("true") : QStringLiteral("false"));
    }
};

class IInstituicaoFinanceiraPosService {
public:
    virtual ~IInstituicaoFinanceiraPosService() = default;
    virtual std::vector<InstituicaoFinanceiraPosDto> getAll() const = 0;
    virtual InstituicaoFinanceiraPosDto saveOrUpdateCloud(InstituicaoFinanceiraPosDto record) = 0;
    virtual InstituicaoFinanceiraPosDto saveOrUpdateInTransaction(InstituicaoFinanceiraPosDto record, Transaction &txn) = 0;
};

class InstituicaoFinanceiraPosServiceVazio : public IInstituicaoFinanceiraPosService {
public:
    std::vector<InstituicaoFinanceiraPosDto> getAll() const override { return {}; }
    InstituicaoFinanceiraPosDto saveOrUpdateCloud(InstituicaoFinanceiraPosDto r) override { return r; }
    InstituicaoFinanceiraPosDto saveOrUpdateInTransaction(InstituicaoFinanceiraPosDto r, Transaction &) override { return r; }
};
