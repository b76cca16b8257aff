/*
 * Keeps two forms of the number being entered: the typed digits as text and the quantity computed
 * from them. Digits and backspace, from the keypad or the keyboard, edit the text and recompute
 * the quantity, while + and - change the quantity directly. Both paths end in setQuantity, which
 * refreshes the label and buttons and tells the caller. Confirming runs the caller's validation,
 * then the large-quantity question, and closes with the answer; input is ignored while that is
 * under way.
 */
#include "app/shared/components/dialogs/informar_quantidade_dialog.h"

#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Bounds the digits as typed, before the decimal places are applied: with 3 decimals the largest
// entry reads 999999999.999.
constexpr long long kMaxTyped = 999999999999LL;

// One function shared by all instances of the dialog. While it is empty, confirm() falls back to
// the plain ConfirmDialog question.
InformarQuantidadeDialog::Confirmation &confirmation() {
    static InformarQuantidadeDialog::Confirmation c;
    return c;
}

QToolButton *roundButton(AppIcon icon, const QString &name) {
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(app_icons::icon(icon, AppTheme::fontColor(), 28));
    b->setIconSize(QSize(28, 28));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    // Tab cannot move the focus here, so it stays with the keypad.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

void InformarQuantidadeDialog::setConfirmarQuantidade(Confirmation c) { confirmation() = std::move(c); }

InformarQuantidadeDialog::InformarQuantidadeDialog(double initial, double minimum, int decimals, Options options,
                                                   QWidget *parent)
    : DefaultDialog(new QWidget,
                    [&] {
                        DefaultDialogOptions o;
                        o.objectName = QStringLiteral("informar quantidade dialog");
                        o.onKey = [this](QKeyEvent *e) { onKey(e); };
                        o.requestFocus = true;
                        // The base is built before the members, so confirmText is still in the
                        // parameter here; only afterwards is it moved into options_. The lambdas
                        // use this, but run on user input, after construction.
                        o.actions = QList<DialogAction>{DialogAction::text(
                            options.confirmText.value_or(QStringLiteral("CONFIRMAR")), [this] { confirm(); },
                            QStringLiteral("Btn Confirmar"))};
                        return o;
                    }(),
                    parent),
      minimum_(minimum), decimals_(decimals), options_(std::move(options)), quantity_(initial) {
    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    content()->setFixedWidth(350);
    if (options_.child) {
        col->addWidget(options_.child);
        col->addSpacing(15);
    }
    auto *label = new QLabel(QStringLiteral("Quantidade"));
    label->setFont(AppTheme::font(TextStyle::bodyMedium, QFont::Normal, 12));
    col->addWidget(label);
    auto *row = new QHBoxLayout;
    row->setSpacing(15);
    minus_ = roundButton(AppIcon::remove, QStringLiteral("Btn remove"));
    plus_ = roundButton(AppIcon::add, QStringLiteral("Btn add"));
    value_ = new QLabel;
    value_->setObjectName(QStringLiteral("quantidade"));
    value_->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Bold, 25));
    value_->setAlignment(Qt::AlignCenter);
    value_->setFixedWidth(150);
    row->addStretch(1);
    row->addWidget(minus_);
    row->addWidget(value_);
    row->addWidget(plus_);
    row->addStretch(1);
    col->addLayout(row);
    col->addSpacing(15);
    connect(minus_, &QToolButton::clicked, this, [this] { step(-1); });
    connect(plus_, &QToolButton::clicked, this, [this] { step(1); });

    // The on-screen keypad; it takes the keyboard focus and reports digits and backspace.
    auto *pad = new NumericKeyboardWidget(
        [this](const std::optional<QString> &k) {
            if (!busy_) key(k.value_or(QString()));
        },
        25, true, true);
    setInitialFocus(pad);
    col->addWidget(pad);
    // Has to follow the creation of value_ and minus_, which setQuantity uses. onChanged is not
    // called for the starting value.
    setQuantity(quantity_, false);
}

QString InformarQuantidadeDialog::quantityText() const { return ext::numberFormat(quantity_, decimals_); }

void InformarQuantidadeDialog::setQuantity(double q, bool notify) {
    quantity_ = q;
    const QFontMetrics fm(value_->font());
    // 150 is the label's fixed width, so a longer number ends in an ellipsis instead of being cut
    // off.
    value_->setText(fm.elidedText(quantityText(), Qt::ElideRight, 150));
    minus_->setEnabled(quantity_ > minimum_);
    // The base creates this button, so it is found by the object name given to the action in the
    // constructor; the two strings must stay equal. With a minimum of 1, a quantity of 0 disables
    // it and 0.5 leaves it enabled, while minus needs more than 1.
    if (QWidget *c = findChild<QPushButton *>(QStringLiteral("Btn Confirmar"))) c->setEnabled(quantity_ > minimum_ - 1);
    if (notify && options_.onChanged) options_.onChanged(quantity_);
}

// typed_ starts empty and not with the initial quantity, so the first digit replaces what the
// dialog opened with. A digit that would pass the limit raises before typed_ is assigned, leaving
// the entry as it was.
void InformarQuantidadeDialog::key(const QString &digits) {
    try {
        if (digits.isEmpty()) {
            if (typed_.size() > 1) typed_.chop(1);
            else typed_ = QStringLiteral("0");
        } else {
            const QString next = typed_ + digits;
            if (next.toLongLong() > kMaxTyped) throw ValorMaximoException(double(kMaxTyped));
            typed_ = next;
        }
    } catch (const std::exception &e) {
        // Further refused digits arriving while the message is up do not open a second one.
        if (!errorShown_) {
            errorShown_ = true;
            ErrorDialog::show(this, exceptionText(e));
            errorShown_ = false;
        }
    }
    // The text 1234 gives 1.234 with 3 decimals and 1234 with none.
    setQuantity(double(typed_.toLongLong()) / std::pow(10.0, decimals_));
}

void InformarQuantidadeDialog::step(int delta) {
    // A step that would end below zero is ignored: 0.5 stays 0.5.
    if (delta > 0) setQuantity(quantity_ + 1);
    else if (quantity_ - 1 >= 0) setQuantity(quantity_ - 1);
}

// A held digit or backspace counts once, but a held + or - keeps stepping. Enter does nothing at
// zero.
void InformarQuantidadeDialog::onKey(QKeyEvent *e) {
    if (busy_) return;
    const QString text = e->text();
    if (text == QLatin1String("+")) step(1);
    else if (text == QLatin1String("-")) step(-1);
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (quantity_ > 0) confirm();
    } else if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9 && !e->isAutoRepeat())
        key(QString(QChar('0' + (e->key() - Qt::Key_0))));
    else if (e->key() == Qt::Key_Backspace && !e->isAutoRepeat())
        key(QString());
}

void InformarQuantidadeDialog::confirm() {
    if (busy_) return;
    busy_ = true;
    try {
        // An exception from here reaches the catch below: its text is shown and the dialog stays
        // open for another try.
        if (options_.onValidate) options_.onValidate(quantity_);
        double answer = quantity_;
        // 999 passes straight through; 999.5 or 1000 is asked about. Declining returns to the
        // entry with the quantity unchanged.
        if (quantity_ > 999) {
            std::optional<double> confirmed;
            if (confirmation()) confirmed = confirmation()(this, decimals_, quantity_);
            else if (ConfirmDialog::confirm(this, QStringLiteral("Confirme a quantidade do item"),
                                            QStringLiteral("Quantidade do item: ") + quantityText()))
                confirmed = quantity_;
            if (!confirmed) {
                busy_ = false;
                return;
            }
            answer = *confirmed;
        }
        busy_ = false;
        closeWith(answer);
    } catch (const std::exception &e) {
        busy_ = false;
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}

std::optional<double> InformarQuantidadeDialog::show(QWidget *ctx, double initial, double minimum, int decimals,
                                                     Options options) {
    InformarQuantidadeDialog d(initial, minimum, decimals, std::move(options), ctx);
    const QVariant v = d.execAnswer();
    // An invalid variant means no answer was given, which keeps a cancel distinct from an accepted
    // 0.
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}
