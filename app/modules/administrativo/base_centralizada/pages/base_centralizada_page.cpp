/*
 * Builds the sync settings screen and runs its three flows: switching sync on, switching it off,
 * and leaving the page. The widgets hold no sync state of their own: mostrar() repaints them from
 * the controller and its store, and property notifiers call it on changes. A switch click passes
 * through baseCentralizadaSwitchStatusChange(), which clears the last registration check, runs the
 * matching flow and turns exceptions into dialogs. Blocking controller work runs inside loading
 * dialogs. Leaving goes through onPopInvoked(), which settles an interrupted load before saving
 * the name.
 */
#include "app/modules/administrativo/base_centralizada/pages/base_centralizada_page.h"

#include "app/modules/administrativo/base_centralizada/components/base_centralizada_dialogs.h"
#include "app/modules/administrativo/base_centralizada/components/linha_switch.h"
#include "app/modules/administrativo/base_centralizada/components/status_sincronizacao_cloud.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/center_box.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A cancellation travels as an exception too, so it is singled out by type and gets a plain
// message; other exceptions open the error dialog with their text and a stack trace taken here,
// not at the throw. The pointer form of dynamic_cast yields null on a mismatch instead of
// throwing.
void mostrarErro(QWidget *ctx, const std::exception &e) {
    if (dynamic_cast<const LoadingDialogCancelException *>(&e)) {
        InfoDialog::ok(ctx, QStringLiteral("Operação cancelada pelo usuário"));
        return;
    }
    ErrorDialog::show(ctx, exceptionText(e), captureStackTrace());
}
}  // namespace

BaseCentralizadaPage::BaseCentralizadaPage(std::shared_ptr<BaseCentralizadaController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("BaseCentralizadaPage"));
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    ajuda_ = new QToolButton;
    ajuda_->setObjectName(QStringLiteral("btn ajuda"));
    ajuda_->setToolTip(QStringLiteral("Ajuda"));
    ajuda_->setAutoRaise(true);
    app_icons::setButtonIcon(ajuda_, AppIcon::helpOutline);
    connect(ajuda_, &QToolButton::clicked, this, [this] { AjudaSincronizacaoCloudDialog::show(this); });
    col->addWidget(new AppBarWidget(QStringLiteral("Sincronização"), {ajuda_}));

    auto *corpoHost = new QWidget;
    corpo_ = new QStackedLayout(corpoHost);
    loading_ = new LoadWidget(true);
    // The loading widget must be added before the scroll area: mostrar() selects them by position,
    // 0 for loading and 1 for the form.
    corpo_->addWidget(loading_);

    auto *cartao = new QWidget;
    auto *c = new QVBoxLayout(cartao);
    c->setContentsMargins(16, 16, 16, 16);
    c->setSpacing(12);
    c->addWidget(linhaSwitch(QStringLiteral("Habilitar"), QStringLiteral("Sincronize os dados entre dispositivos."),
                             QStringLiteral("btn switch sincronizacao"), switch_));
    // The switch shows the stored state only: a click asks for the change.
    connect(switch_, &QCheckBox::clicked, this, [this](bool pedido) {
        // Qt has already toggled the box when clicked arrives, so the stored value is put back
        // first. With sync off, a click gives pedido = true, the box returns to unchecked, and the
        // request for true then runs. setChecked() does not emit clicked, so this cannot loop.
        switch_->setChecked(controller_->baseCentralizada().ativada.value());
        baseCentralizadaSwitchStatusChange(pedido);
    });

    FormTextField::Options no;
    no.label = QStringLiteral("Nome deste dispositivo");
    no.objectName = QStringLiteral("Nome deste dispositivo");
    nome_ = new FormTextField(no);
    c->addWidget(nome_);
    serial_ = new QLabel(QStringLiteral("Serial: "));
    serial_->setObjectName(QStringLiteral("serial"));
    serial_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    c->addWidget(serial_);
    BaseCentralizadaStore &base = controller_->baseCentralizada();
    status_ = new StatusSincronizacaoCloudCard(base.displayStatusCloud(), {}, base.displayStatus());
    c->addWidget(status_);
    pendentes_ = new DadosPendentesEnvioCloudCard(controller_->qtdDadosEnviar());
    c->addWidget(pendentes_);
    c->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(new CenterBox(cartao));
    corpo_->addWidget(scroll);
    col->addWidget(corpoHost, 1);

    // Leaving goes through onPopInvoked, never straight out.
    scope_ = new PopScopeWidget(false, [this](bool) { QTimer::singleShot(0, this, ErrorZone::guard([this] { onPopInvoked(); })); },
                                conteudo);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scope_);

    auto atualizar = [this] { mostrar(); };
    // A QPropertyNotifier stops observing when it is destroyed, so each one is kept in notifiers_.
    // Dropping the return value would end the updates at once, and keeping them in the page ends
    // the callbacks on this together with it.
    notifiers_.push_back(controller_->isLoading.addNotifier(atualizar));
    notifiers_.push_back(base.ativada.addNotifier(atualizar));
    notifiers_.push_back(base.bindableDisplayStatusCloud().addNotifier(atualizar));
    notifiers_.push_back(base.bindableDisplayStatus().addNotifier(atualizar));
    notifiers_.push_back(controller_->bindableQtdDadosEnviar().addNotifier(atualizar));
    // addNotifier() does not call its function on registration, so the first paint has to be made
    // by hand.
    mostrar();
}

// Show events can come more than once; carregado_ lets only the first start the load. It is set
// before the timer is queued, so a second show event cannot queue another load. The zero timer
// lets this event finish first.
void BaseCentralizadaPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (carregado_) return;
    carregado_ = true;
    QTimer::singleShot(0, this, [this] { carregar(); });
}

void BaseCentralizadaPage::carregar() {
    ErrorZone::run([this] { controller_->load(); });
    // The name is filled once, after the first load.
    nome_->setText(controller_->dispositivoCliente.nome.value().value_or(QString()));
    // Set after the name field is filled, so code that sees carregada() true also finds the loaded
    // name in the field. It differs from carregado_, which says only that the load was requested.
    carregada_ = true;
    mostrar();
}

// Repaints everything from current state and changes none of it, so it can be called again at any
// point, including after a refused or failed request.
void BaseCentralizadaPage::mostrar() {
    const bool carregando = controller_->isLoading.value();
    corpo_->setCurrentIndex(carregando ? 0 : 1);
    loading_->setLoading(carregando);
    BaseCentralizadaStore &base = controller_->baseCentralizada();
    const bool ativada = base.ativada.value();
    switch_->setChecked(ativada);
    nome_->setEnabledField(ativada);
    serial_->setText(QStringLiteral("Serial: ") + controller_->serial());
    status_->setStatus(base.displayStatusCloud(), base.displayStatus());
    pendentes_->setQtdDados(controller_->qtdDadosEnviar());
    // The count is refreshed on every pass, but its card appears only while the cloud status is
    // erro.
    pendentes_->setVisible(base.displayStatusCloud() == EnumStatusCloud::erro);
}

void BaseCentralizadaPage::baseCentralizadaSwitchStatusChange(bool value) {
    // Both flags go back to false so that ativar() decides on its own check and not on one left
    // from an earlier attempt.
    controller_->limparVerificacao();
    try {
        value ? ativar() : desativar();
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
    mostrar();
}

// Works in three steps: check the registration, ask the user, then activate. The answer to the
// check picks the question, and a refusal returns before activation has begun.
void BaseCentralizadaPage::ativar() {
    // The jobs capture the bare controller and not the page, which keeps widgets out of the work.
    // The page's shared_ptr is what keeps that pointer valid.
    auto *c = controller_.get();
    LoadingDialog::inProgress<void>(this, QStringLiteral("Verificando cadastro..."), [c](LoadingDialogController &) {
        if (!c->online()) throw AppException(QStringLiteral("Sem comunicação com a internet."));
        c->verificaCadastro();
    });
    // Either flag being false leads to the upload question: a registered company without an
    // initial load still has to send its data. Only when both are true does the download path
    // follow, with its offer of a backup and a second confirmation, since local data will be
    // replaced.
    if (!c->empresaCadastrada() || !c->cargaInicialRealizada()) {
        if (!EnviarDadosCloudConfirmDialog::show(this)) return;
    } else {
        if (!BaixarDadosCloudConfirmDialog::show(this, [c](QWidget *ctx) { c->backup().backup(ctx); })) return;
        if (!ConfirmDialog::confirm(this, QStringLiteral("Atenção"),
                                    QStringLiteral("Ao continuar, você perderá os dados salvos neste dispositivo e substituirá "
                                                   "pelos dados salvos em nuvem."),
                                    QStringLiteral("CONTINUAR")))
            return;
    }
    // Read before activation starts, so the closing message depends on what the check found, even
    // if the flag changes meanwhile.
    const bool enviou = !c->cargaInicialRealizada();
    LoadingDialog::inProgress<void>(
        this, QStringLiteral("Ativando sincronização com a nuvem..."),
        [c](LoadingDialogController &dialog) { c->ativarBaseCentralizada(dialog); }, true);
    // The left-out notice is taken only when enviou is false, and an empty one shows no dialog.
    if (enviou) SincronizacaoHabilitadaSuccessDialog::show(this);
    // A download that had to leave out records the cloud sent broken says so.
    else if (const QString aviso = sinc_base::tomarDeixadosDeFora(); !aviso.isEmpty())
        ConfirmDialog::ok(this, aviso, QStringLiteral("Sincronização habilitada"));
}

// Two confirmations come before any change, and refusing either leaves sync as it was. The second
// text grows by a warning when at least one item is waiting: a count of 0 keeps the short text, 1
// adds the line.
void BaseCentralizadaPage::desativar() {
    if (!DesabilitarSincronizacaoCloudConfirmDialog::show(this)) return;
    QString texto = QStringLiteral(
        "Se a sincronização for reativada no futuro, os dados registrados com a sincronização desativada serão PERDIDOS.");
    if (controller_->qtdDadosEnviar() >= 1)
        texto += QStringLiteral("\nExistem dados pendentes de envio para a nuvem. Ao prosseguir, estes dados também serão perdidos.");
    if (!ConfirmDialog::confirm(this, QStringLiteral("Atenção"), texto, QStringLiteral("CONTINUAR"))) return;
    auto *c = controller_.get();
    // The catalogue's clean-up talks to its service: off the UI thread.
    LoadingDialog::inProgress<void>(this, QStringLiteral("Desabilitando sincronização..."),
                                    [c](LoadingDialogController &) { c->resetarBaseCentralizada(); });
}

// Hands the dialog two actions, running the activation again or aborting, and returns no outcome.
// onPopInvoked() therefore reads sincronizando again afterwards.
void BaseCentralizadaPage::cancelarSincronizacao() {
    auto *c = controller_.get();
    CancelarSincronizacaoDialog::show(
        this, [c](LoadingDialogController &dialog) { c->ativarBaseCentralizada(dialog); }, [c] { c->abortarSincronizacao(); });
    mostrar();
}

bool BaseCentralizadaPage::onPopInvoked() {
    // Refuses to leave while a load or a switch change is running. saindo_ also turns away a
    // second back request that arrives while a dialog opened below is still waiting.
    if (saindo_ || controller_->isLoading.value() || controller_->processandoAtivacaoOuDesativacao.value()) return false;
    saindo_ = true;
    // The destructor clears saindo_ on each way out, exceptions included; otherwise one failed
    // attempt would block leaving for good.
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{saindo_};
    if (controller_->baseCentralizada().sincronizando.value()) {
        cancelarSincronizacao();
        // Still set means the interrupted load was neither completed nor aborted, so the page
        // stays open.
        if (controller_->baseCentralizada().sincronizando.value()) return false;
    }
    const QString nome = nome_->text().trimmed();
    // An empty name is ignored, not saved. The field is compared after trimming, so " Caixa 2 "
    // against a stored "Caixa 2" counts as unchanged.
    if (!nome.isEmpty() && nome != controller_->dispositivoCliente.nome.value().value_or(QString())) {
        // atualizarNomeDispositivo() takes no name, so the store receives the new one first.
        controller_->dispositivoCliente.setNome(nome);
        // A failure here is not the user's business: the error zone logs it.
        ErrorZone::run([this] { controller_->atualizarNomeDispositivo(); });
    }
    return modular::Modular::popPage(this);
}
