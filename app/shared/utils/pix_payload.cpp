/*
 * Builds the text of a Pix charge as a chain of fields, each made of an id, a two-digit length and
 * a value. generate joins them in ascending id order, with getValue wrapping both single values
 * and nested groups, and getCRC16 closes the text with a checksum over everything before it.
 */
#include "app/shared/utils/pix_payload.h"

#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"

#include <cmath>

QString PixPayload::getValue(const QString &id, const QString &value) {
    // For example, "58" with "BR" gives "5802BR". Two digits hold a length of at most 99.
    return id + QStringLiteral("%1").arg(value.size(), 2, 10, QLatin1Char('0')) + value;
}

QString PixPayload::getMerchantAccountInformation(const PixDataPayload &data) {
    const QString gui = getValue("00", "br.gov.bcb.pix");
    const QString key = getValue("01", data.chave);
    QString value = gui + key;
    if (!data.descricao.isEmpty()) {
        // Room left so the field's value never passes 99 characters.
        const int room = 99 - int(getValue("26", value).size()) - 4;
        // With a 36-character key the value so far has 58 characters and its field 62, which
        // leaves 33 for the description after its own 4 of id and length.
        const QString descricao = room > 0 ? data.descricao.left(room) : QString();
        if (!descricao.isEmpty()) value += getValue("02", descricao);
    }
    return getValue("26", value);
}

QString PixPayload::getAdditionalDataFieldTemplate(const PixDataPayload &data) {
    // A charge without its own reference carries "***", the format's "no reference".
    const QString txid = data.txid.trimmed().isEmpty() ? QStringLiteral("***") : data.txid.left(kMaxTxid);
    return getValue("62", getValue("05", txid));
}

QString PixPayload::corrigirValor(double valor) {
    // NaN and infinity skip the limit test and are written as zero.
    if (std::isfinite(valor) && std::fabs(valor) > kMaxValor) throw ValorMaximoException(kMaxValor);
    const double rounded = std::isfinite(valor) ? ext::toRound(valor, 2) : 0.0;
    // The sign is put back after the zero padding, so 5.5 gives "05.50" and -5.5 gives "-05.50".
    QString text = QString::number(std::fabs(rounded), 'f', 2);
    while (text.indexOf(u'.') < 2) text.prepend(u'0');
    return rounded < 0 ? u'-' + text : text;
}

QString PixPayload::computeCRC16(const QString &text) {
    // CRC-16 with start 0xFFFF and polynomial 0x1021, highest bit first; "123456789" gives "29B1".
    quint16 crc = 0xFFFF;
    for (const char byte : text.toUtf8()) {
        crc ^= quint16(quint8(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

QString PixPayload::getCRC16(const QString &payload) {
    // The checksum also covers its own id and length, "6304".
    const QString withId = payload + QStringLiteral("6304");
    return QStringLiteral("6304") + computeCRC16(withId);
}

QString PixPayload::generate(const PixDataPayload &data) {
    // Accents go before the cut, so the limit applies to the text actually written.
    const QString nome = ext::removerAcentos(data.nomeRecebedor).left(kMaxNomeRecebedor);
    const QString cidade = ext::removerAcentos(data.cidade).left(kMaxCidade);
    const QString payload = getValue("00", "01") + getMerchantAccountInformation(data) + getValue("52", "0000") +
                            getValue("53", "986") + getValue("54", corrigirValor(data.valor)) + getValue("58", "BR") +
                            getValue("59", nome) + getValue("60", cidade) + getAdditionalDataFieldTemplate(data);
    // The checksum must come last, as a change to the payload after it would make it wrong.
    return payload + getCRC16(payload);
}
