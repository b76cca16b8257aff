/*
 * Asks for a CPF or CNPJ when the customer has neither, or lets the note go out without one. Both
 * buttons leave their result in documento_ and then close with a valid answer; show() uses the
 * validity of that answer to tell a reply from a dismissal, and hands documento_ back by value.
 */
#include "app/modules/pdv/components/cliente/informar_cpf_cnpj_cliente_nota_dialog.h"

#include "app/modules/pdv/components/cliente/cpf_cnpj_nota.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/utils/stack_trace.h"

#include <QKeyEvent>
#include <QVBoxLayout>

InformarCpfCnpjClienteNotaDialog::InformarCpfCnpjClienteNotaDialog(QWidget *parent)
    : DefaultDialog(
          [] {
              auto *w = new QWidget;
              auto *col = new QVBoxLayout(w);
              col->setContentsMargins(0, 0, 0, 0);
              col->addWidget(cpf_cnpj::campo(true, QString()));
              return w;
          }(),
          [&] {
              DefaultDialogOptions o;
              o.title = QStringLiteral("Cliente sem CPF/CNPJ");
              o.width = 460;
              o.actions = QList<DialogAction>{
                  DialogAction::text(QStringLiteral("EMITIR SEM CLIENTE"), [this] { emitirSemCliente(); }, QStringLiteral("Btn Emitir sem cliente")),
                  DialogAction::text(QStringLiteral("CONFIRMAR"), [this] { confirmar(); }, QStringLiteral("Btn Confirmar"))};
              // Enter takes the same path as CONFIRMAR, validation included. Escape rejects, which
              // leaves no answer for show().
              o.onKey = [this](QKeyEvent *e) {
                  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) confirmar();
                  else if (e->key() == Qt::Key_Escape) reject();
              };
              return o;
          }(),
          parent) {
    // The field was created inside the content lambda, which has no access to members, so it is
    // looked up once the base class has taken the content in.
    campo_ = findChild<FormTextField *>();
    setInitialFocus(campo_->edit());
}

void InformarCpfCnpjClienteNotaDialog::emitirSemCliente() {
    // An empty document with cancelado false means "issue without a customer"; a default response
    // has cancelado true.
    documento_ = {QString(), false};
    closeWith(true);
}

void InformarCpfCnpjClienteNotaDialog::confirmar() {
    try {
        if (!campo_->validate()) {
            // After a first failed attempt the field keeps validating, and the dialog stays open
            // for correction.
            form::setValidateAlways(content(), true);
            return;
        }
        documento_.cpfCnpj = campo_->text();
        documento_.cancelado = false;
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
        return;
    }
    closeWith(true);
}

std::optional<DocumentoClienteResponse> InformarCpfCnpjClienteNotaDialog::show(QWidget *ctx) {
    InformarCpfCnpjClienteNotaDialog d(hostFor(ctx));
    // Must be tested before reading documento_, which holds its default values when neither button
    // finished.
    if (!d.execAnswer().isValid()) return std::nullopt;
    return d.documento();
}
