#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/administrativo/ponto_impressao_config/repositories/ponto_impressao_config_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/ponto_impressao_config/ponto_impressao_config_sinc_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/repositories/base_service.h"

#include <functional>

class IPontoImpressaoConfigService {
public:
    virtual ~IPontoImpressaoConfigService() = default;
    virtual std::vector<PontoImpressaoConfigDto> getAllPontosImpressaoComImpressaoHabilitada() const = 0;
    virtual bool temPontoImpressaoConfigurado() const = 0;

    // What the settings pages use; the printing path needs only the two
    // reads above, so its stand-ins may leave these to the refusal below.
    virtual std::vector<PontoImpressaoConfigDto> getAll() const { naoDisponivel(); }
    virtual PontoImpressaoConfigDto saveOrUpdate(PontoImpressaoConfigDto) { naoDisponivel(); }
    virtual void deleteRecord(PontoImpressaoConfigDto) { naoDisponivel(); }
    virtual std::vector<ProdutoDto> getProdutosByIdPontoImpressao(const QString &) const { naoDisponivel(); }
    virtual std::vector<ProdutoDto> produtosConfiguradosEmOutroPontoImpressao(const QString &) const { naoDisponivel(); }
    virtual void saveOrUpdateProdutosModificados(const std::vector<ProdutoDto> &) { naoDisponivel(); }
    virtual PontoImpressaoConfigDto vincularMonitorKDS(const QString &, PontoImpressaoConfigDto) { naoDisponivel(); }
    virtual std::optional<PontoImpressaoConfigDto> desvincularMonitorKDS(const PontoImpressaoConfigDto &) { naoDisponivel(); }

private:
    [[noreturn]] static void naoDisponivel() {
        throw AppException(QStringLiteral("Pontos de impressão não disponíveis."));
    }
};

// What linking a kitchen display reads of the application state.
struct VinculacaoKdsContexto {
    std::function<std::optional<DadosEmpresaDto>()> dadosEmpresa;
    // The company's customer number at the maker, when known.
    std::function<std::optional<qint64>()> idCliente;
    // App name of the current white-label customisation.
    std::function<QString()> nomeAplicativo;
};

class PontoImpressaoConfigService : public BaseService<PontoImpressaoConfigDto, PontoImpressaoConfigRepositoryLocal>,
                                    public IPontoImpressaoConfigService {
    using Base = BaseService<PontoImpressaoConfigDto, PontoImpressaoConfigRepositoryLocal>;

public:
    PontoImpressaoConfigService(std::shared_ptr<PontoImpressaoConfigRepositoryLocal> repository,
                                std::shared_ptr<IPontoImpressaoConfigSincService> sinc,
                                std::shared_ptr<ProdutoService> produtoService, VinculacaoKdsContexto contexto = {});

    std::vector<PontoImpressaoConfigDto> getAllPontosImpressaoComImpressaoHabilitada() const override {
        return repository().getAllPontosImpressaoComImpressaoHabilitada();
    }
    bool temPontoImpressaoConfigurado() const override { return repository().temPontoImpressaoConfigurado(); }

    std::vector<PontoImpressaoConfigDto> getAll() const override { return Base::getAll(); }
    PontoImpressaoConfigDto saveOrUpdate(PontoImpressaoConfigDto ponto) override {
        return Base::saveOrUpdate(std::move(ponto));
    }
    void deleteRecord(PontoImpressaoConfigDto ponto) override { Base::deleteRecord(std::move(ponto)); }

    std::vector<ProdutoDto> getProdutosByIdPontoImpressao(const QString &id) const override;
    std::vector<ProdutoDto> produtosConfiguradosEmOutroPontoImpressao(const QString &id) const override;
    // Stores the point each product is now routed to (already set or cleared
    // on the product): one PATCH while sync is on, else one transaction.
    void saveOrUpdateProdutosModificados(const std::vector<ProdutoDto> &produtos) override;

    PontoImpressaoConfigDto vincularMonitorKDS(const QString &codigo, PontoImpressaoConfigDto ponto) override;
    std::optional<PontoImpressaoConfigDto> desvincularMonitorKDS(const PontoImpressaoConfigDto &ponto) override;

protected:
    // The local rules are asked before the cloud changes, so a refused name or
    // a point in use never reaches the cloud.
    PontoImpressaoConfigDto onPostBaseCentralizada(PontoImpressaoConfigDto ponto) override;
    PontoImpressaoConfigDto onPutBaseCentralizada(PontoImpressaoConfigDto ponto) override;
    PontoImpressaoConfigDto onDeleteBaseCentralizada(PontoImpressaoConfigDto ponto) override;

private:
    void verificarDescricao(const PontoImpressaoConfigDto &ponto) const;

    std::shared_ptr<IPontoImpressaoConfigSincService> sinc_;
    std::shared_ptr<ProdutoService> produtoService_;
    VinculacaoKdsContexto contexto_;
};
