#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/base_centralizada_dto.h"

#include <nlohmann/json.hpp>

#include <optional>

class LoadingDialogController;

// The company's and the device's ids in the cloud base.
struct IdsCloud {
    QString idEmpresa;
    QString idUsuario;
};

// The cloud-sync state of this installation: registration of the company and
// the device in the cloud base, the initial load, and the periodic sync.
class IBaseCentralizadaService {
public:
    using Json = nlohmann::ordered_json;
    virtual ~IBaseCentralizadaService() = default;

    // The cloud-sync record, or none.
    virtual std::optional<BaseCentralizadaDto> getFirst() const = 0;
    virtual BaseCentralizadaDto saveOrUpdate(BaseCentralizadaDto record) = 0;
    // UI thread: starts the periodic sync; stop_sync stops its timer.
    virtual void start_sync() = 0;
    virtual void stop_sync() = 0;

    // The rest blocks on the network: call it off the UI thread.
    // Whether the cloud knows a company of this CPF/CNPJ (blank: refused).
    virtual bool empresaCadastrada(const QString &cpfCnpj) = 0;
    virtual IdsCloud buscarIdsCloud() = 0;
    // Whether the company's initial load exists in the cloud.
    virtual bool verificarCargaInicialRealizada(const QString &idEmpresa) = 0;
    // Registers a new company with this device; answers the saved record.
    virtual BaseCentralizadaDto cadastrarBaseCentralizada(const Json &deviceInfo) = 0;
    // Links this device to a registered company; answers the saved record.
    virtual BaseCentralizadaDto buscarCadastroNoCloud(const Json &deviceInfo) = 0;
    // The initial load: a download when the record says the company's load is
    // in the cloud, otherwise an upload. Resumes an interrupted one.
    virtual void realizarSincronizacaoInicial(LoadingDialogController &controller, BaseCentralizadaDto record) = 0;
};
