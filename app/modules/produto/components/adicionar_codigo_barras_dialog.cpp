/*
 * Takes a barcode from typing, a scanner or the on-screen keypad, checks it and hands it back to
 * the caller, and asks for confirmation before one is deleted. Typed text passes through a
 * formatter in the field, while keypad keys rewrite the field's whole text. Enter in the field,
 * Enter elsewhere in the dialog and the action button all lead to confirmar(), which asks the
 * controller first, then the field's validator, and closes with the code as the answer. The static
 * show() functions run the dialogs modally and turn that answer into a plain return value, so a
 * dialog closed without one gives nullopt or false.
 */
#include "app/modules/produto/components/adicionar_codigo_barras_dialog.h"

#include "app/modules/produto/pages/cadastro/produto_cadastro_controller.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Drops every whitespace character as it is typed (a scanner's too).
class SemEspacos : public InputFormatter {
public:
    explicit SemEspacos(bool apenasDigitos) : apenasDigitos_(apenasDigitos) {}
    // Rebuilds the text from the accepted characters and moves the caret back by one for each
    // character dropped before it. With "12 34" and the caret at 3, the space at index 2 goes,
    // leaving "1234" and the caret at 2. The result carries no selection: both ends sit at the
    // caret.
    TextEditValue formatEditUpdate(const TextEditValue &, const TextEditValue &v) override {
        QString t;
        int cursor = v.selectionEnd;
        for (int i = 0; i < v.text.size(); ++i) {
            const QChar c = v.text.at(i);
            if (c.isSpace() || (apenasDigitos_ && !c.isDigit())) {
                if (i < v.selectionEnd) --cursor;
                continue;
            }
            t += c;
        }
        // Keeps the caret inside the new text even when the incoming selection end was negative or
        // past the end.
        cursor = std::clamp(cursor, 0, int(t.size()));
        return {t, cursor, cursor};
    }

private:
    bool apenasDigitos_;
};
}  // namespace

InputCodigoBarrasComTeclado::InputCodigoBarrasComTeclado(Options options, QWidget *parent) : QWidget(parent) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    campo_ = new FormTextField({.label = QStringLiteral("Código de barras"),
                                .required = true,
                                .validator = options.validator,
                                .formatters = {std::make_shared<SemEspacos>(options.apenasDigitos)},
                                .objectName = QStringLiteral("Código de barras")});
    if (options.apenasDigitos) campo_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    col->addWidget(campo_);
    if (options.onSubmitted) connect(campo_->edit(), &QLineEdit::returnPressed, this, options.onSubmitted);
    // A key with a value is appended and an empty optional is the backspace: "789" becomes "78",
    // and one character or none becomes empty. Both work at the end of the text, wherever the
    // caret is.
    teclado_ = new NumericKeyboardWidget(
        [this](const std::optional<QString> &tecla) {
            QString t = text();
            if (tecla) t += *tecla;
            else t = t.size() <= 1 ? QString() : t.left(t.size() - 1);
            setText(t);
        },
        25, true, true);
    teclado_->setObjectName(QStringLiteral("teclado"));
    col->addWidget(teclado_);
}

QString InputCodigoBarrasComTeclado::text() const { return campo_->text(); }
void InputCodigoBarrasComTeclado::setText(const QString &text) { campo_->setText(text); }

namespace {
// A missing code and a blank one count the same, so either opens the dialog in its "Adicionar"
// form.
bool vazio(const std::optional<QString> &c) { return !c || ext::isNullOrWhiteSpace(*c); }
}  // namespace

namespace {
// Runs while the base class is still being constructed, before input_ and controller_ exist. The
// lambdas may therefore store self, but nothing here may use it yet.
DefaultDialogOptions opcoesCodigo(AdicionarCodigoBarrasDialog *self, bool novo) {
    DefaultDialogOptions o;
    o.title = (novo ? QStringLiteral("Adicionar") : QStringLiteral("Alterar")) + QStringLiteral(" código de barras");
    o.actions = QList<DialogAction>{DialogAction::text(novo ? QStringLiteral("ADICIONAR") : QStringLiteral("ALTERAR"),
                                                       [self] { self->confirmar(); }, QStringLiteral("confirmar"))};
    // Enter after keypad input or a scanner's digits, outside the text field.
    o.onKey = [self](QKeyEvent *e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return;
        // With the field focused, returnPressed already calls confirmar(); going on here would
        // confirm the same Enter twice.
        if (self->input()->campo()->edit()->hasFocus()) return;
        if (QWidget *f = self->focusWidget()) f->clearFocus();
        self->confirmar();
    };
    o.objectName = QStringLiteral("AdicionarCodigoBarrasDialog");
    // The field and the keypad always in full.
    o.scrollable = false;
    return o;
}
}  // namespace

// The base class is initialised first, so vazio(codigo) reads the argument before codigo_ moves it
// away.
AdicionarCodigoBarrasDialog::AdicionarCodigoBarrasDialog(ProdutoCadastroController &controller, std::optional<QString> codigo,
                                                         QWidget *parent)
    : DefaultDialog(new QWidget, opcoesCodigo(this, vazio(codigo)), parent),
      controller_(controller),
      codigo_(std::move(codigo)) {
    auto *col = new QVBoxLayout(content());
    col->addWidget(new QLabel(QStringLiteral("Digite/Escaneie o código de barras.")));
    const std::optional<QString> alterado = codigo_;
    input_ = new InputCodigoBarrasComTeclado(
        {.validator =
             [this, alterado](const QString &t) -> std::optional<QString> {
                 // The empty check comes first, so the comparisons below deal with a filled-in
                 // code.
                 if (auto r = InputValidator::required(t)) return r;
                 // Letter case does not make another code; the code being changed passes.
                 if (alterado && t.compare(*alterado, Qt::CaseInsensitive) == 0) return std::nullopt;
                 // An active "abc1" refuses "ABC1" when adding, but when "abc1" itself is being
                 // changed the test above has already let it through.
                 for (const auto &c : controller_.codigosBarrasAtivos())
                     if (c.codigoBarra.compare(t, Qt::CaseInsensitive) == 0) return QStringLiteral("Código de barras já adicionado");
                 return std::nullopt;
             },
         .onSubmitted = [this] { confirmar(); }});
    col->addWidget(input_);
    setInitialFocus(input_->campo()->edit());
}

// The controller's check runs before the field's validator, so it also receives an empty text. A
// throw there shows the error dialog and leaves this one open with the text intact, ready for
// another attempt.
void AdicionarCodigoBarrasDialog::confirmar() {
    const QString t = input_->text();
    try {
        controller_.validarCodigoBarras(t);
    } catch (const std::exception &e) {
        if (QWidget *f = focusWidget()) f->clearFocus();
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
        return;
    }
    if (!input_->campo()->validate()) {
        // Switched on after a refused confirm, so a dialog just opened does not begin with an
        // error under its empty field.
        form::setValidateAlways(content(), true);
        return;
    }
    closeWith(t.trimmed());
}

std::optional<QString> AdicionarCodigoBarrasDialog::show(QWidget *parent, ProdutoCadastroController &controller,
                                                         std::optional<QString> codigo) {
    AdicionarCodigoBarrasDialog d(controller, std::move(codigo), parent);
    runModal(&d);
    // The answer has to be read while the dialog still exists. An invalid QVariant means it was
    // closed without a confirmed code, which the caller gets as nullopt.
    const QVariant r = d.answer();
    return r.isValid() ? std::optional<QString>(r.toString()) : std::nullopt;
}

bool DeletarCodigoBarrasDialog::show(QWidget *parent, const QString &codigo) {
    auto *texto = new QLabel(QStringLiteral("Deletar código de barras '") + codigo + QStringLiteral("'?"));
    texto->setWordWrap(true);
    // The action must be in the options before the dialog can be built, so the lambda captures
    // this pointer by reference and it is filled in before runModal. It is declared ahead of the
    // dialog and so outlives it.
    DefaultDialog *d = nullptr;
    DefaultDialogOptions o;
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("DELETAR"), [&d] { d->closeWith(true); }, QStringLiteral("DELETAR"))};
    o.objectName = QStringLiteral("DeletarCodigoBarrasDialog");
    DefaultDialog dialog(texto, o, parent);
    d = &dialog;
    DefaultDialog::runModal(&dialog);
    // Without "DELETAR" there is no answer, and an invalid QVariant converts to false.
    return dialog.answer().toBool();
}
