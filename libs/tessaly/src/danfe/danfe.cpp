#include "libs/tessaly/src/danfe/danfe.h"

#include "app/shared/exceptions/app_exception.h"

#include <QDir>
#include <QFile>

namespace tessaly {

namespace {

// Keeps the PDF string syntax intact.
QByteArray pdfText(const QString &text) {
    QByteArray out;
    for (const QChar c : text) {
        const char ch = c.unicode() < 128 ? char(c.unicode()) : '?';
        if (ch == '(' || ch == ')' || ch == '\\') out += '\\';
        out += ch;
    }
    return out;
}

QByteArray minimalPdf(const QStringList &lines) {
    QByteArray content = "BT /F1 10 Tf 20 800 Td 14 TL\n";
    for (const QString &l : lines) content += "(" + pdfText(l) + ") Tj T*\n";
    content += "ET\n";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets) pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

QString DanfeProvisorio::generate(const DanfeEntrada &e, const QString &pasta) const {
    const auto &inf = e.nfe && e.nfe->infNFe ? e.nfe->infNFe : std::nullopt;
    const QString mod = inf && inf->ide ? inf->ide->mod.value_or(QString()) : QString();
    if (mod != QStringLiteral("65") && mod != QStringLiteral("55")) throw AppException(QString::fromUtf8("Modelo não implementado."));
    const QString chave = inf->chaveAcesso();
    QStringList lines = {mod == QStringLiteral("65") ? QStringLiteral("DANFE NFC-e") : QStringLiteral("DANFE NF-e"),
                         QStringLiteral("Chave: ") + chave,
                         QStringLiteral("Numero: ") + inf->ide->nNF.value_or(QString()) + QStringLiteral(" Serie: ") +
                             inf->ide->serie.value_or(QString())};
    if (e.infProt) lines << QStringLiteral("Protocolo: ") + e.infProt->nProt.value_or(QString());
    else lines << QStringLiteral("Emitida em contingencia");
    for (const Texto &t : {e.observacao, e.mensagemSefaz, e.fonteNcm, e.numeroAtendimento})
        if (t && !t->isEmpty()) lines << *t;
    const QString path = QDir(pasta).filePath(QStringLiteral("danfe-") + chave + QStringLiteral(".pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw AppException(QString::fromUtf8("Não foi possível gravar a DANFE: ") + path);
    file.write(minimalPdf(lines));
    return path;
}

}  // namespace tessaly
