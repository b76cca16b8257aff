/*
 * Delivers files either as a link obtained from AwsShared or as a copy saved where the user
 * chooses. The mode comes from the caller or from a dialog, and the response reports the mode with
 * the resulting link or path.
 */
#include "app/shared/plugins/share/share_plugin.h"

#include "app/shared/components/dialogs/file_dialogs.h"

#include "app/shared/aws/aws_shared.h"
#include "app/shared/aws/bucket/dialogs/aws_download_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/services/zip_utils.h"
#include "platform/os/main_window.h"

#include <QFile>
#include <QSaveFile>

namespace {
// Process-wide replacements for the two dialogs; while empty, the real ones are used.
std::function<std::optional<QString>(QWidget *, const QString &)> g_saveDialog;
std::function<void(QWidget *, const QString &, const QString &)> g_linkDialog;

}  // namespace

SharePlugin &SharePlugin::instance() {
    static SharePluginFilePicker plugin;
    return plugin;
}

void SharePluginFilePicker::setSaveDialogForTesting(
    std::function<std::optional<QString>(QWidget *, const QString &)> dialog) {
    g_saveDialog = std::move(dialog);
}

void SharePluginFilePicker::setLinkDialogForTesting(std::function<void(QWidget *, const QString &, const QString &)> d) {
    g_linkDialog = std::move(d);
}

std::optional<SharePluginResponse> SharePluginFilePicker::shareFiles(const QList<QFileInfo> &files,
                                                                     const QString &title,
                                                                     std::optional<EnumSharingMode> mode) {
    if (files.isEmpty()) return std::nullopt;
    QWidget *ctx = os::mainWindow();
    // A replaced save dialog lets the call go on without a main window.
    if (!ctx && !g_saveDialog) throw AppException(QStringLiteral("Não foi possível solicitar o modo de compartilhamento."));
    if (!mode) mode = ChooseShareDialog::show(ctx);
    // No result at all means that nothing was shared because no mode was chosen. Cancelling the
    // later save dialog instead returns a response with the mode but no location.
    if (!mode) return std::nullopt;

    SharePluginResponse response;
    response.mode = *mode;
    if (*mode == EnumSharingMode::AWS) {
        const QString link = AwsShared::linkPedido(files, title);
        if (g_linkDialog) g_linkDialog(ctx, link, title);
        else AwsDownloadDialog::show(ctx, link, title);
        response.location = link;
        return response;
    }

    // A single file is offered under its own name; several are first packed into one archive, so
    // there is only one destination to ask for.
    QFileInfo file = files.size() == 1 ? files.first() : ZipUtils::create(title, files);
    std::optional<QString> chosen;
    if (g_saveDialog) {
        chosen = g_saveDialog(ctx, file.fileName());
    } else {
        QString path = file_dialogs::saveFileName(ctx, QStringLiteral("Selecione o local de destino"), file.fileName());
        // An empty path means the dialog was cancelled, so chosen stays unset.
        if (!path.isEmpty()) chosen = path;
    }
    if (!chosen) return response;
    QFile in(file.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly)) throw AppException(QStringLiteral("Não foi possível ler o arquivo %1.").arg(file.fileName()));
    // QSaveFile writes to a temporary file and replaces the destination only in commit(), so a
    // failed write leaves an existing file there untouched.
    QSaveFile out(*chosen);
    if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit())
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo em %1.").arg(*chosen));
    response.location = chosen;
    return response;
}
