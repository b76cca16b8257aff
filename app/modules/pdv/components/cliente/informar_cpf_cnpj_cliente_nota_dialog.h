#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

class FormTextField;

// The answer of "Cliente sem CPF/CNPJ": the document as displayed (mask
// included), or empty to issue without one.
struct DocumentoClienteResponse {
    QString cpfCnpj;
    bool cancelado = true;
};

// "Cliente sem CPF/CNPJ": asked for a sale's customer that has neither document.
class InformarCpfCnpjClienteNotaDialog : public DefaultDialog {
    Q_OBJECT
public:
    explicit InformarCpfCnpjClienteNotaDialog(QWidget *parent = nullptr);
    using DefaultDialog::show;
    // None when closed without an answer.
    static std::optional<DocumentoClienteResponse> show(QWidget *ctx);

    FormTextField *campo() const { return campo_; }
    const DocumentoClienteResponse &documento() const { return documento_; }
    void confirmar();
    void emitirSemCliente();

private:
    FormTextField *campo_;
    DocumentoClienteResponse documento_;
};
