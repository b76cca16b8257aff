#include "app/modules/administrativo/operadores/components/dialogs/solicitar_permissao_admin_dialog.h"

#include "app/app_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/modular/injector.h"
#include "platform/modular/modular.h"

#include <QLabel>
#include <QVBoxLayout>

SolicitarPermissaoAdminDialogController::SolicitarPermissaoAdminDialogController(
    std::shared_ptr<IOperadorService> operador, std::shared_ptr<ILogAutenticacaoService> log,
    std::shared_ptr<AppController> app)
    : operador_(std::move(operador)), log_(std::move(log)), app_(std::move(app)) {}

std::shared_ptr<SolicitarPermissaoAdminDialogController> SolicitarPermissaoAdminDialogController::criar(modular::Injector &i) {
    // The rows carry this device's id once it joined the cloud base.
    std::weak_ptr<AppController> app = i.tryGet<AppController>();
    LogAutenticacaoRepositoryLocal::setIdDispositivoProvider([app]() -> std::optional<QString> {
        auto a = app.lock();
        if (!a || !a->baseCentralizada.ativada.value()) return std::nullopt;
        return a->baseCentralizada.idDispositivo.value();
    });
    return std::make_shared<SolicitarPermissaoAdminDialogController>(
        i.get<IOperadorService>(), std::make_shared<LogAutenticacaoService>(), i.tryGet<AppController>());
}

void SolicitarPermissaoAdminDialogController::load(EnumTipoAutenticacao tipo) {
    LogAutenticacaoDto dto;
    dto.detalhes = QStringLiteral("Permissão não concedida.");
    if (app_ && app_->operador.value()) dto.idOperadorLogado = app_->operador.value()->fields.id.value_or(QString());
    dto.tipoAutenticacao = tipo;
    logDto = dto;
    try {
        logDto = log_->saveOrUpdate(dto);
    } catch (const std::exception &e) {
        // The authorisation still works; it inserts the row when granted.
        qWarning("Registro de autorização: %s", e.what());
    }
}

void SolicitarPermissaoAdminDialogController::permitir(const QString &descricao) {
    if (!operador_->permitirAcesso(login, senha)) throw AppException(QStringLiteral("Esse usuário não é um administrador."));
    const auto admin = operador_->getByLoginAndSenha(login, senha);
    if (!admin) return;
    LogAutenticacaoDto dto = logDto;
    dto.autorizada = true;
    dto.idOperadorAutorizador = admin->fields.id;
    dto.detalhes = descricao;
    logDto = log_->saveOrUpdate(dto);
}

QString SolicitarPermissaoAdminDialogController::toString() const {
    return QStringLiteral("mostrarSenha: ") + (mostrarSenha.value() ? QStringLiteral("true") : QStringLiteral("false"));
}

namespace {

QWidget *corpo(const QString &mensagem, QWidget **form) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    auto *m = new QLabel(mensagem);
    m->setObjectName(QStringLiteral("mensagem"));
    m->setWordWrap(true);
    col->addWidget(m);
    col->addWidget(new QLabel(QStringLiteral("Um administrador deverá dar permissão.")));
    *form = w;
    return w;
}

DefaultDialogOptions opcoes(const std::optional<QString> &titulo, std::function<void()> permitir) {
    DefaultDialogOptions o;
    o.title = titulo.value_or(QStringLiteral("Sem permissão"));
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("PERMITIR"), std::move(permitir), QStringLiteral("permitir"))};
    o.width = 420;
    return o;
}

}  // namespace

SolicitarPermissaoAdminDialog::SolicitarPermissaoAdminDialog(
    std::shared_ptr<SolicitarPermissaoAdminDialogController> controller, QString descricao, const QString &mensagem,
    EnumTipoAutenticacao tipo, const std::optional<QString> &titulo, QWidget *parent)
    : DefaultDialog(corpo(mensagem, &form_), opcoes(titulo, [this] { permitir(); }), parent),
      controller_(std::move(controller)),
      descricao_(std::move(descricao)) {
    form_ = content();
    auto *c = controller_.get();
    FormTextField::Options o;
    o.label = QStringLiteral("Login");
    o.required = true;
    o.objectName = QStringLiteral("login");
    o.validator = [](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty()) return QStringLiteral("Campo obrigatório");
        return std::nullopt;
    };
    o.onChanged = [c](const QString &t) { c->setLogin(t); };
    o.onSaved = [c](const QString &t) { c->setLogin(t); };
    login_ = new FormTextField(o);
    form_->layout()->addWidget(login_);
    SenhaFormFieldWidget::Params p;
    p.required = true;
    p.obscureText = !c->mostrarSenha.value();
    p.onChanged = [c](const QString &t) { c->setSenha(t); };
    p.onSaved = [c](const QString &t) { c->setSenha(t); };
    p.onToggleVisibility = [this, c] { senha_->setObscureText(!c->setMostrarSenha()); };
    p.onFieldSubmitted = [this] { permitir(); };
    senha_ = new SenhaFormFieldWidget(p);
    senha_->setObjectName(QStringLiteral("senha"));
    form_->layout()->addWidget(senha_);
    setInitialFocus(login_->edit());
    c->load(tipo);
}

void SolicitarPermissaoAdminDialog::permitir() {
    if (!form::validate(form_)) return;
    form::save(form_);
    try {
        auto controller = controller_;
        const QString descricao = descricao_;
        LoadingDialog::inProgressOnUi<void>(this, QStringLiteral("Permitindo acesso..."),
                                            [controller, descricao](LoadingDialogController &) { controller->permitir(descricao); });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return;
    }
    closeWith(true);
}

bool SolicitarPermissaoAdminDialog::show(QWidget *ctx, const QString &descricao, const QString &mensagem,
                                         EnumTipoAutenticacao tipo, const std::optional<QString> &titulo) {
    auto controller = modular::Modular::get<SolicitarPermissaoAdminDialogController>();
    SolicitarPermissaoAdminDialog dialog(controller, descricao, mensagem, tipo, titulo, DefaultDialog::hostFor(ctx));
    return dialog.execAnswer().toBool();
}
