#pragma once

#include <QString>

// Data of one static PIX charge.
struct PixDataPayload {
    QString chave;  // receiver's key, without mask
    double valor = 0.0;
    QString cidade;
    QString nomeRecebedor;
    QString descricao;  // optional (null or empty: none)
    QString txid;
};

// The BR Code text (EMV QR Code of the Brazilian Central Bank) of a static charge.
class PixPayload {
public:
    // Field limits of the format: longer values are cut so that bank apps accept the payload.
    static constexpr int kMaxNomeRecebedor = 25;
    static constexpr int kMaxCidade = 15;
    static constexpr int kMaxTxid = 25;
    // The amount field holds 13 characters; above this generate throws ValorMaximoException.
    static constexpr double kMaxValor = 9999999999.99;

    static QString generate(const PixDataPayload &data);
    // CRC-16/CCITT-FALSE of the UTF-8 bytes, four upper-case hex digits.
    static QString computeCRC16(const QString &text);

private:
    static QString getValue(const QString &id, const QString &value);
    static QString getMerchantAccountInformation(const PixDataPayload &data);
    static QString getAdditionalDataFieldTemplate(const PixDataPayload &data);
    static QString corrigirValor(double valor);
    static QString getCRC16(const QString &payload);
};
