#pragma once

#include "app/modules/administrativo/paf/enums/enum_tipo_registro_paf_nfce.h"
#include "app/shared/exceptions/app_exception.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// A numeric value with more digits than its field holds. The line writer
// names the register and the field.
class CampoPAFNFCeExcedidoException : public AppException {
public:
    CampoPAFNFCeExcedidoException(QString digitos, int tamanho)
        : AppException(QStringLiteral("O valor %1 excede os %2 dígitos do campo.").arg(digitos).arg(tamanho)),
          digitos(std::move(digitos)), tamanho(tamanho) {}
    QString digitos;
    int tamanho;
};

// The field encoders of the register files' fixed-width lines.
class PAFNFCeArquivoHelper {
public:
    // In ASCII (ext::paraAscii), cut to the width, padded with spaces on the
    // right: one character is one byte of the UTF-8 file, so every later field
    // stays where a positional reader looks for it.
    static QString transformaTextoEmLinha(const QString &valor, int tamanho);
    // A real (rounded to the decimals), an integer or a text (its digits), the
    // sign and punctuation dropped, padded with zeros on the left; an invalid
    // QVariant (an absent value) is all zeros. Any other kind fails with "Tipo
    // de valor não suportado."; more digits than the width fail with
    // CampoPAFNFCeExcedidoException, since a line must keep its layout.
    static QString transformaNumeroEmLinha(const QVariant &valor, int tamanho, int casasDecimais = 0);
    // ddMMyyyy, padded with spaces (all spaces for an invalid date).
    static QString transformaDataEmLinha(const QDateTime &valor, int tamanho = 8);
    // HHmmss, padded with spaces (all spaces for an invalid time).
    static QString transformaHoraEmLinha(const QDateTime &valor, int tamanho = 6);
};

// One line being written, field after field; its register type comes first.
class LinhaPAFNFCe {
public:
    explicit LinhaPAFNFCe(EnumTipoRegistroPAFNFCe tipo);
    LinhaPAFNFCe &texto(const QString &valor, int tamanho);
    // `campo` names the field in the error of a value too long for it.
    LinhaPAFNFCe &numero(const char *campo, const QVariant &valor, int tamanho, int casasDecimais = 0);
    LinhaPAFNFCe &data(const QDateTime &valor);
    LinhaPAFNFCe &hora(const QDateTime &valor);
    // The line with its CR LF.
    QString fim() const { return linha_ + QStringLiteral("\r\n"); }

private:
    QString registro_;
    QString linha_;
};
