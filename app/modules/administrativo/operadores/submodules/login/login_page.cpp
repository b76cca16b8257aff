#include "app/modules/administrativo/operadores/submodules/login/login_page.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/operadores/components/dialogs/confirmar_email_dialog.h"
#include "app/modules/administrativo/operadores/pages/operador_cadastro_page.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/components/responsive/layout_manager.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include "app/shared/components/widgets/font_scale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

LoginPage::LoginPage(std::shared_ptr<LoginController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("loginPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppTheme::secondary());
    setPalette(pal);

    card_ = new QWidget(this);
    card_->setObjectName(QStringLiteral("loginCard"));
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet(QStringLiteral("#loginCard { background: white; border-radius: 12px; }"));
    auto *cardLayout = new QVBoxLayout(card_);
    form_ = new QWidget;
    form_->setMaximumWidth(420);
    auto *col = new QVBoxLayout(form_);
    col->setSpacing(12);
    cardLayout->addStretch();
    cardLayout->addWidget(form_, 0, Qt::AlignHCenter);
    cardLayout->addStretch();

    auto *ola = new QLabel(QStringLiteral("Olá!"));
    ola->setFont(fonteEscalada(ola->font(), 2, QFont::Bold));
    col->addWidget(ola);
    col->addWidget(new QLabel(QStringLiteral("Escolha um usuário.")));

    usuarios_ = new QComboBox;
    usuarios_->setObjectName(QStringLiteral("usuarios"));
    usuarios_->setMinimumHeight(40);
    connect(usuarios_, &QComboBox::activated, this, [this](int i) { escolher(i); });
    col->addWidget(usuarios_);
    senhaHost_ = new QWidget;
    auto *senhaLayout = new QVBoxLayout(senhaHost_);
    senhaLayout->setContentsMargins(0, 0, 0, 0);
    col->addWidget(senhaHost_);

    auto *linha = new QHBoxLayout;
    lembrar_ = new QCheckBox(QStringLiteral("Lembrar senha"));
    lembrar_->setObjectName(QStringLiteral("lembrarSenha"));
    connect(lembrar_, &QCheckBox::toggled, this, [this](bool v) { controller_->lembrarLogin = v; });
    esquecer_ = new QPushButton(QStringLiteral("Esquecer senha"));
    esquecer_->setObjectName(QStringLiteral("esquecerSenha"));
    esquecer_->setFlat(true);
    connect(esquecer_, &QPushButton::clicked, this, [this] { esquecer(); });
    redefinir_ = new QPushButton(QStringLiteral("Redefinir senha"));
    redefinir_->setObjectName(QStringLiteral("redefinirSenha"));
    redefinir_->setFlat(true);
    connect(redefinir_, &QPushButton::clicked, this, [this] { redefinirSenha(); });
    linha->addWidget(lembrar_);
    linha->addWidget(esquecer_);
    linha->addStretch();
    linha->addWidget(redefinir_);
    col->addLayout(linha);

    entrar_ = new QPushButton(QStringLiteral("Entrar"));
    entrar_->setObjectName(QStringLiteral("btn entrar"));
    entrar_->setFixedWidth(324);
    entrar_->setMinimumHeight(44);
    entrar_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 6px; font-weight: 600; }")
                               .arg(AppTheme::css(AppTheme::primary())));
    connect(entrar_, &QPushButton::clicked, this, [this] { submeter(); });
    col->addWidget(entrar_, 0, Qt::AlignHCenter);
    lembrarNotifier_ = controller_->lembrarLogin.addNotifier([this] {
        QSignalBlocker b(lembrar_);
        lembrar_->setChecked(controller_->lembrarLogin.value());
    });
    montarSenha();
}

void LoginPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (carregado_) return;
    carregado_ = true;
    // The sync is not running while the login is open.
    QTimer::singleShot(0, this, [this] { carregar(); });
}

void LoginPage::carregar() {
    carregado_ = true;
    try {
        controller_->load();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    preencher();
}

void LoginPage::preencher() {
    {
        QSignalBlocker b(usuarios_);
        usuarios_->clear();
        for (const auto &e : controller_->operadores) usuarios_->addItem(e.operador.login);
        usuarios_->setCurrentIndex(controller_->indiceOperadorLogado());
    }
    const LoginEntrada *e = controller_->operadorLogado();
    loginTexto_ = e ? e->operador.login : QString();
    senhaTexto_ = e ? e->senha : QString();
    montarSenha();
}

void LoginPage::montarSenha() {
    const bool nova = controller_->usarNovaConta.value();
    if (senha_) {
        senha_->hide();
        senhaHost_->layout()->removeWidget(senha_);
        modular::Modular::discard(senha_);
    }
    SenhaFormFieldWidget::Params p;
    p.text = senhaTexto_;
    p.label = QStringLiteral("Senha");
    p.required = true;
    p.masked = !nova;
    p.showToggle = nova;
    p.enabled = true;
    p.obscureText = !controller_->mostrarSenha.value();
    p.onChanged = [this](const QString &t) { senhaTexto_ = t; };
    p.onToggleVisibility = [this] {
        controller_->mostrarSenha = !controller_->mostrarSenha.value();
        senha_->setObscureText(!controller_->mostrarSenha.value());
    };
    p.onFieldSubmitted = [this] { submeter(); };
    senha_ = new SenhaFormFieldWidget(p);
    senha_->setObjectName(QStringLiteral("senha"));
    senhaHost_->layout()->addWidget(senha_);
    senha_->setVisible(true);
    lembrar_->setVisible(nova);
    esquecer_->setVisible(!nova);
    setTabOrder(senha_->edit(), entrar_);
    if (isVisible()) senha_->edit()->setFocus();
}

void LoginPage::escolher(int index) {
    controller_->setOperadorSelecionado(index);
    const LoginEntrada *e = controller_->operadorLogado();
    loginTexto_ = e ? e->operador.login : QString();
    senhaTexto_ = e ? e->senha : QString();
    montarSenha();
}

void LoginPage::submeter() {
    controller_->login = loginTexto_;
    controller_->senha = senhaTexto_;
    if (controller_->usarNovaConta.value() && senhaTexto_.isEmpty()) {
        senha_->validate();
        return;
    }
    try {
        auto controller = controller_;
        LoadingDialog::inProgressOnUi<void>(this, QStringLiteral("Realizando login..."),
                                            [controller](LoadingDialogController &) { controller->realizarLogin(); });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void LoginPage::esquecer() {
    if (!ConfirmDialog::confirm(this, QStringLiteral("Esquecer senha"), QStringLiteral("Deseja realmente esquecer esta senha?")))
        return;
    try {
        controller_->esquecerOperador(loginTexto_, senhaTexto_);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return;
    }
    preencher();
}

void LoginPage::redefinirSenha() {
    try {
        auto controller = controller_;
        const QString login = loginTexto_;
        // The code comes from the account service, off the screen's thread.
        const auto [operador, codigo] = LoadingDialog::inProgress<std::pair<OperadorDto, QString>>(
            this, QStringLiteral("Verificando e-mail.."), [controller, login](LoadingDialogController &) {
                OperadorDto o = controller->getOperador(login);
                return std::make_pair(o, controller->enviarEmail());
            });
        const QString email = controller_->empresa() ? controller_->empresa()->email.value_or(QString()) : QString();
        if (!ConfirmarEmailDialog::show(this, codigo, email, [controller] { return controller->enviarEmail(); })) return;
        QPointer<LoginPage> self(this);
        modular::Modular::to().push(QStringLiteral("/operador/recuperar_senha"), QVariant::fromValue(operador),
                                    [self](const QVariant &) {
                                        if (!self) return;
                                        auto app = modular::Modular::tryGet<AppController>();
                                        if (!app || !app->operador.value()) {
                                            ErrorDialog::show(self, QStringLiteral("Sua senha não foi alterada."));
                                            return;
                                        }
                                        const bool admin = app->operador.value()->funcao == EnumFuncaoOperador::admin;
                                        QTimer::singleShot(0, [admin] {
                                            modular::Modular::to().navigate(admin ? QStringLiteral("/dashboard/")
                                                                                  : QStringLiteral("/pdv/"));
                                        });
                                    });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void LoginPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    ajustarLayout();
}

void LoginPage::ajustarLayout() {
    grande_ = LayoutManager::telaGrande(double(width()));
    if (grande_) {
        const int w = int(LoginController::getLargura(width()));
        const int h = std::min(height(), int(LoginController::getAltura(height())));
        card_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    } else {
        const int h = std::min(height() - 32, std::max(card_->sizeHint().height(), height() / 2));
        card_->setGeometry(16, (height() - h) / 2, width() - 32, h);
    }
}
