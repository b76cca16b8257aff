/*
 * Shows and edits the checkout-scale settings and runs a test reading of the scale. Fields and
 * store are linked by hand: field handlers write edits into the controller's store, and preencher
 * copies the store into the fields at construction, whenever loading falls back to false and after
 * a port refresh. The Habilitar check box governs the other fields: while it is off they are
 * disabled and their validators accept any value. The test takes its values from the store, so it
 * works with edits that have not been saved yet.
 */
#include "app/modules/administrativo/balanca_checkout_config/pages/balanca_checkout_config_page.h"

#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/extensions/string_extensions.h"
#include "libs/pivelle/src/helper/leitura_balanca.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPropertyNotifier>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace pivelle;

namespace {

const QString kCampoObrigatorio = QStringLiteral("Campo obrigatório");

// Builds the items of an enum drop-down. The item carries codigo and the user sees label, so the
// field handlers have to turn the code back into the enum with getByValue.
template <class E, class Info>
QList<DropDownButtonWidget::Entry> entradas(const std::vector<E> &valores, Info info) {
    QList<DropDownButtonWidget::Entry> lista;
    for (E e : valores) lista.append({QVariant(info(e).codigo), info(e).label});
    return lista;
}
template <class E, class Info>
QVariant codigoDe(const std::optional<E> &v, Info info) {
    return v ? QVariant(info(*v).codigo) : QVariant();
}
QList<DropDownButtonWidget::Entry> numeros(const QList<int> &valores) {
    QList<DropDownButtonWidget::Entry> lista;
    for (int v : valores) lista.append({QVariant(v), QString::number(v)});
    return lista;
}
QVariant ouNada(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(); }
// Reverse of ouNada: an invalid or null QVariant becomes an empty optional instead of the 0 that
// toInt would give.
std::optional<int> inteiro(const QVariant &v) {
    return v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt;
}
// Blank text means no value, " 50" gives 50, and text that is not an int throws. Digits alone are
// not enough: 99999999999 does not fit a 32-bit int, so toInt reports failure.
std::optional<int> inteiroDoTexto(const QString &texto) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok) throw AppException(QStringLiteral("Valor inválido: %1").arg(texto));
    return v;
}

}  // namespace

BalancaCheckoutConfigPage::BalancaCheckoutConfigPage(std::shared_ptr<BalancaCheckoutConfigController> controller,
                                                     QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    // Fetches the store on every call. load can put a different object in the controller, so a
    // pointer taken once here would send later edits to the discarded store.
    auto store = [c = controller_.get()] { return c->balancaCheckoutConfig; };
    // Reads the check box at validation time, so one validator serves both states. An item whose
    // text is empty counts as missing, like no selection.
    auto obrigatorio = [this](const QVariant &v) -> std::optional<QString> {
        if (!habilitar_->isChecked()) return std::nullopt;  // switched off: nothing to check
        if (!v.isValid() || v.isNull() || v.toString().isEmpty()) return kCampoObrigatorio;
        return std::nullopt;
    };
    auto decoracao = [](const QString &label, bool required) {
        FieldDecoration d;
        d.label = label;
        d.required = required;
        return d;
    };

    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("card"));
    card->setFrameShape(QFrame::StyledPanel);
    auto *col = new QVBoxLayout(card);

    habilitar_ = new QCheckBox(QStringLiteral("Habilitar"));
    habilitar_->setObjectName(QStringLiteral("Habilitar"));
    auto *subtitulo = new QLabel(QStringLiteral(
        "Habilite a leitura do peso da balança de checkout conectada ao Caixa. \nA leitura será feita apenas para "
        "unidades com a opção \"Pesado no caixa\"."));
    subtitulo->setWordWrap(true);
    connect(habilitar_, &QCheckBox::toggled, this, [this, store](bool on) {
        store()->setHabilitada(on);
        aplicarHabilitada();
        marcarAlterado();
    });
    col->addWidget(habilitar_);
    col->addWidget(subtitulo);

    // Shared builder for the drop-downs. definir writes the value into the store and is used
    // twice: on a change, where the form is also marked as changed, and again when the form is
    // saved. The handlers hold copies of it, because they run long after this call has returned.
    auto dropDown = [&](const QString &label, bool required, QList<DropDownButtonWidget::Entry> itens,
                        std::function<void(const QVariant &)> definir) {
        DropDownButtonWidget::Options o;
        o.decoration = decoracao(label, required);
        o.objectName = label;
        if (required) o.validator = obrigatorio;
        o.onChanged = [this, definir](const QVariant &v) {
            definir(v);
            marcarAlterado();
        };
        o.onSaved = definir;
        return new DropDownButtonWidget(std::move(itens), QVariant(), o);
    };
    modelo_ = dropDown(QStringLiteral("Modelo"), true, entradas(modelo_balanca::values(), &modelo_balanca::info),
                       [store](const QVariant &v) { store()->setModeloBalanca(modelo_balanca::getByValue(inteiro(v))); });
    // The item list starts empty because the ports are known only after the controller has listed
    // them; preencher supplies them.
    porta_ = dropDown(QStringLiteral("Porta"), true, {}, [store](const QVariant &v) {
        store()->setPorta(v.isValid() && !v.isNull() ? std::optional<QString>(v.toString()) : std::nullopt);
    });
    naoEncontrei_ = new QPushButton(QStringLiteral("Não encontrei a porta de comunicação da minha balança"));
    naoEncontrei_->setObjectName(QStringLiteral("naoEncontrei"));
    naoEncontrei_->setFlat(true);
    naoEncontrei_->setCursor(Qt::PointingHandCursor);
    QFont sublinhada = naoEncontrei_->font();
    sublinhada.setUnderline(true);
    naoEncontrei_->setFont(sublinhada);
    connect(naoEncontrei_, &QPushButton::clicked, this, [this] { abrirOpcoesPorta(); });
    baudRate_ = dropDown(QStringLiteral("Velocidade de comunicação (baud rates)"), true, {},
                         [store](const QVariant &v) { store()->setBaudRate(inteiro(v)); });
    bits_ = dropDown(QStringLiteral("Bits"), true, {}, [store](const QVariant &v) { store()->setBits(inteiro(v)); });
    parity_ = dropDown(QStringLiteral("Parity"), true, entradas(parity::values(), &parity::info),
                       [store](const QVariant &v) { store()->setParity(parity::getByValue(inteiro(v))); });
    // Not required, so it gets no validator and may stay empty; the store then holds an empty
    // optional.
    stopBits_ = dropDown(QStringLiteral("Stop bits"), false, entradas(stop_bits::values(), &stop_bits::info),
                         [store](const QVariant &v) { store()->setStopBits(stop_bits::getByValue(inteiro(v))); });

    // Counterpart of dropDown for whole numbers typed as text. A number too large for an int makes
    // inteiroDoTexto throw, and the message is shown here; definir is then not reached, so the
    // store keeps its previous value.
    auto numero = [&](const QString &label, std::function<void(std::optional<int>)> definir) {
        auto definirDoTexto = [this, definir](const QString &t) {
            try {
                definir(inteiroDoTexto(t));
            } catch (const std::exception &e) {
                ErrorDialog::show(this, QString::fromUtf8(e.what()));
            }
        };
        auto *campo = new FormTextField({.label = label,
                                         .required = true,
                                         .validator = [this](const QString &t) -> std::optional<QString> {
                                             if (!habilitar_->isChecked()) return std::nullopt;
                                             if (t.trimmed().isEmpty()) return kCampoObrigatorio;
                                             return std::nullopt;
                                         },
                                         .onSaved = definirDoTexto,
                                         .onChanged = definirDoTexto,
                                         .objectName = label});
        // Lets only digits through, so signs, separators and letters cannot be typed. Empty text
        // still passes and is left to the required check above.
        campo->edit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), campo->edit()));
        campo->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
        return campo;
    };
    sleep_ = numero(QStringLiteral("Sleep (ms)"), [store](std::optional<int> v) { store()->setSleep(v); });
    tempoLimite_ = numero(QStringLiteral("Tempo limite (ms)"), [store](std::optional<int> v) { store()->setTempoLimite(v); });

    auto *tituloAvancadas = new QLabel(QStringLiteral("Configurações avançadas"));
    avancadas_ = new ExpansionTileDefault(tituloAvancadas, {bits_, parity_, stopBits_, sleep_, tempoLimite_},
                                          ExpansionTileDefault::Options{});
    avancadas_->setObjectName(QStringLiteral("Configurações avançadas"));

    auto *aviso = new QLabel(QStringLiteral("Para realizar o teste é necessário que algum peso esteja sobre a balança."));
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setWordWrap(true);
    testar_ = new ButtonWidget([this] { testarComunicacao(); }, QStringLiteral("Testar comunicação"),
                               ButtonWidget::Options{.objectName = QStringLiteral("Testar comunicação")});

    col->addWidget(modelo_);
    col->addWidget(porta_);
    col->addWidget(naoEncontrei_, 0, Qt::AlignLeft);
    col->addWidget(baudRate_);
    col->addWidget(avancadas_);
    col->addWidget(aviso);
    col->addWidget(testar_);

    scaffold_ = new ScaffoldForm(QStringLiteral("Balança checkout"), controller_.get(), {card}, ScaffoldForm::Options{});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold_);

    // Shows the controller's current state at once, since the notifier below reacts only to later
    // changes of loading.
    preencher();
    // The load replaces the store and the lists: the fields follow when it ends,
    // also after a failure (what was loaded until then stays shown).
    auto notifier = std::make_shared<QPropertyNotifier>(controller_->loading.addNotifier([this] {
        // Runs on both changes of loading; the rise to true is ignored because nothing new has
        // been loaded yet.
        if (!controller_->loading.value()) preencher();
    }));
    // A QPropertyNotifier ends its subscription when destroyed, so a plain local would stop the
    // refresh as soon as the constructor returns. It cannot be copied either, hence the shared
    // pointer in the lambda.
    connect(this, &QObject::destroyed, [notifier] {});  // held while the page lives
}

// Copies the store and the lists into the fields. This must not count as an edit, so the check box
// is silenced, the texts are set silently and formChanged is put back to what it was before.
void BalancaCheckoutConfigPage::preencher() {
    const auto &s = *controller_->balancaCheckoutConfig;
    const bool changed = controller_->formChanged;
    {
        // Otherwise a change of state would fire toggled, which writes to the store and marks the
        // form as changed.
        const QSignalBlocker b(habilitar_);
        habilitar_->setChecked(s.habilitada.value());
    }
    modelo_->setValue(codigoDe(s.modeloBalanca.value(), &modelo_balanca::info));
    // Repeated names are dropped: ttyS0, ttyS0, ttyUSB0 gives two items.
    QList<DropDownButtonWidget::Entry> portas;
    for (const QString &p : controller_->portasDisponiveis.value())
        if (std::none_of(portas.begin(), portas.end(), [&](const auto &e) { return e.label == p; }))
            portas.append({QVariant(p), p});
    porta_->setItems(portas, s.porta.value() ? QVariant(*s.porta.value()) : QVariant());
    baudRate_->setItems(numeros(controller_->baudRatesDisponiveis.value()), ouNada(s.baudRate.value()));
    bits_->setItems(numeros(controller_->bitsDisponiveis.value()), ouNada(s.bits.value()));
    parity_->setValue(codigoDe(s.parity.value(), &parity::info));
    stopBits_->setValue(codigoDe(s.stopBits.value(), &stop_bits::info));
    sleep_->edit()->setTextSilently(s.sleep.value() ? QString::number(*s.sleep.value()) : QString());
    tempoLimite_->edit()->setTextSilently(s.tempoLimite.value() ? QString::number(*s.tempoLimite.value()) : QString());
    controller_->formChanged = changed;
    // The blocked signal did not run this, so the enabled state is brought up to date here.
    aplicarHabilitada();
}

// Follows the check box, not the store. habilitar_ is left out, or it could not be switched on
// again, and so is avancadas_: the section itself is not disabled here, only the fields in it.
void BalancaCheckoutConfigPage::aplicarHabilitada() {
    const bool on = habilitar_->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{modelo_, porta_, naoEncontrei_, baudRate_, bits_, parity_,
                                                       stopBits_, testar_})
        w->setEnabled(on);
    sleep_->setEnabledField(on);
    tempoLimite_->setEnabledField(on);
}

void BalancaCheckoutConfigPage::marcarAlterado() { controller_->formChanged = true; }

// The refill runs after a failure too: carregarPortasSeriais empties the list before it asks for
// the ports, and the drop-down has to follow.
void BalancaCheckoutConfigPage::atualizarPortas() {
    try {
        controller_->carregarPortasSeriais();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
    }
    preencher();
}

void BalancaCheckoutConfigPage::abrirOpcoesPorta() {
    // The link is disabled in this state, but the method is public and can be called directly.
    if (!habilitar_->isChecked()) return;
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    DefaultDialogOptions opcoes;
    opcoes.title = QStringLiteral("Opções");
    opcoes.showCancelButton = false;
    opcoes.objectName = QStringLiteral("Opções");
    DefaultDialog dialog(conteudo, opcoes, DefaultDialog::hostFor(this));
    for (const auto &[texto, valor] : {std::pair{QStringLiteral("Atualizar a lista de portas disponíveis"), 1},
                                       std::pair{QStringLiteral("Informar a porta manualmente"), 2}}) {
        auto *b = new QPushButton(texto);
        b->setObjectName(texto);
        b->setFlat(true);
        // Copies valor, since the binding ends with each pass of the loop while the click comes
        // later. dialog can be captured by reference because it lives until after runModal.
        connect(b, &QPushButton::clicked, &dialog, [&dialog, v = valor] { dialog.closeWith(v); });
        col->addWidget(b);
    }
    DefaultDialog::runModal(&dialog);
    // An answer that holds no number turns into 0, which matches neither choice.
    const int escolha = dialog.answer().toInt();
    if (escolha == 1) atualizarPortas();
    else if (escolha == 2) informarPortaManualmente();
}

void BalancaCheckoutConfigPage::informarPortaManualmente() {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    auto *campo = new FormTextField({.label = QStringLiteral("Porta"), .objectName = QStringLiteral("Porta")});
    auto *dica = new QLabel(QStringLiteral("Exemplo: /dev/ttyUSB0, /dev/ttyS0"));
    col->addWidget(campo);
    col->addWidget(dica);
    // The action has to be in the options before the dialog exists. Its lambda therefore refers to
    // self, which is set right after construction and before runModal can deliver a click.
    DefaultDialog *self = nullptr;
    DefaultDialogOptions opcoes;
    opcoes.title = QStringLiteral("Porta");
    opcoes.actions = QList<DialogAction>{DialogAction::text(
        QStringLiteral("CONFIRMAR"), [&self, campo] { self->closeWith(campo->text()); }, QStringLiteral("CONFIRMAR"))};
    opcoes.showCancelButton = false;
    opcoes.objectName = QStringLiteral("PortaManual");
    DefaultDialog dialog(conteudo, opcoes, DefaultDialog::hostFor(this));
    self = &dialog;
    connect(campo->edit(), &QLineEdit::returnPressed, &dialog, [&dialog, campo] { dialog.closeWith(campo->text()); });
    dialog.setInitialFocus(campo->edit());
    DefaultDialog::runModal(&dialog);
    const QString typed = dialog.answer().toString().trimmed();
    // Blank input leaves the stored port and the list untouched.
    if (typed.isEmpty()) return;
    // Kept as typed: device paths are case-sensitive.
    controller_->balancaCheckoutConfig->setPorta(typed);
    marcarAlterado();
    // Must follow setPorta: the refresh appends a stored port that the system does not list, so a
    // typed /dev/ttyS0 becomes an item that can be shown as selected.
    atualizarPortas();
}

// Tries a reading with the values now in the store. Missing values are refused first, because the
// optionals are dereferenced further down without another check.
void BalancaCheckoutConfigPage::testarComunicacao() {
    const auto &s = *controller_->balancaCheckoutConfig;
    if (!s.habilitada.value()) return;
    // Called on the spot, it returns only the first gap: with nothing chosen the user is asked for
    // the model, then the port on the next try. A port made of spaces counts as missing.
    auto falta = [&]() -> std::optional<QString> {
        if (!s.modeloBalanca.value()) return QStringLiteral("Selecione o modelo.");
        if (!s.porta.value() || ext::isNullOrWhiteSpace(*s.porta.value()))
            return QStringLiteral("Informe a porta de comunicação.");
        if (!s.baudRate.value()) return QStringLiteral("Selecione a velocidade de comunicação (baud rate).");
        if (!s.bits.value()) return QStringLiteral("Selecione os bits de comunicação.");
        if (!s.parity.value()) return QStringLiteral("Selecione o parity de comunicação.");
        if (!s.stopBits.value()) return QStringLiteral("Selecione o stop bits de comunicação.");
        if (!s.sleep.value()) return QStringLiteral("Selecione o sleep da comunicação.");
        if (!s.tempoLimite.value()) return QStringLiteral("Selecione o tempo limite da comunicação.");
        return std::nullopt;
    }();
    if (falta) {
        ErrorDialog::show(this, *falta);
        return;
    }
    BalancaConfig config;
    config.modelo = *s.modeloBalanca.value();
    config.porta = *s.porta.value();
    config.baudRate = *s.baudRate.value();
    config.bits = *s.bits.value();
    config.parity = *s.parity.value();
    config.stopBits = *s.stopBits.value();
    config.sleep = *s.sleep.value();
    try {
        // The lambda takes its own copy of config, so later edits to the store cannot alter a
        // reading in progress. An exception coming out of the reading ends in the error dialog
        // below and no weight is shown.
        const double peso = LoadingDialog::inProgress<double>(
            this, QStringLiteral("Pesando item..."), [config](LoadingDialogController &) { return LeituraBalanca::lerPeso(config); });
        SuccessDialog::ok(this, QStringLiteral("Comunicação realizada com sucesso!\nPeso: ") + formatarPeso(peso));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
    }
}
