#include "app/shared/utils/certificado_digital_utils.h"

#include <QByteArray>
#include <QRegularExpression>

std::optional<QString> CertificadoDigitalUtils::cnpjDoCertificado(const QString &pemBase64) {
    QString limpo;
    for (const QString &linha : pemBase64.split(QLatin1Char('\n'))) {
        const QString l = linha.trimmed();
        if (l.startsWith(QLatin1String("-----"))) continue;
        limpo += l;
    }
    const QByteArray der = QByteArray::fromBase64(limpo.toLatin1());
    // One character per byte, as the subject's printable string is ASCII.
    const QString texto = QString::fromLatin1(der);
    static const QRegularExpression re(QStringLiteral(":(\\d{14})"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1);
}

void CertificadoDigitalUtils::verificar(const std::optional<QString> &expiracaoIso,
                                        const std::optional<QString> &pemBase64,
                                        const std::optional<QString> &cpfCnpjEmpresa, const QDateTime &agora) {
    if (expiracaoIso && !expiracaoIso->isEmpty()) {
        QDateTime vence = QDateTime::fromString(*expiracaoIso, Qt::ISODateWithMs);
        if (!vence.isValid()) vence = QDateTime::fromString(*expiracaoIso, Qt::ISODate);
        if (vence.isValid() && agora > vence) throw ExpiredCertificateException(QStringLiteral("Certificado digital está vencido."));
    }
    const auto cnpj = cnpjDoCertificado(pemBase64.value_or(QString()));
    if (!cnpj) return;
    QString digitos;
    for (const QChar c : cpfCnpjEmpresa.value_or(QString()))
        if (c.isDigit()) digitos += c;
    if (digitos.size() < 8 || digitos.left(8) != cnpj->left(8)) throw CertificadoEmpresaDivergenteException();
}
