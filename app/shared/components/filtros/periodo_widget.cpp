/*
 * Provides a required date field filled through a picker, and a pair of such fields that check
 * each other. A pick stores the date and writes its text; validation runs the owner's check on the
 * stored date, and saving hands that date to the owner. In the pair, each check reads the other
 * field's present date, so the result does not depend on which side was picked first.
 */
#include "app/shared/components/filtros/periodo_widget.h"

#include "app/shared/components/filtros/date_pickers.h"
#include "app/shared/utils/validators.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>

// The clock is read once, here: the picker's range and its default day stay those of the moment
// the field was built. The function must not be empty, as it is called at once.
DateTimeFormFieldWidget::DateTimeFormFieldWidget(const QString &label,
                                                 std::function<void(const std::optional<QDate> &)> onSaved,
                                                 Check check, QWidget *parent, std::function<QDateTime()> now)
    : FormFieldWidget(parent), onSaved_(std::move(onSaved)), check_(std::move(check)), reference_(now()) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    FormTextField::Options o;
    o.label = label;
    o.required = true;
    o.readOnly = true;
    o.objectName = label;
    o.validator = [this](const QString &text) -> std::optional<QString> {
        // The check runs even when the text is empty, but the required error wins over its
        // message. An empty message counts as valid.
        const auto custom = check_ ? check_(chosen_) : std::nullopt;
        if (auto r = InputValidator::required(text)) return r;
        if (custom && !custom->isEmpty()) return custom;
        return std::nullopt;
    };
    field_ = new FormTextField(o, this);
    col->addWidget(field_);
    // The line edit receives the mouse events itself, so the tap has to be caught by a filter.
    edit()->installEventFilter(this);
}

bool DateTimeFormFieldWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == edit() && event->type() == QEvent::MouseButtonRelease) pick();
    return FormFieldWidget::eventFilter(watched, event);
}

void DateTimeFormFieldWidget::pick() {
    const int year = reference_.date().year();
    // With a reference in 2024 the range is 1 January 2019 to 1 January 2029.
    const auto picked = Pickers::date(this, {QDate(year - 5, 1, 1), QDate(year + 5, 1, 1),
                                             chosen_.value_or(reference_.date()), reference_.date()});
    if (!picked) return;
    // Stored before the text and didChange(), because the validator reads this date and not the
    // text.
    chosen_ = *picked;
    field_->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*picked, QStringLiteral("dd/MM/yyyy")));
    didChange();
}

bool DateTimeFormFieldWidget::validate() {
    const bool ok = field_->validate();
    // The inner text field does the check; its error is copied so that this form field reports the
    // same one.
    setErrorText(field_->errorText());
    return ok;
}

void DateTimeFormFieldWidget::save() {
    // Without a pick the owner receives an empty optional.
    if (onSaved_) onSaved_(chosen_);
}

PeriodoWidget::PeriodoWidget(std::function<void(const std::optional<QDate> &)> onInicial,
                             std::function<void(const std::optional<QDate> &)> onFinal, QWidget *parent,
                             std::function<QDateTime()> now)
    : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(15);
    inicial_ = new DateTimeFormFieldWidget(
        QStringLiteral("Inicial"), std::move(onInicial),
        [this](const std::optional<QDate> &d) -> std::optional<QString> {
            if (!d) return std::nullopt;
            start_ = d;
            // the other side as it is now, not as its last check saw it
            end_ = final_ ? final_->date() : std::nullopt;
            // From 10 March to 9 March gives -86400 and is refused; the same day gives 0 and
            // passes.
            if (end_ && QDateTime(*d, QTime(0, 0)).secsTo(QDateTime(*end_, QTime(0, 0))) < 0)
                return QStringLiteral("Data inicial maior que data final.");
            return std::nullopt;
        },
        this, now);
    final_ = new DateTimeFormFieldWidget(
        QStringLiteral("Final"), std::move(onFinal),
        [this](const std::optional<QDate> &d) -> std::optional<QString> {
            if (!d) return std::nullopt;
            end_ = d;
            // No null test as on the other side: inicial_ is already built when this field is
            // created.
            start_ = inicial_->date();
            if (start_ && QDateTime(*start_, QTime(0, 0)).secsTo(QDateTime(*d, QTime(0, 0))) < 0)
                return QStringLiteral("Data final menor que data inicial.");
            return std::nullopt;
        },
        this, now);
    row->addWidget(inicial_, 1, Qt::AlignTop);
    row->addWidget(final_, 1, Qt::AlignTop);
}
