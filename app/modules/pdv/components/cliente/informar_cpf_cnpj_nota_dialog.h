/*
 * Declares the dialog that edits the note's document and its static show(), which runs it and
 * reports whether the document was applied. The rules live behind ICpfCnpjNotaAcoes, so the dialog
 * can work over any implementation of it.
 */
#pragma once

#include "app/modules/pdv/components/cliente/cpf_cnpj_nota.h"
#include "app/shared/components/dialogs/default_dialog.h"

class FormTextField;
class QToolButton;

// "CPF/CNPJ na nota": the document printed on the sale's note, or none.
class InformarCpfCnpjNotaDialog : public DefaultDialog {
    Q_OBJECT
public:
    InformarCpfCnpjNotaDialog(std::shared_ptr<ICpfCnpjNotaAcoes> acoes, const std::optional<QString> &textoConfirmar = std::nullopt,
                              const std::optional<QString> &textoCancelar = std::nullopt, QWidget *parent = nullptr);
    using DefaultDialog::show;
    // True once the document was applied; nothing when cancelled.
    static std::optional<bool> show(QWidget *ctx, std::shared_ptr<ICpfCnpjNotaAcoes> acoes,
                                    const std::optional<QString> &textoConfirmar = std::nullopt,
                                    const std::optional<QString> &textoCancelar = std::nullopt);

    FormTextField *campo() const { return campo_; }
    void confirmar();
    void limpar();

private:
    void atualizarLimpar();
    // Shared with the caller; the constructor dereferences it at once, so it must not be null.
    std::shared_ptr<ICpfCnpjNotaAcoes> acoes_;
    FormTextField *campo_;
    QToolButton *limpar_;
};
