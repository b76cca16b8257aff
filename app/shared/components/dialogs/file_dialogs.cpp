#include "app/shared/components/dialogs/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace file_dialogs {

QString startFolder() { return QDir::homePath(); }

QString saveFileName(QWidget *ctx, const QString &title, const QString &fileName) {
    return QFileDialog::getSaveFileName(ctx, title, QDir(startFolder()).filePath(QFileInfo(fileName).fileName()));
}

QString existingDirectory(QWidget *ctx) { return QFileDialog::getExistingDirectory(ctx, QString(), startFolder()); }

QString openFileName(QWidget *ctx, const QString &title, const QString &filter) {
    return QFileDialog::getOpenFileName(ctx, title, startFolder(), filter);
}

QStringList openFileNames(QWidget *ctx, const QString &title, const QString &filter) {
    return QFileDialog::getOpenFileNames(ctx, title, startFolder(), filter);
}

}  // namespace file_dialogs
