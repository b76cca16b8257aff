/*
 * Replaces an operator's password and logs that operator in. The page copies the operator into the
 * controller, the form writes the new password over the copy, and save() passes it on to the
 * service, the remembered login, the configuration and the session. The trocouSenha flag links the
 * two classes: the page's destructor reads it to decide whether the session is cleared.
 */
#include "app/modules/administrativo/operadores/pages/recuperar_senha_page.h"

#include "app/app_controller.h"
#include "app/shared/components/form/senha_fields.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QLabel>
#include <QVBoxLayout>

RecuperarSenhaController::RecuperarSenhaController(std::shared_ptr<IOperadorService> operador,
                                                   std::shared_ptr<ILoginService> login,
                                                   std::shared_ptr<IAppConfigService> appConfig,
                                                   std::shared_ptr<AppController> app)
    : operador_(std::move(operador)), login_(std::move(login)), appConfig_(std::move(appConfig)), app_(std::move(app)) {}

void RecuperarSenhaController::save() {
    const QString nova = operador.senha;
    operador_->redefinirSenha(operador);
    // The id is dereferenced without a test, so the operator given to the page must already be
    // stored.
    if (auto linha = login_->getByIdOperador(*operador.fields.id)) {
        // The remembered password follows the new one.
        linha->operador.senha = nova;
        login_->saveOrUpdate(*linha);
        // The configuration holds the password of a single operator, so it changes only when it
        // names this one. With no remembered login row it is not touched at all.
        if (auto config = appConfig_->getFirst(); config && config->idOperador == operador.fields.id) {
            config->senhaOperadorLogado = nova;
            appConfig_->saveOrUpdate(*config);
        }
    }
    // The logged mark goes on a copy, leaving the record being edited as it was.
    OperadorDto logado = operador;
    logado.logado = true;
    if (app_) app_->setOperador(logado);
    // Set last: if any write above throws, it stays false and closing the page still clears the
    // session.
    trocouSenha = true;
    formChanged = false;
}

RecuperarSenhaPage::RecuperarSenhaPage(std::shared_ptr<RecuperarSenhaController> controller, const OperadorDto &operador,
                                       QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("recuperarSenhaPage"));
    auto *c = controller_.get();
    c->operador = operador;
    auto *texto = new QLabel(QStringLiteral("Escolha uma nova senha para o usuário <b>%1</b>").arg(operador.nome.toHtmlEscaped()));
    SenhaFormFieldWidget::Params p;
    p.label = QStringLiteral("Senha");
    p.required = true;
    p.validator = [](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty()) return QStringLiteral("Campo obrigatório");
        return std::nullopt;
    };
    p.onSaved = [c](const QString &t) { c->setNovaSenha(t); };
    senha_ = new SenhaFormFieldWidget(p);
    SenhaFormFieldWidget::Params pc;
    pc.label = QStringLiteral("Confirmar senha");
    pc.required = true;
    pc.validator = [this](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty()) return QStringLiteral("Campo obrigatório");
        // senha_ is read when the validator runs, so the comparison uses the password as it stands
        // then.
        if (t != senha_->text()) return QStringLiteral("Senha de confirmação errada");
        return std::nullopt;
    };
    confirmacao_ = new SenhaFormFieldWidget(pc);
    ScaffoldForm::Options so;
    // If save() throws, popPage is not reached and the page stays open. Otherwise the page closes
    // with true as its answer.
    so.onSave = [this] {
        controller_->save();
        modular::Modular::popPage(this, true);
    };
    scaffold_ = new ScaffoldForm(QStringLiteral("Redefinir senha"), c, {texto, senha_, confirmacao_}, so, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
}

RecuperarSenhaPage::~RecuperarSenhaPage() {
    // Left without a new password: nobody stays logged in.
    if (!controller_->trocouSenha) {
        // Runs however the page is closed. controller_ is still valid here because members are
        // destroyed after this body.
        if (auto app = modular::Modular::tryGet<AppController>()) app->setOperador(std::nullopt);
    }
}
