#include "app/shared/utils/custom_temp_folder_utils.h"

#include "app/shared/extensions/directory_extension.h"
#include "app/shared/extensions/file_extension.h"
#include "platform/os/paths.h"

#include <QFile>
#include <QFileInfo>

QDir getCustomTemporaryDirectory() {
    if (os::Paths::baseDir().isEmpty()) throw MissingPlatformDirectoryException();
    const QString path = os::Paths::tempDir();
    const QFileInfo info(path);
    if (!info.isDir() || !info.isWritable())
        throw AppException(QString::fromUtf8("Não foi possível obter o diretório temporário personalizado."));
    return QDir(path);
}

void deleteTempFilesExcess() {
    const QDateTime now = QDateTime::currentDateTime();
    for (const QFileInfo &file : DirectoryExtension::buscarArquivos(getCustomTemporaryDirectory().path()))
        if (FileExtension::daysSinceLastModified(file, now) > 9) QFile::remove(file.filePath());
}
