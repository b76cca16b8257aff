/*
 * Turns a line edit into a field that is filled by picking instead of typing: a left click on it
 * runs the owner's onTap, and an optional clear button runs onClear. Neither changes the text by
 * itself; the owner reacts and calls setText, which also brings the clear button up to date.
 * params_ holds the live state, so the enabled flag, the clear visibility and the tap handler can
 * change after construction. The free function at the end opens a search page and passes on a
 * usable result.
 */
#include "app/shared/components/buscas_widgets/busca_widget.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/routing/pagina_sobre_dialogo.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QMouseEvent>
#include <QToolButton>

// The base is initialised before params_, so p is still intact when the options are copied from
// it; the move comes after.
BuscaWidget::BuscaWidget(Params p, QWidget *parent)
    : FormTextField(
          [&] {
              Options o;
              o.label = p.label;
              o.required = p.required;
              o.readOnly = true;
              o.initialText = p.text;
              o.onChanged = p.onChanged;
              o.objectName = p.label;
              return o;
          }(),
          parent),
      params_(std::move(p)) {
    edit()->installEventFilter(this);
    edit()->setTextMargins(0, 0, 30, 0);
    // The button exists only when onClear was given at construction, so updateClear has to cope
    // with a null clear_.
    if (params_.onClear) {
        clear_ = new QToolButton(this);
        app_icons::setButtonIcon(clear_, AppIcon::close);
        clear_->setToolTip(QStringLiteral("Limpar"));
        clear_->setObjectName(QStringLiteral("Limpar"));
        clear_->setAutoRaise(true);
        clear_->setFocusPolicy(Qt::NoFocus);
        clear_->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(grey::shade(500))));
        connect(clear_, &QToolButton::clicked, this, [this] {
            if (params_.onClear) params_.onClear();
            updateClear();
        });
        addTrailing(clear_);
    }
    connect(edit(), &QLineEdit::textChanged, this, [this] { updateClear(); });
    setEnabledPicker(params_.enabled);
    updateClear();
}

void BuscaWidget::setText(const QString &text) {
    FormTextField::setText(text);
    updateClear();
}

void BuscaWidget::setEnabledPicker(bool enabled) {
    params_.enabled = enabled;
    // read-only either way: a disabled picker only looks so and ignores taps
    edit()->setStyleSheet(enabled ? QString()
                                  : QStringLiteral("color:%1;").arg(AppTheme::css(AppTheme::disabledColor())));
    edit()->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    updateClear();
}

void BuscaWidget::setClearVisible(std::optional<bool> visible) {
    params_.clearVisible = visible;
    updateClear();
}

void BuscaWidget::updateClear() {
    if (!clear_) return;
    // An explicit clearVisible wins over the text: unset with "Ana" shows the button, unset with
    // an empty text hides it, and true shows it even when the text is empty.
    clear_->setVisible(params_.clearVisible.value_or(!text().isEmpty()));
}

bool BuscaWidget::validate() {
    std::optional<QString> message;
    if (params_.enabled) {
        // A custom validator replaces the required check rather than adding to it, so it has to
        // reject an empty text itself where that matters.
        if (params_.validator) message = params_.validator(text());
        else if (params_.required) message = InputValidator::required(text());
    }
    setErrorText(message.value_or(QString()));
    return !message;
}

bool BuscaWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == edit() && event->type() == QEvent::MouseButtonRelease && params_.enabled && params_.onTap) {
        auto *m = static_cast<QMouseEvent *>(event);
        if (m->button() == Qt::LeftButton) params_.onTap();
    }
    return FormTextField::eventFilter(watched, event);
}

namespace busca {
void selecionar(const QString &path, const QVariant &arguments, std::function<void(const QVariant &)> onRecord) {
    // From a modal dialog (a quick registration's group) the page opens above it.
    pagina_sobre_dialogo::push(path, arguments, [onRecord = std::move(onRecord)](const QVariant &result) {
        if (result.isValid() && !result.isNull() && onRecord) onRecord(result);
    });
}
}  // namespace busca
