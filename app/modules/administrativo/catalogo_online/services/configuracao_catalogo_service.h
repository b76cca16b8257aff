#pragma once

#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/administrativo/catalogo_online/services/configuracao_catalogo_formas_pagamento_service.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/administrativo/config_mesas_comandas/dtos/mesa_comanda_config_dto.h"
#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

#include <functional>
#include <memory>

class ProdutoService;
class IPollingCatalogoOnlineService;

// Resource "ConfiguracoesCatalogo" of the central cloud base.
class ICatalogoOnlineSincService : public ICadastroSincService<ConfiguracaoCatalogoDto> {};

// The catalogue and digital-menu settings: checks that the shop can offer
// the catalogue, registers and frees its page's subdomain on the catalogue
// service, stops the catalogue's new-order sound when it is switched off and
// starts or stops the order polling on the one device that may run it.
//
// A save makes its remote calls first (the subdomain's registration, then the
// cloud copy) and writes locally in one transaction afterwards: no network
// call runs while the transaction is open. A subdomain registered by the save
// is freed again when a later step fails; the one it replaces is freed only
// after the commit.
class ConfiguracaoCatalogoService : public CadastroSincService<ConfiguracaoCatalogoDto, ConfiguracaoCatalogoRepositoryLocal>,
                                    public IConfiguracaoCatalogoService,
                                    public IMenuDigitalConfigSource {
    using Base = CadastroSincService<ConfiguracaoCatalogoDto, ConfiguracaoCatalogoRepositoryLocal>;

public:
    // What the service reaches of the application state; each may be empty.
    struct Contexto {
        // The company record, read afresh.
        std::function<std::optional<DadosEmpresaDto>()> dadosEmpresa;
        // Stops the catalogue's sound because the catalogue was switched off.
        std::function<void()> pararAvisoSonoroCatalogo;
        // The order poller of this run.
        std::function<std::shared_ptr<IPollingCatalogoOnlineService>()> polling;
    };

    ConfiguracaoCatalogoService(std::shared_ptr<ConfiguracaoCatalogoRepositoryLocal> repository,
                                std::shared_ptr<ConfiguracaoCatalogoFormasPagamentoService> formasPagamento,
                                std::shared_ptr<ProdutoService> produtos, Contexto contexto,
                                std::shared_ptr<ICadastroSincService<ConfiguracaoCatalogoDto>> sinc = nullptr);

    std::optional<ConfiguracaoCatalogoDto> getFirst() const override { return Base::getFirst(); }
    ConfiguracaoCatalogoDto saveOrUpdate(ConfiguracaoCatalogoDto record) override;
    void atualizarUltimoIdPedidoImportado(qint64 id) override;
    void validarSubdominio(const QString &subdominio) override;
    bool subdominioDisponivel(const QString &subdominio) override;
    void registrarSubdominio(const QString &subdominio) override;
    void removerSubdominio(const QString &subdominio) override;
    void salvarProdutosCatalogoOnline(const std::vector<ProdutoDto> &produtos) override;
    void salvarProdutosMenuDigital(const std::vector<ProdutoDto> &produtos) override;
    std::vector<ProdutoDto> getProdutosVendidoCatalogo() const override;
    std::vector<ProdutoDto> getProdutosExibidosNoMenuDigital() const override;
    bool exibirMensagemLojaFechadaCatalogoOnline(const ConfiguracaoCatalogoDto &record) const override;

    // IMenuDigitalConfigSource
    std::optional<MenuDigitalConfig> getFirstMenuDigital() const override;

protected:
    // The cloud's keys and times of the record and its intervals replace the local ones.
    ConfiguracaoCatalogoDto onPostBaseCentralizada(ConfiguracaoCatalogoDto record) override;
    ConfiguracaoCatalogoDto onPutBaseCentralizada(ConfiguracaoCatalogoDto record) override;

private:
    std::optional<QString> cpfCnpjEmpresa() const;
    void atualizarPolling(const ConfiguracaoCatalogoDto &salvo);
    void salvarProdutos(const std::vector<ProdutoDto> &produtos, const QString &campo, bool ProdutoDto::*flag);

    std::shared_ptr<ConfiguracaoCatalogoFormasPagamentoService> formasPagamento_;
    std::shared_ptr<ProdutoService> produtos_;
    Contexto contexto_;
};
