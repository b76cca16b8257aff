/*
 * Declares the form that sets a new password and the controller behind it. The page hands the
 * operator to the controller on construction, so load() has nothing to fetch. Destroying the page
 * is part of the flow, as its destructor ends the session unless a password was saved.
 */
#pragma once

#include "app/modules/administrativo/operadores/services/i_operador_service.h"
#include "app/modules/administrativo/operadores/submodules/login/login_repository_local.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <QProperty>
#include <QWidget>

#include <memory>

class AppController;
class SenhaFormFieldWidget;

// A new password for an operator who proved the company's e-mail.
class RecuperarSenhaController : public IScaffoldFormController {
public:
    RecuperarSenhaController(std::shared_ptr<IOperadorService> operador, std::shared_ptr<ILoginService> login,
                             std::shared_ptr<IAppConfigService> appConfig, std::shared_ptr<AppController> app);
    OperadorDto operador;
    // Becomes true only at the end of a complete save(); the page's destructor depends on it.
    bool trocouSenha = false;
    QProperty<bool> loading{false};
    // Overwrites the password in the record itself, which save() then sends to the service.
    void setNovaSenha(const QString &s) { operador.senha = s; }
    void load() override {}
    void save() override;
    void deleteRecord() override {}
    // This form never deletes, which is why deleteRecord() is empty.
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }

private:
    std::shared_ptr<IOperadorService> operador_;
    std::shared_ptr<ILoginService> login_;
    std::shared_ptr<IAppConfigService> appConfig_;
    std::shared_ptr<AppController> app_;
};

// "Redefinir senha".
class RecuperarSenhaPage : public QWidget {
    Q_OBJECT
public:
    // Takes the operator by reference but copies it into the controller, so the caller's object
    // need not outlive the call.
    RecuperarSenhaPage(std::shared_ptr<RecuperarSenhaController> controller, const OperadorDto &operador,
                       QWidget *parent = nullptr);
    ~RecuperarSenhaPage() override;
    ScaffoldForm *scaffold() const { return scaffold_; }
    SenhaFormFieldWidget *senha() const { return senha_; }
    SenhaFormFieldWidget *confirmacao() const { return confirmacao_; }

private:
    std::shared_ptr<RecuperarSenhaController> controller_;
    ScaffoldForm *scaffold_;
    SenhaFormFieldWidget *senha_;
    SenhaFormFieldWidget *confirmacao_;
};
