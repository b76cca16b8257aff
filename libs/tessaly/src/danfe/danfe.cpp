/*
 * Checks that the note has its infNFe, renders it in memory and saves the bytes in the given
 * folder under a name built from its access key.
 */
#include "libs/tessaly/src/danfe/danfe.h"

#include "app/shared/exceptions/app_exception.h"
#include "libs/tessaly/src/danfe/pdf/danfe_pdf.h"

#include <QDir>
#include <QSaveFile>

namespace tessaly {

QString DanfePdf::generate(const DanfeEntrada &e, const QString &pasta) const {
    if (!e.nfe || !e.nfe->infNFe) throw AppException(QString::fromUtf8("Modelo não implementado."));
    const Danfe danfe(*e.nfe, e.infProt, e.fonteNcm.value_or(QString()), e.observacao, e.mensagemSefaz,
                      e.numeroAtendimento);
    // Built before anything is written: an unknown model throws here.
    const QByteArray pdf = danfe.pdf();
    const QString path = QDir(pasta).filePath(QStringLiteral("danfe-") + e.nfe->infNFe->chaveAcesso() + QStringLiteral(".pdf"));
    // QSaveFile writes to a temporary file and puts it at path only on commit, so a failed write
    // leaves an existing DANFE untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw AppException(QString::fromUtf8("Não foi possível gravar a DANFE: ") + path);
    return path;
}

}  // namespace tessaly
