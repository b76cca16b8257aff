#pragma once

#include "app/modules/administrativo/base_centralizada/controllers/i_backup_controller.h"
#include "app/modules/administrativo/base_centralizada/services/i_base_centralizada_service.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/modules/administrativo/base_centralizada/stores/base_centralizada_store.h"
#include "app/modules/administrativo/base_centralizada/stores/dispositivo_cliente_store.h"
#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"

#include <nlohmann/json.hpp>

#include <QProperty>

#include <functional>
#include <memory>

class AppController;
class IConfiguracaoCatalogoService;
class LoadingDialogController;
class QWidget;

// The sync settings screen's state. The sync state itself is AppController's;
// this controller only reads it and has it replaced. The network steps
// (verificaCadastro, ativarBaseCentralizada, resetarBaseCentralizada) block:
// they run on a worker, and whatever touches the screens' state is handed to
// the UI thread.
class BaseCentralizadaController {
public:
    using Json = nlohmann::ordered_json;
    struct Dependencias {
        std::shared_ptr<IBaseCentralizadaService> service;
        std::shared_ptr<IDispositivoClienteService> dispositivos;
        std::shared_ptr<AppController> app;
        std::shared_ptr<IConfiguracaoCatalogoService> catalogo;
        // The database backup offered before a download (default: the stand-in).
        std::shared_ptr<IBackupController> backup;
        // Defaults: the restore point of the initial load, the internet check.
        std::function<void()> restaurarPontoDeRestauracao;
        std::function<bool()> online;
    };
    explicit BaseCentralizadaController(Dependencias d);

    QProperty<bool> isLoading{false};
    QProperty<bool> processandoAtivacaoOuDesativacao{false};
    DispositivoClienteStore dispositivoCliente;
    BaseCentralizadaStore &baseCentralizada() const;
    int qtdDadosEnviar() const;
    QBindable<int> bindableQtdDadosEnviar() const;

    bool empresaCadastrada() const { return empresaCadastrada_; }
    bool cargaInicialRealizada() const { return cargaInicialRealizada_; }
    void limparVerificacao() { empresaCadastrada_ = cargaInicialRealizada_ = false; }
    const QString &serial() const { return serial_; }
    IBackupController &backup() const { return *d_.backup; }
    bool online() const;

    // UI thread.
    void load();
    void save();
    void abortarSincronizacao();
    void atualizarNomeDispositivo();
    // Worker.
    void verificaCadastro();
    void ativarBaseCentralizada(LoadingDialogController &dialog);
    void resetarBaseCentralizada();

    QString toString() const;

private:
    Dependencias d_;
    std::optional<DadosEmpresaDto> dadosEmpresa_;
    Json deviceInfo_ = Json::object();
    QString serial_;
    bool empresaCadastrada_ = false;
    bool cargaInicialRealizada_ = false;
};
