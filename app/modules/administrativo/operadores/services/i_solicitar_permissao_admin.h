#pragma once

#include <QString>

class QWidget;

// Kinds of restricted action an administrator's grant is logged under.
enum class EnumTipoAutenticacao { cancelamentoOperacaoSangria, cancelamentoOperacaoSuprimento };

// Asks an administrator to authorise a restricted action and logs the grant
// with its details; true only when granted.
class ISolicitarPermissaoAdmin {
public:
    virtual ~ISolicitarPermissaoAdmin() = default;
    virtual bool show(QWidget *ctx, const QString &titulo, const QString &mensagem, const QString &detalhes,
                      EnumTipoAutenticacao tipo) = 0;
};
