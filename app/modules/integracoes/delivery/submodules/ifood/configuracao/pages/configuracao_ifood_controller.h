#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"
#include "app/modules/integracoes/delivery/submodules/ifood/catalog/catalog_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/stores/configuracao_ifood_store.h"
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/ifood_merchant_data_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <QList>
#include <QObject>
#include <QProperty>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

class AppController;
class IDispositivoClienteService;
class ISincronizacaoIFoodService;

// One visit of the iFood settings screen. Observable state on the UI thread;
// the calls marked blocking reach iFood or the cloud and run on a worker.
class ConfiguracaoIFoodController : public IScaffoldFormController {
public:
    ConfiguracaoIFoodController(std::shared_ptr<IConfiguracaoIFoodService> configuracao,
                                std::shared_ptr<ISincronizacaoIFoodService> sincronizacao,
                                std::shared_ptr<IMerchantIFoodService> merchants, std::shared_ptr<ICatalogIFoodService> catalogs,
                                std::shared_ptr<AppController> app, std::shared_ptr<IDispositivoClienteService> dispositivos);
    ConfiguracaoIFoodController(const ConfiguracaoIFoodController &) = delete;
    ConfiguracaoIFoodController &operator=(const ConfiguracaoIFoodController &) = delete;

    QProperty<std::shared_ptr<ConfiguracaoIFoodStore>> configuracaoIFood;
    QProperty<bool> loading{false};
    QProperty<std::shared_ptr<IFoodMerchantDataStore>> restauranteInfo;
    QProperty<bool> carregandoInformacoesRestaurante{false};
    QProperty<bool> erroAoCarregarInformacoesRestaurante{false};
    QProperty<bool> erroAoReconectarApi{false};
    QProperty<QList<DispositivoClienteDto>> dispositivos;

    // The settings, the devices, then the store's information (on a worker;
    // `loading` stays true until it arrived).
    void load() override;
    // The same without the store's information; a failure ends the loading.
    void carregarLocal();
    // Blocking on the UI thread; the page saves through gravar/aplicarGravado.
    void save() override;
    void deleteRecord() override {}
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }
    void setIsLoading(bool v) { loading = v; }

    // Blocking: the record stored (cloud first while sync is on).
    // The token pair is the stored one (iFood may have renewed it since the
    // page read it) unless the page got a new pair through the activation.
    ConfiguracaoIFoodDto gravar(ConfiguracaoIFoodDto record) const;
    // The stored record becomes the store; a disabled one silences the iFood sound.
    void aplicarGravado(const ConfiguracaoIFoodDto &gravado);

    // The store's information read on a worker into `restauranteInfo`.
    void carregarInfoRestaurante(const std::optional<QString> &merchantId, std::function<void()> concluido = {});
    // Its three steps, for a caller that runs the blocking one itself.
    void inicioInfoRestaurante();
    std::optional<IFoodMerchantDados> buscarInfoRestaurante(const std::optional<QString> &merchantId) const;
    // An iFood error sets the flags; any other failure is raised again.
    void fimInfoRestaurante(std::optional<IFoodMerchantDados> dados, std::exception_ptr erro);

    // Blocking.
    std::vector<MerchantIFood> restaurantesApi() const;
    std::vector<CatalogIFood> catalogsApi(const std::optional<QString> &merchantId) const;
    void limparBaseApi() const;
    void sincronizarCardapio() const;
    void iniciarPolling() const;
    void pararPolling() const;
    bool pollingAtivo() const;

    void acessarCardapio();
    // The catalog a longer list offers: DEFAULT, else INDOOR.
    static QString selecionarCatalogo(const std::vector<CatalogIFood> &catalogos);

    bool baseCentralizadaAtivada() const;
    QString idDispositivo() const;
    // The credential set chosen at start is the test one.
    static bool credenciaisHomologacao();
    const std::shared_ptr<AppController> &app() const { return app_; }
    QString toString() const;

private:
    std::shared_ptr<IConfiguracaoIFoodService> configuracao_;
    // The pair the page read, to tell an activation's new pair from it.
    mutable std::mutex mutexTokens_;
    mutable std::pair<std::optional<QString>, std::optional<QString>> tokensLidos_;
    std::shared_ptr<ISincronizacaoIFoodService> sincronizacao_;
    std::shared_ptr<IMerchantIFoodService> merchants_;
    std::shared_ptr<ICatalogIFoodService> catalogs_;
    std::shared_ptr<AppController> app_;
    std::shared_ptr<IDispositivoClienteService> dispositivos_;
    QObject contexto_;  // worker deliveries stop with the controller
};
