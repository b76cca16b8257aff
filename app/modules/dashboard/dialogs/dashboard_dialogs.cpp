/*
 * Builds the dashboard's message dialogs and gathers the ways to open them in one replaceable set.
 * Constructors compose the body with texto and the title and buttons with opcoes, and both are
 * handed to DefaultDialog before the dialog object exists. Where a button must reach its own
 * dialog, it goes through an Alvo record that the constructor body fills in. The static show
 * functions run a dialog from the stack, except the contingency one, which is allocated and left
 * open. DashboardDialogos::padrao wraps these functions as callbacks, and atual hands out the
 * shared set.
 */
#include "app/modules/administrativo/base_centralizada/components/base_centralizada_dialogs.h"
#include "app/modules/dashboard/dialogs/dashboard_dialogs.h"

#include "app/modules/dashboard/dashboard_controller.h"
#include "app/modules/dashboard/dialogs/certificado_digital_disponivel_controller.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/routing/routing.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Stacks one word-wrapped label per line in a parentless widget, and puts extra below them after 8
// pixels of added space. The layout makes extra a child of the returned widget, so the caller has
// a single object to pass on. The labels share one object name, so a lookup by "mensagem" can
// match several, as with the two lines of the new-certificate dialog.
QWidget *texto(const QStringList &linhas, QWidget *extra = nullptr) {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (const QString &t : linhas) {
        auto *label = new QLabel(t, w);
        label->setWordWrap(true);
        label->setObjectName(QStringLiteral("mensagem"));
        l->addWidget(label);
    }
    if (extra) {
        l->addSpacing(8);
        l->addWidget(extra);
    }
    return w;
}

// Sets these four fields and leaves the rest at the defaults of DefaultDialogOptions; a caller may
// still adjust the result before passing it on.
DefaultDialogOptions opcoes(const QString &titulo, QList<DialogAction> acoes, bool cancelar, const QString &nome) {
    DefaultDialogOptions o;
    o.title = titulo;
    o.actions = std::move(acoes);
    o.showCancelButton = cancelar;
    o.objectName = nome;
    return o;
}

// Rethrowing is how the exception's type is recovered: a std::exception goes to exceptionText, and
// anything else, such as a thrown int, gives the fixed text. The pointer must hold an exception,
// since rethrowing a null one is undefined; confirmar and atualizar meet this by calling
// std::current_exception() inside a catch block.
QString mensagemDe(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &s) {
        return exceptionText(s);
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

}  // namespace

// ---- minimum version ----------------------------------------------------------

VersaoMinimaDialog::VersaoMinimaDialog(std::function<void()> atualizar, QWidget *parent)
    : DefaultDialog(texto({QStringLiteral("A versão do seu sistema está abaixo da versão mínima permitida.")}),
                    opcoes(QStringLiteral("Sistema desatualizado"),
                           {DialogAction::text(QStringLiteral("ATUALIZAR"), std::move(atualizar),
                                               QStringLiteral("btn atualizar versao minima"))},
                           false, QStringLiteral("VersaoMinimaDialog")),
                    parent) {}

// Refuses a window close. Esc ends in reject(), which the class overrides with an empty body, so
// both overrides are needed to keep the dialog open.
void VersaoMinimaDialog::closeEvent(QCloseEvent *e) { e->ignore(); }

// The dialog lives on the stack, so its answer is read before it goes out of scope. An unset
// QVariant reads as false.
bool VersaoMinimaDialog::show(QWidget *ctx, std::function<void()> atualizar) {
    VersaoMinimaDialog d(std::move(atualizar), DefaultDialog::hostFor(ctx));
    runModal(&d);
    return d.answer().toBool();
}

// ---- offline contingency --------------------------------------------------------

namespace {

QWidget *conteudoContingencia(DashboardController &controller, const QString &mensagem) {
    auto *box = new QCheckBox(QStringLiteral("Emitir em contingência offline"));
    box->setObjectName(QStringLiteral("checkbox contingencia"));
    // Set before toggled is connected, so showing the current state writes nothing back to the
    // controller.
    box->setChecked(controller.isContingencia.value());
    // Each toggle changes the controller at once, before a button is pressed: clearing the box
    // makes isContingencia false, and confirmar later reads that value instead of the box.
    QObject::connect(box, &QCheckBox::toggled, [&controller](bool v) { controller.isContingencia = v; });
    const auto &nfe = controller.nfeConfigDto.value();
    // Before the load has read the settings the start time is not known yet.
    const QString desde = nfe && nfe->dataHoraEntradaEmContingencia ? ext::formatted(*nfe->dataHoraEntradaEmContingencia)
                                                                    : QStringLiteral("-");
    auto *linha = new QWidget;
    auto *l = new QVBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(box);
    auto *sub = new QLabel(QStringLiteral("Em contingência desde ") + desde, linha);
    sub->setObjectName(QStringLiteral("contingencia desde"));
    l->addWidget(sub);
    return texto({mensagem}, linha);
}

// The actions are made before the dialog exists; they reach it through this.
struct Alvo {
    // A QPointer turns null when the dialog is destroyed. The qobject_cast in the buttons then
    // gives null as well, and a late call does nothing.
    QPointer<QDialog> dialog;
};

}  // namespace

// Carries the record from the options lambda, which runs while the base-class arguments are being
// built, to the constructor body, which can supply the finished pointer. There is one slot for all
// these dialogs, so each construction must fill and empty it before the next one begins.
static std::shared_ptr<Alvo> alvoEmConstrucao;

AvisoDiasEmContingenciaDialog::AvisoDiasEmContingenciaDialog(DashboardController &controller, const QString &mensagem,
                                                             QWidget *parent)
    : DefaultDialog(conteudoContingencia(controller, mensagem),
                    [&controller] {
                        // The button lambdas copy this shared_ptr, so the record lives as long as
                        // the actions do.
                        auto alvo = std::make_shared<Alvo>();
                        alvoEmConstrucao = alvo;
                        return opcoes(QStringLiteral("NFC-e em contingência offline"),
                                      {DialogAction::text(QStringLiteral("IGNORAR"),
                                                          [alvo, &controller] {
                                                              // Undoes a cleared box: the property may be false by
                                                              // now, and ignoring the warning means staying in
                                                              // contingency, so it goes back to true before the
                                                              // dialog closes.
                                                              controller.isContingencia = true;
                                                              if (auto *d = qobject_cast<DefaultDialog *>(alvo->dialog.data()))
                                                                  d->closeWith(QVariant());
                                                          },
                                                          QStringLiteral("btn ignorar contingencia")),
                                       DialogAction::text(QStringLiteral("CONFIRMAR"),
                                                          [alvo] {
                                                              // Cast to this class because confirmar() is declared
                                                              // here. The lambda is written inside the
                                                              // constructor, so it may call the private method.
                                                              if (auto *d = qobject_cast<AvisoDiasEmContingenciaDialog *>(
                                                                      alvo->dialog.data()))
                                                                  d->confirmar();
                                                          },
                                                          QStringLiteral("btn confirmar contingencia"))},
                                      false, QStringLiteral("AvisoDiasEmContingenciaDialog"));
                    }(),
                    parent),
      controller_(controller) {
    // The buttons work from this point on; without the assignment their casts would give null and
    // clicks would do nothing.
    alvoEmConstrucao->dialog = this;
    // Drops the slot's share only; the button lambdas still hold the record.
    alvoEmConstrucao.reset();
}

void AvisoDiasEmContingenciaDialog::confirmar() {
    try {
        // With the box still ticked there is nothing to change and the dialog just closes. With it
        // cleared, contingency is removed first; if that throws, closeWith is skipped and the
        // dialog stays open under the error message.
        if (!controller_.isContingencia.value()) controller_.removerNfeConfigEmContingencia();
        closeWith(QVariant());
    } catch (...) {
        ErrorDialog::show(this, mensagemDe(std::current_exception()));
    }
}

AvisoDiasEmContingenciaDialog *AvisoDiasEmContingenciaDialog::show(QWidget *ctx, DashboardController &controller,
                                                                   const QString &mensagem) {
    // On the heap because this function returns while the dialog is still open, when a local
    // object would already be destroyed. The dialog keeps a reference to the controller, which
    // must therefore outlive it.
    auto *d = new AvisoDiasEmContingenciaDialog(controller, mensagem, DefaultDialog::hostFor(ctx));
    if (modular::Navigator *n = modular::Modular::navigator()) {
        n->openDialog(d);
    } else {
        // Without a navigator the clean-up is arranged before opening. QDialog::open() shows the
        // dialog window-modal and does not block.
        modular::Modular::discardOnClose(d);
        d->open();
    }
    return d;
}

// ---- certificate expiry ----------------------------------------------------------

CertificadoVencidoDialog::CertificadoVencidoDialog(const QString &mensagem, QWidget *parent)
    : DefaultDialog(texto({mensagem}), [] {
          auto alvo = std::make_shared<Alvo>();
          alvoEmConstrucao = alvo;
          return opcoes(QStringLiteral("Certificado Digital"),
                        {DialogAction::text(QStringLiteral("OK"),
                                            [alvo] {
                                                // closeWith is called through DefaultDialog, so the
                                                // base cast is enough and no method of the derived
                                                // class is needed.
                                                if (auto *d = qobject_cast<DefaultDialog *>(alvo->dialog.data()))
                                                    d->closeWith(true);
                                            },
                                            QStringLiteral("btn ok dialog certificado vencido"))},
                        false, QStringLiteral("CertificadoVencidoDialog"));
      }(), parent) {
    alvoEmConstrucao->dialog = this;
    alvoEmConstrucao.reset();
}

void CertificadoVencidoDialog::show(QWidget *ctx, const QString &mensagem) {
    // A plain notice: the answer is not read, and the caller simply continues afterwards.
    CertificadoVencidoDialog d(mensagem, DefaultDialog::hostFor(ctx));
    runModal(&d);
}

// ---- new certificate ---------------------------------------------------------------

CertificadoDigitalDisponivelDialog::CertificadoDigitalDisponivelDialog(
    std::shared_ptr<CertificadoDigitalDisponivelController> controller, QWidget *parent)
    : DefaultDialog(texto({QStringLiteral("Novo certificado digital disponível"), QStringLiteral("Deseja atualizá-lo?")}),
                    [] {
                        auto alvo = std::make_shared<Alvo>();
                        alvoEmConstrucao = alvo;
                        return opcoes(QStringLiteral("Certificado Digital"),
                                      {DialogAction::text(QStringLiteral("ATUALIZAR"),
                                                          [alvo] {
                                                              // Starts the update instead of closing: atualizar()
                                                              // closes the dialog itself, once the work has
                                                              // succeeded.
                                                              if (auto *d = qobject_cast<CertificadoDigitalDisponivelDialog *>(
                                                                      alvo->dialog.data()))
                                                                  d->atualizar();
                                                          },
                                                          QStringLiteral("btn atualizar certificado digital"))},
                                      true, QStringLiteral("CertificadoDigitalDisponivelDialog"));
                    }(),
                    parent),
      controller_(std::move(controller)) {
    alvoEmConstrucao->dialog = this;
    alvoEmConstrucao.reset();
}

void CertificadoDigitalDisponivelDialog::reject() {
    // CANCELAR (the frame's cancel button) and Esc close it.
    DefaultDialog::reject();
}

void CertificadoDigitalDisponivelDialog::atualizar() {
    try {
        // The work lambda takes its own shared_ptr instead of this, so the controller stays alive
        // for as long as the lambda does.
        auto controller = controller_;
        LoadingDialog::inProgress<void>(this, QStringLiteral("Atualizando certificado..."),
                                        [controller](LoadingDialogController &) {
                                            controller->atualizarCertificadoDigitalFromApi();
                                        });
        // Reached only when inProgress returns without throwing. Otherwise the catch shows the
        // reason, for example that no newer certificate is available, and closeWith is not called,
        // so the user can try again.
        SuccessDialog::ok(this, QStringLiteral("Certificado digital atualizado."));
        closeWith(true);
    } catch (...) {
        ErrorDialog::show(this, mensagemDe(std::current_exception()));
    }
}

void CertificadoDigitalDisponivelDialog::show(QWidget *ctx, std::shared_ptr<CertificadoDigitalDisponivelController> controller) {
    CertificadoDigitalDisponivelDialog d(std::move(controller), DefaultDialog::hostFor(ctx));
    runModal(&d);
}

// ---- update available --------------------------------------------------------------

AtualizacaoDisponivelDialog::AtualizacaoDisponivelDialog(const QString &versao, QWidget *parent)
    : DefaultDialog(texto({QStringLiteral("Atualizar para a versão ") + versao + QStringLiteral("?")}), [] {
          auto alvo = std::make_shared<Alvo>();
          alvoEmConstrucao = alvo;
          auto o = opcoes(QStringLiteral("Atualização disponível"),
                          {DialogAction::text(QStringLiteral("VER HISTÓRICO DE VERSÕES"),
                                              [] {
                                                  // Opens the version history without answering the
                                                  // question: this lambda captures no dialog and never
                                                  // calls closeWith.
                                                  ErrorZone::run([] {
                                                      modular::Modular::to().push(route()
                                                                                      .module(QStringLiteral("configuracoes"))
                                                                                      .page(QStringLiteral("release_notes"))
                                                                                      .to());
                                                  });
                                              },
                                              QStringLiteral("btn historico versoes")),
                           DialogAction::text(QStringLiteral("ATUALIZAR"),
                                              [alvo] {
                                                  if (auto *d = qobject_cast<DefaultDialog *>(alvo->dialog.data()))
                                                      d->closeWith(true);
                                              },
                                              QStringLiteral("btn atualizar versao"))},
                          true, QStringLiteral("AtualizacaoDisponivelDialog"));
          // Set on a named local because opcoes has no parameter for it.
          o.forceActionsInline = true;
          return o;
      }(), parent) {
    alvoEmConstrucao->dialog = this;
    alvoEmConstrucao.reset();
}

bool AtualizacaoDisponivelDialog::show(QWidget *ctx, const QString &versao) {
    AtualizacaoDisponivelDialog d(versao, DefaultDialog::hostFor(ctx));
    runModal(&d);
    // The true passed to closeWith by ATUALIZAR comes back here; an unset answer would convert to
    // false, the same as declining.
    return d.answer().toBool();
}

// ---- the set of dialogs in use -------------------------------------------------------

#include "app/modules/dashboard/dialogs/dashboard_dialogos.h"
#include "app/modules/release_notes/release_note.h"
#include "app/shared/services/export_utils.h"

// Gives other source files the wording of mensagemDe, which the unnamed namespace keeps local to
// this one.
QString dashboardMensagemErro(std::exception_ptr e) { return mensagemDe(e); }

// Builds a fresh set on each call, so assigning padrao() to atual() restores the defaults. A set
// made by hand needs every entry that will be used, because calling an empty std::function throws
// std::bad_function_call.
DashboardDialogos DashboardDialogos::padrao() {
    DashboardDialogos d;
    d.erro = [](QWidget *ctx, const QString &m) { ErrorDialog::show(ctx, m); };
    d.versaoMinima = [](QWidget *ctx, std::function<void()> a) { VersaoMinimaDialog::show(ctx, std::move(a)); };
    // Returns while the dialog is still open, and the pointer to it is dropped here.
    d.contingencia = [](QWidget *ctx, DashboardController &c, const QString &m) { AvisoDiasEmContingenciaDialog::show(ctx, c, m); };
    d.certificadoVencido = [](QWidget *ctx, const QString &m) { CertificadoVencidoDialog::show(ctx, m); };
    d.certificadoDisponivel = [](QWidget *ctx, std::shared_ptr<CertificadoDigitalDisponivelController> c) {
        CertificadoDigitalDisponivelDialog::show(ctx, std::move(c));
    };
    d.releaseNotes = [](QWidget *ctx, const ReleaseNote &n) { ReleaseNoteWidget::show(ctx, n); };
    // The one entry whose result matters: a replacement must return whether the user accepted the
    // update.
    d.atualizacaoDisponivel = [](QWidget *ctx, const QString &v) { return AtualizacaoDisponivelDialog::show(ctx, v); };
    d.statusSincronizacao = [](QWidget *ctx) { StatusSincronizacaoCloudDialog::show(ctx); };
    d.abrirUrl = [](const QString &url) { OpenUrlUtils::open(url); };
    d.numerosUsados = [](QWidget *ctx, const QString &m) { ConfirmDialog::ok(ctx, m, QString::fromUtf8("Números já usados na SEFAZ")); };
    return d;
}

DashboardDialogos &DashboardDialogos::atual() {
    // Built on the first call and kept until the program ends. Callers get a reference, so
    // replacing one entry, say erro, takes effect for every later call made through the set.
    static DashboardDialogos d = padrao();
    return d;
}
