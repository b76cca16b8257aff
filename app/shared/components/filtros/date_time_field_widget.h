#pragma once

#include "app/shared/components/form/form_field.h"
#include "app/shared/time/time_of_day.h"

#include <QDateTime>

#include <functional>
#include <optional>

class QToolButton;

// A read-only form field of one optional date-time. The user never types into
// it: when it takes the focus it asks its owner's picker for a value, then gives
// the focus up so that the next tap asks again. The clear button shows while
// the field has text or focus.
class DateTimeFieldWidget : public FormFieldWidget {
    Q_OBJECT
public:
    using Picker = std::function<std::optional<QDateTime>(QWidget *context, const std::optional<QDateTime> &current)>;
    using Validator = std::function<std::optional<QString>(const std::optional<QDateTime> &)>;

    struct Options {
        QString label;
        QString format = QStringLiteral("dd/MM/yyyy HH:mm");
        Picker picker;
        std::function<void()> onClear = {};  // no clear button without it
        Validator validator = {};
        QString objectName = {};
    };
    explicit DateTimeFieldWidget(Options options, QWidget *parent = nullptr);

    std::optional<QDateTime> value() const { return value_; }
    // The owner's text; the value is read back from it.
    void setText(const QString &text);
    QString text() const;
    // The owner's value (shown in the field's format).
    void setValue(const std::optional<QDateTime> &value);
    bool pickerShowing() const { return showing_; }
    QToolButton *clearButton() const { return clear_; }
    FormLineEdit *edit() const { return field_->edit(); }

    bool validate() override;
    void reset() override;

    static QString tryFormat(const std::optional<QDateTime> &date, const QString &format);
    static std::optional<QDateTime> tryParse(const QString &text, const QString &format);
    static QDateTime combine(const QDate &date, const TimeOfDayWithSecond &time);

    // Asks the picker for a value (one picker at a time).
    void requestValue();

protected:
    void setErrorText(const QString &text) override;

private:
    void updateClear();
    Options options_;
    FormTextField *field_;
    QToolButton *clear_;
    std::optional<QDateTime> value_;
    bool showing_ = false;
};
