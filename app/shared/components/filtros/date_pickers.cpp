/*
 * Asks the user for a date or a time in a modal dialog and returns the choice, or nothing when the
 * dialog is not accepted. Both entry points first look for a replacement function kept in a static
 * holder and, if one is set, hand the whole request to it. Otherwise they build a standard Qt
 * control on a stack dialog, and runFrame adds the title and buttons and runs it.
 */
#include "app/shared/components/filtros/date_pickers.h"

#include "app/shared/components/dialogs/default_dialog.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
// The holder is created on first call and lives until the program ends. An empty function in it
// means the standard dialog is used.
Pickers::DatePicker &datePicker() {
    static Pickers::DatePicker p;
    return p;
}
Pickers::TimePicker &timePicker() {
    static Pickers::TimePicker p;
    return p;
}

// A small modal frame with CANCELAR and OK around one control.
bool runFrame(QWidget *parent, const QString &title, QWidget *content, QDialog &dialog) {
    dialog.setWindowTitle(title);
    auto *col = new QVBoxLayout(&dialog);
    col->addWidget(content);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("CANCELAR"), &dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // Enter confirms by default.
    ok->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(ok);
    col->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    (void)parent;
    return DefaultDialog::runModal(&dialog) == QDialog::Accepted;
}
}  // namespace

std::optional<QDate> Pickers::date(QWidget *parent, const DatePickerRequest &request) {
    if (datePicker()) return datePicker()(parent, request);
    // The dialog owns the calendar, so the chosen date has to be read before this function returns
    // and destroys both.
    QDialog dialog(parent ? parent->window() : nullptr);
    auto *calendar = new QCalendarWidget(&dialog);
    calendar->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The range goes in before the selection, since the calendar keeps the selected date within
    // its current limits.
    calendar->setDateRange(request.firstDate, request.lastDate);
    calendar->setSelectedDate(request.initialDate);
    // A double-click or Enter on a day accepts at once, without the OK button.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (!runFrame(parent, QStringLiteral("Selecione a data"), calendar, dialog)) return std::nullopt;
    return calendar->selectedDate();
}

std::optional<QTime> Pickers::time(QWidget *parent, const QTime &initial, const QString &heading) {
    if (timePicker()) return timePicker()(parent, initial, heading);
    QDialog dialog(parent ? parent->window() : nullptr);
    auto *edit = new QTimeEdit(initial, &dialog);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    if (!runFrame(parent, heading.isEmpty() ? QStringLiteral("Selecione o horário") : heading, edit, dialog)) return std::nullopt;
    return edit->time();
}

void Pickers::setDatePicker(DatePicker picker) { datePicker() = std::move(picker); }
void Pickers::setTimePicker(TimePicker picker) { timePicker() = std::move(picker); }
