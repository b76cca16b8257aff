/*
 * Saves and reads PIX settings, putting the catalogue check and the record's own rules in front of
 * the shared save. A plain save goes through saveOrUpdate(), which verifies first. A caller that
 * writes this record together with another one calls verificar() and then the cloud and
 * transaction halves itself. The synchronisation and catalogue services are optional.
 */
#pragma once

#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_formas_pagamento_service.h"

#include "app/modules/administrativo/pix_config/repositories/pix_config_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

#include <functional>
#include <memory>
#include <optional>

// Resource "PixConfig" of the central cloud base.
class IPixConfigSincService : public ICadastroSincService<PixConfigDto> {};

class IPixConfigService {
public:
    virtual ~IPixConfigService() = default;
    virtual std::optional<PixConfigDto> getFirst() const = 0;
    virtual PixConfigDto saveOrUpdate(PixConfigDto record) = 0;
    // The two halves of a save, for a caller that writes this record together with another one.
    virtual void verificarCatalogo(const PixConfigDto &record) const = 0;
    // Every check of a save (catalogue and the record's rules), before any write.
    virtual void verificar(const PixConfigDto &record) const { verificarCatalogo(record); }
    // Returns a record, which the caller should carry on with in place of the one it passed in.
    virtual PixConfigDto saveOrUpdateCloud(PixConfigDto record) = 0;
    // Writes within the caller's transaction, so this record and the other one are committed or
    // rolled back together.
    virtual PixConfigDto saveOrUpdateInTransaction(PixConfigDto record, Transaction &txn) = 0;
};

// Both bases declare these methods, so each override settles which one runs by naming
// CadastroSincService explicitly; without the qualifier it would call itself.
class PixConfigService : public CadastroSincService<PixConfigDto, PixConfigRepositoryLocal>, public IPixConfigService {
public:
    PixConfigService(std::shared_ptr<PixConfigRepositoryLocal> repository,
                     std::shared_ptr<ICadastroSincService<PixConfigDto>> sinc = nullptr,
                     std::shared_ptr<IConfiguracaoCatalogoFormasPagamentoService> catalogo = nullptr)
        : CadastroSincService(std::move(repository), std::move(sinc)), catalogo_(std::move(catalogo)) {}

    std::optional<PixConfigDto> getFirst() const override { return CadastroSincService::getFirst(); }
    // Verification throws before the record is moved on, so a refused record reaches neither the
    // cloud nor the table.
    PixConfigDto saveOrUpdate(PixConfigDto record) override {
        verificar(record);
        return CadastroSincService::saveOrUpdate(std::move(record));
    }
    void verificar(const PixConfigDto &record) const override {
        verificarCatalogo(record);
        // The record's own rules before the cloud sees it.
        repository().validate(record);
    }
    void verificarCatalogo(const PixConfigDto &record) const override {
        // With no catalogue service bound, there is nothing to compare with and the check passes.
        if (catalogo_) catalogo_->verificarFormasPagamento(record);
    }
    // Adds no check of its own, so a caller that wants the rules applied before anything is sent
    // runs verificar() first.
    PixConfigDto saveOrUpdateCloud(PixConfigDto record) override {
        return CadastroSincService::saveOrUpdateCloud(std::move(record));
    }
    PixConfigDto saveOrUpdateInTransaction(PixConfigDto record, Transaction &txn) override {
        return CadastroSincService::saveOrUpdateInTransaction(std::move(record), txn);
    }

private:
    std::shared_ptr<IConfiguracaoCatalogoFormasPagamentoService> catalogo_;
};
