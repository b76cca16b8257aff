#include "app/modules/administrativo/ncm_config/services/ncm_config_service.h"

#include "app/modules/app_config/services/app_config_service.h"
#include "app/shared/data_loader/ncm_config_data_loader.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"

#include <QThreadPool>

#include <atomic>
#include <mutex>

namespace {

std::mutex &cargaMutex() {
    static std::mutex m;
    return m;
}

// Number of the latest load requested in the process.
std::atomic<quint64> &ultimoPedido() {
    static std::atomic<quint64> n{0};
    return n;
}

void emSegundoPlano(std::function<void()> tarefa) {
    QThreadPool::globalInstance()->start([tarefa = std::move(tarefa)] {
        try {
            tarefa();
        } catch (const std::exception &e) {
            Logger::saveLogFile(QStringLiteral("Carga da tabela de NCM: ") + exceptionText(e), captureStackTrace());
        }
    });
}

}  // namespace

NcmConfigService::NcmConfigService(std::shared_ptr<NcmConfigRepositoryLocal> repository,
                                   std::shared_ptr<IAppConfigService> appConfigService,
                                   std::shared_ptr<IDadosEmpresaService> dadosEmpresaService,
                                   std::shared_ptr<IProdutoService> produtoService)
    : BaseService(repository), repositoryPtr_(std::move(repository)), appConfigService_(std::move(appConfigService)),
      dadosEmpresaService_(std::move(dadosEmpresaService)), produtoService_(std::move(produtoService)) {
    loader_ = [appConfig = appConfigService_](const std::optional<QString> &uf) {
        NcmConfigDataLoader(appConfig).updateIbptaxFromCsvFile(uf);
    };
}

NcmConfigService::Carga NcmConfigService::carga() const { return Carga{repositoryPtr_, dadosEmpresaService_, loader_}; }

void NcmConfigService::Carga::fill(const std::optional<QString> &siglaEstado, quint64 pedido) const {
    std::lock_guard lock(cargaMutex());
    // A later request loads its own state, after this one or instead of it.
    if (pedido != ultimoPedido().load()) return;
    loader(siglaEstado);
}

void NcmConfigService::Carga::initialize() const {
    // The emptiness test and the load under one lock: a load that ran in
    // between already filled the table with the current state.
    std::lock_guard lock(cargaMutex());
    if (repository->exists()) return;
    const auto empresa = dadosEmpresaService ? dadosEmpresaService->getFirst() : std::nullopt;
    const auto &cidade = empresa ? empresa->endereco.cidade : nullptr;
    if (!cidade) return;
    loader(cidade->siglaEstado);
}

void NcmConfigService::fillNcmConfig(const std::optional<QString> &siglaEstado) { carga().fill(siglaEstado, ++ultimoPedido()); }

void NcmConfigService::initializeData() { carga().initialize(); }

void NcmConfigService::fillNcmConfigAsync(const std::optional<QString> &siglaEstado) {
    // The request is numbered here, on the caller's thread, so the order of
    // the requests (not of the workers) decides which state stays.
    const quint64 pedido = ++ultimoPedido();
    emSegundoPlano([c = carga(), siglaEstado, pedido] { c.fill(siglaEstado, pedido); });
}

void NcmConfigService::initializeDataAsync() {
    emSegundoPlano([c = carga()] { c.initialize(); });
}

std::vector<ProdutoDto> NcmConfigService::buscarProdutosNcmInvalido() const {
    return produtoService_ ? produtoService_->getProdutosComNcmInvalido() : std::vector<ProdutoDto>{};
}

void NcmConfigService::alterarNcm(const std::vector<ProdutoDto> &produtos) {
    if (!produtoService_) throw std::logic_error("NcmConfigService sem o serviço de produtos");
    produtoService_->updateNcm(produtos);
}
