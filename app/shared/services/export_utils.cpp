/*
 * Hands generated documents over to the user. The text and PDF exports share one path: find the
 * main window, ask for the sharing mode, let shareByLink deal with the link mode, and otherwise
 * finish on this machine. A dialog left without a choice ends the export quietly, while real
 * failures are thrown as AppException with a text for the user. Rejected invoice XML skips the
 * question: it is written to a temporary file and given to the share plugin.
 */
#include "app/shared/services/export_utils.h"

#include "app/shared/components/dialogs/file_dialogs.h"

#include "app/shared/aws/aws_shared.h"
#include "app/shared/aws/bucket/dialogs/aws_download_dialog.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/snackbar/snack_bar_open_file.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/plugins/share/share_plugin.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "platform/os/desktop.h"
#include "platform/os/main_window.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace {

// Answers true when the link mode was handled.
bool shareByLink(QWidget *ctx, EnumSharingMode mode, const QFileInfo &file, const QString &documentName) {
    // Each mode other than AWS answers false, which sends the caller on to its local step.
    if (mode != EnumSharingMode::AWS) return false;
    AwsDownloadDialog::show(ctx, AwsShared::linkPedido({file}, documentName), documentName);
    return true;
}

}  // namespace

QString TxtUtils::copiarParaPasta(const QFileInfo &file, const QString &folder, const QString &documentName) {
    // The name is used as given, so it must already carry its extension.
    const QString target = folder + QStringLiteral("/") + documentName;
    QFile in(file.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly)) throw AppException(QStringLiteral("Não foi possível ler o arquivo %1.").arg(file.fileName()));
    QSaveFile out(target);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure in any
    // of these steps leaves an earlier file of that name intact.
    if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit())
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo em %1.").arg(target));
    return target;
}

void TxtUtils::exportar(const QFileInfo &file, const QString &documentName) {
    QWidget *ctx = os::mainWindow();
    if (!ctx)
        throw AppException(QStringLiteral("Não foi possível obter o contexto para solicitação do modo de compartilhamento."));
    auto mode = ChooseShareDialog::show(ctx);
    // The empty check has to come first, because the second operand dereferences mode.
    if (!mode || shareByLink(ctx, *mode, file, documentName)) return;
    const QString folder = file_dialogs::existingDirectory(ctx);
    // Going on with an empty folder would turn the target into "/name", at the root of the file
    // system.
    if (folder.isEmpty()) return;
    SnackBarOpenFile::show(ctx, copiarParaPasta(file, folder, documentName));
}

void PdfUtils::exportar(const QFileInfo &file, const QString &documentName) {
    QWidget *ctx = os::mainWindow();
    if (!ctx) throw AppException(QStringLiteral("Não foi possível solicitar o modo de compartilhamento."));
    auto mode = ChooseShareDialog::show(ctx);
    if (!mode || shareByLink(ctx, *mode, file, documentName)) return;
    // The viewer opens the generated file itself, not a copy, so the file must outlive this call;
    // documentName matters just for the link mode.
    if (!os::openFile(file.absoluteFilePath()))
        throw AppException(QStringLiteral("Nenhum aplicativo leitor de pdf instalado no aparelho."));
}

QFileInfo XmlUtils::writeRejectedXml(const QString &xml) {
    // The name is fixed, so each rejected note replaces the one before it.
    const QString path = getCustomTemporaryDirectory().filePath(QStringLiteral("nota_fiscal_rejeitada.xml"));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(xml.toUtf8()) < 0 || !out.commit())
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo em %1.").arg(path));
    return QFileInfo(path);
}

void XmlUtils::shareXML(const QString &xml) {
    SharePlugin::instance().shareFiles({writeRejectedXml(xml)}, QStringLiteral("XML de nota fiscal rejeitada."));
}

void OpenUrlUtils::open(const QString &address) { os::openUrl(QUrl(address)); }
