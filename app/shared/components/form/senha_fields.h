#pragma once

#include "app/shared/components/form/form_field.h"

#include <QCheckBox>

#include <functional>
#include <optional>

class QToolButton;

// A password field: hidden text with a show/hide button ("Btn senha"), or a
// placeholder of eight asterisks that never touches the owner's text.
class SenhaFormFieldWidget : public FormTextField {
    Q_OBJECT
public:
    struct Params {
        QString text;
        std::optional<QString> label = {};
        bool required = false;
        FieldValidator validator = {};
        bool obscureText = true;
        bool showToggle = true;
        std::function<void()> onToggleVisibility = {};
        bool masked = false;
        bool enabled = true;
        std::function<void(const QString &)> onChanged = {};
        std::function<void(const QString &)> onSaved = {};
        std::function<void()> onFieldSubmitted = {};
        std::optional<int> maxLength = {};
        bool hideCounter = false;
    };
    explicit SenhaFormFieldWidget(Params params, QWidget *parent = nullptr);

    // The owner flipped its show/hide state.
    void setObscureText(bool obscure);
    // The owner's text (in placeholder mode the field shows asterisks instead).
    QString ownerText() const { return ownerText_; }
    QToolButton *toggleButton() const { return toggle_; }
    void save() override;

private:
    void apply();
    Params params_;
    QString ownerText_;
    QToolButton *toggle_ = nullptr;
};

// A boolean form field drawn as a row with a leading checkbox ("Checkbox").
class CheckboxFormField : public FormFieldWidget {
    Q_OBJECT
public:
    CheckboxFormField(const QString &title, std::optional<bool> value, bool enabled = true,
                      std::function<void(std::optional<bool>)> onSaved = {},
                      std::function<void(bool)> onValueChanged = {}, QWidget *parent = nullptr);
    std::optional<bool> value() const { return value_; }
    QCheckBox *box() const { return box_; }
    bool validate() override { return true; }
    void save() override;

private:
    std::optional<bool> value_;
    bool enabled_;
    std::function<void(std::optional<bool>)> onSaved_;
    std::function<void(bool)> onValueChanged_;
    QCheckBox *box_;
};

// A numeric text field that selects all of its text whenever its focus
// changes, so the next keystroke replaces the value.
class TextFormFieldSelectionOnFocusWidget : public FormTextField {
    Q_OBJECT
public:
    explicit TextFormFieldSelectionOnFocusWidget(Options options, QWidget *parent = nullptr);
};
