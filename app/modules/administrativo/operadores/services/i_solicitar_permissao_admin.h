#pragma once

#include "app/modules/administrativo/operadores/submodules/log_autenticacao/log_autenticacao_dto.h"

#include <QString>

class QWidget;

// Asks an administrator to authorise a restricted action and logs the grant
// with its details; true only when granted.
class ISolicitarPermissaoAdmin {
public:
    virtual ~ISolicitarPermissaoAdmin() = default;
    virtual bool show(QWidget *ctx, const QString &titulo, const QString &mensagem, const QString &detalhes,
                      EnumTipoAutenticacao tipo) = 0;
};
