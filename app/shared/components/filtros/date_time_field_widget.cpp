/*
 * Shows an optional date-time as text in a read-only inner field and keeps the value beside it.
 * Focus leads, one event-loop turn later, to requestValue, which runs the owner's picker and
 * stores its answer. The owner can also push a text or a value in; these paths refresh the clear
 * button and report the change. Validation runs on the value, not on the text, and its message is
 * handed to the inner field for display.
 */
#include "app/shared/components/filtros/date_time_field_widget.h"
#include "app/shared/components/widgets/app_icons.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

DateTimeFieldWidget::DateTimeFieldWidget(Options options, QWidget *parent)
    : FormFieldWidget(parent), options_(std::move(options)) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    FormTextField::Options o;
    o.label = options_.label;
    o.readOnly = true;
    o.objectName = options_.objectName;
    o.validator = [](const QString &) { return std::optional<QString>(); };
    field_ = new FormTextField(o, this);
    col->addWidget(field_);
    clear_ = new QToolButton(field_);
    app_icons::setButtonIcon(clear_, AppIcon::close);
    clear_->setToolTip(QStringLiteral("Limpar"));
    clear_->setAutoRaise(true);
    // never takes the focus: a tap on it must not open the picker
    clear_->setFocusPolicy(Qt::NoFocus);
    field_->addTrailing(clear_);
    // The click only calls the owner's function; value_ and the text stay as they are unless that
    // function changes them.
    connect(clear_, &QToolButton::clicked, this, [this] {
        if (options_.onClear) options_.onClear();
    });
    connect(edit(), &FormLineEdit::focusChanged, this, [this](bool focus) {
        updateClear();
        if (!focus) return;
        QPointer<DateTimeFieldWidget> self(this);
        // out of the focus event: the picker runs its own event loop
        QTimer::singleShot(0, this, [self] {
            if (!self) return;
            // Focus is given up before the picker opens, so a later tap brings a new focus event
            // and asks again.
            self->edit()->clearFocus();
            self->requestValue();
        });
    });
    updateClear();
}

QString DateTimeFieldWidget::text() const { return field_->text(); }

void DateTimeFieldWidget::setText(const QString &text) {
    field_->setText(text);
    // The value is parsed again only if the text differs from what value_ already shows. With the
    // format dd/MM/yyyy HH:mm, a value of 10:30:45 shows as 10:30, and setting that same text
    // keeps the 45 seconds. A text that does not parse stays visible while value_ becomes empty.
    if (text != tryFormat(value_, options_.format)) {
        value_ = tryParse(text, options_.format);
        didChange();
    }
    updateClear();
}

void DateTimeFieldWidget::setValue(const std::optional<QDateTime> &value) {
    value_ = value;
    field_->setText(tryFormat(value, options_.format));
    updateClear();
    didChange();  // re-checked at once after a failed "Filtrar"
}

void DateTimeFieldWidget::requestValue() {
    if (showing_ || !options_.picker) return;
    showing_ = true;
    // The picker can run an event loop in which this field is destroyed, so no member may be
    // touched afterwards until the pointer has been checked.
    QPointer<DateTimeFieldWidget> self(this);
    std::optional<QDateTime> result;
    try {
        result = options_.picker(this, value_);
    } catch (...) {
        // Without this, an exception would leave showing_ set and later requests would return at
        // the first line.
        if (self) self->showing_ = false;
        throw;
    }
    if (!self) return;
    showing_ = false;
    // An empty answer is stored like any other, so a picker that returns nothing empties the
    // field.
    value_ = result;
    field_->setText(tryFormat(result, options_.format));
    updateClear();
    didChange();
}

void DateTimeFieldWidget::updateClear() {
    clear_->setVisible(options_.onClear && (!field_->text().isEmpty() || edit()->hasFocus()));
}

bool DateTimeFieldWidget::validate() {
    std::optional<QString> message;
    // Without a validator the message stays empty and the field passes.
    if (options_.validator) message = options_.validator(value_);
    setErrorText(message.value_or(QString()));
    return !message;
}

// Clears error, value and text but does not call didChange, unlike setValue.
void DateTimeFieldWidget::reset() {
    setErrorText({});
    value_.reset();
    field_->setText({});
    updateClear();
}

void DateTimeFieldWidget::setErrorText(const QString &text) {
    FormFieldWidget::setErrorText(text);
    // shown by the inner field; its own checks never run
    field_->setValidator([text](const QString &) { return text.isEmpty() ? std::nullopt : std::optional(text); });
    // Running the inner validation makes the new message appear; with an empty text the validator
    // returns nothing, which takes an earlier message away.
    field_->validate();
}

QString DateTimeFieldWidget::tryFormat(const std::optional<QDateTime> &date, const QString &format) {
    if (!date || !date->isValid()) return {};
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*date, format);
}

std::optional<QDateTime> DateTimeFieldWidget::tryParse(const QString &text, const QString &format) {
    if (text.isEmpty()) return std::nullopt;
    const QDateTime d = QDateTime::fromString(text, format);
    if (!d.isValid()) return std::nullopt;
    return d;
}

QDateTime DateTimeFieldWidget::combine(const QDate &date, const TimeOfDayWithSecond &time) {
    // An out-of-range time, such as hour 24, gives an invalid QTime, and QDateTime then uses
    // midnight of a valid date.
    return QDateTime(date, QTime(time.hour, time.minute, time.second));
}
