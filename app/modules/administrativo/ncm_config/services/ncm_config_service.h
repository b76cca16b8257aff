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
    // Replaces the table with the state's shipped rows (blocking: run off the UI thread).
    virtual void fillNcmConfig(const std::optional<QString> &siglaEstado) = 0;
    // Loads the company's state when the table is empty.
    virtual void initializeData() = 0;
    virtual std::optional<NcmConfigDto> getByNcm(const QString &codigoNcm, const QString &excecao) const = 0;
    // Live products whose NCM is missing or absent from the table.
    virtual std::vector<ProdutoDto> buscarProdutosNcmInvalido() const = 0;
    // Writes each product's NCM (one cloud patch while sync is on).
    virtual void alterarNcm(const std::vector<ProdutoDto> &produtos) = 0;
};

// Loads run one at a time across the process: the start-up load and a load
// after the company's state changed would otherwise interleave their delete
// and insert batches and leave two states' rows.
class NcmConfigService : public BaseService<NcmConfigDto, NcmConfigRepositoryLocal>, public INcmConfigService {
public:
    using Loader = std::function<void(const std::optional<QString> &siglaEstado)>;
    NcmConfigService(std::shared_ptr<NcmConfigRepositoryLocal> repository, std::shared_ptr<IAppConfigService> appConfigService,
                     std::shared_ptr<IDadosEmpresaService> dadosEmpresaService,
                     std::shared_ptr<IProdutoService> produtoService = nullptr);

    void fillNcmConfig(const std::optional<QString> &siglaEstado) override;
    void initializeData() override;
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
    std::shared_ptr<IAppConfigService> appConfigService_;
    std::shared_ptr<IDadosEmpresaService> dadosEmpresaService_;
    std::shared_ptr<IProdutoService> produtoService_;
    Loader loader_;
};
