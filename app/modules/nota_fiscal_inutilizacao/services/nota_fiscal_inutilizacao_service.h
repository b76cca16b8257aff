#pragma once

#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/nfe_web_service_configuration/service/nfe_web_service_configuration_service.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_ambiente.h"
#include "app/modules/nota_fiscal_inutilizacao/repositories/nota_fiscal_inutilizacao_repository_local.h"
#include "app/shared/repositories/base_service.h"

// The numbers never used of a span; a span wider than the cap is searched
// only up to `ultimaPesquisada`.
struct NumeracoesNaoUtilizadasDto {
    std::vector<int> numeracoes{};
    bool limitada = false;
    int ultimaPesquisada = 0;
};

class INotaFiscalInutilizacaoService {
public:
    virtual ~INotaFiscalInutilizacaoService() = default;
    // Voids the record's range at the tax authority and answers the record
    // completed with the receipt time and the exchange; stores nothing.
    virtual NotaFiscalInutilizacaoDto inutilizar(NotaFiscalInutilizacaoDto record) = 0;
    // Stores a range; one the authority already voided is never lost silently.
    virtual NotaFiscalInutilizacaoDto saveOrUpdate(NotaFiscalInutilizacaoDto record) = 0;
    virtual std::vector<NotaFiscalSerieDto> getSeriesComNotasEmitidas() const = 0;
    virtual std::vector<NotaFiscalInutilizacaoDto> getAll() const = 0;
    // In the environment of the settings (production without them).
    virtual NumeracoesNaoUtilizadasDto numeracoesNaoUtilizadas(EnumModelo modelo, int serie, int primeiro, int ultimo) const = 0;
};

// Ranges travel to the cloud through the change queue, never cloud-first.
class NotaFiscalInutilizacaoService : public BaseService<NotaFiscalInutilizacaoDto, NotaFiscalInutilizacaoRepositoryLocal>,
                                      public INotaFiscalInutilizacaoService {
public:
    NotaFiscalInutilizacaoService(std::shared_ptr<NotaFiscalInutilizacaoRepositoryLocal> repository,
                                  std::shared_ptr<IDadosEmpresaService> dadosEmpresaService,
                                  std::shared_ptr<INfeConfigService> nfeConfigService,
                                  std::shared_ptr<INFeWebServiceConfigurationService> webServiceConfigurationService,
                                  std::shared_ptr<INotaFiscalRepositoryLocal> notaFiscalRepository,
                                  std::shared_ptr<INotaFiscalAmbiente> ambiente)
        : BaseService(std::move(repository)), dadosEmpresaService_(std::move(dadosEmpresaService)),
          nfeConfigService_(std::move(nfeConfigService)),
          webServiceConfigurationService_(std::move(webServiceConfigurationService)),
          notaFiscalRepository_(std::move(notaFiscalRepository)), ambiente_(std::move(ambiente)) {}

    NotaFiscalInutilizacaoDto inutilizar(NotaFiscalInutilizacaoDto record) override;
    NotaFiscalInutilizacaoDto saveOrUpdate(NotaFiscalInutilizacaoDto record) override;
    std::vector<NotaFiscalSerieDto> getSeriesComNotasEmitidas() const override {
        return notaFiscalRepository_->getSeriesComNotasEmitidas();
    }
    std::vector<NotaFiscalInutilizacaoDto> getAll() const override { return BaseService::getAll(); }
    // A series' span may reach 9 digits: one search covers at most this many numbers.
    static constexpr int kMaximoNumeracoesPorBusca = 10000;
    NumeracoesNaoUtilizadasDto numeracoesNaoUtilizadas(EnumModelo modelo, int serie, int primeiro, int ultimo) const override;

protected:
    bool sincronizaNaNuvem() const override { return false; }

private:
    std::shared_ptr<IDadosEmpresaService> dadosEmpresaService_;
    std::shared_ptr<INfeConfigService> nfeConfigService_;
    std::shared_ptr<INFeWebServiceConfigurationService> webServiceConfigurationService_;
    std::shared_ptr<INotaFiscalRepositoryLocal> notaFiscalRepository_;
    std::shared_ptr<INotaFiscalAmbiente> ambiente_;
};
