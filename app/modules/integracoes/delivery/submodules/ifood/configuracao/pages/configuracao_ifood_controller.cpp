/*
 * Holds the state behind the iFood settings screen and carries out its reads and writes. Loading
 * runs in two stages: carregarLocal fills the store from the saved record, then the restaurant's
 * information is fetched from iFood on a worker and delivered back to the UI thread. Saving is
 * split the same way, gravar for the blocking write and aplicarGravado for the observable state,
 * so that the page can put a progress dialog around the first. The token pair seen at load is kept
 * under a mutex, because gravar may run on a worker and compares against it.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/pages/configuracao_ifood_controller.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/services/sincronizacao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood_credenciais.h"
#include "platform/async/async.h"
#include "platform/modular/modular.h"

#include <QStringList>

ConfiguracaoIFoodController::ConfiguracaoIFoodController(std::shared_ptr<IConfiguracaoIFoodService> configuracao,
                                                         std::shared_ptr<ISincronizacaoIFoodService> sincronizacao,
                                                         std::shared_ptr<IMerchantIFoodService> merchants,
                                                         std::shared_ptr<ICatalogIFoodService> catalogs,
                                                         std::shared_ptr<AppController> app,
                                                         std::shared_ptr<IDispositivoClienteService> dispositivos)
    : configuracao_(std::move(configuracao)), sincronizacao_(std::move(sincronizacao)), merchants_(std::move(merchants)),
      catalogs_(std::move(catalogs)), app_(std::move(app)), dispositivos_(std::move(dispositivos)) {}

// False also when no credential set has been loaded, so the test banner doesn't stand in for that
// error; carregarLocal raises it.
bool ConfiguracaoIFoodController::credenciaisHomologacao() {
    const auto &c = ApiIFoodCredenciais::instance();
    return c && !c->producao();
}

bool ConfiguracaoIFoodController::baseCentralizadaAtivada() const { return app_ && app_->baseCentralizada.ativada.value(); }

// Without the app the device id comes from the DTO base, and is an empty string when that has none
// either.
QString ConfiguracaoIFoodController::idDispositivo() const {
    return app_ ? app_->baseCentralizada.idDispositivo.value() : BaseDtoFields::currentDeviceId().value_or(QString());
}

// On success `loading` is still true: the caller ends it once the restaurant's information is in,
// as load() and the page's recarregar() do. Only a failure clears it here.
void ConfiguracaoIFoodController::carregarLocal() {
    loading = true;
    try {
        if (!ApiIFoodCredenciais::instance()) throw ApiIFoodCredenciaisNaoCarregadasException();
        const auto gravado = configuracao_->getFirst();
        configuracaoIFood = gravado ? ConfiguracaoIFoodStoreFactory::fromDto(*gravado) : ConfiguracaoIFoodStoreFactory::novo();
        {
            // The pair is taken back out of the store, not from the record, because gravar later
            // receives a record made by the same toDto(). Both sides of that comparison have then
            // gone through the same conversion.
            const ConfiguracaoIFoodDto lido = configuracaoIFood.value()->toDto();
            std::lock_guard lock(mutexTokens_);
            tokensLidos_ = {lido.accessToken, lido.refreshToken};
        }
        if (baseCentralizadaAtivada() && dispositivos_) dispositivos = dispositivos_->getAll();
    } catch (...) {
        loading = false;
        throw;
    }
}

void ConfiguracaoIFoodController::load() {
    carregarLocal();
    const auto merchant = configuracaoIFood.value()->merchantId.value();
    if (!merchant) {
        loading = false;
        return;
    }
    // With no merchant chosen there is nothing to ask iFood, so the loading ended above; here it
    // ends in the callback, whether the fetch worked or not.
    carregarInfoRestaurante(merchant, [this] { loading = false; });
}

void ConfiguracaoIFoodController::inicioInfoRestaurante() {
    // Grouping holds back the notifications until the three flags are set, so no observer sees the
    // old error together with the new loading state.
    Qt::beginPropertyUpdateGroup();
    erroAoReconectarApi = false;
    erroAoCarregarInformacoesRestaurante = false;
    carregandoInformacoesRestaurante = true;
    Qt::endPropertyUpdateGroup();
}

// Touches no observable property, which is what lets it run off the UI thread between
// inicioInfoRestaurante and fimInfoRestaurante.
std::optional<IFoodMerchantDados> ConfiguracaoIFoodController::buscarInfoRestaurante(const std::optional<QString> &merchantId) const {
    return IFoodMerchantDataStoreFactory::buscar(*merchants_, merchantId);
}

// Runs on the UI thread after the fetch, with either data or an exception. Empty data without an
// exception is a valid answer and clears the information shown. On an error `restauranteInfo`
// keeps its value.
void ConfiguracaoIFoodController::fimInfoRestaurante(std::optional<IFoodMerchantDados> dados, std::exception_ptr erro) {
    carregandoInformacoesRestaurante = false;
    if (!erro) {
        restauranteInfo = dados ? std::make_shared<IFoodMerchantDataStore>(merchants_, std::move(*dados)) : nullptr;
        return;
    }
    // iFood's refusals show as the error tile; what is left goes on.
    try {
        std::rethrow_exception(erro);
    } catch (const AtualizacaoTokenException &) {
        // A failed token renewal sets both flags: one shows the error tile, the other lets the
        // user authorise again from it.
        Qt::beginPropertyUpdateGroup();
        erroAoReconectarApi = true;
        erroAoCarregarInformacoesRestaurante = true;
        Qt::endPropertyUpdateGroup();
    } catch (const ApiIFoodException &) {
        erroAoCarregarInformacoesRestaurante = true;
    }
}

void ConfiguracaoIFoodController::carregarInfoRestaurante(const std::optional<QString> &merchantId,
                                                          std::function<void()> concluido) {
    inicioInfoRestaurante();
    auto merchants = merchants_;
    auto fim = [this, concluido](std::optional<IFoodMerchantDados> dados, std::exception_ptr erro) {
        // Runs `concluido` on leaving the scope, even when fimInfoRestaurante raises an unexpected
        // error again, so load() can't leave `loading` stuck at true. As it runs in a destructor,
        // `concluido` must not throw.
        struct AoSair {
            std::function<void()> f;
            ~AoSair() {
                if (f) f();
            }
        } aoSair{concluido};
        fimInfoRestaurante(std::move(dados), erro);
    };
    // The worker's lambda captures the merchant service and the id by value, never `this`. Only
    // the deliveries use the controller, and `contexto_` ties them to its lifetime.
    async::run(
        &contexto_, [merchants, merchantId] { return IFoodMerchantDataStoreFactory::buscar(*merchants, merchantId); },
        [fim](std::optional<IFoodMerchantDados> dados) { fim(std::move(dados), nullptr); },
        async::Options().onError([fim](std::exception_ptr e) { fim(std::nullopt, e); }));
}

// Example: the page read the pair (A1, R1) and iFood has since renewed it to (A2, R2). The record
// still carries (A1, R1), equal to `tokensLidos_`, so the stored (A2, R2) replaces it and the
// renewal survives the save. After an activation the record carries (B1, B2), which differs and is
// written as it is. With no stored record yet, the record's own pair stays.
ConfiguracaoIFoodDto ConfiguracaoIFoodController::gravar(ConfiguracaoIFoodDto record) const {
    std::lock_guard lock(mutexTokens_);
    if (std::pair{record.accessToken, record.refreshToken} == tokensLidos_) {
        if (const auto gravado = configuracao_->getFirst()) {
            record.accessToken = gravado->accessToken;
            record.refreshToken = gravado->refreshToken;
        }
    }
    ConfiguracaoIFoodDto salvo = configuracao_->saveOrUpdate(std::move(record));
    // Set only after the write succeeded: if it throws, a pair from an activation still counts as
    // new on the next attempt.
    tokensLidos_ = {salvo.accessToken, salvo.refreshToken};
    return salvo;
}

// Replaces the store object, so a pointer taken from `configuracaoIFood` before this call no
// longer is the one being edited; read it again afterwards.
void ConfiguracaoIFoodController::aplicarGravado(const ConfiguracaoIFoodDto &gravado) {
    configuracaoIFood = ConfiguracaoIFoodStoreFactory::fromDto(gravado);
    if (!gravado.iFoodHabilitado && app_ && app_->avisoSonoroController)
        app_->avisoSonoroController->stop(EnumIntegrador::iFood, true);
}

void ConfiguracaoIFoodController::save() {
    const auto store = configuracaoIFood.value();
    if (!store) return;
    aplicarGravado(gravar(store->toDto()));
}

std::vector<MerchantIFood> ConfiguracaoIFoodController::restaurantesApi() const { return merchants_->listMerchants(); }

std::vector<CatalogIFood> ConfiguracaoIFoodController::catalogsApi(const std::optional<QString> &merchantId) const {
    return catalogs_->listCatalogs(merchantId.value_or(QString()));
}

void ConfiguracaoIFoodController::limparBaseApi() const { sincronizacao_->limparBase(); }
void ConfiguracaoIFoodController::sincronizarCardapio() const { sincronizacao_->sincronizar(); }

void ConfiguracaoIFoodController::iniciarPolling() const {
    if (app_ && app_->pollingIFood) app_->pollingIFood->start();
}
void ConfiguracaoIFoodController::pararPolling() const {
    if (app_ && app_->pollingIFood) app_->pollingIFood->stop();
}
bool ConfiguracaoIFoodController::pollingAtivo() const { return app_ && app_->pollingIFood && app_->pollingIFood->isRunning(); }

void ConfiguracaoIFoodController::acessarCardapio() { modular::Modular::to().push(QStringLiteral("./cardapio_ifood")); }

// A single catalog is taken whatever its context. With more, the outer loop goes over the
// contexts, so DEFAULT wins at any position: for INDOOR, DEFAULT the second is returned. The match
// is a case-sensitive "contains", and a catalog without a context is passed over. A chosen catalog
// without an id gives an empty string, whereas no match at all throws.
QString ConfiguracaoIFoodController::selecionarCatalogo(const std::vector<CatalogIFood> &catalogos) {
    if (catalogos.empty()) throw AppException(QStringLiteral("Nenhum catálogo do iFood foi encontrado."));
    if (catalogos.size() == 1) return catalogos.front().catalogId.value_or(QString());
    for (const char *contexto : {"DEFAULT", "INDOOR"})
        for (const auto &c : catalogos)
            if (c.context && c.context->contains(QLatin1String(contexto))) return c.catalogId.value_or(QString());
    throw AppException(QStringLiteral("Nenhum catálogo foi selecionado."));
}

QString ConfiguracaoIFoodController::toString() const {
    auto flag = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    const auto store = configuracaoIFood.value();
    const auto info = restauranteInfo.value();
    return QStringList{
        QStringLiteral("configuracaoIFood: ") + (store ? store->toString() : QStringLiteral("null")),
        QStringLiteral("isLoading: ") + flag(loading.value()),
        QStringLiteral("formChanged: ") + flag(formChanged),
        QStringLiteral("restauranteInfo: ") + (info ? info->toString() : QStringLiteral("null")),
        QStringLiteral("carregandoInformacoesRestaurante: ") + flag(carregandoInformacoesRestaurante.value()),
        QStringLiteral("erroAoCarregarInformacoesRestaurante: ") + flag(erroAoCarregarInformacoesRestaurante.value()),
        QStringLiteral("erroAoReconectarApi: ") + flag(erroAoReconectarApi.value()),
        QStringLiteral("dispositivos: ") + QString::number(dispositivos.value().size()),
    }
        .join(QLatin1Char('\n'));
}
