#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>

// The date and time pickers the date fields open. Both answer nothing when the
// user dismisses them. Tests put their own in place.
struct DatePickerRequest {
    QDate firstDate;
    QDate lastDate;
    QDate initialDate;
    QDate currentDate;  // marked as today
};

class Pickers {
public:
    using DatePicker = std::function<std::optional<QDate>(QWidget *parent, const DatePickerRequest &)>;
    using TimePicker = std::function<std::optional<QTime>(QWidget *parent, const QTime &initial, const QString &heading)>;

    static std::optional<QDate> date(QWidget *parent, const DatePickerRequest &request);
    // The heading names the time asked for (the standard one without it).
    static std::optional<QTime> time(QWidget *parent, const QTime &initial, const QString &heading = {});

    // Empty functions put the standard dialogs back.
    static void setDatePicker(DatePicker picker);
    static void setTimePicker(TimePicker picker);
};
