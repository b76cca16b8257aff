#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"

#include <optional>
#include <vector>

class IOperadorService {
public:
    virtual ~IOperadorService() = default;
    // Active operators ordered by name.
    virtual std::vector<OperadorDto> getAll() const = 0;
    virtual std::optional<OperadorDto> getById(const std::optional<QString> &id, bool deleted = false) const = 0;
    virtual std::optional<OperadorDto> getFirst() const = 0;
    // Cloud first while sync is on, then stored locally.
    virtual OperadorDto saveOrUpdate(OperadorDto record) = 0;
    virtual void deleteRecord(OperadorDto record) = 0;
    virtual std::optional<OperadorDto> getByLoginAndSenha(const QString &login, const QString &senha) const = 0;
    virtual std::optional<OperadorDto> getByLogin(const QString &login) const = 0;
    // Whether the credentials are an administrator's; throws "Login ou senha
    // inválidos." when they match no active operator.
    virtual bool permitirAcesso(const QString &login, const QString &senha) const = 0;
    virtual void redefinirSenha(OperadorDto record) = 0;
};
