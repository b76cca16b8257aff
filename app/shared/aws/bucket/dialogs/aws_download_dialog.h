#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <QString>

#include <memory>
#include <optional>

class FormTextField;
class QPushButton;

// "Link de download": the link as a QR code, a copy button and sending through
// WhatsApp to a phone number with a ready-made message.
class AwsDownloadDialog : public DefaultDialog {
    Q_OBJECT
public:
    AwsDownloadDialog(const QString &link, const QString &documentName, QWidget *parent = nullptr);
    static void show(QWidget *ctx, const QString &link, const QString &documentName);

    // The message sent with the link; throws "Dados da empresa não carregados."
    static QString mensagem(const QString &link, const QString &documentName);
    // The messaging service's send address for a phone's digits.
    static QString linkEnvio(const QString &telefoneDigitos, const QString &mensagem);
    // The phone check: required, and at least 10 digits.
    static std::optional<QString> validarTelefone(const QString &text);

    FormTextField *telefone() const { return telefone_; }
    QPushButton *copiar() const { return copiar_; }
    void enviar();

private:
    AwsDownloadDialog(const QString &link, const QString &documentName, QWidget *parent,
                      std::shared_ptr<DefaultDialog *> self);
    QString link_;
    QString documentName_;
    FormTextField *telefone_ = nullptr;
    QPushButton *copiar_ = nullptr;
    bool copiado_ = false;
};
