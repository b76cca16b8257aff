/*
 * Runs the activation of the app on iFood: it fetches a user code, shows it with a link to iFood's
 * page, and exchanges it together with the code typed by the user for tokens. The request starts
 * in the constructor and ends in codigoRecebido or falhaCodigo. Until a code arrives, copying and
 * finishing are disabled, because both read userCode_. On success the tokens go into the
 * configuration store and the dialog closes; on an error in that exchange it stays open for
 * another try.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/components/ifood_ativacao_dialog.h"

#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/stores/configuracao_ifood_store.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/async/async.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Builds the panel in its waiting state: progress bar visible, code and error hidden, copy button
// disabled. The parts are handed out through the reference parameters, and their object names are
// what the constructor later searches for, so the two must match.
QWidget *painel(QProgressBar *&aguarde, QLabel *&userCode, QLabel *&erro, QPushButton *&copiar) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    auto *titulo = new QLabel(QStringLiteral("Código de ativação"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setFont(AppTheme::font(TextStyle::titleMedium, QFont::DemiBold));
    col->addWidget(titulo);

    aguarde = new QProgressBar;
    aguarde->setObjectName(QStringLiteral("aguarde codigo"));
    // An equal minimum and maximum of 0 makes the bar a busy indicator without a percentage.
    aguarde->setRange(0, 0);
    aguarde->setTextVisible(false);
    aguarde->setMaximumHeight(6);
    col->addWidget(aguarde);

    userCode = new QLabel;
    userCode->setObjectName(QStringLiteral("user code"));
    userCode->setAlignment(Qt::AlignCenter);
    userCode->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont grande = AppTheme::font(TextStyle::headlineMedium, QFont::Bold);
    grande.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    userCode->setFont(grande);
    userCode->hide();
    col->addWidget(userCode);

    erro = new QLabel;
    erro->setObjectName(QStringLiteral("erro codigo"));
    erro->setAlignment(Qt::AlignCenter);
    erro->setWordWrap(true);
    erro->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(AppTheme::errorColor())));
    erro->hide();
    col->addWidget(erro);

    copiar = new QPushButton(QStringLiteral("COPIAR"));
    copiar->setObjectName(QStringLiteral("btn copiar"));
    copiar->setIcon(app_icons::icon(AppIcon::copy, AppTheme::primary(), 16));
    copiar->setFlat(true);
    // Keeps Enter in the dialog from pressing this button, since push buttons in a QDialog are
    // auto-default otherwise.
    copiar->setAutoDefault(false);
    copiar->setEnabled(false);
    copiar->setFont(AppTheme::font(TextStyle::bodyMedium, QFont::DemiBold));
    copiar->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;background:transparent;padding:6px;}"
                                         "QPushButton:disabled{color:%2;}")
                              .arg(AppTheme::css(AppTheme::primary()), AppTheme::css(grey::shade(400))));
    col->addWidget(copiar, 0, Qt::AlignHCenter);
    return w;
}

// Only an https address of a host is handed to the browser: the address comes
// from outside and could name a local file or another program's scheme.
bool enderecoSeguro(const QString &text) {
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

}  // namespace

IFoodAtivacaoDialog::IFoodAtivacaoDialog(std::shared_ptr<ConfiguracaoIFoodStore> configuracao, QWidget *parent)
    : AtivacaoDialog(
          [&] {
              // This runs before the base class and the members are constructed, so the part
              // pointers stay local here and the constructor body looks the widgets up again by
              // name.
              AtivacaoDialog::Fields f;
              f.title = QStringLiteral("Ativar aplicativo");
              QProgressBar *aguarde;
              QLabel *userCode, *erro;
              QPushButton *copiar;
              f.panel = painel(aguarde, userCode, erro, copiar);
              f.firstText = QStringLiteral(
                  "Acesse a URL abaixo e cole o código de ativação na plataforma do iFood para ativar o aplicativo.");
              f.secondText = QStringLiteral(
                  "Para concluir a ativação do aplicativo, informe o código de ativação gerado pelo iFood.");
              f.codeController = new QLineEdit;
              // Capturing this is fine at this point only because the callback is stored, not run;
              // concluir needs the finished object.
              f.onFinish = [this] { concluir(); };
              return f;
          }(),
          parent),
      configuracao_(std::move(configuracao)) {
    // The panel's parts, found once the frame holds them.
    aguarde_ = findChild<QProgressBar *>(QStringLiteral("aguarde codigo"));
    userCodeLabel_ = findChild<QLabel *>(QStringLiteral("user code"));
    erro_ = findChild<QLabel *>(QStringLiteral("erro codigo"));
    copiar_ = findChild<QPushButton *>(QStringLiteral("btn copiar"));
    codigo_ = findChild<QLineEdit *>(QStringLiteral("codigo ativacao"));
    concluir_ = findChild<QPushButton *>(QStringLiteral("btn concluir"));
    // Stays off until codigoRecebido turns it on, as finishing needs the code that iFood issued.
    if (concluir_) concluir_->setEnabled(false);
    mostrarErro = [](QWidget *ctx, const QString &m) { ErrorDialog::show(ctx, m); };
    connect(copiar_, &QPushButton::clicked, this, &IFoodAtivacaoDialog::copiar);
    connect(linkButton(), &QPushButton::clicked, this, [this] {
        // Without a code the address is empty, the check fails and the click does nothing. The
        // check is repeated here because this is where the address leaves the program.
        const QString endereco = userCode_ ? userCode_->verificationUrlComplete.value_or(QString()) : QString();
        if (enderecoSeguro(endereco)) QDesktopServices::openUrl(QUrl(endereco));
    });
    setInitialFocus(codigo_);

    // The request runs in the background so the dialog can appear at once with its busy bar.
    async::run(
        this, [](async::Job &) { return ApiIFoodUserCode::get(); },
        [this](ApiIFoodUserCode code) { codigoRecebido(code); },
        async::Options().onError([this](std::exception_ptr e) {
            QString texto;
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &ex) {
                texto = exceptionText(ex);
            } catch (...) {
            }
            falhaCodigo(texto);
        }));
}

void IFoodAtivacaoDialog::codigoRecebido(const ApiIFoodUserCode &code) {
    aguarde_->hide();
    // A reply without a user code is useless to the user and is treated as a failed request, so
    // userCode_ stays unset.
    if (!code.userCode || code.userCode->isEmpty()) {
        falhaCodigo(QString());
        return;
    }
    // Set before the buttons are enabled, since copiar, concluir and the link read it.
    userCode_ = code;
    userCodeLabel_->setText(*code.userCode);
    userCodeLabel_->show();
    copiar_->setEnabled(true);
    if (concluir_) concluir_->setEnabled(true);
    const QString endereco = code.verificationUrlComplete.value_or(QString());
    // The link is optional: if the address does not pass, the code is still shown and activation
    // can still be finished.
    if (enderecoSeguro(endereco)) {
        linkButton()->setText(linkLabel(endereco));
        linkButton()->setEnabled(true);
    }
}

void IFoodAtivacaoDialog::falhaCodigo(const QString &text) {
    aguarde_->hide();
    // Empty text selects the general message. The copy and finish buttons are not enabled on this
    // path.
    erro_->setText(text.isEmpty() ? QStringLiteral("Não foi possível gerar o código de ativação.") : text);
    erro_->show();
}

void IFoodAtivacaoDialog::copiar() {
    if (userCode_ && userCode_->userCode) QGuiApplication::clipboard()->setText(*userCode_->userCode);
}

void IFoodAtivacaoDialog::show(QWidget *ctx, std::shared_ptr<ConfiguracaoIFoodStore> configuracao) {
    // The dialog lives on the stack for the length of execAnswer. Its answer is dropped because
    // the outcome is left in the store, which the dialog shares with the caller.
    IFoodAtivacaoDialog d(std::move(configuracao), DefaultDialog::hostFor(ctx));
    d.execAnswer();
}

// Returns true only after the tokens were obtained and the dialog was told to close. The false
// results leave it open, either because no code has arrived yet or because an error was shown.
bool IFoodAtivacaoDialog::concluir() {
    if (!userCode_) return false;
    try {
        const QString codigo = codigo_->text().trimmed();
        // Thrown rather than shown directly, so that an empty field and a failed exchange use the
        // same error display below.
        if (codigo.isEmpty()) throw AppException(QStringLiteral("Código de ativação não preenchido"));
        // The task gets its own copies of both codes and so does not touch the dialog's members or
        // widgets while it runs.
        const ApiIFoodUserCode shown = *userCode_;
        const ApiIFoodToken token = LoadingDialog::inProgress<ApiIFoodToken>(
            this, QStringLiteral("Autenticando com o iFood..."),
            [shown, codigo](LoadingDialogController &) { return ApiIFoodToken::get(shown, codigo); });
        if (configuracao_) {
            // Grouping holds back Qt property notifications until all three values are set, so
            // observers do not see the app enabled with old tokens.
            Qt::beginPropertyUpdateGroup();
            configuracao_->setHabilitado(true);
            configuracao_->accessToken = token.accessToken;
            configuracao_->refreshToken = token.refreshToken;
            Qt::endPropertyUpdateGroup();
        }
    } catch (const std::exception &e) {
        mostrarErro(this, exceptionText(e));
        return false;
    }
    // Comes after the store is updated, so whoever opened the dialog finds the new tokens there
    // once it returns.
    closeWith(true);
    return true;
}
