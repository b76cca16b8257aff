#pragma once

#include "app/modules/administrativo/operadores/submodules/log_autenticacao/log_autenticacao_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

// One administrator authorisation of the log, on the cloud wire: its
// "idDispositivo" is the device where it happened.
class LogAutenticacaoContract : public contrato::Contrato<LogAutenticacaoDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

class ILogAutenticacaoSincService : public ICadastroSincService<LogAutenticacaoDto> {};

class LogAutenticacaoSincService : public BaseSincService<LogAutenticacaoDto, LogAutenticacaoContract,
                                                          LogAutenticacaoRepositoryLocal, ILogAutenticacaoSincService> {
public:
    explicit LogAutenticacaoSincService(
        std::shared_ptr<LogAutenticacaoRepositoryLocal> r = std::make_shared<LogAutenticacaoRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("LogAutenticacao"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("logs de autenticações"); }
};
