#pragma once

#include "app/modules/administrativo/operadores/repositories/operador_repository_local.h"
#include "app/modules/administrativo/operadores/services/i_operador_service.h"
#include "app/modules/administrativo/operadores/services/i_operador_sinc_service.h"

class OperadorService : public CadastroSincService<OperadorDto, OperadorRepositoryLocal>, public IOperadorService {
public:
    explicit OperadorService(std::shared_ptr<OperadorRepositoryLocal> repository = std::make_shared<OperadorRepositoryLocal>(),
                             std::shared_ptr<IOperadorSincService> sinc = nullptr)
        : CadastroSincService(std::move(repository), std::move(sinc)) {}

    std::vector<OperadorDto> getAll() const override { return BaseService::getAll(); }
    std::optional<OperadorDto> getById(const std::optional<QString> &id, bool deleted = false) const override {
        return BaseService::getById(id, deleted);
    }
    std::optional<OperadorDto> getFirst() const override { return BaseService::getFirst(); }
    OperadorDto saveOrUpdate(OperadorDto record) override { return BaseService::saveOrUpdate(std::move(record)); }
    void deleteRecord(OperadorDto record) override { BaseService::deleteRecord(std::move(record)); }
    std::optional<OperadorDto> getByLoginAndSenha(const QString &login, const QString &senha) const override {
        return repository().getByLoginAndSenha(login, senha);
    }
    std::optional<OperadorDto> getByLogin(const QString &login) const override { return repository().getByLogin(login); }
    bool permitirAcesso(const QString &login, const QString &senha) const override {
        const auto operador = getByLoginAndSenha(login, senha);
        if (!operador) throw AppException(QStringLiteral("Login ou senha inválidos."));
        return operador->funcao == EnumFuncaoOperador::admin;
    }
    void redefinirSenha(OperadorDto record) override { repository().redefinirSenha(std::move(record)); }
};
