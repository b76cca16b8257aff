/*
 * Shows the dialogs around cloud sync: help, the confirmations for turning it on or off, the way
 * out of an interrupted first load, success and status messages, and a notice of repeated sale
 * numbers. Those run with execAnswer live on the stack, and their buttons reach them through a
 * pointer filled in after construction. The three confirmations share confirmacao and return a
 * bool, leaving the actual change to the caller. The repeated-number notice is instead opened
 * through the navigator and reports its closing through a callback.
 */
#include "app/modules/administrativo/base_centralizada/components/base_centralizada_dialogs.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/deixados_de_fora.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/modules/primeiros_passos/telas_backup.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QColor kVerde = QColor::fromRgba(0xFF43A047);
const QColor kVermelho = QColor::fromRgba(0xFFE53935);
const QColor kCinza = QColor::fromRgba(0xFF757575);

// The label gets a generic object name, which some callers below replace with their own. Created
// without a parent, it is given one through the layout it is added to.
QLabel *paragrafo(const QString &text, QWidget *parent = nullptr) {
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setObjectName(QStringLiteral("dialog message"));
    return l;
}

// A choice row: large picture in its colour, title and subtitle. Without an
// action it closes the dialog with no answer.
IconActionButton *escolha(const QString &titulo, const QString &subtitulo, AppIcon glifo, const QColor &cor,
                          std::function<void()> acao, const QString &chave = {}) {
    auto *b = new IconActionButton(titulo, subtitulo, app_icons::icon(glifo, cor, 35), std::move(acao), cor, cor);
    // Without a key the visible title doubles as the object name, so changing that title also
    // changes the name used to look the row up.
    b->setObjectName(chave.isEmpty() ? titulo : chave);
    return b;
}

DefaultDialogOptions semBotoes(const QString &titulo) {
    DefaultDialogOptions o;
    o.title = titulo;
    o.showCancelButton = false;
    // An explicitly empty list, since the choice rows inside the content take the place of
    // buttons.
    o.actions = QList<DialogAction>{};
    o.width = 520;
    return o;
}

// A confirmation of choice rows under a text; true only for the row that closes with it.
bool confirmacao(QWidget *ctx, const QString &titulo, const QString &texto, std::function<QList<QWidget *>(DefaultDialog *&)> linhas) {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    col->addWidget(paragrafo(texto));
    col->addSpacing(8);
    // The rows have to exist before the dialog that will hold them, so linhas receives this
    // pointer by reference while it is still null. The click handlers must capture that reference,
    // not the pointer's value; they read it after the assignment below, once execAnswer is
    // running.
    DefaultDialog *dialogo = nullptr;
    for (QWidget *w : linhas(dialogo)) col->addWidget(w);
    DefaultDialog d(conteudo, semBotoes(titulo), DefaultDialog::hostFor(ctx));
    dialogo = &d;
    // A close without an answer converts to false, so cancelling and dismissing look the same to
    // the caller.
    return d.execAnswer().toBool();
}

// A dialog that only its own action closes.
class SemFecharPorFora : public DefaultDialog {
public:
    using DefaultDialog::DefaultDialog;
    // QDialog sends Esc and the window's close button through reject, so the empty override makes
    // both do nothing.
    void reject() override {}
};

}  // namespace

void AjudaSincronizacaoCloudDialog::show(QWidget *ctx) {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    auto *icone = new QLabel;
    icone->setPixmap(app_icons::pixmap(AppIcon::help, 60, AppTheme::primary()));
    icone->setAlignment(Qt::AlignCenter);
    col->addWidget(icone);
    auto *titulo = new QLabel(QStringLiteral("Sincronização"));
    titulo->setObjectName(QStringLiteral("tituloAjuda"));
    titulo->setFont(AppTheme::font(TextStyle::dialogTitle));
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    col->addWidget(paragrafo(QStringLiteral("Com este recurso habilitado, você poderá utilizar um ou mais dispositivos ao mesmo tempo.")));
    auto *modulos = paragrafo(QStringLiteral("Os módulos <span style=\"font-weight:600\">\"Caixa\"</span> e "
                                             "<span style=\"font-weight:600\">\"Delivery\"</span> funcionarão mesmo sem "
                                             "internet, enviando os dados para a nuvem assim que possuir conexão."));
    modulos->setTextFormat(Qt::RichText);
    col->addWidget(modulos);
    col->addWidget(paragrafo(QStringLiteral("Deliveries serão sincronizados após serem finalizados.")));
    col->addWidget(paragrafo(QStringLiteral("Demais módulos precisarão de internet para salvar as informações.")));
    DefaultDialogOptions o;
    o.showCancelButton = false;
    o.width = 460;
    o.isConfirmation = true;
    o.objectName = QStringLiteral("AjudaSincronizacaoCloudDialog");
    // Null while the action is built; the handler captures it by reference and it is set before
    // execAnswer starts, so a click finds the dialog.
    DefaultDialog *self = nullptr;
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("OK"), [&self] { self->closeWith(true); }, QStringLiteral("btn ok"))};
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(ctx));
    self = &d;
    d.execAnswer();
}

// True means the user accepted replacing the local data; nothing is erased here. The backup row
// gives no answer, so after a backup the user can still pick either of the other two. The backup
// callback is optional and receives this dialog; without it the backup route is opened instead.
bool BaixarDadosCloudConfirmDialog::show(QWidget *ctx, std::function<void(QWidget *)> backup) {
    return confirmacao(
        ctx, QStringLiteral("Habilitando sincronização"),
        QStringLiteral("* Sua empresa já possui dados sincronizados na nuvem.\n* Os dados locais serão APAGADOS e serão "
                       "baixados os dados da nuvem."),
        [backup](DefaultDialog *&d) -> QList<QWidget *> {
            return {escolha(QStringLiteral("FAZER BACKUP"), QStringLiteral("Salvar o banco de dados deste dispositivo"),
                            AppIcon::save, AppTheme::primary(),
                            [&d, backup] {
                                // The dialog stays open behind the backup's own dialogs.
                                if (backup) backup(d);
                                else telas_backup::abrir(d, QString::fromLatin1(telas_backup::kRotaBackup));
                            }),
                    escolha(QStringLiteral("BAIXAR DA NUVEM"), QStringLiteral("Substituir dados locais por dados da nuvem"),
                            AppIcon::arrowForward, kVerde, [&d] { d->closeWith(true); },
                            QStringLiteral("btn habilitar/desabilitar cloud")),
                    escolha(QStringLiteral("CANCELAR"), QStringLiteral("Continuar com dados atuais"), AppIcon::arrowBack,
                            kCinza, {})};
        });
}

// True only when the send row is clicked; the upload itself is left to the caller. That row has
// the same object name as the confirming rows of the download and disable dialogs, so one lookup
// name serves all three.
bool EnviarDadosCloudConfirmDialog::show(QWidget *ctx) {
    return confirmacao(
        ctx, QStringLiteral("Habilitando sincronização"),
        QStringLiteral("* Os dados serão sincronizados entre os dispositivos da sua empresa.\n* Algumas funcionalidades "
                       "exigirão acesso a internet."),
        [](DefaultDialog *&d) -> QList<QWidget *> {
            return {escolha(QStringLiteral("ENVIAR PARA NUVEM"),
                            QStringLiteral("Os dados deste dispositivo serão enviados para a nuvem"), AppIcon::arrowForward,
                            kVerde, [&d] { d->closeWith(true); }, QStringLiteral("btn habilitar/desabilitar cloud")),
                    escolha(QStringLiteral("CANCELAR"), QStringLiteral("Continuar com dados atuais"), AppIcon::arrowBack,
                            kCinza, {})};
        });
}

bool DesabilitarSincronizacaoCloudConfirmDialog::show(QWidget *ctx) {
    return confirmacao(
        ctx, QStringLiteral("Desabilitando sincronização"),
        QStringLiteral("* Caso hajam outros dispositivos, eles continuarão sincronizando.\n* Se a sincronização for "
                       "reativada no futuro, os dados registrados com a sincronização desativada serão perdidos."),
        [](DefaultDialog *&d) -> QList<QWidget *> {
            return {escolha(QStringLiteral("DESABILITAR"), QStringLiteral("Desabilitar a sincronização em nuvem neste dispositivo"),
                            AppIcon::backspace, kVermelho, [&d] { d->closeWith(true); },
                            QStringLiteral("btn habilitar/desabilitar cloud")),
                    escolha(QStringLiteral("CANCELAR"),
                            QStringLiteral("Continuar com a sincronização de dados em nuvem neste dispositivo"),
                            AppIcon::arrowBack, kCinza, {})};
        });
}

// The two buttons run their work at different moments. ABORTAR calls abortar while the dialog is
// still open and closes it only on success; TENTAR NOVAMENTE sets a flag and closes, and the retry
// starts after execAnswer returns. Both callbacks run behind a LoadingDialog, and a standard
// exception from either ends in an error dialog here instead of reaching the caller.
void CancelarSincronizacaoDialog::show(QWidget *ctx, Tentativa tentarNovamente, std::function<void()> abortar) {
    // Resolved up front, because the retry's progress and error dialogs need a host after this
    // dialog has closed.
    QWidget *host = DefaultDialog::hostFor(ctx);
    bool tentar = false;
    DefaultDialog *self = nullptr;
    DefaultDialogOptions o;
    o.title = QStringLiteral("Carga inicial interrompida");
    o.showCancelButton = false;
    o.objectName = QStringLiteral("CancelarSincronizacaoDialog");
    o.width = 440;
    o.actions = QList<DialogAction>{
        DialogAction::text(
            QStringLiteral("ABORTAR"),
            [&self, abortar] {
                // Qt does not support exceptions leaving a slot or event handler, so a failure has
                // to be caught inside the button's action.
                try {
                    LoadingDialog::inProgress<void>(self, QStringLiteral("Liberando o aplicativo, um momento..."),
                                                    [abortar](LoadingDialogController &) { abortar(); });
                    self->closeWith(true);
                } catch (const std::exception &e) {
                    // The dialog stays: the load is still unfinished.
                    ErrorDialog::show(self, exceptionText(e));
                }
            },
            QStringLiteral("abortar")),
        DialogAction::text(
            QStringLiteral("TENTAR NOVAMENTE"),
            [&self, &tentar] {
                tentar = true;
                self->closeWith(false);
            },
            QStringLiteral("tentarNovamente")),
    };
    DefaultDialog d(paragrafo(QStringLiteral("Houve um erro durante a sincronização.\nPara continuar, escolha uma das opções.")),
                    o, host);
    self = &d;
    d.execAnswer();
    // The flag decides, not the dialog's answer: the retry button alone sets it, so a successful
    // abort ends here.
    if (!tentar) return;
    // Closed first, then the retry runs behind its own progress dialog.
    try {
        LoadingDialog::inProgress<void>(host, QStringLiteral("Ativando sincronização com a nuvem..."),
                                        [tentarNovamente](LoadingDialogController &c) { tentarNovamente(c); }, true);
    } catch (const std::exception &e) {
        // A failed retry is reported once; this call does not offer the choice between aborting
        // and retrying again.
        ErrorDialog::show(host, exceptionText(e));
    }
}

void CargaInicialDeixadosDialog::show(QWidget *ctx) {
    const QString aviso = sinc_base::tomarDeixadosDeFora();
    if (!aviso.isEmpty()) ConfirmDialog::ok(ctx, aviso, QStringLiteral("Sincronização habilitada"));
}

void SincronizacaoHabilitadaSuccessDialog::show(QWidget *ctx) {
    // Used by both the layout and the height calculation below, so the two stay in step: 480 - 2 -
    // 48 - 48 - 16 leaves 366 pixels for the text.
    constexpr int kLargura = 480, kIcone = 48, kEspaco = 16;
    auto *conteudo = new QWidget;
    auto *row = new QHBoxLayout(conteudo);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kEspaco);
    auto *icone = new QLabel;
    icone->setPixmap(app_icons::pixmap(AppIcon::checkCircle, kIcone, kVerde));
    row->addWidget(icone, 0, Qt::AlignTop);
    auto *texto = paragrafo(QStringLiteral("A sincronização com a nuvem foi habilitada com sucesso.\nAs vendas e fotos de "
                                           "produtos serão enviadas em segundo plano."));
    row->addWidget(texto, 1);
    DefaultDialogOptions o;
    o.title = QStringLiteral("Habilitado com sucesso");
    o.showCancelButton = false;
    o.objectName = QStringLiteral("dialog carga inicial concluida");
    o.width = kLargura;
    DefaultDialog *self = nullptr;
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("OK"), [&self] { self->closeWith(true); }, QStringLiteral("btn ok dialog carga inicial concluida"))};
    // Built before the height is measured, because the label must already be inside the dialog to
    // have its font.
    SemFecharPorFora d(conteudo, o, DefaultDialog::hostFor(ctx));
    self = &d;
    // The wrapped text's height, in the dialog's font, at the width it has
    // there (the frame's sides and the content's margins, 2 + 2 * 24, then the
    // icon and the spacing): the frame guesses a wider text of fewer lines
    // and would hide its end under a scroll bar.
    texto->setMinimumHeight(texto->heightForWidth(kLargura - 2 - 2 * 24 - kIcone - kEspaco));
    d.execAnswer();
}

void StatusSincronizacaoCloudDialog::show(QWidget *ctx, AppController *app) {
    // Keeps the looked-up controller alive until the dialog closes, since app is a raw pointer. A
    // controller passed in by the caller must stay alive that long by other means.
    std::shared_ptr<AppController> vinculado;
    if (!app) {
        vinculado = modular::Modular::tryGet<AppController>();
        app = vinculado.get();
    }
    // With no controller given or found, the method returns without showing anything.
    if (!app) return;
    // The values are read once while the dialog is built, so later changes of the state do not
    // appear while it is open.
    const BaseCentralizadaStore &estado = app->baseCentralizada;
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    if (estado.status.value() == EnumStatusCloud::erro) {
        auto *erro = paragrafo(estado.mensagemErro.value().value_or(QString()));
        erro->setObjectName(QStringLiteral("mensagemErroSincronizacao"));
        erro->setTextInteractionFlags(Qt::TextSelectableByMouse);
        col->addWidget(erro);
        col->addSpacing(10);
    }
    const auto data = estado.dataUltimaSincronizacao.value();
    // Without a date the label ends after the colon.
    auto *ultima = paragrafo(QStringLiteral("Última sincronização: ") + (data ? ext::formatted(*data) : QString()));
    ultima->setObjectName(QStringLiteral("ultimaSincronizacao"));
    col->addWidget(ultima);
    DefaultDialogOptions o;
    o.title = descricaoStatusCloud(estado.status.value());
    o.showCancelButton = false;
    o.isConfirmation = true;
    o.objectName = QStringLiteral("StatusSincronizacaoCloudDialog");
    o.width = 440;
    DefaultDialog *self = nullptr;
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("OK"), [&self] { self->closeWith(true); }, QStringLiteral("btn ok"))};
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(ctx));
    self = &d;
    d.execAnswer();
}

QDialog *VendasComNumeroRepetidoDialog::show(const QString &texto, std::function<void()> lido) {
    // Over the program's own window, not over a progress that closes soon.
    QWidget *janela = QApplication::activeWindow();
    // With no active window the current modal widget is the starting point; the loop then climbs
    // from window to owner until one has no parent.
    if (!janela) janela = QApplication::activeModalWidget();
    while (janela && janela->parentWidget()) janela = janela->parentWidget()->window();
    modular::Navigator *navegador = modular::Modular::navigator();
    // A null answer tells the caller that nothing was shown; lido is not called in that case.
    if (!janela || !navegador) return nullptr;
    auto *mensagem = paragrafo(texto);
    mensagem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Only its button closes it: neither Esc nor the Enter of a barcode read
    // at the counter while it opens.
    DefaultDialogOptions o;
    o.title = QStringLiteral("Vendas com número repetido");
    o.showCancelButton = false;
    o.objectName = QStringLiteral("VendasComNumeroRepetidoDialog");
    o.width = 560;
    // The dialog outlives this call, so the handler cannot refer to a local variable as the other
    // dialogs do. The shared QPointer is filled in after construction and turns null if the dialog
    // is destroyed.
    auto alvo = std::make_shared<QPointer<DefaultDialog>>();
    o.actions = QList<DialogAction>{DialogAction::text(
        QStringLiteral("OK"), [alvo] { if (*alvo) (*alvo)->closeWith(true); }, QStringLiteral("btn ok vendas com numero repetido"))};
    auto *d = new SemFecharPorFora(mensagem, o, janela);
    *alvo = d;
    // Raised by a background pass: no key typed before it is its.
    teclas_adiantadas::naoPedida(d);
    // The result code is ignored: lido runs on closing whatever the answer, and it may be empty.
    navegador->openDialog(d, QStringLiteral("VendasComNumeroRepetidoDialog"), [lido = std::move(lido)](int) {
        if (lido) lido();
    });
    return d;
}
