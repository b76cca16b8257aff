/*
 * Each service fills the same BaseSincService template with a record type, its wire contract, its
 * local repository and its interface, then supplies a path piece and a Portuguese label. The
 * tables-and-tabs and table services also override depoisDeSalvar to pass a saved record on to the
 * running application. Tab numbers and service fees keep the base's version of that step. An
 * override here must have the base's exact signature, which the override keyword makes the
 * compiler check.
 */
#pragma once

// The sync services of the restaurant board's settings: the company's
// tables-and-tabs settings (pulled ones become the global settings), tables
// (pulled ones reach the open tables board), tab numbers and service fees.
#include "app/modules/administrativo/config_mesas_comandas/repositories/config_mesas_comandas_repository_local.h"
#include "app/modules/administrativo/config_mesas_comandas/repositories/mesa_comanda_config_repository_local.h"
#include "app/modules/administrativo/config_mesas_comandas/services/config_mesas_comandas_service.h"
#include "app/modules/administrativo/config_mesas_comandas/services/mesa_comanda_config_service.h"
#include "app/modules/administrativo/config_taxa_servico/repositories/taxa_servico_repository_local.h"
#include "app/modules/administrativo/config_taxa_servico/services/taxa_servico_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/config_mesas_comandas/config_mesas_comandas_contract.h"

class ConfigMesasComandasSincService : public BaseSincService<ConfigMesasComandasDto, ConfigMesasComandasContract,
                                                              ConfigMesasComandasRepositoryLocal, IConfigMesasComandasSincService> {
public:
    // Without an argument the service builds a repository object of its own; a caller that passes
    // one keeps sharing it, since only the pointer is moved into the base.
    explicit ConfigMesasComandasSincService(
        std::shared_ptr<ConfigMesasComandasRepositoryLocal> r = std::make_shared<ConfigMesasComandasRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    // A path piece for cloud requests, so its spelling and letter case are part of the agreement
    // with the server, unlike the label below.
    QString endPoint() const override { return QStringLiteral("configMesasComandas"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configuração das mesas e comandas"); }
    // Skips the update when no AppController is registered. A std::exception is logged and stops
    // here, so the caller goes on as after a success.
    void depoisDeSalvar(const ConfigMesasComandasDto &config) override;
};

class MesaConfigSincService
    : public BaseSincService<MesaConfigDto, MesaConfigContract, MesaConfigRepositoryLocal, IMesaConfigSincService> {
public:
    explicit MesaConfigSincService(std::shared_ptr<MesaConfigRepositoryLocal> r = std::make_shared<MesaConfigRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("mesaConfig"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configuração das mesas"); }
    // Publishes one table at a time to the listeners of RegistrosSalvosNuvem::mesas(); a
    // std::exception is logged and not passed on.
    void depoisDeSalvar(const MesaConfigDto &mesa) override;
};

// Has no depoisDeSalvar of its own, so this class announces nothing to open screens after a tab
// number is saved.
class ComandaConfigSincService
    : public BaseSincService<ComandaConfigDto, ComandaConfigContract, ComandaConfigRepositoryLocal, IComandaConfigSincService> {
public:
    explicit ComandaConfigSincService(std::shared_ptr<ComandaConfigRepositoryLocal> r = std::make_shared<ComandaConfigRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("comandaConfig"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("configuração das comandas"); }
};

class TaxaServicoSincService
    : public BaseSincService<TaxaServicoDto, TaxaServicoContract, TaxaServicoRepositoryLocal, ITaxaServicoSincService> {
public:
    explicit TaxaServicoSincService(std::shared_ptr<TaxaServicoRepositoryLocal> r = std::make_shared<TaxaServicoRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("taxaServico"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("taxas de serviço"); }
};
