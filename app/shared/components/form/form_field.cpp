/*
 * Runs a form without a form class: free functions walk the widgets below a root, and a property
 * on that root says whether fields check themselves when they change. User edits enter
 * FormLineEdit, pass its formatters and leave as textChanged, which FormTextField hands to the
 * owner's onChanged before didChange looks for the enclosing form. Calls to validate, save and
 * reset come down from the root instead, through the fields' virtual methods.
 */
#include "app/shared/components/form/form_field.h"

#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const char *kValidateAlways = "zantrelFormValidateAlways";

// Passes each field as one of two pointers, the other null. isVisibleTo asks whether a widget
// would show if root did, so a form can be validated before it is on screen. A field within a
// field is visited too: the FormTextField inside NumericUpDownFormFieldWidget has no onSaved, so
// the number is saved once.
template <class F>
void forEachField(QWidget *root, F f) {
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *w : children) {
        if (!w->isVisibleTo(root)) continue;  // hidden by its owner
        if (auto *field = qobject_cast<FormFieldWidget *>(w)) f(field, nullptr);
        else if (auto *drop = qobject_cast<DropDownButtonWidget *>(w)) f(nullptr, drop);
    }
}
}  // namespace

void FormFieldWidget::setErrorText(const QString &text) { error_ = text; }

// The nearest ancestor that carries the property decides, even when it holds false, so a form
// inside another form does not follow the outer one.
void FormFieldWidget::didChange() {
    for (QWidget *p = parentWidget(); p; p = p->parentWidget()) {
        if (p->property(kValidateAlways).isValid()) {
            if (p->property(kValidateAlways).toBool()) validate();
            return;
        }
    }
}

namespace form {
void setValidateAlways(QWidget *root, bool on) { root->setProperty(kValidateAlways, on); }
bool validateAlways(const QWidget *root) { return root->property(kValidateAlways).toBool(); }

bool validate(QWidget *root) {
    bool ok = true;
    forEachField(root, [&](FormFieldWidget *f, DropDownButtonWidget *d) {
        // validate() stands left of && so that it still runs after a failure; otherwise later
        // fields would not show their errors.
        if (f) ok = f->validate() && ok;
        else if (d) ok = d->validate() && ok;
    });
    return ok;
}
void save(QWidget *root) {
    forEachField(root, [](FormFieldWidget *f, DropDownButtonWidget *d) {
        if (f) f->save();
        else if (d) d->save();
    });
}
void reset(QWidget *root) {
    forEachField(root, [](FormFieldWidget *f, DropDownButtonWidget *) {
        if (f) f->reset();
    });
}
}  // namespace form

// ---- FormLineEdit -------------------------------------------------------------

FormLineEdit::FormLineEdit(QWidget *parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, &FormLineEdit::onEdited);
    // Keeps the old value that the next edit is compared with. onEdited and setTextSilently set
    // last_ themselves, and applying_ stops this handler from replacing it while they write.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!applying_) last_ = {t, cursorPosition(), cursorPosition()};
    });
}

// Silent towards the formatters only: setText does not emit textEdited, but textChanged still goes
// out when the text differs, so its listeners are called.
void FormLineEdit::setTextSilently(const QString &text) {
    applying_ = true;
    setText(text);
    applying_ = false;
    last_ = TextEditValue::collapsedAtEnd(text);
}

void FormLineEdit::onEdited(const QString &text) {
    if (formatters_.isEmpty()) {
        last_ = {text, cursorPosition(), cursorPosition()};
        return;
    }
    TextEditValue value{text, cursorPosition(), cursorPosition()};
    // Each formatter gets the same old value and the result of the one before it, so their order
    // matters. With the numeric field's two, "1.2345" becomes "12345" and then "12.345".
    for (const auto &f : formatters_) value = f->formatEditUpdate(last_, value);
    last_ = value;
    if (value.text != text) {
        applying_ = true;
        setText(value.text);
        applying_ = false;
    }
    setCursorPosition(std::clamp(value.selectionEnd, 0, int(value.text.size())));
}

void FormLineEdit::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    emit focusChanged(true);
}
void FormLineEdit::focusOutEvent(QFocusEvent *e) {
    QLineEdit::focusOutEvent(e);
    emit focusChanged(false);
}

// ---- FormTextField ------------------------------------------------------------

FormTextField::FormTextField(Options options, QWidget *parent) : FormFieldWidget(parent), options_(std::move(options)) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    label_ = new QLabel(this);
    label_->setFont(AppTheme::font(TextStyle::bodySmall));
    col->addWidget(label_);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    edit_ = new FormLineEdit(this);
    edit_->setMinimumHeight(36);
    edit_->setFormatters(options_.formatters);
    edit_->setReadOnly(options_.readOnly);
    edit_->setEnabled(options_.enabled);
    if (!options_.objectName.isEmpty()) edit_->setObjectName(options_.objectName);
    // Set before textChanged is connected below, so the initial text does not reach onChanged.
    edit_->setTextSilently(options_.initialText);
    row->addWidget(edit_, 1);
    trailing_ = new QHBoxLayout;
    trailing_->setContentsMargins(0, 0, 0, 0);
    trailing_->setSpacing(0);
    row->addLayout(trailing_);
    col->addLayout(row);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("erro"));
    error_->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(AppTheme::errorColor())));
    error_->setFont(AppTheme::font(TextStyle::bodySmall));
    error_->hide();
    col->addWidget(error_);
    setLabel(options_.label, options_.required);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (options_.onChanged) options_.onChanged(t);
        didChange();
    });
}

QString FormTextField::text() const { return edit_->text(); }
// The comparison lets an owner echo the text back from onChanged without moving the cursor.
void FormTextField::setText(const QString &text) {
    if (edit_->text() != text) edit_->setTextSilently(text);
}
QString FormTextField::labelText() const { return label_->text(); }

void FormTextField::setLabel(const QString &label, bool required) {
    options_.label = label;
    options_.required = required;
    label_->setText(FieldDecoration{label, required}.labelText());
}

void FormTextField::setEnabledField(bool enabled) {
    options_.enabled = enabled;
    edit_->setEnabled(enabled);
}

void FormTextField::addTrailing(QWidget *w) { trailing_->addWidget(w); }

bool FormTextField::validate() {
    std::optional<QString> message;
    if (options_.validator) message = options_.validator(text());
    else if (options_.required) message = InputValidator::required(text());
    setErrorText(message.value_or(QString()));
    return !message;
}

void FormTextField::save() {
    if (options_.onSaved) options_.onSaved(text());
}

void FormTextField::reset() {
    setErrorText({});
    setText({});
}

void FormTextField::setErrorText(const QString &text) {
    // The base keeps the string for errorText(); error_ below is the label, which hides the base's
    // private member of that name.
    FormFieldWidget::setErrorText(text);
    error_->setText(text);
    error_->setVisible(!text.isEmpty());
}
