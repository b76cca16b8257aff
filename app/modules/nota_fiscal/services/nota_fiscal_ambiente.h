#pragma once

#include "app/modules/nfe_web_service_configuration/dto/nfe_web_service_configuration_dto.h"
#include "libs/ostrel/src/certificate.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"
#include "libs/tessaly/src/nfe_web_service/nfe_web_service.h"

#include <chrono>
#include <functional>
#include <memory>

// What the note services need of the running application and the platform:
// this device's id, the opened certificate, its signer, the web-service
// client and the pause before a receipt query. Tests replace the pieces that
// need the plug-in or real time.
class INotaFiscalAmbiente {
public:
    virtual ~INotaFiscalAmbiente() = default;
    // This device's id in the cloud base (empty when none).
    virtual QString idDispositivo() const = 0;
    virtual ostrel::Certificate abrirCertificado(const QByteArray &arquivo, const QString &senha) const = 0;
    virtual std::shared_ptr<const tessaly::NFeSigner> assinador(const ostrel::Certificate &certificado,
                                                                 const QString &tagReferencia) const = 0;
    virtual std::unique_ptr<tessaly::INFeWebService> webService(const ostrel::Certificate &certificado,
                                                                const NFeWebServiceConfigurationDto &enderecos) const = 0;
    virtual void aguardar(std::chrono::milliseconds tempo) const = 0;
    // Opens a file with the system's default program; false when none can.
    virtual bool abrirArquivo(const QString &caminho) const = 0;
};

// The real pieces: the certificate plug-in, the XML signer, the HTTPS
// transport and a blocking pause (the services run off the UI thread).
class NotaFiscalAmbiente : public INotaFiscalAmbiente {
public:
    explicit NotaFiscalAmbiente(std::function<QString()> idDispositivo) : idDispositivo_(std::move(idDispositivo)) {}
    QString idDispositivo() const override { return idDispositivo_ ? idDispositivo_() : QString(); }
    ostrel::Certificate abrirCertificado(const QByteArray &arquivo, const QString &senha) const override;
    std::shared_ptr<const tessaly::NFeSigner> assinador(const ostrel::Certificate &certificado,
                                                         const QString &tagReferencia) const override;
    std::unique_ptr<tessaly::INFeWebService> webService(const ostrel::Certificate &certificado,
                                                        const NFeWebServiceConfigurationDto &enderecos) const override;
    void aguardar(std::chrono::milliseconds tempo) const override;
    bool abrirArquivo(const QString &caminho) const override;

private:
    std::function<QString()> idDispositivo_;
};
