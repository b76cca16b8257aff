#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

class QPlainTextEdit;
class QLabel;

// "Habilitar contingência offline": the reason for issuing NFC-e offline.
class InformarJustificativaNfceOfflineDialog : public DefaultDialog {
    Q_OBJECT
public:
    InformarJustificativaNfceOfflineDialog(const QString &justificativa, QWidget *parent = nullptr);
    using DefaultDialog::show;
    // The justification as typed, or nothing when cancelled.
    static std::optional<QString> show(QWidget *ctx, const QString &justificativa);
    // The message under the field, or none when the text is acceptable.
    static std::optional<QString> validar(const QString &texto);

    QPlainTextEdit *campo() const { return campo_; }
    QString erro() const;
    void habilitar();

private:
    QPlainTextEdit *campo_;
    QLabel *erro_;
};
