#pragma once

#include "app/modules/administrativo/operadores/services/i_operador_service.h"
#include "app/modules/administrativo/operadores/submodules/log_autenticacao/log_autenticacao_repository_local.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <QProperty>

#include <memory>
#include <optional>

class AppController;
class FormTextField;
class SenhaFormFieldWidget;
namespace modular {
class Injector;
}

// One opening of the administrator's authorisation: the typed credentials
// and the log row of this request. A fresh one per opening, so nothing typed
// before (nor the show-password choice) carries over.
class SolicitarPermissaoAdminDialogController {
public:
    SolicitarPermissaoAdminDialogController(std::shared_ptr<IOperadorService> operador,
                                            std::shared_ptr<ILogAutenticacaoService> log,
                                            std::shared_ptr<AppController> app);
    // The root binding's factory.
    static std::shared_ptr<SolicitarPermissaoAdminDialogController> criar(modular::Injector &i);

    QString login;
    QString senha;
    QProperty<bool> mostrarSenha{false};
    LogAutenticacaoDto logDto;

    // Writes the refused row of this request; a storage failure is only logged.
    void load(EnumTipoAutenticacao tipo);
    void setLogin(const std::optional<QString> &v) { login = v.value_or(QString()); }
    void setSenha(const std::optional<QString> &v) { senha = v.value_or(QString()); }
    bool setMostrarSenha() {
        mostrarSenha = !mostrarSenha.value();
        return mostrarSenha.value();
    }
    // Checks the typed administrator and turns the row into an authorisation.
    void permitir(const QString &descricao);
    QString toString() const;

private:
    std::shared_ptr<IOperadorService> operador_;
    std::shared_ptr<ILogAutenticacaoService> log_;
    std::shared_ptr<AppController> app_;
};

// "Sem permissão": an administrator types a login and password on the spot.
class SolicitarPermissaoAdminDialog : public DefaultDialog {
    Q_OBJECT
public:
    SolicitarPermissaoAdminDialog(std::shared_ptr<SolicitarPermissaoAdminDialogController> controller, QString descricao,
                                  const QString &mensagem, EnumTipoAutenticacao tipo,
                                  const std::optional<QString> &titulo, QWidget *parent = nullptr);

    // True only when an administrator authorised the action.
    static bool show(QWidget *ctx, const QString &descricao, const QString &mensagem, EnumTipoAutenticacao tipo,
                     const std::optional<QString> &titulo = std::nullopt);

    FormTextField *loginField() const { return login_; }
    SenhaFormFieldWidget *senhaField() const { return senha_; }
    void permitir();

private:
    std::shared_ptr<SolicitarPermissaoAdminDialogController> controller_;
    QString descricao_;
    QWidget *form_;
    FormTextField *login_;
    SenhaFormFieldWidget *senha_;
};
