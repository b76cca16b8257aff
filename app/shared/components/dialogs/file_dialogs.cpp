#include "app/shared/components/dialogs/file_dialogs.h"

#include "app/shared/components/dialogs/default_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace file_dialogs {

namespace {

enum Coluna { kTamanho = 1, kTipo = 2, kModificado = 3 };

// Qt's file list writes sizes and dates in the machine's own language
// (QLocale::system()); the program speaks the default locale it sets at start.
// Qt's Portuguese texts lack the folder's kind, which stays "Folder".
class NoIdiomaDoPrograma : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override {
        auto *arquivos = qobject_cast<QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !arquivos) return QIdentityProxyModel::data(index, role);
        const QModelIndex origem = mapToSource(index);
        if (index.column() == kModificado) return QLocale().toString(arquivos->lastModified(origem), QLocale::ShortFormat);
        if (index.column() == kTamanho && !arquivos->isDir(origem)) return QLocale().formattedDataSize(arquivos->size(origem));
        if (index.column() == kTipo && arquivos->isDir(origem)) return QStringLiteral("Pasta");
        return QIdentityProxyModel::data(index, role);
    }
};

QStringList escolher(QWidget *ctx, const QString &title, const QString &inicio, const QString &filter,
                     QFileDialog::FileMode modo, QFileDialog::AcceptMode aceitar) {
    QFileDialog d(ctx, title, inicio, filter);
    d.setFileMode(modo);
    d.setAcceptMode(aceitar);
    if (modo == QFileDialog::Directory) d.setOption(QFileDialog::ShowDirsOnly);
    // The program's own chooser, never the desktop's: the texts and the list
    // below are the program's, and a desktop chooser leaves the window it
    // was opened from without the keyboard when it closes.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setProxyModel(new NoIdiomaDoPrograma(&d));
    if (DefaultDialog::runModal(&d) != QDialog::Accepted) return {};
    return d.selectedFiles();
}

}  // namespace

QString startFolder() { return QDir::homePath(); }

QString saveFileName(QWidget *ctx, const QString &title, const QString &fileName) {
    return escolher(ctx, title, QDir(startFolder()).filePath(QFileInfo(fileName).fileName()), QString(), QFileDialog::AnyFile,
                    QFileDialog::AcceptSave)
        .value(0);
}

QString existingDirectory(QWidget *ctx) {
    return escolher(ctx, QString(), startFolder(), QString(), QFileDialog::Directory, QFileDialog::AcceptOpen).value(0);
}

QString openFileName(QWidget *ctx, const QString &title, const QString &filter) {
    return escolher(ctx, title, startFolder(), filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen).value(0);
}

QStringList openFileNames(QWidget *ctx, const QString &title, const QString &filter) {
    return escolher(ctx, title, startFolder(), filter, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
}

}  // namespace file_dialogs
