/*
 * Asks for an NCM or CEST code in a modal dialog and answers the digits entered. Both entry points
 * pass a rule (texts, length, whether a value is required) to one shared routine, which puts a
 * text field and a numeric keypad in the same dialog. Each keypad press computes a new text and
 * writes it to the field, so the field holds the one copy of the code. The button, Enter in the
 * field and Enter elsewhere all go through the same validation before the dialog closes.
 */
#include "app/modules/produto/components/editar_ncm_cest_dialog.h"

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace codigo_fiscal {
QString teclar(const QString &texto, const QString &tecla, int maximo) {
    // "123" becomes "12"; a text of one character or none becomes a null string.
    if (tecla == QStringLiteral("⌫")) return texto.size() <= 1 ? QString() : texto.left(texto.size() - 1);
    const QString novo = texto + tecla;
    // With a maximum of 8, "1234567" and "00" would make 9 characters, so the text stays at 7
    // digits instead of taking one zero.
    return novo.size() <= maximo ? novo : texto;
}
}  // namespace codigo_fiscal

namespace {
struct Regra {
    QString titulo, rotulo, mensagem;
    int digitos;
    bool obrigatorio;
};

std::optional<QString> pedir(QWidget *parent, const std::optional<QString> &atual, const Regra &r) {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    auto *campo = new FormTextField({.label = r.rotulo,
                                     .required = r.obrigatorio,
                                     .validator = [r](const QString &t) -> std::optional<QString> {
                                         if (r.obrigatorio)
                                             if (auto e = InputValidator::required(t)) return e;
                                         // An empty text passes here, which lets an optional code
                                         // be cleared, while 5 digits out of 7 are refused. Excess
                                         // length needs no test because setMaxLength and teclar
                                         // both cap it.
                                         if (!t.isEmpty() && t.size() < r.digitos) return r.mensagem;
                                         return std::nullopt;
                                     },
                                     .objectName = r.rotulo,
                                     .initialText = atual.value_or(QString())});
    campo->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), campo->edit()));
    campo->edit()->setMaxLength(r.digitos);
    campo->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    col->addWidget(campo);

    // The actions are built before the dialog they close, so confirmar captures this pointer by
    // reference; it must be set before execAnswer runs.
    DefaultDialog *dialog = nullptr;
    auto confirmar = [&dialog, conteudo, campo] {
        if (!form::validate(conteudo)) {
            form::setValidateAlways(conteudo, true);
            return;
        }
        dialog->closeWith(campo->text());
    };
    // The keypad takes the keyboard focus when it is drawn: digits and
    // Backspace typed on the keyboard reach the field through it.
    auto *teclado = new NumericKeyboardWidget(
        [campo, r](const std::optional<QString> &tecla) {
            // A key that arrives without a value is treated as Backspace.
            campo->setText(codigo_fiscal::teclar(campo->text(), tecla.value_or(QStringLiteral("⌫")), r.digitos));
        },
        25, true, true);
    teclado->setObjectName(QStringLiteral("teclado"));
    col->addWidget(teclado);
    // What the keypad takes goes into the field: while the keypad holds the
    // keyboard the field shows as the focused one, not as an idle grey field.
    QObject::connect(qApp, &QApplication::focusChanged, campo, [campo, teclado](QWidget *, QWidget *agora) {
        campo->edit()->setStyleSheet(agora == teclado ? QStringLiteral("QLineEdit{border:2px solid %1;}").arg(AppTheme::css(AppTheme::primary()))
                                                      : QString());
    });
    QObject::connect(campo->edit(), &QLineEdit::returnPressed, conteudo, confirmar);

    DefaultDialogOptions o;
    o.title = r.titulo;
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("CONFIRMAR"), confirmar, QStringLiteral("Btn Confirmar"))};
    o.objectName = r.rotulo;
    // Enter outside the field (the field's own Enter confirms through it).
    o.onKey = [confirmar, campo](QKeyEvent *e) {
        // returnPressed already confirms when the field has the focus; without this test one Enter
        // could confirm twice.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !campo->edit()->hasFocus()) confirmar();
    };
    DefaultDialog d(conteudo, o, parent);
    d.setInitialFocus(teclado);
    dialog = &d;
    const QVariant v = d.execAnswer();
    // An invalid variant means no answer was given. A cleared code is still a valid variant
    // holding an empty string, so it comes back as empty text and not as nothing.
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}
}  // namespace

std::optional<QString> EditarNcmDialog::show(QWidget *parent, const std::optional<QString> &ncm) {
    return pedir(parent, ncm,
                 {QStringLiteral("Digite o código do NCM"), QStringLiteral("Código NCM"), QStringLiteral("NCM deve conter 8 dígitos."), 8, true});
}

std::optional<QString> EditarCestDialog::show(QWidget *parent, const std::optional<QString> &cest) {
    return pedir(parent, cest,
                 {QStringLiteral("Digite o código do CEST"), QStringLiteral("Código CEST"), QStringLiteral("CEST deve conter 7 dígitos."), 7, false});
}
