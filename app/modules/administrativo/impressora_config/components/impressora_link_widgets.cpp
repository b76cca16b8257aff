/*
 * Lets the user link a printer by network, USB or Bluetooth, with one widget for each way and a
 * list dialog for the last two. The choices end up in the controller's impressora store. The USB
 * and Bluetooth fields are read-only: a tap loads the device list into the controller, then opens
 * the dialog that reads that list. The USB dialog returns the chosen port and its widget writes
 * the store, while the Bluetooth dialog writes the store itself. While printing is off, the fields
 * are disabled and not required.
 */
#include "app/modules/administrativo/impressora_config/components/impressora_link_widgets.h"

#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"
#include "platform/observable/observable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kHabilite = QStringLiteral("Habilite a impressão");
const QString kCarregandoPortas = QStringLiteral("Carregando a lista de portas de comunicação...");

bool habilitada(ImpressoraConfigController *c) { return c->impressora->impressoraHabilitada.value().value_or(false); }
bool preenchido(const QString &v) { return !v.trimmed().isEmpty(); }

void carregarComProgresso(QWidget *ctx, ImpressoraConfigController *c) {
    LoadingDialog::inProgressOnUi<void>(ctx, kCarregandoPortas,
                                        [c](LoadingDialogController &) { c->carregarDispositivosPareados(); });
}

void mostrarErro(QWidget *ctx, const std::exception &e) { ErrorDialog::show(ctx, exceptionText(e), captureStackTrace()); }

// A required field that counts only while printing is on.
FieldValidator obrigatorioSeHabilitada(ImpressoraConfigController *c) {
    // The flag is read each time the field is validated, so switching printing on or off takes
    // effect without rebuilding the field.
    return [c](const QString &t) -> std::optional<QString> {
        if (!habilitada(c)) return std::nullopt;
        return InputValidator::required(t);
    };
}

// A read-only field opened by a click or Enter.
bool toque(QEvent *e) {
    if (e->type() == QEvent::MouseButtonRelease) return true;
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
    }
    return false;
}
// Opens the choice on a click or Enter while the field is enabled. Lives on
// the line edit itself and reads nothing else, as events still arrive while
// the field is being destroyed.
class FiltroToque : public QObject {
public:
    // The line edit is also the QObject parent, so the filter is deleted with it and nobody else
    // has to keep the pointer.
    FiltroToque(QLineEdit *edit, std::function<void()> aoTocar) : QObject(edit), edit_(edit), aoTocar_(std::move(aoTocar)) {}
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == edit_ && toque(e) && edit_->isEnabled()) {
            // Deferred to the event loop, so that the modal dialog does not run inside the event
            // filter. With edit_ as context, the call is dropped if the line edit is destroyed
            // first.
            QTimer::singleShot(0, edit_, aoTocar_);
            // The key press is consumed here; a mouse release still goes on to the line edit.
            return e->type() == QEvent::KeyPress;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QLineEdit *edit_;
    std::function<void()> aoTocar_;
};

// A read-only required field whose tap opens a list of devices.
FormTextField *campoDeToque(QWidget *dono, ImpressoraConfigController *c, const QString &label, const QString &nome,
                            std::function<void()> aoTocar) {
    FormTextField::Options o;
    o.label = label;
    o.objectName = nome;
    o.readOnly = true;
    o.validator = obrigatorioSeHabilitada(c);
    auto *campo = new FormTextField(o);
    campo->edit()->setReadOnly(true);
    campo->edit()->installEventFilter(new FiltroToque(campo->edit(), std::move(aoTocar)));
    auto *col = new QVBoxLayout(dono);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(campo);
    return campo;
}

// Shows that printing is off by turning the label into the request to enable it. Disabling the
// field also makes FiltroToque ignore taps, so the device list cannot be opened.
void atualizarCampo(FormTextField *campo, ImpressoraConfigController *c, const QString &label) {
    const bool on = habilitada(c);
    campo->setLabel(on ? label : kHabilite, true);
    campo->setEnabledField(on);
}
}  // namespace

// --- network -----------------------------------------------------------------

ImpressoraConfiguracaoRedeWidget::ImpressoraConfiguracaoRedeWidget(ImpressoraConfigController *controller, QWidget *parent)
    : QWidget(parent), controller_(controller) {
    // Both fields are stored as one text: "caixa" and "9100" give "caixa:9100". An edit in either
    // field rewrites the whole value, and preencher splits it again at the colon.
    auto guardar = [this](const QString &) {
        controller_->impressora->setIpComunicacao(servidor_->text() + QStringLiteral(":") + porta_->text());
    };
    FormTextField::Options s;
    s.label = QStringLiteral("Servidor");
    s.objectName = QStringLiteral("servidor");
    s.validator = obrigatorioSeHabilitada(controller_);
    servidor_ = new FormTextField(s);
    FormTextField::Options p;
    p.label = QStringLiteral("Porta");
    p.objectName = QStringLiteral("porta");
    p.validator = obrigatorioSeHabilitada(controller_);
    porta_ = new FormTextField(p);
    porta_->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), porta_));
    porta_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // textEdited fires for the user's typing but not for setText. With textChanged, filling
    // servidor_ in preencher would store the new host with the old port.
    connect(servidor_->edit(), &QLineEdit::textEdited, this, guardar);
    connect(porta_->edit(), &QLineEdit::textEdited, this, guardar);
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(servidor_, 3);
    linha->addWidget(new QLabel(QStringLiteral(":")), 0, Qt::AlignVCenter);
    linha->addWidget(porta_, 1);
    preencher();
}

void ImpressoraConfiguracaoRedeWidget::preencher() {
    const QString ip = controller_->impressora->ipComunicacao.value().value_or(QString());
    QString host, porta;
    // A stored value without a colon leaves both fields blank. "caixa:9100" gives section 0
    // "caixa" and section 1 "9100".
    if (ip.contains(QLatin1Char(':'))) {
        host = ip.section(QLatin1Char(':'), 0, 0);
        porta = ip.section(QLatin1Char(':'), 1, 1);
    }
    servidor_->setText(host);
    porta_->setText(porta);
    atualizar();
}

// Touches labels and enabling only, not the texts, so it can follow the printing switch without
// losing what was typed.
void ImpressoraConfiguracaoRedeWidget::atualizar() {
    const bool on = habilitada(controller_);
    servidor_->setLabel(on ? QStringLiteral("Servidor") : kHabilite, on);
    porta_->setLabel(on ? QStringLiteral("Porta") : QString(), on);
    servidor_->setEnabledField(on);
    porta_->setEnabledField(on);
}

// --- USB ---------------------------------------------------------------------

ImpressoraConfiguracaoUSBWidget::ImpressoraConfiguracaoUSBWidget(ImpressoraConfigController *controller, QWidget *parent)
    : QWidget(parent), controller_(controller) {
    porta_ = campoDeToque(this, controller_, QStringLiteral("Porta de comunicação"), QStringLiteral("porta comunicacao"),
                          [this] { escolher(); });
    preencher();
}

void ImpressoraConfiguracaoUSBWidget::preencher() {
    const QString porta = controller_->impressora->portaComunicacao.value().value_or(QString());
    // The field shows the formatted name; the store keeps the port as it was chosen.
    porta_->setText(porta.isEmpty() ? QString() : ImpressoraConfigController::formatPrinterName(porta));
    atualizar();
}

void ImpressoraConfiguracaoUSBWidget::atualizar() {
    atualizarCampo(porta_, controller_, QStringLiteral("Porta de comunicação"));
}

// Loads the devices, lets the user pick one and writes the choice to the store. A failed load ends
// here, before the list dialog opens, and a cancelled or blank answer changes nothing.
void ImpressoraConfiguracaoUSBWidget::escolher() {
    try {
        carregarComProgresso(this, controller_);
    } catch (const std::exception &e) {
        mostrarErro(this, e);
        return;
    }
    const auto porta = DispositivosUsbWidget::show(this, controller_);
    if (!porta || !preenchido(*porta)) return;
    auto &s = *controller_->impressora;
    s.setPortaComunicacao(*porta);
    porta_->setText(ImpressoraConfigController::formatPrinterName(*porta));
    // Choosing a port also switches printing on and puts the printer mode back to desabilitado.
    s.setImpressoraHabilitada(true);
    s.setConfiguracao(EnumPrinterMode::desabilitado);
    controller_->formChanged = true;
}

DispositivosUsbWidget::DispositivosUsbWidget(ImpressoraConfigController *controller, QWidget *parent)
    : DefaultDialog(new QWidget,
                    [this] {
                        // This lambda runs before the DefaultDialog base is built, so it may only
                        // store this in the callbacks and must not use the dialog itself.
                        DefaultDialogOptions o;
                        o.title = QStringLiteral("Impressoras USB conectadas");
                        o.objectName = QStringLiteral("dispositivos usb");
                        o.width = 620;
                        o.scrollable = false;
                        o.actions = QList<DialogAction>{
                            DialogAction::text(QStringLiteral("INFORMAR PORTA MANUALMENTE"), [this] { informarManualmente(); },
                                               QStringLiteral("Btn informar porta")),
                            DialogAction::text(QStringLiteral("ATUALIZAR"), [this] { recarregar(); },
                                               QStringLiteral("Btn atualizar"))};
                        return o;
                    }(),
                    parent),
      controller_(controller) {
    lista_ = new QVBoxLayout(content());
    lista_->setContentsMargins(0, 0, 0, 0);
    montar();
}

// Rebuilds the buttons from the controller's current list, so it has to run again after a reload.
// Clearing first keeps the old buttons from staying beside the new ones.
void DispositivosUsbWidget::montar() {
    limparLista(lista_);
    const auto dispositivos = controller_->dispositivosPareados.value();
    if (dispositivos.isEmpty()) {
        lista_->addWidget(new QLabel(QStringLiteral("Nenhuma impressora conectada")));
        return;
    }
    for (const auto &d : dispositivos) {
        const QString porta = d->portaComunicacao.value().value_or(QString());
        auto *b = new QPushButton(ImpressoraConfigController::formatPrinterName(porta));
        b->setObjectName(QStringLiteral("porta ") + porta);
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 10px;"));
        // porta is captured by value: the dialog answers with the raw port, not with the formatted
        // text on the button.
        connect(b, &QPushButton::clicked, this, [this, porta] { closeWith(porta); });
        lista_->addWidget(b);
    }
}

void DispositivosUsbWidget::recarregar() {
    try {
        carregarComProgresso(this, controller_);
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
    // Also runs after a failed load and then shows the list the controller still holds.
    montar();
}

void DispositivosUsbWidget::informarManualmente() {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    FormTextField::Options o;
    o.label = QStringLiteral("Nome da porta");
    o.objectName = QStringLiteral("nome da porta");
    auto *campo = new FormTextField(o);
    col->addWidget(campo);
    DefaultDialogOptions opcoes;
    opcoes.title = QStringLiteral("Digite o nome da porta");
    opcoes.objectName = QStringLiteral("digite porta");
    opcoes.width = 380;
    // The confirm action has to be written before the dialog exists, so it captures this pointer
    // by reference. The pointer is set right after construction and before execAnswer, so it is
    // valid by the time the button can be pressed.
    DefaultDialog *self = nullptr;
    opcoes.actions = QList<DialogAction>{DialogAction::text(
        QStringLiteral("CONFIRMAR"), [&self, campo] { self->closeWith(campo->text()); }, QStringLiteral("Btn confirmar"))};
    DefaultDialog d(conteudo, opcoes, this);
    self = &d;
    d.setInitialFocus(campo->edit());
    connect(campo->edit(), &QLineEdit::returnPressed, &d, [&d, campo] { d.closeWith(campo->text()); });
    const QVariant v = d.execAnswer();
    // A port typed here also closes the device list, with that text as its answer. If the user
    // cancels or leaves it blank, the list stays open.
    if (v.isValid() && preenchido(v.toString())) closeWith(v.toString());
}

std::optional<QString> DispositivosUsbWidget::show(QWidget *ctx, ImpressoraConfigController *controller) {
    DispositivosUsbWidget d(controller, ctx);
    const QVariant v = d.execAnswer();
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

// --- Bluetooth ---------------------------------------------------------------

ImpressoraConfiguracaoBluetoothWidget::ImpressoraConfiguracaoBluetoothWidget(ImpressoraConfigController *controller,
                                                                             QString *nome, QString *endereco, QWidget *parent)
    : QWidget(parent), controller_(controller), nomeTexto_(nome), enderecoTexto_(endereco) {
    // nome and endereco belong to the caller and are kept as pointers. They must not be null and
    // must outlive the widget, because preencher reads the name and escolher writes both.
    nome_ = campoDeToque(this, controller_, QStringLiteral("Nome do dispositivo"), QStringLiteral("nome dispositivo"),
                         [this] { escolher(); });
    preencher();
}

// Shows the caller's text and not the store's, so the caller's string has to be current before
// this is called.
void ImpressoraConfiguracaoBluetoothWidget::preencher() {
    nome_->setText(*nomeTexto_);
    atualizar();
}

void ImpressoraConfiguracaoBluetoothWidget::atualizar() {
    atualizarCampo(nome_, controller_, QStringLiteral("Nome do dispositivo"));
}

void ImpressoraConfiguracaoBluetoothWidget::escolher() {
    try {
        // Must come first, as the dialog builds its buttons from this list in its constructor.
        controller_->carregarDispositivosPareados();
        DispositivosPareadosWidget d(controller_, this);
        // The answer is not needed: the dialog has already written the chosen device to the store,
        // and the lines below read it from there. After a cancel they copy the values the store
        // already had.
        d.execAnswer();
        *enderecoTexto_ = controller_->impressora->serialImpressora.value().value_or(QString());
        *nomeTexto_ = controller_->impressora->nomeImpressora.value().value_or(QString());
        preencher();
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

// Gives the full path of the first program found, or nothing when neither is installed.
// blueman-manager is preferred when both are there.
std::optional<QString> DispositivosPareadosWidget::programaConfiguracaoBluetooth() {
    for (const char *p : {"blueman-manager", "gnome-control-center"}) {
        const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(p));
        if (!caminho.isEmpty()) return caminho;
    }
    return std::nullopt;
}

DispositivosPareadosWidget::DispositivosPareadosWidget(ImpressoraConfigController *controller, QWidget *parent)
    : DefaultDialog(new QWidget,
                    [this] {
                        DefaultDialogOptions o;
                        o.title = QStringLiteral("Dispositivos pareados");
                        o.objectName = QStringLiteral("dispositivos pareados");
                        o.width = 460;
                        o.scrollable = false;
                        QList<DialogAction> acoes;
                        // Only where the desktop has Bluetooth settings to open.
                        if (programaConfiguracaoBluetooth())
                            acoes << DialogAction::text(
                                QStringLiteral("CONFIGURAR BLUETOOTH"),
                                [this] {
                                    const QString programa = *programaConfiguracaoBluetooth();
                                    // The test is on the end of the text because programa is a
                                    // full path. gnome-control-center takes the name of the panel
                                    // to open, while blueman-manager is started without arguments.
                                    QProcess::startDetached(programa, programa.endsWith(QStringLiteral("gnome-control-center"))
                                                                          ? QStringList{QStringLiteral("bluetooth")}
                                                                          : QStringList{});
                                    // Set before montar, which then shows "Carregando..." in place
                                    // of the list.
                                    controller_->setLoading(true);
                                    montar();
                                    // The program runs detached and reports nothing back, so the
                                    // list is read again after 5000 ms, that is 5 seconds.
                                    QTimer::singleShot(5000, this, [this] {
                                        try {
                                            controller_->carregarDispositivosPareados();
                                        } catch (const std::exception &e) {
                                            mostrarErro(this, e);
                                        }
                                        // Cleared after a failed load as well, and before montar,
                                        // which would otherwise keep showing "Carregando...".
                                        controller_->setLoading(false);
                                        montar();
                                    });
                                },
                                QStringLiteral("Btn configurar bluetooth"));
                        o.actions = acoes;
                        return o;
                    }(),
                    parent),
      controller_(controller) {
    lista_ = new QVBoxLayout(content());
    lista_->setContentsMargins(0, 0, 0, 0);
    montar();
}

void DispositivosPareadosWidget::montar() {
    limparLista(lista_);
    if (controller_->isLoading().value()) {
        lista_->addWidget(new QLabel(QStringLiteral("Carregando...")));
        return;
    }
    const auto dispositivos = controller_->dispositivosPareados.value();
    if (dispositivos.isEmpty()) {
        lista_->addWidget(new QLabel(QStringLiteral("Nenhum dispositivo encontrado.")));
        return;
    }
    for (const auto &d : dispositivos) {
        QString texto = d->nomeImpressora.value().value_or(QString());
        const QString endereco = d->serialImpressora.value().value_or(QString());
        if (!endereco.isEmpty()) texto += QStringLiteral("\n") + endereco;
        auto *b = new QPushButton(texto);
        b->setObjectName(QStringLiteral("dispositivo ") + endereco);
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 8px;"));
        // Capturing d by value shares ownership of the device, so it stays valid even if the
        // controller's list is replaced while the dialog is open.
        connect(b, &QPushButton::clicked, this, [this, d] { escolher(d); });
        lista_->addWidget(b);
    }
}

void DispositivosPareadosWidget::escolher(const std::shared_ptr<ImpressoraConfigStore> &d) {
    auto &s = *controller_->impressora;
    // Compared before the store is overwritten below; afterwards the two serials would be equal
    // and the old connection would not be dropped. Choosing the same device again keeps the
    // connection.
    const bool outro = d->serialImpressora.value() != s.serialImpressora.value();
    try {
        observable::Action lote;
        s.nomeImpressora = d->nomeImpressora.value().value_or(QString());
        s.serialImpressora = d->serialImpressora.value().value_or(QString());
        // A column count already in the store wins over the device's. With none stored, a device
        // with 48 gives 48, and a device without one gives 32.
        if (!s.numeroColunas.value()) s.numeroColunas = d->numeroColunas.value().value_or(32);
        if (!s.tamanhoBobinaImpressora.value()) s.tamanhoBobinaImpressora = EnumTamanhoBobinaImpressora::bobina58MM;
        s.impressoraHabilitada = true;
        s.isElginMiniPdv = d->isElginMiniPdv.value();
        // Unlike the column count and paper width above, the printer mode is replaced on every
        // choice.
        s.configuracao = d->configuracao.value().value_or(EnumPrinterMode::desabilitado);
        controller_->formChanged = true;
        closeWith(true);
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
    // The next print connects to the new device.
    if (outro) controller_->desconectarDispositivo();
}
