/*
 * Shows why a start failed and offers the ways out that fit: a repair for a damaged file, backup
 * or restore for other failures, and a reset in both cases. The constructor loads the controller
 * first, as its pending count and company data feed the warnings, the e-mailed code and the
 * background report. Restore and reset go through avisoPendencias() and then portaoEmail(), and
 * stop at the first refusal. The static text functions derive headline, sentence and detail from
 * the same ErroInicializacao. The repair ends in a restart, after a success and after a reported
 * failure alike.
 */
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_page.h"
#include "app/modules/primeiros_passos/telas_backup.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/operadores/components/dialogs/confirmar_email_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/ver_mais.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/database/sqflite_abertura.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/services/coleta_erros_util.h"
#include "app/shared/utils/restart_app_utils.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"

#include "app/shared/components/widgets/font_scale.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Tests the type of a stored exception by rethrowing it, since an exception_ptr cannot be
// inspected directly. The handler also matches classes derived from E. Null counts as no match and
// must be ruled out first, because rethrowing it is undefined.
template <class E>
bool eh(const std::exception_ptr &p) {
    if (!p) return false;
    try {
        std::rethrow_exception(p);
    } catch (const E &) {
        return true;
    } catch (...) {
        return false;
    }
}

// The user's sentence and the database's own text of a failure (the one
// inside a damaged-file error).
std::pair<QString, QString> textos(const ErroInicializacao &erro) {
    // With neither exception set only mensagem is left, and the empty second text makes detalhe()
    // return it unchanged.
    const std::exception_ptr p = erro.interno ? erro.interno : erro.erro;
    return p ? sqflite_abertura::textosDaFalha(p) : std::pair<QString, QString>{erro.mensagem, QString()};
}

}  // namespace

bool ErroInicializacaoAppPage::dbCorrompido(const ErroInicializacao &erro) { return eh<ErroDbCorrompidoException>(erro.erro); }

QString ErroInicializacaoAppPage::titulo(const ErroInicializacao &erro) {
    // Tested first, so this headline wins should the exception match DatabaseException as well.
    if (dbCorrompido(erro)) return QStringLiteral("Banco de dados corrompido.");
    if (eh<DatabaseException>(erro.erro)) return QStringLiteral("Erro no banco de dados");
    return erro.mensagem;
}

QString ErroInicializacaoAppPage::mensagem(const ErroInicializacao &erro) { return textos(erro).first; }

QString ErroInicializacaoAppPage::detalhe(const ErroInicializacao &erro) {
    const auto [frase, tecnico] = textos(erro);
    // A technical text that is empty or equal to the sentence adds nothing and is left out.
    // Otherwise "A" and "B" become "A", a blank line and "Detalhes: B".
    if (tecnico.isEmpty() || tecnico == frase) return frase;
    return frase + QStringLiteral("\n\nDetalhes: ") + tecnico;
}

// The arguments are moved into the members, so the body has to read erro_ and stackTrace_, not the
// emptied parameters.
ErroInicializacaoAppPage::ErroInicializacaoAppPage(ErroInicializacao erro, QString stackTrace,
                                                   std::shared_ptr<ErroInicializacaoAppRepositoryLocal> repository,
                                                   std::shared_ptr<ErroInicializacaoAppController> controller,
                                                   QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), repository_(std::move(repository)), erro_(std::move(erro)),
      stackTrace_(std::move(stackTrace)) {
    // Has to come before anything reads controller_: the report below and both gates use its
    // company data and pending count.
    controller_->load();
    setObjectName(QStringLiteral("erroInicializacaoAppPage"));
    // The failure goes to the daily log with its stack: the database's own
    // (once, however many callers met it), not the damaged-file wrapper.
    ErrorZone::report(erro_.interno ? erro_.interno : erro_.erro, stackTrace_);
    // The error report leaves in the background once the page shows.
    QTimer::singleShot(0, this, [this] {
        // The zero delay puts this off until the event loop runs, and with the page as context it
        // is dropped if the page is destroyed first. A missing CPF/CNPJ or e-mail goes out as an
        // empty string.
        ColetaErrosUtil::enviaErroInicializacao(controller_->empresa.cpfCnpj.value_or(QString()),
                                                controller_->empresa.email.value_or(QString()), detalhe(erro_),
                                                controller_->qtdPendentes > 0, stackTrace_);
    });

    auto *card = new QWidget;
    card->setMaximumWidth(800);
    auto *col = new QVBoxLayout(card);
    auto *icone = new QLabel;
    icone->setPixmap(app_icons::pixmap(AppIcon::error, 64, AppTheme::errorColor()));
    icone->setAlignment(Qt::AlignCenter);
    col->addWidget(icone);
    titulo_ = new QLabel(titulo(erro_));
    titulo_->setObjectName(QStringLiteral("titulo"));
    titulo_->setAlignment(Qt::AlignCenter);
    titulo_->setWordWrap(true);
    titulo_->setFont(fonteEscalada(titulo_->font(), 1.4, QFont::DemiBold));
    col->addWidget(titulo_);
    detalhe_ = new QLabel(mensagem(erro_));
    detalhe_->setObjectName(QStringLiteral("detalhe"));
    detalhe_->setWordWrap(true);
    detalhe_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Three lines of text plus 4 px: with a line spacing of 16 px the label stops at 52 px, until
    // alternarDetalhe() lifts the limit.
    detalhe_->setMaximumHeight(detalhe_->fontMetrics().lineSpacing() * 3 + 4);
    col->addWidget(detalhe_);
    verMais_ = new QPushButton(QStringLiteral("Ver mais"));
    verMais_->setObjectName(QStringLiteral("verMais"));
    verMais_->setFlat(true);
    connect(verMais_, &QPushButton::clicked, this, [this] { alternarDetalhe(); });
    col->addWidget(verMais_, 0, Qt::AlignLeft);

    auto *acoes = new QWidget;
    acoes->setFixedWidth(480);
    auto *acoesCol = new QVBoxLayout(acoes);
    // The object name is the key botao() searches by, so each button needs its own.
    auto addBotao = [&](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumHeight(40);
        acoesCol->addWidget(b);
        return b;
    };
    // Decided once, from the failure given to the constructor: a damaged file gets the repair in
    // place of backup and restore, so botao("fazerBackup") returns null there.
    if (dbCorrompido(erro_)) {
        auto *reparar = addBotao(QStringLiteral("Restaurar Banco de dados"), "restaurarBancoDados");
        connect(reparar, &QPushButton::clicked, this, ErrorZone::guard([this] { restaurarDbCorrompido(); }));
    } else {
        auto *backup = addBotao(QStringLiteral("Fazer Backup"), "fazerBackup");
        connect(backup, &QPushButton::clicked, this,
                ErrorZone::guard([this] { telas_backup::abrir(this, QString::fromLatin1(telas_backup::kRotaBackup)); }));
        auto *restaurar = addBotao(QStringLiteral("Restaurar Backup"), "restaurarBackup");
        connect(restaurar, &QPushButton::clicked, this, ErrorZone::guard([this] { restaurarBackup(); }));
    }
    auto *redefinir = addBotao(QStringLiteral("Redefinir Dados"), "redefinirDados");
    redefinir->setFlat(true);
    redefinir->setIcon(app_icons::icon(AppIcon::history, QColor(0xc6, 0x28, 0x28)));
    redefinir->setStyleSheet(QStringLiteral("color: #c62828;"));
    connect(redefinir, &QPushButton::clicked, this, ErrorZone::guard([this] { redefinirDados(); }));
    col->addWidget(acoes, 0, Qt::AlignHCenter);
    col->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    auto *holderLayout = new QHBoxLayout(holder);
    holderLayout->addWidget(card);
    scroll->setWidget(holder);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

QPushButton *ErroInicializacaoAppPage::botao(const QString &objectName) const {
    return findChild<QPushButton *>(objectName);
}

void ErroInicializacaoAppPage::alternarDetalhe() {
    // Flipped first, because the text, the height and the caption below are all chosen from the
    // new state.
    expandido_ = !expandido_;
    // SQLite's own text only for whoever asks for more.
    detalhe_->setText(expandido_ ? detalhe(erro_) : mensagem(erro_));
    // QWIDGETSIZE_MAX is Qt's value for no maximum; the other branch must repeat the constructor's
    // limit, or the label would not fold back to its first height.
    detalhe_->setMaximumHeight(expandido_ ? QWIDGETSIZE_MAX : detalhe_->fontMetrics().lineSpacing() * 3 + 4);
    verMais_->setText(expandido_ ? QStringLiteral("Ver menos") : QStringLiteral("Ver mais"));
}

void ErroInicializacaoAppPage::restaurarDbCorrompido() {
    // The task captures this copy, so it holds the repository itself instead of reaching it
    // through the page.
    auto repository = repository_;
    try {
        const auto reparo = LoadingDialog::inProgress<ErroInicializacaoAppRepositoryLocal::Reparo>(
            this, QStringLiteral("Restaurando o banco de dados..."),
            [repository](LoadingDialogController &c) {
                // A big file takes minutes: each step shows.
                return repository->restaurarBancoDeDadosCorrompido([&c](const QString &etapa) { c.setMessage(etapa); });
            });
        mostrarSucessoReparo(reparo);
    } catch (const ErroBancoDados &e) {
        // This failure carries a technical text besides its message, so it gets the dialog with
        // "Ver mais"; the general handler below has one message to show.
        mostrarFalhaReparo(e.message(), e.detalhes());
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    // Either way the start runs again, on the rebuilt file or on the damaged one.
    RestartAppUtils::restart();
}

void ErroInicializacaoAppPage::mostrarSucessoReparo(const ErroInicializacaoAppRepositoryLocal::Reparo &reparo) {
    const QString sucesso = QStringLiteral("Banco de dados restaurado com sucesso");
    const QString resumo = reparo.resumo();
    if (resumo.isEmpty()) {
        SuccessDialog::ok(this, sucesso);
        return;
    }
    // What did not come back, in one line; by table under "Ver mais".
    const QString texto = sucesso + QLatin1Char('\n') + resumo;
    // The "Ver mais" action goes into the dialog's constructor, before there is a dialog to point
    // at. The shared pointer is therefore empty here and filled right after construction, which
    // must happen before runModal(). Being a QPointer, it reads null once the dialog is gone.
    auto dialogo = std::make_shared<QPointer<QDialog>>();
    SuccessDialog dialog(texto, QStringLiteral("OK"), {verMais(dialogo, QStringLiteral("dialog message"), texto, reparo.detalhes())},
                         this);
    *dialogo = &dialog;
    // The dialog lives on the stack, so this call has to last until it is closed.
    DefaultDialog::runModal(&dialog);
}

void ErroInicializacaoAppPage::mostrarFalhaReparo(const QString &texto, const QString &tecnico) {
    // As on the page: the tool's own text only for whoever asks for more.
    auto dialogo = std::make_shared<QPointer<QDialog>>();
    // Same late-filled pointer as in mostrarSucessoReparo(): the assignment below must stay ahead
    // of runModal().
    ErrorDialog dialog(texto, std::nullopt,
                       verMais(dialogo, QStringLiteral("error message"), texto, QStringLiteral("Detalhes: ") + tecnico), this);
    *dialogo = &dialog;
    DefaultDialog::runModal(&dialog);
}

bool ErroInicializacaoAppPage::avisoPendencias() {
    const int n = controller_->qtdPendentes;
    // True means go on, so with nothing pending nobody is asked. A count of 1 takes the singular
    // sentence; 3 gives "Existem 3 sincronizações pendentes."
    if (n <= 0) return true;
    const QString texto = (n == 1 ? QStringLiteral("Existe 1 sincronização pendente.\n")
                                  : QStringLiteral("Existem %1 sincronizações pendentes.\n").arg(n)) +
                          QStringLiteral("Ao continuar, você perderá os dados salvos neste dispositivo. Deseja continuar?");
    return ConfirmDialog::confirm(this, QStringLiteral("Atenção"), texto, QStringLiteral("CONTINUAR"), QStringLiteral("CANCELAR"));
}

bool ErroInicializacaoAppPage::portaoEmail(const QString &assunto) {
    const auto &e = controller_->empresa;
    // No code is asked for when either field is missing or blank; a value of spaces trims to empty
    // and counts as missing.
    if (!e.email || e.email->trimmed().isEmpty() || !e.cpfCnpj || e.cpfCnpj->trimmed().isEmpty()) return true;
    // The confirmation is kept in the controller whatever the subject was: a code confirmed for
    // the restore also lets a later reset on this page through.
    if (controller_->codigoConfirmado) return true;
    auto controller = controller_;
    try {
        // The account service answers off the screen's thread.
        if (!controller_->codigo)
            LoadingDialog::inProgress<void>(this, QStringLiteral("Enviando e-mail..."),
                                            [controller, assunto](LoadingDialogController &) { controller->enviarEmail(assunto); });
    } catch (const std::exception &err) {
        // A failed sending closes the gate: the caller stops before touching any data.
        ErrorDialog::show(this, exceptionText(err));
        return false;
    }
    // The code is dereferenced without a test, so enviarEmail() must have filled it whenever it
    // returns without throwing. A code already held is used again without a new e-mail; the
    // callback lets the dialog ask for another under the same subject.
    controller_->codigoConfirmado = ConfirmarEmailDialog::show(this, *controller_->codigo, *e.email,
                                                              [controller, assunto] { return controller->enviarEmail(assunto); });
    return controller_->codigoConfirmado;
}

void ErroInicializacaoAppPage::restaurarBackup() {
    // The warning comes before the code, so cancelling it sends no e-mail.
    if (!avisoPendencias()) return;
    if (!portaoEmail(QStringLiteral("Restauração de Backup"))) return;
    telas_backup::abrir(this, QString::fromLatin1(telas_backup::kRotaRestaurarBackup));
}

void ErroInicializacaoAppPage::redefinirDados() {
    auto app = modular::Modular::tryGet<AppController>();
    // Without a registered AppController there is nothing to carry out the reset, so the click
    // ends before any question.
    if (!app) return;
    // Pending changes cost two confirmations, the loss warning and then the reset itself. With a
    // count of 0 both are skipped and only portaoEmail() stands before the reset.
    if (controller_->qtdPendentes > 0) {
        if (!avisoPendencias()) return;
        if (!ConfirmDialog::confirm(this, QStringLiteral("Deseja redefinir o sistema?"),
                                    QStringLiteral("Ao selecionar esta opção, os dados locais serão excluídos e você será "
                                                   "enviado para a tela inicial do sistema."),
                                    QStringLiteral("Redefinir")))
            return;
    }
    if (!portaoEmail(QStringLiteral("Redefinição de Dados"))) return;
    try {
        app->renomearBancoLocal();
    } catch (const std::exception &e) {
        // After a failure the page stays open, so the other ways out can still be tried.
        ErrorDialog::show(this, exceptionText(e));
    }
}
