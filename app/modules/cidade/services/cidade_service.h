/*
 * Declares the city operations that screens and the address block depend on, and implements them
 * over the synchronised register base. Reading all, reading by key, saving and deleting go through
 * that base, whereas the look-ups by code, name and state go straight to the repository. Callers
 * hold the interface, so they don't depend on how writes are synchronised.
 */
#pragma once

#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/shared/components/endereco/endereco_controller.h"
#include "app/shared/repositories/cidade_repository_local.h"

// The city register as screens and other services reach it.
class ICidadeService : public IEnderecoCidadeService {
public:
    virtual std::vector<CidadeDto> getAll(SqlExecutor *txn = nullptr) const = 0;
    virtual std::optional<CidadeDto> getById(const std::optional<QString> &id, bool deleted = false) const = 0;
    virtual CidadeDto saveOrUpdate(CidadeDto record) = 0;
    virtual void deleteRecord(CidadeDto record) = 0;
    // Declaring this int overload hides the text overload inherited from IEnderecoCidadeService;
    // the using line below brings it back for callers that hold an ICidadeService.
    virtual std::vector<CidadeDto> getContainsCodigoCidade(int codigo) const = 0;
    virtual std::optional<CidadeDto> getByDescription(const QString &descricao, const QString &siglaEstado) const = 0;
    using IEnderecoCidadeService::getContainsCodigoCidade;
};

// Cities are written to the cloud base first while sync is on (POST of a new
// city, PUT of a changed or deleted one).
class CidadeService : public CadastroSincService<CidadeDto, CidadeRepositoryLocal>, public ICidadeService {
public:
    using CadastroSincService::CadastroSincService;

    // The interface leaves this pure, so it is overridden here and passed on to the inherited
    // implementation. The BaseService qualifier is essential in this and the next three methods:
    // without it the call would resolve to the override itself and recurse without end.
    std::vector<CidadeDto> getAll(SqlExecutor *txn = nullptr) const override { return BaseService::getAll(txn); }
    std::optional<CidadeDto> getById(const std::optional<QString> &id, bool deleted = false) const override {
        return BaseService::getById(id, deleted);
    }
    // The record arrives by value and is moved on, so the caller's object stays untouched and the
    // result is what holds the stored state.
    CidadeDto saveOrUpdate(CidadeDto record) override { return BaseService::saveOrUpdate(std::move(record)); }
    void deleteRecord(CidadeDto record) override { BaseService::deleteRecord(std::move(record)); }

    std::vector<CidadeDto> getContainsCodigoCidade(int codigo) const override {
        return repository().getContainsCodigoCidade(codigo);
    }
    // The address block's look-up: the digits of an IBGE code.
    std::vector<CidadeDto> getContainsCodigoCidade(const QString &digits) const override {
        // Text that isn't a number, such as an empty string, or one beyond the range of int, such
        // as "99999999999", gives an empty list without a query.
        bool ok = false;
        const int codigo = digits.toInt(&ok);
        return ok ? repository().getContainsCodigoCidade(codigo) : std::vector<CidadeDto>{};
    }
    // Both text look-ups pass their arguments unchanged, so how case, accents and blanks are
    // matched is decided in the repository.
    std::vector<CidadeDto> getByFilters(const QString &descricao, const QString &siglaEstado) const override {
        return repository().getByFilters(descricao, siglaEstado);
    }
    std::optional<CidadeDto> getByDescription(const QString &descricao, const QString &siglaEstado) const override {
        return repository().getByDescription(descricao, siglaEstado);
    }
};
