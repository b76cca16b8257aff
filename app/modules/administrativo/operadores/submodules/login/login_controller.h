#pragma once

#include "app/modules/administrativo/operadores/services/i_operador_service.h"
#include "app/modules/administrativo/operadores/submodules/login/login_repository_local.h"
#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/app_config/services/app_config_service.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <QProperty>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppController;

// One entry of the login's user list: an operator and, when remembered on
// this terminal, his password.
struct LoginEntrada {
    BaseDtoFields base;  // of the login row (a fresh key when none)
    OperadorDto operador;
    QString senha;  // the remembered password, empty when none
};

// The login screen's state.
class LoginController {
public:
    struct Servicos {
        std::shared_ptr<ILoginService> login;
        std::shared_ptr<IOperadorService> operador;
        std::shared_ptr<IAppConfigService> appConfig;
        std::shared_ptr<AppController> app;
        std::function<void()> aposLogin;  // restart the sync, refresh and open the home screen
        // The usage event of a login, sent in the background (default: ColetaDadosUtil::realizouLogin).
        std::function<void()> eventoLogin;
        // Password recovery: the account service's code for a CPF/CNPJ (default: the
        // account-service client), the clock, and the company of the global state.
        std::function<nlohmann::ordered_json(const QString &cpfCnpj)> pedirCodigo;
        std::function<QDateTime()> agora;
        std::function<std::optional<DadosEmpresaDto>()> dadosEmpresa;
    };
    static constexpr int kLimiteEmails = 3;
    // The installation setting naming the one company the e-mail limit never blocks.
    static constexpr const char *kCnpjIsentoSetting = "CNPJ_ISENTO_LIMITE_EMAIL";
    explicit LoginController(Servicos servicos);

    std::vector<LoginEntrada> operadores;
    QProperty<bool> mostrarSenha{false};
    QProperty<bool> lembrarLogin{false};
    QProperty<bool> usarNovaConta{false};
    QString login;
    QString senha;
    const std::optional<AppConfigDto> &appConfig() const { return appConfig_; }

    void load();
    // The entry shown: the chosen one, else the terminal's last operator with
    // his remembered password, else the first.
    const LoginEntrada *operadorLogado() const;
    void setOperadorSelecionado(int index);
    int indiceOperadorLogado() const;
    void realizarLogin();
    void esquecerOperador(const QString &login, const QString &senha);

    // Password recovery: the operator of a login, the e-mail limit, and the code sent.
    OperadorDto getOperador(const QString &login) const;
    bool podeEnviarEmailRecuperarSenha();
    QString enviarEmail();
    const std::optional<DadosEmpresaDto> &empresa() const { return empresa_; }

    // The wide layout's card for a window of this size.
    static double getLargura(double larguraJanela);
    static double getAltura(double alturaJanela);

private:
    Servicos s_;
    std::optional<AppConfigDto> appConfig_;
    std::optional<int> selecionado_;
    std::optional<DadosEmpresaDto> empresa_;
};
