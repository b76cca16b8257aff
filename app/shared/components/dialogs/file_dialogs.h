#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The file choosers the program opens to save or to pick: they start in the
// user's home folder, where people keep their files, never in the process's
// working folder (the installation's or wherever the program was started).
namespace file_dialogs {

QString startFolder();
// The save question for `fileName`; empty when the user gave up.
QString saveFileName(QWidget *ctx, const QString &title, const QString &fileName);
// A folder to copy into; empty when the user gave up.
QString existingDirectory(QWidget *ctx);
// A file to open, of `filter`; empty when the user gave up.
QString openFileName(QWidget *ctx, const QString &title, const QString &filter);
// Several files to open, of `filter`; empty when the user gave up.
QStringList openFileNames(QWidget *ctx, const QString &title, const QString &filter);

}  // namespace file_dialogs
