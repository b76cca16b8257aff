/*
 * Keeps a number and its grouped text in step, and offers a keypad that reports keys to its owner.
 * Typing passes the formatters and reaches onText, which parses the text, stores value_ and tells
 * the owner. The buttons and arrow keys go the other way: setValue clamps and formats the number,
 * writes the text and ends in the same onText, so onChanged is called from one place. The keypad
 * holds no number and shares nothing with the field.
 */
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QDebug>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include <cmath>

// Only ASCII digits pass, since isDigit alone also accepts those of other scripts. The cursor
// counts the digits kept to its left: "1a2" with the cursor at 2 gives "12" with the cursor at 1.
TextEditValue DigitsOnlyFormatter::formatEditUpdate(const TextEditValue &, const TextEditValue &newValue) {
    QString digits;
    int cursor = 0;
    for (int i = 0; i < newValue.text.size(); ++i) {
        if (newValue.text[i].isDigit() && newValue.text[i].unicode() < 128) {
            digits += newValue.text[i];
            if (i < newValue.selectionEnd) ++cursor;
        }
    }
    return {digits, cursor, cursor};
}

TextEditValue NumericUpDownFormatter::formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) {
    if (newValue.text.isEmpty()) return newValue;
    if (minimum < 0 && newValue.text == QStringLiteral("-")) return newValue;
    QString plain = newValue.text;
    plain.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    double n = 0;
    try {
        n = ext::convertToDouble(plain);
    } catch (...) {
        return oldValue;
    }
    const QString t = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::trunc(n), 'f', 0);
    double c = 0;
    try {
        c = ext::convertToDouble(t);
    } catch (...) {
        return oldValue;
    }
    if (c < minimum || c > maximum) return oldValue;
    // With the default formatters the dots are gone before this point, so this refuses text only
    // in a list that lacks DigitsOnlyFormatter.
    if (newValue.text.contains(QLatin1Char('.'))) return oldValue;
    return TextEditValue::collapsedAtEnd(t);
}

NumericUpDownFormFieldWidget::NumericUpDownFormFieldWidget(Options options, QWidget *parent)
    : FormFieldWidget(parent), options_(std::move(options)) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // onSaved and onChanged are not handed to the inner field, because they take the number and
    // this class calls them itself.
    FormTextField::Options o;
    o.label = options_.label;
    o.required = options_.required;
    o.enabled = options_.enabled;
    o.validator = options_.validator;
    o.initialText = options_.initialText;
    o.formatters = options_.inputFormatters.value_or(QList<InputFormatterPtr>{
        std::make_shared<DigitsOnlyFormatter>(),
        std::make_shared<NumericUpDownFormatter>(options_.minimum, options_.maximum)});
    field_ = new FormTextField(o, this);
    col->addWidget(field_);
    edit()->setAlignment(Qt::AlignCenter);
    edit()->setTextMargins(24, 0, 24, 0);

    // The buttons are children of the edit and lie over its side margins. Without NoFocus a click
    // would take the focus from the edit, and in an empty field that hides the buttons.
    auto makeButton = [this](AppIcon icon, const QString &tip, const QString &name) {
        auto *b = new QToolButton(edit());
        b->setToolTip(tip);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        QColor c = AppTheme::secondary();
        c.setAlphaF(0.8);
        b->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 20px; border: none; }"
                                        "QToolButton:disabled { color: %2; }")
                             .arg(c.name(QColor::HexArgb), AppTheme::css(AppTheme::disabledColor())));
        b->setFixedSize(24, 24);
        app_icons::setButtonIcon(b, icon, 20);
        return b;
    };
    minus_ = makeButton(AppIcon::remove, QStringLiteral("Diminuir"), QStringLiteral("Btn diminuir"));
    plus_ = makeButton(AppIcon::add, QStringLiteral("Aumentar"), QStringLiteral("Btn add"));
    connect(minus_, &QToolButton::clicked, this, [this] { setValue(value_ - 1); });
    connect(plus_, &QToolButton::clicked, this, [this] { setValue(value_ + 1); });

    // initialValue wins over initialText, but is formatted with the decimals that text shows. Both
    // are applied before textChanged is connected, so the owner's onChanged is not called for
    // them.
    if (!options_.initialText.isEmpty()) value_ = parseValue(options_.initialText);
    if (options_.initialValue) {
        value_ = *options_.initialValue;
        edit()->setTextSilently(formatText(value_));
    }
    connect(edit(), &QLineEdit::textChanged, this, &NumericUpDownFormFieldWidget::onText);
    connect(edit(), &QLineEdit::returnPressed, this, [this] {
        if (options_.onSubmitted) options_.onSubmitted();
    });
    connect(edit(), &FormLineEdit::focusChanged, this, [this](bool focus) {
        updateButtons();
        // Deferred to the next turn of the event loop, because the mouse press that gave the focus
        // would otherwise place the cursor and undo the selection.
        if (focus) QTimer::singleShot(0, edit(), [e = edit()] { e->selectAll(); });
    });
    edit()->installEventFilter(this);
    updateButtons();
}

// The edit outlives this part of the object while QWidget deletes the children,
// and losing focus then would call back into a half-destroyed widget.
NumericUpDownFormFieldWidget::~NumericUpDownFormFieldWidget() {
    edit()->removeEventFilter(this);
    disconnect(edit(), nullptr, this, nullptr);
}

// Empty and unreadable text both read as 0, so hasValue(), not value(), tells an empty field from
// a typed zero.
double NumericUpDownFormFieldWidget::parseValue(const QString &text) {
    if (text.isEmpty()) return 0;
    try {
        return ext::convertToDouble(text);
    } catch (...) {
        return 0;
    }
}

// Counts the characters after the last comma: "1.234,50" has 8 with the comma at index 5, so 8 - 5
// - 1 = 2.
int NumericUpDownFormFieldWidget::decimalsTextController() const {
    const QString t = edit()->text();
    const int comma = t.lastIndexOf(QLatin1Char(','));
    return comma < 0 ? 0 : int(t.size()) - comma - 1;
}

QString NumericUpDownFormFieldWidget::formatText(double v) const {
    return ext::numberFormat(v, decimalsTextController()).trimmed();
}

bool NumericUpDownFormFieldWidget::setValue(double v) {
    const double c = std::clamp(v, options_.minimum, options_.maximum);
    if (c == value_) return false;
    const QString t = formatText(c);
    // a and b are the widths of the minus sign before and after, and their difference shifts the
    // selection. Going from "0" to "-1" with the digit selected, start 0 and length 1 become 1 to
    // 2, so the digit stays selected without its sign. The selection is read before the text is
    // set, which clears it.
    const int a = value_ < 0 ? 1 : 0;
    const int b = parseValue(t) < 0 ? 1 : 0;
    const int start = edit()->selectionStart() >= 0 ? edit()->selectionStart() : edit()->cursorPosition();
    const int length = edit()->selectionLength();
    edit()->setTextSilently(t);
    // setTextSilently already reaches onText through textChanged, but not when t equals the text
    // shown. After a first call this one finds value_ up to date and returns, so onChanged is not
    // called twice.
    onText(t);
    const int s = std::clamp(start + b - a, 0, int(t.size()));
    const int e = std::clamp(start + length + b - a, 0, int(t.size()));
    if (e > s) edit()->setSelection(s, e - s);
    else edit()->setCursorPosition(s);
    return true;
}

void NumericUpDownFormFieldWidget::onText(const QString &text) {
    const double v = parseValue(text);
    // Needed even when the number stays the same: from empty text to "0" the value is 0 both
    // times, yet the buttons must appear. The call after value_ is set brings their enabled state
    // up to date at the limits.
    updateButtons();
    if (v == value_) return;
    value_ = v;
    updateButtons();
    if (options_.onChanged) options_.onChanged(v);
}

// Saves the number, not the text, so an empty field gives 0.
void NumericUpDownFormFieldWidget::save() {
    if (options_.onSaved) options_.onSaved(value_);
}

void NumericUpDownFormFieldWidget::updateButtons() {
    const bool visible = edit()->hasFocus() || (!edit()->text().isEmpty() && options_.enabled);
    minus_->setVisible(visible);
    plus_->setVisible(visible);
    minus_->setEnabled(value_ > options_.minimum);
    plus_->setEnabled(value_ < options_.maximum);
    // No layout places the buttons, so this runs again on each resize of the edit. In a height of
    // 36 they sit at (36 - 24) / 2 = 6.
    const QRect r = edit()->rect();
    minus_->move(2, (r.height() - 24) / 2);
    plus_->move(r.width() - 26, (r.height() - 24) / 2);
}

bool NumericUpDownFormFieldWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == edit()) {
        if (event->type() == QEvent::Resize) updateButtons();
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
                // Stepping happens on the press. Its release is swallowed, while a press that
                // cannot move the value, as at a limit, goes on to the edit.
                if (event->type() == QEvent::KeyRelease) return true;
                const bool changed = setValue(value_ + (k->key() == Qt::Key_Up ? 1 : -1));
                if (!changed) {
                    event->ignore();
                    return false;
                }
                return true;
            }
        }
    }
    return FormFieldWidget::eventFilter(watched, event);
}

// ---- keypad ---------------------------------------------------------------------

NumericKeyboardWidget::NumericKeyboardWidget(KeyCallback onKey, double fontSize, bool show00, bool requestFocus,
                                             QWidget *parent)
    : QWidget(parent), onKey_(std::move(onKey)), requestFocus_(requestFocus) {
    setFocusPolicy(Qt::StrongFocus);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(int(fontSize / 2), 0, int(fontSize / 2), 0);
    QFont f = AppTheme::font(TextStyle::bodyLarge, -1, int(fontSize));
    auto key = [&](const QString &text, int row, int column, const std::optional<QString> &sends) {
        auto *b = new QPushButton(text, this);
        b->setFont(f);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFlat(true);
        b->setMinimumHeight(int(fontSize) + 30);
        if (sends) b->setObjectName(QStringLiteral("btn teclado ") + *sends);
        connect(b, &QPushButton::clicked, this, [this, sends] { send(sends); });
        grid->addWidget(b, row, column);
    };
    // Fills three rows of three: 6 goes to row 5 / 3 = 1, column 5 % 3 = 2.
    for (int i = 1; i <= 9; ++i) key(QString::number(i), (i - 1) / 3, (i - 1) % 3, QString::number(i));
    if (show00) key(QStringLiteral("00"), 3, 0, QStringLiteral("00"));
    else grid->addWidget(new QWidget(this), 3, 0);
    key(QStringLiteral("0"), 3, 1, QStringLiteral("0"));
    key(QStringLiteral("⌫"), 3, 2, std::nullopt);
}

// Qt does not support exceptions leaving a slot or event handler, so whatever the owner's callback
// throws is logged and stops here.
void NumericKeyboardWidget::send(const std::optional<QString> &key) {
    try {
        if (onKey_) onKey_(key);
    } catch (const std::exception &e) {
        qWarning() << "teclado numérico:" << e.what();
    } catch (...) {
        qWarning() << "teclado numérico: falha desconhecida";
    }
}

void NumericKeyboardWidget::keyPressEvent(QKeyEvent *e) {
    // A held key counts once, and its repeats are dropped without reaching the parent.
    if (e->isAutoRepeat()) return;
    const QString t = e->text();
    if (t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9')) send(t);
    else if (e->key() == Qt::Key_Backspace) send(std::nullopt);
    else QWidget::keyPressEvent(e);
}

void NumericKeyboardWidget::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (requestFocus_) setFocus();
}
