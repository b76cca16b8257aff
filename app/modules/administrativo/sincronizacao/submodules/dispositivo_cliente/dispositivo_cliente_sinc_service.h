/*
 * Declares how a device of the company goes over the wire and the service that synchronises such
 * devices through the shared engine.
 */
#pragma once

#include "app/modules/administrativo/base_centralizada/repositories/dispositivo_cliente_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// A device of the company on the cloud wire: "idDispositivo" is the device it
// describes, whoever sends it, and stands after "nome".
class DispositivoClienteContract : public contrato::Contrato<DispositivoClienteDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    // Requires "idDispositivo" and puts it in both the record and the contract, so the two agree
    // after reading. A contract built from a record and another id may hold two different ones,
    // and toJson writes the record's.
    void fromJson(const Json &json) override;
};

// Adds nothing to the generic interface; it gives this service a type of its own.
class IDispositivoClienteSincService : public ICadastroSincService<DispositivoClienteDto> {};

class DispositivoClienteSincService : public BaseSincService<DispositivoClienteDto, DispositivoClienteContract,
                                                             DispositivoClienteRepositoryLocal, IDispositivoClienteSincService> {
public:
    explicit DispositivoClienteSincService(
        std::shared_ptr<DispositivoClienteRepositoryLocal> r = std::make_shared<DispositivoClienteRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("DispositivosCliente"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("dispositivos da sincronização"); }
};
