/*
 * Turns the typed drawer command into the raw bytes to send, part by part, and gives either the
 * whole sequence or an exception, never a partial result.
 */
#include "app/modules/administrativo/impressora_config/utils/converte_comando_gaveta.h"

#include "app/shared/extensions/format_exception.h"

#include <QStringList>

#include <algorithm>

QByteArray converteComandoAbrirGavetaEmBytes(const QString &comando) {
    QByteArray bytes;
    // Empty parts are kept by split, so "27,,112" fails at its second part, and an empty command
    // is one empty part that fails as well.
    for (const QString &raw : comando.split(',')) {
        QString parte = raw.trimmed();
        bool negative = false;
        // The sign goes before the prefix is looked for, so "-0x1B" is accepted too: -27 becomes
        // E5.
        if (parte.startsWith('-') || parte.startsWith('+')) {
            negative = parte.startsWith('-');
            parte = parte.mid(1);
        }
        bool ok = false;
        qlonglong value = 0;
        const bool hex = parte.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
        // Digits only: toLongLong alone would also take blanks or a second sign.
        const QString digits = hex ? parte.mid(2) : parte;
        static const QString decimal = QStringLiteral("0123456789"), hexadecimal = QStringLiteral("0123456789abcdefABCDEF");
        const bool wellFormed = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [&](QChar c) {
            return (hex ? hexadecimal : decimal).contains(c);
        });
        // ok stays false for a malformed part and turns false on a number too large for 64 bits;
        // both end in the exception.
        if (wellFormed) value = digits.toLongLong(&ok, hex ? 16 : 10);
        if (!ok) throw FormatException(QStringLiteral("Comando de abertura da gaveta inválido: \"%1\".").arg(comando));
        // Keeps the low byte: 300 gives 2C and -1 gives FF.
        bytes.append(static_cast<char>((negative ? -value : value) & 0xFF));
    }
    return bytes;
}
