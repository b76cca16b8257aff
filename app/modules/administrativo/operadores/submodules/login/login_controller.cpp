#include "app/modules/administrativo/operadores/submodules/login/login_controller.h"

#include "app/app_controller.h"
#include "app/shared/api/quelto_api.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/services/coleta_dados_util.h"
#include "platform/os/installation_settings.h"

#include <algorithm>

LoginController::LoginController(Servicos servicos) : s_(std::move(servicos)) {
    if (!s_.pedirCodigo)
        s_.pedirCodigo = [](const QString &cpfCnpj) {
            return QueltoApi::post(QStringLiteral("operador/confirmar_email"), {{"cnpj", cpfCnpj.toStdString()}});
        };
    if (!s_.agora) s_.agora = [] { return QDateTime::currentDateTime(); };
    if (!s_.eventoLogin) s_.eventoLogin = [] { ColetaDadosUtil::realizouLogin(); };
    if (!s_.dadosEmpresa)
        s_.dadosEmpresa = [app = std::weak_ptr<AppController>(s_.app)]() -> std::optional<DadosEmpresaDto> {
            auto a = app.lock();
            return a ? a->dadosEmpresa.value() : std::nullopt;
        };
}

OperadorDto LoginController::getOperador(const QString &loginOperador) const {
    if (loginOperador.trimmed().isEmpty()) throw AppException(QStringLiteral("Preencha o login."));
    auto o = s_.operador->getByLogin(loginOperador);
    if (!o) throw AppException(QStringLiteral("Usuário não encontrado com o login: ") + loginOperador + QStringLiteral("."));
    return *o;
}

bool LoginController::podeEnviarEmailRecuperarSenha() {
    if (!appConfig_) throw AppException(QStringLiteral("Não foi possível carregar as informações."));
    const qint64 desde =
        appConfig_->dataHoraUltimoReenvioEmailRecuperarSenha ? appConfig_->dataHoraUltimoReenvioEmailRecuperarSenha->msecsTo(s_.agora()) : 0;
    const qint64 minutosRestantes = (60LL * 60 * 1000 - desde) / (60 * 1000);
    const bool bloqueado = appConfig_->qtdReenvioEmailRecuperarSenha >= kLimiteEmails && minutosRestantes >= 1;
    const QString isento = os::InstallationSettings::value(QString::fromLatin1(kCnpjIsentoSetting)).value_or(QString());
    const QString cpfCnpj = empresa_ ? empresa_->cpfCnpj.value_or(QString()) : QString();
    if (bloqueado && (isento.isEmpty() || cpfCnpj != isento))
        throw AppException(QStringLiteral("Você ultrapassou o limite permitido de reenvio de e-mails. Aguarde %1 minuto(s).")
                               .arg(minutosRestantes));
    if (appConfig_->qtdReenvioEmailRecuperarSenha >= kLimiteEmails) {
        appConfig_->qtdReenvioEmailRecuperarSenha = 0;
        appConfig_ = s_.appConfig->saveOrUpdate(*appConfig_);
    }
    return true;
}

QString LoginController::enviarEmail() {
    empresa_ = s_.dadosEmpresa();
    podeEnviarEmailRecuperarSenha();
    if (!empresa_) throw AppException(QStringLiteral("Não foi possível encontrar os dados da empresa."));
    const nlohmann::ordered_json resposta = s_.pedirCodigo(empresa_->cpfCnpj.value_or(QString()));
    std::optional<QString> codigo;
    if (resposta.is_object() && resposta.contains("code") && !resposta["code"].is_null())
        codigo = QString::fromStdString(resposta["code"].is_string() ? resposta["code"].get<std::string>() : resposta["code"].dump());
    appConfig_->qtdReenvioEmailRecuperarSenha += 1;
    appConfig_->dataHoraUltimoReenvioEmailRecuperarSenha = s_.agora();
    appConfig_ = s_.appConfig->saveOrUpdate(*appConfig_);
    if (!codigo || codigo->isEmpty()) throw AppException(QStringLiteral("Não foi possível gerar o código de verificação."));
    return *codigo;
}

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
    // Not awaited; the home screen opens right after.
    s_.eventoLogin();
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
