#pragma once

#include "libs/glavin/src/signature_helper.h"
#include "libs/tessaly/src/shared/xml.h"

#include <QDateTime>
#include <QString>

namespace tessaly {

// The NFC-e namespace of the Santa Catarina finance secretariat, the default
// namespace of the fiscal menu's files.
inline constexpr const char *kMenuFiscalNamespace = "http://www.sef.sc.gov.br/nfce";

// The signed wrapper of one fiscal-menu file: `menuFiscal` holding `arquivo`
// (file number, generation date and time, database and system texts, the
// file's UTF-8 text in Base64 inside CDATA) and the enveloped Signature.
class MenuFiscal {
public:
    MenuFiscal(QString arquivo, QString nroArquivo, QDateTime dataHoraGeracao, QString arqBD, QString arqSist,
               glavin::SignatureHelper signer);

    // The signed element, as its compact text reads back. Throws the signer's
    // errors, and AppException when no signature came out of it.
    xml::Node build() const;

    // 5 March 2024 -> "532024": day and month without leading zeros.
    static QString data(const QDate &d);
    // "HHmmss".
    static QString hora(const QTime &t);

    QString arquivo;
    QString nroArquivo;
    QDateTime dataHoraGeracao;
    QString arqBD;
    QString arqSist;

private:
    glavin::SignatureHelper signer_;
};

}  // namespace tessaly
