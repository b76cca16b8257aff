#include "app/modules/administrativo/ncm_config/services/ncm_config_service.h"

#include "app/modules/app_config/services/app_config_service.h"
#include "app/shared/data_loader/ncm_config_data_loader.h"

#include <mutex>

namespace {

std::mutex &cargaMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

NcmConfigService::NcmConfigService(std::shared_ptr<NcmConfigRepositoryLocal> repository,
                                   std::shared_ptr<IAppConfigService> appConfigService,
                                   std::shared_ptr<IDadosEmpresaService> dadosEmpresaService,
                                   std::shared_ptr<IProdutoService> produtoService)
    : BaseService(std::move(repository)), appConfigService_(std::move(appConfigService)),
      dadosEmpresaService_(std::move(dadosEmpresaService)), produtoService_(std::move(produtoService)) {
    loader_ = [this](const std::optional<QString> &uf) { NcmConfigDataLoader(appConfigService_).updateIbptaxFromCsvFile(uf); };
}

void NcmConfigService::fillNcmConfig(const std::optional<QString> &siglaEstado) {
    std::lock_guard lock(cargaMutex());
    loader_(siglaEstado);
}

void NcmConfigService::initializeData() {
    // The emptiness test and the load under one lock: a load that ran in
    // between already filled the table with the current state.
    std::lock_guard lock(cargaMutex());
    if (repository().exists()) return;
    const auto empresa = dadosEmpresaService_ ? dadosEmpresaService_->getFirst() : std::nullopt;
    const auto &cidade = empresa ? empresa->endereco.cidade : nullptr;
    if (!cidade) return;
    loader_(cidade->siglaEstado);
}

std::vector<ProdutoDto> NcmConfigService::buscarProdutosNcmInvalido() const {
    return produtoService_ ? produtoService_->getProdutosComNcmInvalido() : std::vector<ProdutoDto>{};
}

void NcmConfigService::alterarNcm(const std::vector<ProdutoDto> &produtos) {
    if (!produtoService_) throw std::logic_error("NcmConfigService sem o serviço de produtos");
    produtoService_->updateNcm(produtos);
}
