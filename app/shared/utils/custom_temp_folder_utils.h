#pragma once

#include "app/shared/exceptions/app_exception.h"

#include <QDir>

// The platform gave no folder to write in.
class MissingPlatformDirectoryException : public AppException {
public:
    MissingPlatformDirectoryException() : AppException(QString::fromUtf8("Não foi possível obter o diretório.")) {}
};

// The application's temporary folder (under the base folder), created when
// missing: every generated, shared, downloaded or unpacked file goes there.
// Throws MissingPlatformDirectoryException, or AppException when it cannot be made.
QDir getCustomTemporaryDirectory();

// Deletes every file of the temporary folder (sub-folders included) last changed
// 10 or more whole days ago; a file that cannot be deleted is skipped.
void deleteTempFilesExcess();
