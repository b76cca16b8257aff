#include "app/modules/administrativo/operadores/submodules/login/login_controller.h"

#include "app/app_controller.h"
#include "app/shared/exceptions/app_exception.h"

#include <algorithm>

LoginController::LoginController(Servicos servicos) : s_(std::move(servicos)) {}

void LoginController::load() {
    const std::vector<LoginDto> lembrados = s_.login->buscarOperadores();
    const std::vector<OperadorDto> todos = s_.operador->getAll();
    appConfig_ = s_.appConfig->getFirst();
    operadores.clear();
    selecionado_.reset();
    for (const LoginDto &l : lembrados) operadores.push_back({l.fields, l.operador, l.operador.senha});
    for (const OperadorDto &o : todos) {
        const bool jaListado = std::any_of(operadores.begin(), operadores.end(),
                                           [&](const LoginEntrada &e) { return e.operador.login == o.login; });
        if (jaListado) continue;
        LoginEntrada e;
        e.base.id = generateUuidV1();
        e.operador = o;
        if (!e.operador.fields.id) e.operador.fields.id = generateUuidV1();
        operadores.push_back(e);
    }
    // By login, character codes (upper case first).
    std::stable_sort(operadores.begin(), operadores.end(),
                     [](const LoginEntrada &a, const LoginEntrada &b) { return a.operador.login < b.operador.login; });
    if (appConfig_ && appConfig_->idOperador) {
        for (size_t i = 0; i < operadores.size(); ++i)
            if (operadores[i].operador.fields.id == appConfig_->idOperador) {
                selecionado_ = int(i);
                break;
            }
    }
    const LoginEntrada *e = operadorLogado();
    usarNovaConta = !e || e->senha.isEmpty();
    login = e ? e->operador.login : QString();
    senha = e ? e->senha : QString();
}

const LoginEntrada *LoginController::operadorLogado() const {
    if (selecionado_ && *selecionado_ < int(operadores.size())) return &operadores[size_t(*selecionado_)];
    if (appConfig_ && appConfig_->idOperador && appConfig_->senhaOperadorLogado)
        for (const auto &e : operadores)
            if (e.operador.fields.id == appConfig_->idOperador && e.senha == *appConfig_->senhaOperadorLogado) return &e;
    return operadores.empty() ? nullptr : &operadores.front();
}

int LoginController::indiceOperadorLogado() const {
    const LoginEntrada *e = operadorLogado();
    return e ? int(e - operadores.data()) : -1;
}

void LoginController::setOperadorSelecionado(int index) {
    if (index < 0 || index >= int(operadores.size())) return;
    selecionado_ = index;
    const LoginEntrada &e = operadores[size_t(index)];
    usarNovaConta = e.senha.isEmpty();
    login = e.operador.login;
    senha = e.senha;
}

void LoginController::realizarLogin() {
    std::optional<OperadorDto> operador = s_.operador->getByLoginAndSenha(login, senha);
    if (!operador) throw AppException(QStringLiteral("Usuário não encontrado com este login e senha."));
    if (lembrarLogin.value()) {
        auto it = std::find_if(operadores.begin(), operadores.end(), [&](const LoginEntrada &e) {
            return e.operador.login == login && e.senha == senha;
        });
        if (it != operadores.end()) {
            OperadorDto o = it->operador;
            o.senha = senha;
            s_.login->saveOrUpdate(LoginDto(it->base, o));
        } else {
            s_.login->saveOrUpdate(LoginDto(*operador));
        }
    }
    if (appConfig_) {
        appConfig_->idOperador = operador->fields.id;
        appConfig_->senhaOperadorLogado = lembrarLogin.value() ? std::optional<QString>(senha) : std::nullopt;
        appConfig_ = s_.appConfig->saveOrUpdate(*appConfig_);
    }
    operador->logado = true;
    if (s_.app) s_.app->setOperador(*operador);
    if (s_.aposLogin) s_.aposLogin();
}

void LoginController::esquecerOperador(const QString &loginOperador, const QString &senhaOperador) {
    const std::optional<OperadorDto> operador = s_.operador->getByLoginAndSenha(loginOperador, senhaOperador);
    if (!operador) throw AppException(QStringLiteral("Usuário não encontrado."));
    const std::optional<LoginDto> linha = s_.login->getByIdOperador(*operador->fields.id);
    if (!linha) return;
    s_.login->deleteRecord(*linha);
    if (appConfig_ && appConfig_->idOperador == operador->fields.id) {
        appConfig_->idOperador.reset();
        if (s_.app) s_.app->setOperador(std::nullopt);
    }
    for (auto &e : operadores)
        if (e.operador.fields.id == operador->fields.id) e.senha.clear();
    const LoginEntrada *e = operadorLogado();
    login = e ? e->operador.login : QString();
    senha = e ? e->senha : QString();
    lembrarLogin = false;
    usarNovaConta = true;
}

double LoginController::getLargura(double w) { return w / 1.9 >= 650 ? w / 1.9 : w / 1.3; }
double LoginController::getAltura(double h) { return h / 1.5 >= 600 ? h / 1.5 : h / 1.2; }
