#pragma once

// A small form layer for our widgets: every field of a form is a FormFieldWidget
// (or the kit's drop-down field) somewhere under the form's root widget. The root
// validates, saves or resets them all, in screen order, and may be set to
// re-validate each field on every change once the user tried to submit.

#include "app/shared/utils/input_masked.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

class FormFieldWidget : public QWidget {
    Q_OBJECT
public:
    explicit FormFieldWidget(QWidget *parent = nullptr) : QWidget(parent) {}

    // Runs the field's checks and shows its error; true when valid.
    virtual bool validate() = 0;
    virtual void save() {}
    virtual void reset() { setErrorText({}); }
    QString errorText() const { return error_; }

protected:
    virtual void setErrorText(const QString &text);
    // The value changed: re-validate when the enclosing form validates always.
    void didChange();

private:
    QString error_;
};

namespace form {
// Marks `root` as a form; false until the first failed submit.
void setValidateAlways(QWidget *root, bool on);
bool validateAlways(const QWidget *root);
// Every field under root, in creation order; true when all are valid (all of
// them show their errors).
bool validate(QWidget *root);
void save(QWidget *root);
void reset(QWidget *root);
}  // namespace form

using FieldValidator = std::function<std::optional<QString>(const QString &)>;

// The line edit of our text fields: it takes its edits through an optional
// input formatter (masks, number grouping) and can be made read-only to keys
// while still taking the focus.
class FormLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FormLineEdit(QWidget *parent = nullptr);
    void setFormatters(QList<InputFormatterPtr> formatters) { formatters_ = std::move(formatters); }
    // Sets the text without running the formatters (the owner's text).
    void setTextSilently(const QString &text);

signals:
    void focusChanged(bool hasFocus);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void onEdited(const QString &text);
    QList<InputFormatterPtr> formatters_;
    TextEditValue last_;
    bool applying_ = false;
};

// A labelled one-line text form field with an error line and an optional row
// of buttons at its right end.
class FormTextField : public FormFieldWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        bool required = false;
        FieldValidator validator = {};  // replaces the required check when given
        std::function<void(const QString &)> onSaved = {};
        std::function<void(const QString &)> onChanged = {};
        QList<InputFormatterPtr> formatters = {};
        bool enabled = true;
        bool readOnly = false;
        QString objectName = {};
        QString initialText = {};
    };
    explicit FormTextField(Options options, QWidget *parent = nullptr);

    FormLineEdit *edit() const { return edit_; }
    QString text() const;
    void setText(const QString &text);
    QString labelText() const;
    void setLabel(const QString &label, bool required);
    void setRequired(bool required) { setLabel(options_.label, required); }
    void setValidator(FieldValidator v) { options_.validator = std::move(v); }
    void setEnabledField(bool enabled);
    // Buttons shown at the right end of the field, in order.
    void addTrailing(QWidget *w);

    bool validate() override;
    void save() override;
    void reset() override;

protected:
    void setErrorText(const QString &text) override;
    Options options_;

private:
    QLabel *label_;
    FormLineEdit *edit_;
    QHBoxLayout *trailing_;
    QLabel *error_;
};
