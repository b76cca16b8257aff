#pragma once

#include "app/modules/administrativo/base_centralizada/services/i_atualiza_senha_cloud_service.h"
#include "app/modules/administrativo/base_centralizada/stores/enum_status_cloud.h"
#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"
#include "app/modules/administrativo/config_mesas_comandas/dtos/config_mesas_comandas_dto.h"
#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/integracoes/delivery/submodules/catalogo_online/polling/i_polling_catalogo_online_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/i_polling_ifood_service.h"
#include "app/modules/pdv/submodules/venda/submodules/transacao/services/transacao_pendente_service.h"

#include <QObject>
#include <QProperty>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class AppController;
class AutoUpdatePlugin;

// A load's end: nullptr when it succeeded, else its failure.
using DashboardConcluido = std::function<void(std::exception_ptr)>;

// The home screen's state and its load, which also starts the background
// services of the run (cloud sync, order pollers, pending terminal
// transactions, device information, version check).
class DashboardController {
public:
    struct Servicos {
        std::shared_ptr<AppController> app;
        std::shared_ptr<INfeConfigService> nfeConfig;
        std::shared_ptr<ITransacaoPendenteService> transacaoPendente;
        std::shared_ptr<IContaDigitalConfigService> contaDigital;
        std::shared_ptr<IPollingIFoodService> pollingIFood;
        std::shared_ptr<IPollingCatalogoOnlineService> pollingCatalogoOnline;
        std::shared_ptr<IAtualizaSenhaCloudService> senhaCloud;
        AutoUpdatePlugin *autoUpdate = nullptr;  // none: the process-wide plug-in
        // Replaces the whole route stack; default: the application's navigator.
        std::function<void(const QString &path)> navegar;
    };

    explicit DashboardController(Servicos servicos);
    DashboardController(const DashboardController &) = delete;
    DashboardController &operator=(const DashboardController &) = delete;

    QProperty<bool> updateAvailable{false};
    QProperty<bool> hasToUpdate{false};
    QProperty<std::optional<NfeConfigDto>> nfeConfigDto;
    QProperty<bool> isContingencia{true};
    QProperty<bool> alertExpanded{true};
    QProperty<std::optional<ConfigMesasComandasDto>> configMesasComandas;
    QProperty<bool> hideSincronizacaoDesabilitada{true};
    QProperty<std::optional<bool>> hideValoresDashboard;
    QProperty<bool> exibirContaDigitalSaldoCard{false};
    QProperty<bool> loading{false};
    QProperty<bool> showCloudDesabilitado;

    // Steps 2 to 9 read and fail; the background steps are only started. The
    // version flags arrive from a worker, then `concluido` runs.
    void load(DashboardConcluido concluido = {});
    void loadConfigMesasComandas();
    void setHideValoresDashboard();
    void setHideSincronizacaoDesabilitada();
    bool setAlertExpanded(bool value) {
        alertExpanded = value;
        return value;
    }
    // The login runs it after every successful login; no field is reset.
    void resetInstance(DashboardConcluido concluido = {}) { load(std::move(concluido)); }
    // NFC-e back to normal emission, offline mode off.
    void removerNfeConfigEmContingencia();
    // Blocking (network): a newer certificate than the stored one is kept
    // for the company in the account service.
    static bool temNovoCertificadoDigitalDisponivel(const std::optional<DadosEmpresaDto> &dados,
                                                    const std::optional<NfeConfigDto> &nfe,
                                                    class ICertificadoDigitalApiService &api);

    AppController &app() const { return *s_.app; }
    AutoUpdatePlugin &autoUpdate() const;
    QString toString() const;

private:
    Servicos s_;
    QObject contexto_;  // worker deliveries stop with the controller
};
