#pragma once

#include "app/shared/components/form/form_field.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <optional>

// A required calendar date field: read-only text ("05/03/2024"), the date
// picker on a tap, the owner's check when the form validates, the date handed
// over when the form saves.
class DateTimeFormFieldWidget : public FormFieldWidget {
    Q_OBJECT
public:
    using Check = std::function<std::optional<QString>(const std::optional<QDate> &)>;
    DateTimeFormFieldWidget(const QString &label, std::function<void(const std::optional<QDate> &)> onSaved,
                            Check check, QWidget *parent = nullptr,
                            std::function<QDateTime()> now = &QDateTime::currentDateTime);

    std::optional<QDate> date() const { return chosen_; }
    QString text() const { return field_->text(); }
    // Opens the picker (a tap on the field).
    void pick();
    FormLineEdit *edit() const { return field_->edit(); }

    bool validate() override;
    void save() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const std::optional<QDate> &)> onSaved_;
    Check check_;
    QDateTime reference_;
    std::optional<QDate> chosen_;
    FormTextField *field_;
};

// "Inicial" and "Final" side by side; an end before the start is refused. The
// owner receives both dates when its form saves. A date stands for its whole
// day: the end callback gets the date, the owner takes it up to 23:59:59.999
// (FiltroPeriodoController::endOfDay).
class PeriodoWidget : public QWidget {
    Q_OBJECT
public:
    PeriodoWidget(std::function<void(const std::optional<QDate> &)> onInicial,
                  std::function<void(const std::optional<QDate> &)> onFinal, QWidget *parent = nullptr,
                  std::function<QDateTime()> now = &QDateTime::currentDateTime);
    DateTimeFormFieldWidget *inicial() const { return inicial_; }
    DateTimeFormFieldWidget *final() const { return final_; }

private:
    std::optional<QDate> start_;
    std::optional<QDate> end_;
    DateTimeFormFieldWidget *inicial_ = nullptr;
    DateTimeFormFieldWidget *final_ = nullptr;
};
