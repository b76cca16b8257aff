#pragma once

#include "app/modules/administrativo/autorizacao_obter_xml/services/i_autorizacao_obter_xml_service.h"
#include "app/shared/exceptions/app_exception.h"

#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"
#include "libs/ostrel/src/certificate.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class AppController;

// What the note of a sale reads of the running application: the fiscal
// settings and certificate it holds, its version and this device's id in the
// cloud base.
class IVendaNotaFiscalContexto {
public:
    virtual ~IVendaNotaFiscalContexto() = default;
    virtual std::optional<NfeConfigDto> nfeConfigDto() const = 0;
    virtual std::optional<ostrel::Certificate> certificadoDigital() const = 0;
    virtual QString versaoApp() const = 0;
    virtual QString idDispositivo() const = 0;
    // The iFood merchant the shop sells through, when linked.
    virtual std::optional<QString> merchantIdIFood() const = 0;
};

// The application state itself.
class AppControllerNotaFiscalContexto : public IVendaNotaFiscalContexto {
public:
    explicit AppControllerNotaFiscalContexto(AppController &app) : app_(app) {}
    std::optional<NfeConfigDto> nfeConfigDto() const override;
    std::optional<ostrel::Certificate> certificadoDigital() const override;
    QString versaoApp() const override;
    QString idDispositivo() const override;
    // The iFood settings keep no merchant id yet: no intermediary is written.
    std::optional<QString> merchantIdIFood() const override { return std::nullopt; }

private:
    AppController &app_;
};

// Without the fiscal settings' list: nobody besides the parties.
class AutorizacaoObterXmlServiceVazio : public IAutorizacaoObterXmlService {
public:
    std::vector<AutorizacaoObterXmlDto> getAll() const override { return {}; }
    AutorizacaoObterXmlDto saveOrUpdateCloud(AutorizacaoObterXmlDto) override { indisponivel(); }
    AutorizacaoObterXmlDto saveOrUpdateInTransaction(AutorizacaoObterXmlDto, Transaction &) override { indisponivel(); }

private:
    [[noreturn]] static void indisponivel() {
        throw AppException(QStringLiteral("A lista de CPF/CNPJ autorizados não está disponível aqui."));
    }
};
