/*
 * Lets the operator set a discount by what is left to pay, by reais or by percentage, writing each
 * key straight into the caller's record. A key, whether pressed or clicked on the keypad, ends in
 * concatTextoDigitado, which turns the digits into an amount and hands it to the record's setter
 * for the current kind. Changing the kind goes through escolher and comes back through the
 * record's callback, which clears the digits. Every path ends in atualizar, which redraws the
 * three rows from the record, so the record and not the labels holds the state. The record must
 * outlive the dialog, which keeps a reference to it.
 */
#include "app/modules/pdv/components/desconto/desconto_dialog.h"

#include "app/app_controller.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct Opcao {
    const char *tecla;
    const char *texto;
    TipoDesconto tipo;
};
// atualizar pairs its texts with these rows by index, so a change of order here must be made there
// too.
constexpr Opcao kOpcoes[3] = {{"V", "Subtotal", TipoDesconto::ValorTotal},
                              {"R", "Desconto em Reais", TipoDesconto::DescontoReais},
                              {"P", "Desconto percentual", TipoDesconto::DescontoPercentual}};

}  // namespace

DescontoDialog::DescontoDialog(DescontoDto &desconto, const AppController *app, QWidget *parent)
    : DefaultDialog(new QWidget,
                    [&] {
                        DefaultDialogOptions o;
                        o.objectName = QStringLiteral("desconto dialog");
                        o.onKey = [this](QKeyEvent *e) { onKey(e); };
                        o.scrollable = false;
                        o.actions = QList<DialogAction>{DialogAction::text(
                            QStringLiteral("CONFIRMAR"), [this] { confirmar(); }, QStringLiteral("Btn Confirmar"))};
                        return o;
                    }(),
                    parent),
      desconto_(desconto), app_(app) {
    // A callback the caller already set is left in place; instalouCallback_ tells the destructor
    // whether there is one of ours to remove.
    if (!desconto_.aoAlterarTipoDesconto) {
        desconto_.aoAlterarTipoDesconto = [this](TipoDesconto t) { onTipoDescontoChanged(t); };
        instalouCallback_ = true;
    }
    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    content()->setFixedWidth(350);
    auto *grupo = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        const Opcao &op = kOpcoes[i];
        auto *linha = new dialogo_pecas::LinhaClicavel([this, t = op.tipo] { escolher(t); });
        linha->setObjectName(QStringLiteral("opcao ") + QLatin1String(op.tecla));
        auto *row = new QHBoxLayout(linha);
        row->setContentsMargins(0, 2, 0, 2);
        auto *radio = new QRadioButton;
        // The keypad must keep the keyboard focus, so the radio button takes none when clicked.
        radio->setFocusPolicy(Qt::NoFocus);
        // Each radio sits in its own row widget, and Qt's automatic exclusion only works among
        // siblings; the group is what makes the three exclude each other.
        grupo->addButton(radio);
        // clicked, unlike toggled, is not emitted by the setChecked calls in atualizar, so a
        // redraw does not choose a kind again.
        connect(radio, &QRadioButton::clicked, this, [this, t = op.tipo] { escolher(t); });
        row->addWidget(radio, 0, Qt::AlignTop);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(0);
        auto *titulo = new QLabel(ShortcutText{QString::fromUtf8(op.texto), QString::fromLatin1(op.tecla)}.value());
        titulo->setFont(AppTheme::font(TextStyle::bodyMedium));
        auto *valor = new QLabel;
        valor->setObjectName(QStringLiteral("valor ") + QLatin1String(op.tecla));
        valor->setFont(AppTheme::font(TextStyle::headlineSmall, 600));
        textos->addWidget(titulo);
        textos->addWidget(valor);
        row->addLayout(textos, 1);
        radios_[i] = radio;
        valores_[i] = valor;
        col->addWidget(linha);
    }
    col->addSpacing(15);
    // The keypad has the focus: digits of the physical keyboard reach it too.
    auto *pad = new NumericKeyboardWidget([this](const std::optional<QString> &k) { concatTextoDigitado(k); }, 25, true,
                                          true);
    setInitialFocus(pad);
    col->addWidget(pad);
    atualizar();
}

DescontoDialog::~DescontoDialog() {
    // The record outlives the dialog: it must not call back into it.
    if (instalouCallback_) desconto_.aoAlterarTipoDesconto = nullptr;
}

void DescontoDialog::onTipoDescontoChanged(TipoDesconto) {
    digitado_.clear();
    atualizar();
}

void DescontoDialog::escolher(TipoDesconto tipo) {
    if (busy_) return;
    // Choosing the current kind again fires no callback, so the digits typed so far survive.
    desconto_.setTipoDesconto(tipo);
    atualizar();
}

void DescontoDialog::concatTextoDigitado(const std::optional<QString> &key) {
    if (busy_) return;
    const QString antes = digitado_;
    if (key) digitado_ += *key;
    else if (!digitado_.isEmpty()) digitado_.chop(1);
    // The digits count cents, or hundredths of a percent: "1", "2", "5" give 0.01, 0.12 and 1.25,
    // and "00" then gives 125.00. Erasing the last digit gives zero.
    const double valor = digitado_.isEmpty() ? 0.0 : digitado_.toDouble() / 100.0;
    // Kept because a setter stores its first value before computing the second, so a throw can
    // leave the record half changed. The fields are put back directly, as a setter would compute,
    // and could throw, again.
    const double reais = desconto_.descontoReais, percentual = desconto_.descontoPercentual;
    try {
        switch (desconto_.tipoDesconto) {
        case TipoDesconto::DescontoPercentual: desconto_.setDescontoPercentual(valor); break;
        case TipoDesconto::DescontoReais: desconto_.setDescontoReais(valor); break;
        case TipoDesconto::ValorTotal: desconto_.setValorTotalLiquido(valor); break;
        }
    } catch (const std::exception &e) {
        // A zero base has no percentage: the key is refused.
        digitado_ = antes;
        desconto_.descontoReais = reais;
        desconto_.descontoPercentual = percentual;
        ErrorDialog::show(this, exceptionText(e));
    }
    atualizar();
}

void DescontoDialog::confirmar() {
    if (busy_) return;
    // Stays set while the error is shown, so keys, clicks and a second Enter are ignored until
    // ErrorDialog::show returns.
    busy_ = true;
    try {
        desconto_.validar();
        busy_ = false;
        closeWith(true);
        return;
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    busy_ = false;
}

void DescontoDialog::onKey(QKeyEvent *e) {
    // A held key repeats; only its first press counts, so holding Enter does not confirm over and
    // over.
    if (busy_ || e->isAutoRepeat()) return;
    switch (e->key()) {
    case Qt::Key_V: escolher(TipoDesconto::ValorTotal); break;
    case Qt::Key_R: escolher(TipoDesconto::DescontoReais); break;
    case Qt::Key_P: escolher(TipoDesconto::DescontoPercentual); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: confirmar(); break;
    default: break;
    }
}

void DescontoDialog::atualizar() {
    const QString textos[3] = {ext::money(desconto_.valorTotalLiquido()), ext::money(desconto_.descontoReais),
                               ext::numberFormat(desconto_.descontoPercentual, 2) + QStringLiteral(" %")};
    const QColor destaque = app_ ? QColor::fromRgba(app_->customizacaoApp.value().primaryColor) : AppTheme::primary();
    for (int i = 0; i < 3; ++i) {
        const bool escolhido = kOpcoes[i].tipo == desconto_.tipoDesconto;
        radios_[i]->setChecked(escolhido);
        valores_[i]->setText(textos[i]);
        QPalette p = valores_[i]->palette();
        p.setColor(QPalette::WindowText, escolhido ? destaque : AppTheme::fontColor());
        valores_[i]->setPalette(p);
    }
}

std::optional<DescontoDto> DescontoDialog::show(QWidget *ctx, DescontoDto &desconto, const AppController *app) {
    DescontoDialog d(desconto, app, DefaultDialog::hostFor(ctx));
    if (!d.execAnswer().isValid()) return std::nullopt;
    DescontoDto resposta = desconto;
    // The copy still carries the callback that captured this dialog, and the destructor clears
    // only the caller's record. Without this line the answer would call into a destroyed dialog at
    // its next change of kind.
    resposta.aoAlterarTipoDesconto = nullptr;
    return resposta;
}
