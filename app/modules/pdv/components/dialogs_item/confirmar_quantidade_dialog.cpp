/*
 * Shows a quantity again in an editable field and answers it only after the operator presses the
 * button. The field's text passes through two formatters while typing and through the form's
 * validation on confirming, then is converted to the number the dialog closes with. It can be
 * opened directly with show, or by the shared quantity dialog once instalarNoInformarQuantidade
 * has registered it there.
 */
#include "app/modules/pdv/components/dialogs_item/confirmar_quantidade_dialog.h"

#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/informar_quantidade_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

ConfirmarQuantidadeDialog::ConfirmarQuantidadeDialog(int casasDecimais, double quantidade, QWidget *parent)
    : DefaultDialog(new QWidget,
                    [&] {
                        DefaultDialogOptions o;
                        o.objectName = QStringLiteral("confirmar quantidade dialog");
                        o.requestFocus = true;
                        o.scrollable = false;
                        // Enter is answered with a beep and nothing else; calling confirmar here
                        // would defeat the dialog's purpose.
                        o.onKey = [](QKeyEvent *e) {
                            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) ErrorDialog::beep();
                        };
                        o.actions = QList<DialogAction>{DialogAction::text(
                            QStringLiteral("CONFIRMAR"), [this] { confirmar(); }, QStringLiteral("Btn Confirmar"))};
                        return o;
                    }(),
                    parent) {
    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    auto *texto = new QLabel(QStringLiteral("Confirme a quantidade do item"));
    texto->setFont(AppTheme::font(TextStyle::titleLarge));
    col->addWidget(texto);
    FormTextField::Options fo;
    fo.label = QStringLiteral("Quantidade do item");
    fo.required = true;
    fo.validator = [](const QString &v) { return InputValidator::required(v); };
    fo.objectName = QStringLiteral("TextForm Qtd Item");
    // Order matters: the first formatter strips everything but digits and commas, so the decimal
    // mask after it never sees letters or other signs.
    fo.formatters = {std::make_shared<dialogo_pecas::VirgulaDigitosFormatter>(), InputMasked::decimal(casasDecimais)};
    fo.initialText = ext::numberFormat(quantidade, casasDecimais);
    field_ = new FormTextField(fo);
    field_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    col->addWidget(field_);
    // No error is shown while the operator first edits; confirmar turns continuous validation on
    // after a refused attempt, so the message then follows the corrections.
    form::setValidateAlways(content(), false);
    setInitialFocus(field_->edit());
}

void ConfirmarQuantidadeDialog::confirmar() {
    try {
        if (!form::validate(content())) {
            form::setValidateAlways(content(), true);
            return;
        }
        const QString texto = field_->text();
        // The answer is a double even for an empty text, since closing without a value is what
        // show reads as a cancel.
        closeWith(texto.isEmpty() ? 0.0 : ext::convertToDouble(texto));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

std::optional<double> ConfirmarQuantidadeDialog::show(QWidget *ctx, int casasDecimais, double quantidade) {
    ConfirmarQuantidadeDialog d(casasDecimais, quantidade, DefaultDialog::hostFor(ctx));
    const QVariant v = d.execAnswer();
    // An invalid variant means cancelled, which keeps a confirmed 0 distinct from no answer.
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}

void ConfirmarQuantidadeDialog::instalarNoInformarQuantidade() {
    // Passing the dialog in as a function lets the shared dialog use it without depending on this
    // module. It must run before the shared dialog first needs a confirmation.
    InformarQuantidadeDialog::setConfirmarQuantidade(
        [](QWidget *parent, int decimals, double q) { return ConfirmarQuantidadeDialog::show(parent, decimals, q); });
}
