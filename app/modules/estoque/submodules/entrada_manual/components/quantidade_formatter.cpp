#include "app/modules/estoque/submodules/entrada_manual/components/quantidade_formatter.h"

#include "app/shared/extensions/string_extensions.h"

TextEditValue QuantidadeFormatter::formatEditUpdate(const TextEditValue &antes, const TextEditValue &depois) {
    QString inteiro, decimais;
    bool virgula = false;
    for (QChar c : depois.text) {
        if (c.isDigit() && c.unicode() < 128) (virgula ? decimais : inteiro) += c;
        else if (c == u',' && !virgula) virgula = true;
    }
    if (inteiro.isEmpty() && !virgula) return TextEditValue::collapsedAtEnd(QString());
    while (inteiro.size() > 1 && inteiro.startsWith(u'0')) inteiro.remove(0, 1);
    if (inteiro.isEmpty()) inteiro = QStringLiteral("0");
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, u'.');
    const QString texto = virgula ? inteiro + u',' + decimais : inteiro;
    try {
        if (ext::convertToDouble(texto) > maximo_) return antes;
    } catch (const std::exception &) {
        return antes;
    }
    return TextEditValue::collapsedAtEnd(texto);
}
