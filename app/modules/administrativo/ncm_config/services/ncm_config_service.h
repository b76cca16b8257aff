#pragma once

#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/ncm_config/repositories/ncm_config_repository_local.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/repositories/base_service.h"

#include <functional>
#include <memory>

class IAppConfigService;

class INcmConfigService {
public:
    virtual ~INcmConfigService() = default;
    // Replaces the table with the state's shipped rows (blocking: run off the
    // UI thread). A load requested later wins: this one is then skipped.
    virtual void fillNcmConfig(const std::optional<QString> &siglaEstado) = 0;
    // Loads the company's state when the table is empty.
    virtual void initializeData() = 0;
    // The same two on a worker, without waiting; a failure reaches only the log.
    virtual void fillNcmConfigAsync(const std::optional<QString> &siglaEstado) = 0;
    virtual void initializeDataAsync() = 0;
    virtual std::optional<NcmConfigDto> getByNcm(const QString &codigoNcm, const QString &excecao) const = 0;
    // Live products whose NCM is missing or absent from the table.
    virtual std::vector<ProdutoDto> buscarProdutosNcmInvalido() const = 0;
    // Writes each product's NCM (one cloud patch while sync is on).
    virtual void alterarNcm(const std::vector<ProdutoDto> &produtos) = 0;
};

// Loads run one at a time across the process, whichever instance starts
// them, and the state requested last is the one that stays: the start-up
// load and a load after the company's state changed would otherwise let a
// stale state's rows commit after the new state's.
class NcmConfigService : public BaseService<NcmConfigDto, NcmConfigRepositoryLocal>, public INcmConfigService {
public:
    using Loader = std::function<void(const std::optional<QString> &siglaEstado)>;
    NcmConfigService(std::shared_ptr<NcmConfigRepositoryLocal> repository, std::shared_ptr<IAppConfigService> appConfigService,
                     std::shared_ptr<IDadosEmpresaService> dadosEmpresaService,
                     std::shared_ptr<IProdutoService> produtoService = nullptr);

    void fillNcmConfig(const std::optional<QString> &siglaEstado) override;
    void initializeData() override;
    void fillNcmConfigAsync(const std::optional<QString> &siglaEstado) override;
    void initializeDataAsync() override;
    std::optional<NcmConfigDto> getByNcm(const QString &codigoNcm, const QString &excecao) const override {
        return repository().getByNcm(codigoNcm, excecao);
    }
    std::vector<ProdutoDto> buscarProdutosNcmInvalido() const override;
    void alterarNcm(const std::vector<ProdutoDto> &produtos) override;
    // Replaces the tax-table loader (tests).
    void setLoaderForTesting(Loader loader) { loader_ = std::move(loader); }

protected:
    bool sincronizaNaNuvem() const override { return false; }

private:
    // What a load needs, copied into the worker so it outlives this service.
    struct Carga {
        std::shared_ptr<NcmConfigRepositoryLocal> repository;
        std::shared_ptr<IDadosEmpresaService> dadosEmpresaService;
        Loader loader;
        void fill(const std::optional<QString> &siglaEstado, quint64 pedido) const;
        void initialize() const;
    };
    Carga carga() const;
    std::shared_ptr<NcmConfigRepositoryLocal> repositoryPtr_;
    std::shared_ptr<IAppConfigService> appConfigService_;
    std::shared_ptr<IDadosEmpresaService> dadosEmpresaService_;
    std::shared_ptr<IProdutoService> produtoService_;
    Loader loader_;
};
