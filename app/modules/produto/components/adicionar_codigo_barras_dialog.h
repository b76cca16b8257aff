#pragma once

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/form/form_field.h"

#include <functional>
#include <optional>

class FormTextField;
class NumericKeyboardWidget;
class ProdutoCadastroController;

// A barcode field above the on-screen keypad: keypad keys append to the
// field, its backspace takes the last character off. Whitespace never gets in.
class InputCodigoBarrasComTeclado : public QWidget {
    Q_OBJECT
public:
    struct Options {
        FieldValidator validator = {};
        bool apenasDigitos = false;
        std::function<void()> onSubmitted = {};
    };
    InputCodigoBarrasComTeclado(Options options, QWidget *parent = nullptr);
    FormTextField *campo() const { return campo_; }
    NumericKeyboardWidget *teclado() const { return teclado_; }
    QString text() const;
    void setText(const QString &text);

private:
    FormTextField *campo_;
    NumericKeyboardWidget *teclado_;
};

// Adds a barcode to the product of the form, or changes one: refused when a
// stored product holds it (the error dialog) or an active entry of this
// product does (under the field). Closes with the code trimmed.
class AdicionarCodigoBarrasDialog : public DefaultDialog {
    Q_OBJECT
public:
    AdicionarCodigoBarrasDialog(ProdutoCadastroController &controller, std::optional<QString> codigo, QWidget *parent = nullptr);
    static std::optional<QString> show(QWidget *parent, ProdutoCadastroController &controller, std::optional<QString> codigo);
    InputCodigoBarrasComTeclado *input() const { return input_; }
    void confirmar();

private:
    ProdutoCadastroController &controller_;
    std::optional<QString> codigo_;
    InputCodigoBarrasComTeclado *input_;
};

// "Deletar código de barras '<code>'?": true on "DELETAR".
struct DeletarCodigoBarrasDialog {
    static bool show(QWidget *parent, const QString &codigo);
};
