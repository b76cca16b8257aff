/*
 * Puts the table and tab registers behind one small interface for listing, reading, saving and
 * deleting. NumeracaoService translates those calls to the methods of CadastroSincService, and the
 * two concrete services add what differs. Tables raise a version number on their way into the base
 * class, while tabs add a lookup by number. Each way of saving a table has to pass through the
 * increment once.
 */
#pragma once

#include "app/modules/administrativo/config_mesas_comandas/repositories/mesa_comanda_config_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

class IMesaConfigSincService : public ICadastroSincService<MesaConfigDto> {};
class IComandaConfigSincService : public ICadastroSincService<ComandaConfigDto> {};

// What the numbering pages ask of the table or tab register.
template <class T>
class INumeracaoService {
public:
    virtual ~INumeracaoService() = default;
    virtual std::vector<T> getAllAtivos() const = 0;
    virtual std::optional<T> getAtual(const QString &id) const = 0;
    virtual T salvar(T record) = 0;
    virtual void excluir(T record) = 0;
};

class IMesaConfigService : public INumeracaoService<MesaConfigDto> {};

class IComandaConfigService : public INumeracaoService<ComandaConfigDto> {
public:
    virtual std::optional<ComandaConfigDto> getByNumero(int numero) const = 0;
};

// Iface is the last base so that one template can serve both interfaces; its methods are answered
// with the inherited ones of CadastroSincService.
template <class T, class Repo, class Iface>
class NumeracaoService : public CadastroSincService<T, Repo>, public Iface {
    using Base = CadastroSincService<T, Repo>;

public:
    using Base::Base;
    std::vector<T> getAllAtivos() const override { return this->getAll(); }
    std::optional<T> getAtual(const QString &id) const override { return this->getById(id); }
    T salvar(T record) override { return this->saveOrUpdate(std::move(record)); }
    void excluir(T record) override { this->deleteRecord(std::move(record)); }
};

class MesaConfigService : public NumeracaoService<MesaConfigDto, MesaConfigRepositoryLocal, IMesaConfigService> {
    using Base = NumeracaoService<MesaConfigDto, MesaConfigRepositoryLocal, IMesaConfigService>;

public:
    using Base::Base;
    // Every save of a table raises its version, before the cloud sees it, so
    // both copies carry the same number.
    MesaConfigDto saveOrUpdate(MesaConfigDto mesa) {
        // The record is a by-value parameter, so the caller's own copy keeps the old number. A new
        // table leaves its store with versao 1 and reaches the base class as 2.
        ++mesa.versao;
        return Base::saveOrUpdate(std::move(mesa));
    }
    MesaConfigDto saveOrUpdateInTransaction(MesaConfigDto mesa, Transaction &txn) {
        // This path calls the base directly and does not pass through saveOrUpdate above, so it
        // needs its own increment.
        ++mesa.versao;
        return Base::saveOrUpdateInTransaction(std::move(mesa), txn);
    }
    // Routes saves made through IMesaConfigService to the saveOrUpdate of this class, so they
    // raise the version too.
    MesaConfigDto salvar(MesaConfigDto mesa) override { return saveOrUpdate(std::move(mesa)); }
};

class ComandaConfigService : public NumeracaoService<ComandaConfigDto, ComandaConfigRepositoryLocal, IComandaConfigService> {
public:
    using NumeracaoService::NumeracaoService;
    std::optional<ComandaConfigDto> getByNumero(int numero) const override { return repository().getByNumero(numero); }
};
