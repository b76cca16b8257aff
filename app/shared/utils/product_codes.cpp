/*
 * Validates GTIN and EAN-13 check digits and cuts card numbers, product codes and weights out of
 * barcodes. GTINUtils::isValid recomputes the last digit through calcDV, while isValidEAN13 has
 * its own sum and gates the card conversion. The two scale readers slice by position and check no
 * check digit, so callers validate first if they need that.
 */
#include "app/shared/utils/product_codes.h"

#include "app/shared/extensions/format_exception.h"

#include <QDebug>

namespace {

// Accepts ASCII 0 to 9 only. Empty text passes, so callers rule it out by size or by a failed
// conversion.
bool allDigits(const QString &text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

int GTINUtils::calcDV(const QString &code) {
    const qsizetype n = code.size() + 1;
    if (n != 8 && n != 12 && n != 13 && n != 14)
        throw AppException(QString::fromUtf8("O valor informado não tem um tamanho correto para um GTIN.\n"
                                             "Informe o valor sem o DV.\n"
                                             "Valor informado: \"%1\".")
                               .arg(code));
    int sum = 0;
    // Weights run from the right, 3 first, so one loop serves every length.
    int weight = 3;
    for (qsizetype i = code.size() - 1; i >= 0; --i) {
        const QChar c = code.at(i);
        if (c < u'0' || c > u'9') throw FormatException(QStringLiteral("GTIN com caractere inválido: \"%1\".").arg(code));
        sum += (c.unicode() - u'0') * weight;
        weight = weight == 3 ? 1 : 3;
    }
    // The outer modulo turns 10 into 0: "1234567" sums to 60 and gives 0.
    return (10 - sum % 10) % 10;
}

bool GTINUtils::isValid(const QString &gtin) {
    const qsizetype n = gtin.size();
    if (gtin.isNull() || (n != 8 && n != 12 && n != 13 && n != 14)) return false;
    try {
        const QChar last = gtin.at(n - 1);
        if (last < u'0' || last > u'9') throw FormatException(QStringLiteral("GTIN com caractere inválido."));
        return calcDV(gtin.left(n - 1)) == last.unicode() - u'0';
    } catch (const std::exception &e) {
        qDebug().noquote() << "GTIN inválido:" << gtin << e.what();
        return false;
    }
}

bool BarcodeUtils::isValidEAN13(const QString &text) {
    if (text.size() != 13 || !allDigits(text)) return false;
    int sum = 0;
    // Counting from the left, twelve digits start at weight 1, which matches calcDV.
    for (int i = 0; i < 12; ++i) sum += (text.at(i).unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10 == text.at(12).unicode() - u'0';
}

QString BarcodeUtils::converterEAN13ToNumeroComanda(const QString &text, bool hash) {
    QString result = text;
    if (isValidEAN13(text)) {
        // "2000000001234" keeps "00000000123" and becomes "123"; all zeros end as "0".
        QString kept = (text.startsWith(u'2') || text.startsWith(u'3')) ? text.mid(1, 11) : text;
        while (kept.size() > 1 && kept.startsWith(u'0')) kept.remove(0, 1);
        result = kept;
    }
    return hash ? u'#' + result : result;
}

int TratarCodigoBalancaEtiquetadoraUtils::getCodigoProdutoBalancaEtiquetadora(const QString &code) {
    QString digits = code.mid(1, 6);
    while (digits.startsWith(u'0')) digits.remove(0, 1);
    bool ok = false;
    const int value = digits.toInt(&ok);
    // toInt alone would accept a sign, as in "+12345".
    if (!ok || !allDigits(digits))
        throw FormatException(QString::fromUtf8("Código de produto inválido na etiqueta da balança: \"%1\".").arg(code));
    return value;
}

double TratarCodigoBalancaEtiquetadoraUtils::getPesoOuValor(const QString &code) {
    // Skips seven characters and drops the last: "2001234005678" gives "00567", returned as 567
    // with no decimal shift.
    const QString digits = code.size() > 8 ? code.mid(7, code.size() - 8) : QString();
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok || !allDigits(digits))
        throw FormatException(QString::fromUtf8("Falha ao converter o valor do peso/valor: '") + digits +
                              QString::fromUtf8("' não é um número válido."));
    return value;
}
