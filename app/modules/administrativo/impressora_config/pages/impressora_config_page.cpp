/*
 * Builds the settings form and keeps it in step with the controller's store. User input goes from
 * a widget's handler into the store; the store's properties then notify the page, and atualizar()
 * redraws the widgets from the stored values. Because the redraw touches the same widgets that
 * feed the store, it blocks their signals while it sets them. Loading ends in aposCarregar(),
 * which fills the page's text copies before the first redraw with real data. The test print runs
 * through the controller, and its failures are shown in a dialog that offers to run it again.
 */
#include "app/modules/administrativo/impressora_config/pages/impressora_config_page.h"

#include "app/modules/administrativo/impressora_config/components/impressora_link_widgets.h"
#include "app/modules/administrativo/impressora_config/components/tamanho_bobina_impressora_widget.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/plugins/printer_plugin_base/printer_plugin_base.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/observable/observable.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
using Gaveta = EnumGavetaDinheiroImpressora;

// Returns the frame and hands back its layout through `col`. The frame has no parent yet; the page
// passes it to the ScaffoldForm with the other cards.
QFrame *cartao(QVBoxLayout *&col) {
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("card"));
    c->setFrameShape(QFrame::StyledPanel);
    col = new QVBoxLayout(c);
    return c;
}

// These two modes are missing from modosOferecidos(), so the user can neither pick nor change
// them. An empty mode equals neither and gives false.
bool modoSomenteLeitura(std::optional<EnumPrinterMode> m) { return m == EnumPrinterMode::elgin || m == EnumPrinterMode::pos; }

// The description serves as both key and label, so the change handler has to turn the text back
// into a mode with getByDescription. Descriptions must therefore stay distinct.
QList<DropDownButtonWidget::Entry> modosOferecidos() {
    QList<DropDownButtonWidget::Entry> l;
    for (auto m : {EnumPrinterMode::desabilitado, EnumPrinterMode::modo1, EnumPrinterMode::modo2, EnumPrinterMode::modo3})
        l.append({EnumPrinterModeInfo::descricao(m), EnumPrinterModeInfo::descricao(m)});
    return l;
}

// Items are keyed by the stored number, which modeloDe() turns back into a model.
QList<DropDownButtonWidget::Entry> modelosGaveta(bool comElgin) {
    QList<DropDownButtonWidget::Entry> l;
    for (auto m : {Gaveta::personalizado, Gaveta::bematech, Gaveta::daruma, Gaveta::epson, Gaveta::elgin}) {
        if (m == Gaveta::elgin && !comElgin) continue;
        l.append({EnumGavetaDinheiroImpressoraInfo::value(m), EnumGavetaDinheiroImpressoraInfo::descricao(m)});
    }
    return l;
}

// The empty check must come first: toInt() on an invalid QVariant gives 0, which would be read as
// the personalizado model instead of no choice.
std::optional<Gaveta> modeloDe(const QVariant &v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return EnumGavetaDinheiroImpressoraInfo::getByValue(v.toInt());
}
}  // namespace

ImpressoraConfigPage::ImpressoraConfigPage(std::shared_ptr<ImpressoraConfigController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *c = controller_.get();
    // Looks the store up at each call, so the handlers below write to whatever store the
    // controller holds at that moment.
    auto store = [c] { return c->impressora.get(); };
    c->setOnAfterLoad([this] { aposCarregar(); });

    // Printer card.
    QVBoxLayout *col = nullptr;
    cartaoImpressora_ = cartao(col);
    habilitar_ = new QCheckBox(QStringLiteral("Habilitar impressão"));
    habilitar_->setObjectName(QStringLiteral("Habilitar impressão"));
    // Switching printing off also clears the drawer setting, so switching it on again leaves the
    // drawer off until the user ticks it. The Action lives until the handler returns and spans
    // both writes.
    connect(habilitar_, &QCheckBox::toggled, this, [c, store](bool v) {
        observable::Action lote;
        store()->setImpressoraHabilitada(v);
        if (!v) store()->setGavetaDinheiroHabilitado(false);
        c->formChanged = true;
    });
    col->addWidget(habilitar_);
    usb_ = new QRadioButton(EnumPrinterTypeInfo::descricao(EnumPrinterType::usbSerial));
    usb_->setObjectName(QStringLiteral("radio usb"));
    rede_ = new QRadioButton(EnumPrinterTypeInfo::descricao(EnumPrinterType::network));
    rede_->setObjectName(QStringLiteral("radio rede"));
    // `clicked` answers to the user only and is not emitted by setChecked(), so a redraw does not
    // write the link type back.
    connect(usb_, &QRadioButton::clicked, this, [store] { store()->setTipoComunicacaoImpressora(EnumPrinterType::usbSerial); });
    connect(rede_, &QRadioButton::clicked, this, [store] { store()->setTipoComunicacaoImpressora(EnumPrinterType::network); });
    col->addWidget(usb_);
    col->addWidget(rede_);
    campoBluetooth_ = new ImpressoraConfiguracaoBluetoothWidget(c, &nomeBluetooth_, &enderecoBluetooth_);
    campoUsb_ = new ImpressoraConfiguracaoUSBWidget(c);
    campoRede_ = new ImpressoraConfiguracaoRedeWidget(c);
    col->addWidget(campoBluetooth_);
    col->addWidget(campoUsb_);
    col->addWidget(campoRede_);
    // The first callback also resets the columns to the default of the width, for example 80 mm
    // sets 48. The second changes the width alone and keeps the column count.
    bobina_ = new TamanhoBobinaImpressoraWidget(
        EnumTamanhoBobinaImpressora::bobina58MM, false,
        [store](EnumTamanhoBobinaImpressora t) {
            observable::Action lote;
            store()->setQtdNumeroColunas(EnumTamanhoBobinaImpressoraInfo::colunas(t));
            store()->setTamanhoBobinaImpressora(t);
        },
        [store](EnumTamanhoBobinaImpressora t) { store()->setTamanhoBobinaImpressora(t); });
    col->addWidget(bobina_);
    DropDownButtonWidget::Options mo;
    mo.decoration.label = QStringLiteral("Modo de compatibilidade");
    mo.objectName = QStringLiteral("Modo de compatibilidade");
    mo.onChanged = [store](const QVariant &v) { store()->setConfiguracao(EnumPrinterModeInfo::getByDescription(v.toString())); };
    modo_ = new DropDownButtonWidget(modosOferecidos(), EnumPrinterModeInfo::descricao(EnumPrinterMode::desabilitado), mo);
    col->addWidget(modo_);
    dicaModo_ = new QLabel(
        QStringLiteral("Utilize um dos modos de compatibilidade disponível caso tenha algum problema com a impressão."));
    dicaModo_->setWordWrap(true);
    dicaModo_->setFont(AppTheme::font(TextStyle::bodySmall));
    col->addWidget(dicaModo_);
    fonte_ = new QCheckBox(QStringLiteral("Aumentar fonte da impressão"));
    fonte_->setObjectName(QStringLiteral("Aumentar fonte da impressão"));
    connect(fonte_, &QCheckBox::toggled, this, [c, store](bool v) {
        store()->setAumentarFonteImpressao(v);
        c->formChanged = true;
    });
    col->addWidget(fonte_);
    colunas_ = new NumeroColunasWidget(NumeroColunasWidget::Arredondamento::maisProximo, [c, store](int v) {
        store()->setQtdNumeroColunas(v);
        c->formChanged = true;
    });
    col->addWidget(colunas_);
    // With a built-in printer the card is hidden, not left out, since atualizar() and
    // aposCarregar() still use the widgets inside it.
    cartaoImpressora_->setVisible(!PrinterPluginBase::instance().hasInnerPrinter());

    // Drawer card.
    QVBoxLayout *colGaveta = nullptr;
    QFrame *cartaoGaveta = cartao(colGaveta);
    gaveta_ = new QCheckBox(QStringLiteral("Habilitar gaveta de dinheiro"));
    gaveta_->setObjectName(QStringLiteral("Habilitar gaveta de dinheiro"));
    connect(gaveta_, &QCheckBox::toggled, this, [c, store](bool v) {
        store()->setGavetaDinheiroHabilitado(v);
        c->formChanged = true;
    });
    colGaveta->addWidget(gaveta_);
    DropDownButtonWidget::Options go;
    go.decoration.label = QStringLiteral("Modelo da impressora");
    go.objectName = QStringLiteral("Modelo da impressora");
    go.validator = [](const QVariant &v) -> std::optional<QString> {
        if (!modeloDe(v)) return InputValidator::required(QString());
        return std::nullopt;
    };
    go.onChanged = [this, c, store](const QVariant &v) {
        const auto m = modeloDe(v);
        observable::Action lote;
        store()->setGavetaModeloImpressora(m);
        // A built-in model copies its command into the store. Personalizado leaves the stored
        // command alone, so after the model with value 2 the user starts editing from "27,112".
        if (m && *m != Gaveta::personalizado) store()->setGavetaComandoAbertura(EnumGavetaDinheiroImpressoraInfo::comando(*m));
        c->formChanged = true;
    };
    // With the drawer off, the model is saved as personalizado whatever the list shows.
    go.onSaved = [store](const QVariant &v) {
        store()->setGavetaModeloImpressora(store()->gavetaDinheiroHabilitado.value() ? modeloDe(v) : Gaveta::personalizado);
    };
    modelo_ = new DropDownButtonWidget(modelosGaveta(false), EnumGavetaDinheiroImpressoraInfo::value(Gaveta::personalizado), go);
    colGaveta->addWidget(modelo_);
    FormTextField::Options co;
    co.label = QStringLiteral("Comando de abertura da gaveta");
    co.required = true;
    co.objectName = QStringLiteral("comando gaveta");
    // The field is enabled only for the personalised model with the drawer on; in the other cases
    // its text is not typed by the user, so this check lets it pass.
    co.validator = [this](const QString &t) -> std::optional<QString> {
        if (!comando_->edit()->isEnabled()) return std::nullopt;
        return InputValidator::required(t);
    };
    // With printing off the command is saved as "0". Otherwise the visible text is saved, which
    // for a built-in model is that model's own command.
    co.onSaved = [store](const QString &t) {
        store()->setGavetaComandoAbertura(store()->impressoraHabilitada.value().value_or(false) ? t : QStringLiteral("0"));
    };
    comando_ = new FormTextField(co);
    // Limits typing to digits and commas. The pattern also accepts an empty text, so the form
    // validator above is what demands a value.
    comando_->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), comando_));
    comando_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // `textEdited` fires for typing but not for setText(), so the text that atualizar() puts here
    // is not sent back to the store.
    connect(comando_->edit(), &QLineEdit::textEdited, this, [store](const QString &t) {
        if (store()->isGavetaModeloImpressoraPersonalizado.value()) store()->setGavetaComandoAbertura(t);
    });
    colGaveta->addWidget(comando_);

    // Test card.
    QVBoxLayout *colTeste = nullptr;
    QFrame *cartaoTeste = cartao(colTeste);
    teste_ = new QPushButton(QStringLiteral("Imprimir teste"));
    teste_->setObjectName(QStringLiteral("Imprimir teste"));
    teste_->setMinimumHeight(40);
    connect(teste_, &QPushButton::clicked, this, &ImpressoraConfigPage::imprimirTeste);
    colTeste->addWidget(teste_);

    ScaffoldForm::Options so;
    // The changed flag is cleared before the page is popped, so the page closes with no edits
    // marked as pending.
    so.afterSave = [this] {
        controller_->formChanged = false;
        modular::Modular::popPage(this);
    };
    scaffold_ = new ScaffoldForm(QStringLiteral("Impressora"), c, {cartaoImpressora_, cartaoGaveta, cartaoTeste}, so, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);

    // The overlay is a direct child of the page and is not in the layout, so its geometry has to
    // be set by hand, both on resize and when a print starts.
    overlay_ = new QLabel(QStringLiteral("Imprimindo teste"), this);
    overlay_->setObjectName(QStringLiteral("imprimindo teste"));
    LoadingDialog::marcarComoProgresso(overlay_);
    overlay_->setAlignment(Qt::AlignCenter);
    overlay_->setStyleSheet(QStringLiteral("background: rgba(0,0,0,120); color: white; font-size: 18px;"));
    overlay_->hide();

    // The cards follow the store.
    auto *s = store();
    // Each notifier stays registered only while its QPropertyNotifier object lives, hence the
    // vector. They are bound to the store held at this moment; if the controller were given
    // another store object, its changes would not reach the page.
    auto ver = [this](auto &prop) { observadores_.push_back(prop.addNotifier([this] { atualizar(); })); };
    ver(s->impressoraHabilitada);
    ver(s->tipoComunicacaoImpressora);
    ver(s->tamanhoBobinaImpressora);
    ver(s->numeroColunas);
    ver(s->configuracao);
    ver(s->aumentarFonteImpressao);
    ver(s->gavetaDinheiroHabilitado);
    ver(s->gavetaModeloImpressora);
    ver(s->impressoraProntaParaImprimir);
    observadores_.push_back(c->imprimindo.addNotifier([this] {
        overlay_->setGeometry(rect());
        overlay_->setVisible(controller_->imprimindo.value());
        overlay_->raise();
    }));
    // Registering a notifier does not call it, so the first state has to be drawn explicitly.
    atualizar();
}

// Destructors are noexcept by default, so an exception leaving this one would end the program; the
// catch-all keeps it inside.
ImpressoraConfigPage::~ImpressoraConfigPage() {
    try {
        controller_->desconectarDispositivo();
    } catch (...) {
        // Leaving the page never fails over a connection that is already gone.
    }
}

void ImpressoraConfigPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // The pointer is null until the constructor has made the overlay, so a resize before that is
    // skipped.
    if (overlay_) overlay_->setGeometry(rect());
}

// Runs as the controller's after-load callback. The Bluetooth widget was given the addresses of
// the two texts, so they are set before preencher() is called.
void ImpressoraConfigPage::aposCarregar() {
    const auto *s = controller_->impressora.get();
    nomeBluetooth_ = s->nomeImpressora.value().value_or(QString());
    enderecoBluetooth_ = s->serialImpressora.value().value_or(QString());
    const auto modelo = s->gavetaModeloImpressora.value();
    // Recording the loaded model's command here means the next redraw does not take the load for a
    // change of model.
    comandoModelo_ = modelo ? EnumGavetaDinheiroImpressoraInfo::comando(*modelo) : QString();
    campoBluetooth_->preencher();
    campoUsb_->preencher();
    campoRede_->preencher();
    atualizar();
}

// Copies the whole store state to the widgets, whichever property changed. Printing off disables
// the controls but leaves their stored values as they are.
void ImpressoraConfigPage::atualizar() {
    const auto *s = controller_->impressora.get();
    const bool on = s->impressoraHabilitada.value().value_or(false);
    {
        // Without the blockers setChecked() would emit `toggled`, and the handlers would write to
        // the store and mark the form as changed merely because it was drawn.
        const QSignalBlocker b1(habilitar_), b2(usb_), b3(rede_), b4(fonte_), b5(gaveta_);
        habilitar_->setChecked(on);
        // Qt does not let the checked button of an exclusive group be unchecked. With a Bluetooth
        // printer both buttons must be clear, so exclusivity is lifted for the update and then
        // restored.
        usb_->setAutoExclusive(false);
        rede_->setAutoExclusive(false);
        usb_->setChecked(s->isUSB.value());
        rede_->setChecked(s->isRede.value());
        usb_->setAutoExclusive(true);
        rede_->setAutoExclusive(true);
        fonte_->setChecked(s->aumentarFonteImpressao.value().value_or(false));
        gaveta_->setChecked(s->gavetaDinheiroHabilitado.value() && on);
    }
    usb_->setEnabled(on);
    rede_->setEnabled(on);
    campoBluetooth_->setVisible(s->isBluetooth.value());
    campoUsb_->setVisible(s->isUSB.value());
    campoRede_->setVisible(s->isRede.value());
    campoBluetooth_->atualizar();
    campoUsb_->atualizar();
    campoRede_->atualizar();

    bobina_->setTamanho(s->tamanhoBobinaImpressora.value().value_or(EnumTamanhoBobinaImpressora::bobina58MM));
    bobina_->setEnabledField(on);

    const auto modo = s->configuracao.value();
    const bool somenteLeitura = modoSomenteLeitura(modo);
    // A read-only mode or an empty one is displayed as desabilitado. This affects the display
    // alone; the combo is also locked for a read-only mode.
    modo_->setValue(EnumPrinterModeInfo::descricao(
        somenteLeitura || !modo ? EnumPrinterMode::desabilitado : *modo));
    modo_->combo()->setEnabled(on && !somenteLeitura);
    dicaModo_->setVisible(on);
    fonte_->setEnabled(on);
    colunas_->mostrar(s->tamanhoBobinaImpressora.value(), s->numeroColunas.value());
    colunas_->slider()->setEnabled(on);

    gaveta_->setEnabled(on);
    const bool gavetaOn = s->gavetaDinheiroHabilitado.value() && on;
    const auto modelo = s->gavetaModeloImpressora.value();
    // The extra drawer model is offered only when the device has a built-in printer and the record
    // carries the matching flag.
    const bool comElgin = PrinterPluginBase::instance().hasInnerPrinter() && s->isElginMiniPdv.value();
    // An empty model is passed as an invalid QVariant, which the validator of the list treats as
    // no selection.
    modelo_->setItems(modelosGaveta(comElgin), modelo ? QVariant(EnumGavetaDinheiroImpressoraInfo::value(*modelo)) : QVariant());
    modelo_->combo()->setEnabled(gavetaOn);
    const bool personalizado = s->isGavetaModeloImpressoraPersonalizado.value();
    const QString comandoModelo = modelo ? EnumGavetaDinheiroImpressoraInfo::comando(*modelo) : QString();
    // The text is rewritten when the model changed or when the user is not in the field. While
    // "27,1" is being typed for the personalised model, the model command stays "0" and the field
    // has focus, so a redraw leaves the text and cursor alone. Choosing the model with value 2
    // changes the command to "27,112" and replaces the text even with focus.
    if (comandoModelo != comandoModelo_ || !comando_->edit()->hasFocus()) {
        comandoModelo_ = comandoModelo;
        comando_->setText(personalizado ? s->gavetaComandoAbertura.value().value_or(QString()) : comandoModelo);
    }
    comando_->setEnabledField(personalizado && gavetaOn);

    const bool pronta = s->impressoraProntaParaImprimir.value();
    // Readiness changes only the colour. Nothing on this page disables the button, so a click on
    // the grey one still starts the test and any exception reaches the error dialog.
    teste_->setStyleSheet(pronta ? QStringLiteral("background:%1; color:white;").arg(AppTheme::css(AppTheme::primary()))
                                 : QStringLiteral("background:#9E9E9E; color:white;"));
}

// Only the personalised model passes a command, taken from the unsaved store so that an edit can
// be tried before saving. For the others nullopt lets the model's own command apply.
void ImpressoraConfigPage::imprimirTeste() {
    const auto *s = controller_->impressora.get();
    const std::optional<QString> command =
        s->isGavetaModeloImpressoraPersonalizado.value() ? s->gavetaComandoAbertura.value() : std::nullopt;
    executarTeste(command);
}

// The dialog receives a callback that calls this method again, so each failed retry can offer
// another. The command is captured by value: a retry sends the one from the first attempt.
// current_exception() has to be taken inside the catch block, where the exception is still active.
void ImpressoraConfigPage::executarTeste(const std::optional<QString> &command) {
    try {
        controller_->imprimirTeste(command);
    } catch (...) {
        PrinterErrorDialog::show(this, std::current_exception(), [this, command] { executarTeste(command); });
    }
}
