/*
 * Encodes register values into fixed-width text and strings the fields together into one line. The
 * line writer starts from the register type, and its text, number, date and time methods append
 * what the matching static encoder returns, so the order of calls is the order of the columns. A
 * number too long for its field leaves the encoder as its own exception, and the writer rethrows
 * it with the register and field named.
 */
#include "app/modules/administrativo/paf/helpers/paf_nfce_arquivo_helper.h"

#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"

#include <cmath>

namespace {
QString apenasDigitos(const QString &texto) { return ext::extractNumbers(texto); }
}  // namespace

QString PAFNFCeArquivoHelper::transformaTextoEmLinha(const QString &valor, int tamanho) {
    // The cut comes after the ASCII conversion, so the width counts the characters really written
    // even if the conversion changes the length.
    return ext::paraAscii(valor).left(tamanho).leftJustified(tamanho, QLatin1Char(' '));
}

QString PAFNFCeArquivoHelper::transformaNumeroEmLinha(const QVariant &valor, int tamanho, int casasDecimais) {
    QString digitos;
    if (!valor.isValid() || valor.isNull()) {
        digitos = QString();
    } else {
        switch (valor.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const double x = valor.toDouble();
            // NaN and infinity print as words without digits, so without this check they would
            // come out as a field of zeros.
            if (!std::isfinite(x)) throw AppException(QStringLiteral("Tipo de valor não suportado."));
            const int casas = casasDecimais < 0 ? 0 : casasDecimais;
            // The decimal point is dropped and the decimals are implied by position: 12.5 with two
            // decimals prints as "12.50", becomes 1250, and fills a width of 6 as 001250.
            digitos = apenasDigitos(QString::number(ext::toRound(x, casas), 'f', casas));
            break;
        }
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            // Integers take the real-number path so that they get their implied decimals too: 7
            // with two decimals is written as 700.
            return transformaNumeroEmLinha(QVariant(valor.toDouble()), tamanho, casasDecimais);
        // A text keeps the digits it has, and casasDecimais is not applied to it: "12,5" gives 125
        // whatever the decimals asked for.
        case QMetaType::QString: digitos = apenasDigitos(valor.toString()); break;
        default: throw AppException(QStringLiteral("Tipo de valor não suportado."));
        }
    }
    if (digitos.size() > tamanho) throw CampoPAFNFCeExcedidoException(digitos, tamanho);
    return digitos.rightJustified(tamanho, QLatin1Char('0'));
}

QString PAFNFCeArquivoHelper::transformaDataEmLinha(const QDateTime &valor, int tamanho) {
    const QString texto = valor.isValid() ? valor.toString(QStringLiteral("ddMMyyyy")) : QString();
    return texto.leftJustified(tamanho, QLatin1Char(' '));
}

QString PAFNFCeArquivoHelper::transformaHoraEmLinha(const QDateTime &valor, int tamanho) {
    const QString texto = valor.isValid() ? valor.toString(QStringLiteral("HHmmss")) : QString();
    return texto.leftJustified(tamanho, QLatin1Char(' '));
}

LinhaPAFNFCe::LinhaPAFNFCe(EnumTipoRegistroPAFNFCe tipo) : registro_(codigoTipoRegistro(tipo)) {
    linha_ = PAFNFCeArquivoHelper::transformaTextoEmLinha(registro_, 2);
}

LinhaPAFNFCe &LinhaPAFNFCe::texto(const QString &valor, int tamanho) {
    linha_ += PAFNFCeArquivoHelper::transformaTextoEmLinha(valor, tamanho);
    return *this;
}

LinhaPAFNFCe &LinhaPAFNFCe::numero(const char *campo, const QVariant &valor, int tamanho, int casasDecimais) {
    try {
        linha_ += PAFNFCeArquivoHelper::transformaNumeroEmLinha(valor, tamanho, casasDecimais);
    } catch (const CampoPAFNFCeExcedidoException &e) {
        throw AppException(QStringLiteral("Registro %1: o campo \"%2\" comporta %3 dígitos e o valor %4 tem %5.")
                               .arg(registro_, QString::fromUtf8(campo))
                               .arg(e.tamanho)
                               .arg(e.digitos)
                               .arg(e.digitos.size()));
    }
    return *this;
}

LinhaPAFNFCe &LinhaPAFNFCe::data(const QDateTime &valor) {
    linha_ += PAFNFCeArquivoHelper::transformaDataEmLinha(valor);
    return *this;
}

LinhaPAFNFCe &LinhaPAFNFCe::hora(const QDateTime &valor) {
    linha_ += PAFNFCeArquivoHelper::transformaHoraEmLinha(valor);
    return *this;
}
