#include "app/modules/primeiros_passos/primeiros_passos_page.h"

#include "app/modules/administrativo/base_centralizada/components/base_centralizada_dialogs.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_logo_widget.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/async/async.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

PrimeirosPassosPage::PrimeirosPassosPage(std::shared_ptr<PrimeirosPassosController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("primeirosPassosPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(new AppLogoWidget(120, this), 0, Qt::AlignHCenter);
    status_ = new QLabel(controller_->status.value(), this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setAlignment(Qt::AlignCenter);
    layout->addWidget(status_);
    layout->addStretch();
    statusNotifier_ = controller_->status.addNotifier([this] { status_->setText(controller_->status.value()); });
}

void PrimeirosPassosPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (started_) return;
    started_ = true;
    QTimer::singleShot(0, this, [this] { runInitTasks(); });
}

void PrimeirosPassosPage::runInitTasks() {
    started_ = true;
    auto controller = controller_;
    async::run(
        this, [controller](async::Job &job) { return controller->load([&job](const QString &t) { job.progress(t); }); },
        [this](bool) {
            try {
                decidir();
            } catch (...) {
                abrirErro(std::current_exception());
            }
        },
        async::Options()
            .onProgress([this](const async::Progress &p) { controller_->status = p.text; })
            .onError([this](std::exception_ptr e) { abrirErro(e); }));
}

void PrimeirosPassosPage::decidir() {
    // An interrupted first cloud load goes first: until it ends the file may
    // lack the company it is replacing, and the choice below rests on it.
    if (controller_->sincronizacaoInterrompida() && !retomarCargaInicial()) return;
    continuar();
}

bool PrimeirosPassosPage::retomarCargaInicial() {
    modular::Navigator &nav = modular::Modular::to();
    auto controller = controller_;
    // Where the resumed load failed, taken on its own thread.
    auto pilha = std::make_shared<QString>();
    bool concluida = false;
    try {
        LoadingDialog::inProgress<void>(
            this, QStringLiteral("Retomando a carga inicial que foi interrompida.\nAguarde..."),
            [controller, pilha](LoadingDialogController &d) {
                try {
                    controller->retornarSincronizacaoInicial(d);
                } catch (...) {
                    *pilha = captureStackTrace();
                    throw;
                }
            },
            true);
        concluida = true;
    } catch (const LoadingDialogCancelException &) {
        ErrorDialog::show(this, QStringLiteral("O processo de sincronização foi cancelado.\nVocê poderá continuar "
                                               "utilizando o aplicativo, e se desejar ativar a sincronização "
                                               "novamente, pode ativá-la nas configurações. "));
    } catch (const std::exception &e) {
        // The dialog names no cause: the log does.
        Logger::saveLogFile(QStringLiteral("Falha ao retomar a carga inicial interrompida: ") + exceptionText(e),
                            pilha->isEmpty() ? captureStackTrace() : *pilha);
        ErrorDialog::show(this, QStringLiteral("Houve um erro durante o processo de sincronização, você será "
                                               "redirecionado para a tela de sincronização."));
        try {
            // That screen offers to try again or to go back to the restore point.
            QPointer<PrimeirosPassosPage> self(this);
            nav.push(QString::fromLatin1(kRotaBaseCentralizada), {}, [self](const QVariant &) {
                if (self) self->continuar();
            });
            return false;
        } catch (const modular::RouteNotFoundException &) {
            // Without the cloud-sync screen in this build the start goes on.
        }
    }
    // Told as the sync screen tells it: records the resumed download set
    // aside, before the close as well as after it.
    if (concluida) ErrorZone::run([this] { CargaInicialDeixadosDialog::show(this); });
    return true;
}

void PrimeirosPassosPage::continuar() {
    // What the load read may have changed since: the resumed load brings the
    // company, a cancelled one puts the old file back.
    if (controller_->sincronizacaoInterrompida()) controller_->recarregarDadosEmpresa();
    modular::Navigator &nav = modular::Modular::to();
    const PrimeiraTela tela = controller_->primeiraTela();
    if (tela == PrimeiraTela::apresentacaoAplicativo) {
        nav.replacePage(this, QString::fromLatin1(kRotaApresentacao));
        emit decisaoTomada();
        return;
    }
    nav.navigate(QString::fromLatin1(tela == PrimeiraTela::login ? kRotaLogin : kRotaDashboard));
    emit decisaoTomada();
}

void PrimeirosPassosPage::abrirErro(std::exception_ptr erro) {
    const ErroInicializacao tratado = PrimeirosPassosController::tratarErro(erro);
    QVariantMap args{{QStringLiteral("erro"), QVariant::fromValue(tratado)},
                     {QStringLiteral("stackTrace"), captureStackTrace()}};
    modular::Modular::to().replacePage(this, QString::fromLatin1(kRotaErro), args);
    emit decisaoTomada();
}
