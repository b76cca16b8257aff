/*
 * Holds three fields that differ from the plain text field in what they give their owner or how
 * they take the focus. The password field keeps the owner's text apart from what the edit shows,
 * and saves the former. The checkbox field keeps a value that may be unset and takes clicks on the
 * box and taps on the row by separate paths. The last one selects its text on focus changes.
 */
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/components/widgets/tap_filter.h"

#include "app/shared/components/widgets/app_icons.h"

#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

// The base is built first, so the lambda reads p before it is moved into params_. ownerText_ then
// copies from params_, which must stay declared ahead of it.
SenhaFormFieldWidget::SenhaFormFieldWidget(Params p, QWidget *parent)
    : FormTextField(
          [&] {
              Options o;
              o.label = p.label.value_or(QStringLiteral("Senha"));
              o.required = p.required;
              o.validator = p.validator;
              o.enabled = p.enabled;
              o.initialText = p.masked ? QStringLiteral("********") : p.text;
              o.objectName = QStringLiteral("Senha");
              return o;
          }(),
          parent),
      params_(std::move(p)), ownerText_(params_.text) {
    if (params_.maxLength) edit()->setMaxLength(*params_.maxLength);
    connect(edit(), &QLineEdit::textEdited, this, [this](const QString &t) {
        if (params_.masked) return;  // the placeholder never reaches the owner
        ownerText_ = t;
        if (params_.onChanged) params_.onChanged(t);
    });
    connect(edit(), &QLineEdit::returnPressed, this, [this] {
        if (params_.onFieldSubmitted) params_.onFieldSubmitted();
    });
    if (params_.showToggle) {
        toggle_ = new QToolButton(this);
        toggle_->setObjectName(QStringLiteral("Btn senha"));
        toggle_->setAutoRaise(true);
        // never keeps the keyboard focus
        toggle_->setFocusPolicy(Qt::NoFocus);
        // The click changes nothing here. The owner flips its own state and calls setObscureText,
        // which redraws the field.
        connect(toggle_, &QToolButton::clicked, this, [this] {
            if (params_.onToggleVisibility) params_.onToggleVisibility();
        });
        addTrailing(toggle_);
    }
    apply();
}

void SenhaFormFieldWidget::setObscureText(bool obscure) {
    params_.obscureText = obscure;
    apply();
}

void SenhaFormFieldWidget::apply() {
    // Without the button the text stays hidden whatever obscureText says, since the user could not
    // hide it again.
    const bool hidden = params_.showToggle ? params_.obscureText : true;
    edit()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    if (params_.masked)
        edit()->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(AppTheme::disabledColor())));
    if (toggle_) {
        toggle_->setIcon(app_icons::icon(hidden ? AppIcon::visibility : AppIcon::visibilityOff, AppTheme::disabledColor(), 20));
        toggle_->setToolTip(hidden ? QStringLiteral("Mostrar") : QStringLiteral("Esconder"));
    }
}

// Hands over ownerText_, not the edit's text, so in placeholder mode the owner gets its own text
// back and not the asterisks.
void SenhaFormFieldWidget::save() {
    if (params_.onSaved) params_.onSaved(ownerText_);
}

CheckboxFormField::CheckboxFormField(const QString &title, std::optional<bool> value, bool enabled,
                                     std::function<void(std::optional<bool>)> onSaved,
                                     std::function<void(bool)> onValueChanged, QWidget *parent)
    : FormFieldWidget(parent), value_(value), enabled_(enabled), onSaved_(std::move(onSaved)),
      onValueChanged_(std::move(onValueChanged)) {
    setObjectName(QStringLiteral("Checkbox"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    box_ = new QCheckBox(this);
    box_->setChecked(value.value_or(false));
    box_->setEnabled(enabled);
    row->addWidget(box_);
    auto *label = new QLabel(title, this);
    label->setEnabled(enabled);
    row->addWidget(label, 1);
    connect(box_, &QCheckBox::clicked, this, [this](bool checked) {
        value_ = checked;  // the field first, then the owner
        if (onValueChanged_) onValueChanged_(checked);
        didChange();
    });
    // A tap on the title toggles as well (the box answers its own clicks).
    TapFilter::install(this, [this] {
        if (!enabled_) return;
        // An unset value becomes false on the first tap, which leaves the box unchecked; the
        // second tap gives true. A click on the box itself gives true at once.
        const bool next = value_ ? !*value_ : false;
        if (onValueChanged_) onValueChanged_(next);  // the owner first, then the field
        value_ = next;
        // setChecked does not emit clicked, so the handler above stays out and the owner is told
        // once.
        box_->setChecked(next);
        didChange();
    });
}

void CheckboxFormField::save() {
    if (onSaved_) onSaved_(value_);
}

TextFormFieldSelectionOnFocusWidget::TextFormFieldSelectionOnFocusWidget(Options options, QWidget *parent)
    : FormTextField(std::move(options), parent) {
    // This only advises on-screen keyboards which keys to show; it does not filter what is typed.
    edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(edit(), &FormLineEdit::focusChanged, this, [this](bool) {
        // after the focus event, which moves the cursor itself
        QTimer::singleShot(0, edit(), [e = edit()] {
            e->setTextSilently(e->text().toLower());
            // The negative length selects backwards: for three characters, from 3 to 0, which
            // leaves the cursor at the start. It comes after the text is set, since that clears
            // the selection.
            e->setSelection(int(e->text().size()), -int(e->text().size()));
        });
    });
}
