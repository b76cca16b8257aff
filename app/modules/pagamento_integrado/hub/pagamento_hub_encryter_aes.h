#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

// The payment hub's message encryption: the JSON text of a record, AES-256-CBC
// with PKCS#7 padding under the installation's key and IV, as Base64.
class PagamentoHubEncryterAes {
public:
    // Key: 32 bytes, IV: 16 bytes (AppException otherwise).
    PagamentoHubEncryterAes(QByteArray key, QByteArray iv);
    // From the installation settings "PAGAMENTO_HUB_AES_KEY" and "PAGAMENTO_HUB_AES_IV".
    static PagamentoHubEncryterAes fromSettings();

    QString encrypt(const QByteArray &plain) const;
    QByteArray decrypt(const QString &base64) const;
    QString encryptJson(const nlohmann::ordered_json &json) const;
    // Throws AppException unless the text decrypts to a JSON object.
    nlohmann::ordered_json decryptJson(const QString &base64) const;

private:
    QByteArray key_;
    QByteArray iv_;
};
