/*
 * Edits the counter options of the device through the controller. The page starts on a loading
 * label, and carregar() reads the options and then replaces the label with the form. Check boxes
 * write to the controller as they are toggled, while the limit is read back from the masked text;
 * each edit also marks the configuration as changed. Saving closes the page with the stored
 * record, and leaving with changes pending asks first. Both ways out end in fechar(), which acts
 * once.
 */
#include "app/modules/pdv/components/customizacao_pdv/customizacao_pdv_page.h"

#include "app/app_controller.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/input_masked.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// pt_BR text to reais; blank or unreadable reads as 0 (the validator reports the latter).
double lerValor(const QString &texto) {
    if (texto.trimmed().isEmpty()) return 0;
    try {
        return ext::convertToDouble(texto);
    } catch (...) {
        return 0;
    }
}

QLabel *titulo(const QString &texto) {
    auto *l = new QLabel(texto);
    l->setFont(AppTheme::font(TextStyle::titleMedium, QFont::Bold));
    l->setContentsMargins(0, 12, 0, 4);
    return l;
}

}  // namespace

// Static so that its address can be given to the limit field as validator. The text has to be a
// number and not exceed 999999999999.
std::optional<QString> CustomizacaoPdvPage::validarLimite(const QString &texto) {
    return InputValidator({std::make_shared<DoubleValidator>(), std::make_shared<ValorMaximoValidator>(999999999999.0)}, true)
        .validate(texto);
}

CustomizacaoPdvPage::CustomizacaoPdvPage(std::shared_ptr<CustomizacaoPdvController> controller, PdvController &pdv,
                                         std::shared_ptr<AppController> app, QWidget *parent)
    : QWidget(parent), c_(std::move(controller)), pdv_(pdv), app_(std::move(app)) {
    setObjectName(QStringLiteral("CustomizacaoPdvPage"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The
    // selector in the sheet uses the object name, which keeps the white background off the child
    // widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CustomizacaoPdvPage{background:white;}"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    salvar_ = new QToolButton;
    salvar_->setObjectName(QStringLiteral("BtnSalvar"));
    salvar_->setToolTip(QStringLiteral("Salvar"));
    app_icons::setButtonIcon(salvar_, AppIcon::check);
    salvar_->setAutoRaise(true);
    // The toolkit's bar: its back arrow makes the same request as Esc, so leaving asks here too.
    col->addWidget(new AppBarWidget(QStringLiteral("Customização PDV"), {salvar_}));
    corpo_ = new QStackedWidget(this);
    auto *carregando = new QLabel(QStringLiteral("Carregando..."), corpo_);
    carregando->setAlignment(Qt::AlignCenter);
    corpo_->addWidget(carregando);
    col->addWidget(corpo_, 1);
    connect(salvar_, &QToolButton::clicked, this, [this] { salvar(); });
}

// Expected once, after construction. The form is built whether or not the reading succeeded, so
// the operator never stays on the loading label.
void CustomizacaoPdvPage::carregar() {
    // A missing record or company address only stops the reading; the
    // options keep what was read so far.
    try {
        c_->load();
    } catch (const std::exception &) {
    }
    montarFormulario();
}

void CustomizacaoPdvPage::montarFormulario() {
    auto *scroll = new QScrollArea(corpo_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    form_ = new QWidget;
    auto *f = new QVBoxLayout(form_);
    f->setContentsMargins(16, 8, 16, 16);
    // Builds a check box tied to one controller option. The initial value is set before the signal
    // is connected, so filling the form does not count as a change.
    auto marcador = [this](const QString &texto, const QString &nome, bool valor, std::function<void(bool)> aoMudar) {
        auto *c = new QCheckBox(texto, form_);
        c->setObjectName(nome);
        c->setChecked(valor);
        connect(c, &QCheckBox::toggled, this, [this, aoMudar](bool v) {
            // The option is written first, because atualizarHabilitados() reads it back from the
            // controller.
            aoMudar(v);
            c_->configAlterada = true;
            atualizarHabilitados();
        });
        return c;
    };
    f->addWidget(titulo(QStringLiteral("Estoque")));
    exibirEstoque_ = marcador(QStringLiteral("Exibir a quantidade de estoque de cada produto"), QStringLiteral("exibir_estoque"),
                              c_->exibirEstoque.value(), [this](bool v) { c_->exibirEstoque = v; });
    apenasComEstoque_ = marcador(QStringLiteral("Exibir apenas produtos com estoque"), QStringLiteral("apenas_produtos_com_estoque"),
                                 c_->apenasProdutosComEstoque.value(), [this](bool v) { c_->apenasProdutosComEstoque = v; });
    f->addWidget(exibirEstoque_);
    f->addWidget(apenasComEstoque_);

    fiscal_ = new QWidget(form_);
    auto *fl = new QVBoxLayout(fiscal_);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(titulo(QStringLiteral("Fiscal")));
    solicitarCpf_ = marcador(QStringLiteral("Solicitar CPF na nota fiscal ao finalizar a venda"), QStringLiteral("solicitar_cpf"),
                             c_->solicitarCpf.value(), [this](bool v) { c_->solicitarCpf = v; });
    fl->addWidget(solicitarCpf_);
    auto *sub = new QVBoxLayout;
    sub->setContentsMargins(28, 0, 0, 0);
    definirLimite_ = marcador(QStringLiteral("CPF/CNPJ obrigatório acima do valor limite:"), QStringLiteral("definir_limite_cpf"),
                              c_->definirLimiteCpf.value(), [this](bool v) { c_->setDefinirLimiteCpf(v); });
    sub->addWidget(definirLimite_);
    FormTextField::Options o;
    o.label = QStringLiteral("Limite");
    o.required = true;
    o.objectName = QStringLiteral("valor_limite_cpf");
    o.validator = &CustomizacaoPdvPage::validarLimite;
    o.initialText = ext::moneyWithoutSymbol(c_->valorLimiteCpf.value());
    // The mask starts from the same text as the field. That text is in place before textChanged is
    // connected, so it does not mark the page as changed either.
    o.formatters = {InputMasked::currency(o.initialText)};
    limite_ = new FormTextField(o, fiscal_);
    // The text as the money mask leaves it.
    // The mask rewrites the text after the change: read what it leaves.
    connect(limite_->edit(), &QLineEdit::textChanged, this, [this] {
        c_->configAlterada = true;
        // A zero timer runs once control is back in the event loop, after the mask has done its
        // rewriting. With the page as context, a pending call is dropped if the page is destroyed
        // first.
        QTimer::singleShot(0, this, [this] { lerLimite(); });
    });
    auto *prefixo = new QLabel(QStringLiteral("R$ "));
    // Relies on the inner layout of the field: the second entry of its column should be the row
    // holding the editor, and the currency sign goes at the start of it. If the layout differs,
    // the sign is added at the end of the field instead.
    auto *coluna = qobject_cast<QVBoxLayout *>(limite_->layout());
    auto *linha = coluna && coluna->count() > 1 ? qobject_cast<QHBoxLayout *>(coluna->itemAt(1)->layout()) : nullptr;
    if (linha) linha->insertWidget(0, prefixo);
    else limite_->addTrailing(prefixo);
    limite_->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    sub->addWidget(limite_);
    fl->addLayout(sub);
    // Only visibility depends on this. The fiscal widgets exist either way, so lerLimite() and
    // save() go on handling their values while the section is hidden.
    fiscal_->setVisible(pdv_.nfcHabilitada());
    f->addWidget(fiscal_);

    info_ = new QLabel(QStringLiteral("A customização do PDV será aplicada apenas neste dispositivo.<br><b>Outros dispositivos não serão "
                                      "afetados.</b>"),
                       form_);
    info_->setObjectName(QStringLiteral("InfoCustomizacaoDispositivo"));
    static_cast<QLabel *>(info_)->setWordWrap(true);
    info_->setStyleSheet(QStringLiteral("background:#e3f2fd;border-radius:8px;padding:10px;"));
    // The notice about other devices appears only while the centralised database is active.
    info_->setVisible(app_ && app_->baseCentralizada.ativada.value());
    f->addSpacing(12);
    f->addWidget(info_);
    f->addStretch(1);
    scroll->setWidget(form_);
    corpo_->addWidget(scroll);
    // The loading label stays in the stack as the other page; switching to the form is what ends
    // the loading view.
    corpo_->setCurrentWidget(scroll);
    atualizarHabilitados();
}

// Does nothing until the form has been built. Blank or unreadable text is stored as 0.
void CustomizacaoPdvPage::lerLimite() {
    if (limite_) c_->setValorLimiteCpf(lerValor(limite_->text()));
}

// The limit check box depends on the CPF request, and the amount depends on both. Disabling does
// not untick: turning the request off and on again brings the limit back as it was.
void CustomizacaoPdvPage::atualizarHabilitados() {
    if (!definirLimite_) return;
    definirLimite_->setEnabled(c_->solicitarCpf.value());
    limite_->setEnabledField(c_->solicitarCpf.value() && c_->definirLimiteCpf.value());
}

// Returns true only when the record was stored and the page closed. Before the form exists it
// returns false with no message.
bool CustomizacaoPdvPage::salvar() {
    if (!form_ || !form::validate(form_)) {
        // After a failed attempt the fields validate continuously, so the messages follow the
        // corrections.
        if (form_) form::setValidateAlways(form_, true);
        return false;
    }
    form::save(form_);
    // Read directly because the zero timer of the last keystroke may not have run yet.
    lerLimite();
    // Filled by the callback through a reference, so it keeps no value if the callback did not
    // complete.
    std::optional<AppConfigDto> salvo;
    try {
        LoadingDialog::inProgressOnUi<void>(this, QStringLiteral("Salvando configurações da customização do PDV..."),
                                            [&](LoadingDialogController &) { salvo = c_->save(); });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return false;
    }
    if (!salvo) return false;
    // The edits are now stored, so there is nothing left to ask about on leaving.
    c_->configAlterada = false;
    fechar(salvo);
    return true;
}

// Used for leaving without the save button. With no changes it closes at once; otherwise the
// operator can discard, save or stay. Returns true when the page was closed.
bool CustomizacaoPdvPage::solicitarVoltar() {
    if (c_->configAlterada) {
        // "Salvar" here stores what is on screen without validating the form.
        bool salvou = false;
        const bool descartar = FormConfirmationWidget::show(this, [this, &salvou] {
            try {
                lerLimite();
                c_->save();
                // Set only after save() returned. If it throws, the error is shown and passed on
                // to the confirmation widget, and the flag stays false.
                salvou = true;
            } catch (const std::exception &e) {
                ErrorDialog::show(this, exceptionText(e));
                throw;
            }
        });
        // The page remains open only when the operator neither discarded the changes nor saved
        // them.
        if (!descartar && !salvou) return false;
    }
    fechar(std::nullopt);
    return true;
}

// The signal is emitted before the page is popped, so listeners receive the result while the page
// still exists. An empty result is handed to the navigator as an invalid QVariant.
void CustomizacaoPdvPage::fechar(const std::optional<AppConfigDto> &resultado) {
    // Set before the signal and the pop, so a second request arriving during either of them is
    // ignored.
    if (fechada_) return;
    fechada_ = true;
    emit fechada(resultado);
    modular::Modular::popPage(this, resultado ? QVariant::fromValue(*resultado) : QVariant());
}

void CustomizacaoPdvPage::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        solicitarVoltar();
        // Escape is consumed even when the operator chooses to stay, so a parent widget does not
        // act on it as well.
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}
