#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_controller.h"

#include "app/modules/backup/submodules/restaurar_backup/services/restaurar_backup_service.h"
#include "app/shared/components/dialogs/file_dialogs.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/services/import_file_download/import_file_download_service.h"
#include "app/shared/services/zip_utils.h"

namespace {
std::function<std::optional<QString>(QWidget *)> g_fileDialog;

QString extensao(const QString &path) {
    const int ponto = path.lastIndexOf(QLatin1Char('.'));
    return ponto < 0 ? QString() : path.mid(ponto + 1).toLower();
}
}  // namespace

RestaurarBackupController::RestaurarBackupController(std::shared_ptr<IRestaurarBackupService> restaurar,
                                                     std::shared_ptr<IImportFileDownloadService> download)
    : restaurar_(std::move(restaurar)), download_(std::move(download)) {}

void RestaurarBackupController::setFileDialogForTesting(std::function<std::optional<QString>(QWidget *)> dialog) {
    g_fileDialog = std::move(dialog);
}

void RestaurarBackupController::restaurarBackupDispositivo(QWidget *ctx) {
    std::optional<QString> escolhido;
    if (g_fileDialog) {
        escolhido = g_fileDialog(ctx);
    } else {
        const QString path = file_dialogs::openFileName(ctx, QStringLiteral("Selecione o arquivo"),
                                                        QStringLiteral("Banco de dados (*.db *.DB)"));
        if (!path.isEmpty()) escolhido = path;
    }
    if (!escolhido) throw OperationCanceledException();
    restaurar_->restaurarBackup(QFileInfo(*escolhido));
}

void RestaurarBackupController::restaurarBackupDownload(const QString &link) {
    const auto arquivo = download_->download(link);
    if (!arquivo) throw OperationCanceledException();
    const QString tipo = extensao(arquivo->filePath());
    if (tipo == QStringLiteral("db")) restaurar_->restaurarBackup(*arquivo);
    else if (tipo == QStringLiteral("zip")) restaurar_->restaurarBackup(extrairDbEmArquivoZip(*arquivo));
    else throw AppException(QStringLiteral("Formato .%1 não permitido para este tipo de operação.").arg(tipo));
}

QFileInfo RestaurarBackupController::extrairDbEmArquivoZip(const QFileInfo &zip) {
    QList<QFileInfo> bancos;
    for (const QFileInfo &f : ZipUtils::extract(zip))
        if (extensao(f.fileName()) == QStringLiteral("db")) bancos << f;
    if (bancos.isEmpty()) throw AppException(QStringLiteral("Nenhum arquivo de backup encontrado no zip."));
    for (const QFileInfo &f : bancos)
        if (f.completeBaseName().startsWith(QStringLiteral("backup"))) return f;
    return bancos.first();
}
