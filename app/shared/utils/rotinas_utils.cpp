#include "app/shared/utils/rotinas_utils.h"

#include "app/shared/extensions/directory_extension.h"
#include "app/shared/extensions/file_extension.h"
#include "app/shared/extensions/file_system_entity_extension.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "platform/os/paths.h"

#include <QDebug>
#include <QDir>
#include <QFile>

namespace {

RotinasUtils::RestorePoints &restorePoints() {
    static RotinasUtils::RestorePoints p;
    return p;
}

std::function<QString()> &databaseDirProvider() {
    static std::function<QString()> p;
    return p;
}

void removeFile(QList<QFileInfo> &list, const std::optional<QFileInfo> &file) {
    if (!file) return;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].absoluteFilePath() == file->absoluteFilePath()) {
            list.removeAt(i);
            return;
        }
}

// What a restore cut short leaves beside the database.
bool sobraDeRestauracao(const QFileInfo &f) {
    const QString nome = f.fileName();
    const QString vivo = QLatin1String(RotinasUtils::kDatabaseName) + QStringLiteral(".db");
    // The copy being prepared and its journals.
    if (nome.startsWith(vivo + QStringLiteral(".restaurando"))) return true;
    // A copy cut short: of the live file, or of the previous one beside it.
    return nome.endsWith(QStringLiteral(".tmp")) &&
           (nome == vivo + QStringLiteral(".tmp") || FileSystemEntityExtension::nameContains(f.filePath(), "deletado"));
}

// A database file set aside beside the live one: by a repair
// (quelto_db_corrompido_deletado_<time>.db), by the reset of the start-up
// error page or by a restore (quelto_db_deletado_<time>.db), with its journals.
// It may be all that is left of the shop's data (the reset sets aside a file
// that would not open, and the restore that follows sets aside the reset's
// empty one): no housekeeping removes it.
bool guardado(const QFileInfo &f) {
    const QString base = QLatin1String(RotinasUtils::kDatabaseName);
    return f.fileName().startsWith(base + QStringLiteral("_corrompido")) ||
           f.fileName().startsWith(base + QStringLiteral("_deletado_"));
}

void removerSobrasDeRestauracao(const QString &pasta) {
    const QDir dir(pasta);
    if (!dir.exists()) return;
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!f.isSymLink() && sobraDeRestauracao(f) && !QFile::remove(f.filePath()))
            qDebug().noquote() << "Falha ao deletar" << f.filePath();
}

}  // namespace

void RotinasUtils::setPontosRestauracaoProvider(RestorePoints provider) { restorePoints() = std::move(provider); }

void RotinasUtils::setDatabaseDirectoryProvider(std::function<QString()> provider) {
    databaseDirProvider() = std::move(provider);
}

QString RotinasUtils::databaseDirectory() {
    return databaseDirProvider() ? databaseDirProvider()() : os::Paths::databaseDir();
}

void RotinasUtils::limparPdfTemporarios() { deleteTempFilesExcess(); }

QList<QFileInfo> RotinasUtils::carregarBackupsParaDeletar() {
    return DirectoryExtension::buscarArquivos(getCustomTemporaryDirectory().path(), {".db", ".zip"}, "backup");
}

// The database folder's backups but the newest; no database set aside is among them.
QList<QFileInfo> RotinasUtils::carregarBancosDeletados() {
    const QDir dir(databaseDirectory());
    if (!dir.exists()) return {};
    QList<QFileInfo> backups;
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // A partial copy is never the one to keep.
        if (f.isSymLink() || sobraDeRestauracao(f) || guardado(f)) continue;
        // By the file's own name: the install path may well contain the word.
        if (FileSystemEntityExtension::nameContains(f.filePath(), "backup")) backups.append(f);
    }
    removeFile(backups, ListFileExtension::mostRecent(backups));
    return backups;
}

QList<QFileInfo> RotinasUtils::carregarPontosRestauracao() {
    QList<QFileInfo> points = restorePoints() ? restorePoints()() : QList<QFileInfo>();
    // The point under its plain name belongs to a first cloud download still
    // under way: its resume keeps it and its cancel restores it, whatever its
    // age or size.
    points.removeIf([](const QFileInfo &f) { return f.fileName() == QLatin1String("ponto_restauracao.db"); });
    const QDateTime now = QDateTime::currentDateTime();
    QList<QFileInfo> recent;
    for (const QFileInfo &f : points)
        if (FileExtension::daysSinceLastModified(f, now) < 10) recent.append(f);
    removeFile(points, ListFileExtension::biggest(recent));
    removeFile(points, ListFileExtension::mostRecent(points));
    return points;
}

void RotinasUtils::limparArquivosTemporarios(const Progress &progress) {
    auto report = [&](const QString &text) {
        if (progress) progress(text);
    };
    try {
        report(QString::fromUtf8("Limpando arquivos temporários..."));
        limparPdfTemporarios();
        // What a restore cut short left beside the database: nothing is using
        // it at the start, and it may be as big as the backup.
        removerSobrasDeRestauracao(databaseDirectory());
        report(QString::fromUtf8("Verificando backups..."));
        QList<QFileInfo> candidates = carregarBackupsParaDeletar();
        candidates += carregarBancosDeletados();
        candidates += carregarPontosRestauracao();
        const qsizetype total = candidates.size();
        // The live database file is never deleted.
        candidates.removeIf([](const QFileInfo &f) {
            return FileExtension::nameWithoutExtension(f.filePath()) == QLatin1String(kDatabaseName);
        });
        int count = 0;
        for (const QFileInfo &f : candidates) {
            ++count;
            report(QString::fromUtf8("Deletando arquivos temporários %1 de %2...").arg(count).arg(total));
            if (!QFile::remove(f.filePath())) qDebug().noquote() << "Falha ao deletar" << f.filePath();
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << "Falha na limpeza de arquivos temporários:" << e.what();
    } catch (...) {
        qDebug().noquote() << "Falha na limpeza de arquivos temporários.";
    }
}
