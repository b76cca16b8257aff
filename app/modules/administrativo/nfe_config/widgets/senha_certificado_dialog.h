#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <optional>

class SenhaFormFieldWidget;

// Asks the password of the certificate file just chosen. Answers the text as
// typed (no trimming), or nothing when cancelled.
class SenhaCertificadoDialog : public DefaultDialog {
    Q_OBJECT
public:
    explicit SenhaCertificadoDialog(QWidget *parent = nullptr);

    static std::optional<QString> show(QWidget *ctx);

    void confirmar();
    SenhaFormFieldWidget *campoSenha() const { return senha_; }

private:
    QWidget *form_ = nullptr;
    SenhaFormFieldWidget *senha_ = nullptr;
};
