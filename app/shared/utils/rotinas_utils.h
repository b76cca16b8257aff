#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>

#include <functional>

// Start-up housekeeping: old temporary files, backup copies, replaced databases
// and surplus restore points.
class RotinasUtils {
public:
    using Progress = std::function<void(const QString &)>;
    using RestorePoints = std::function<QList<QFileInfo>()>;

    // Reports its steps through progress; never throws (errors go to the debug console).
    static void limparArquivosTemporarios(const Progress &progress);

    // The database layer registers the listing of its restore points; until then none are pruned.
    static void setPontosRestauracaoProvider(RestorePoints provider);
    // Folder of the live database file; defaults to the base folder's databases folder.
    static void setDatabaseDirectoryProvider(std::function<QString()> provider);

    static constexpr const char *kDatabaseName = "quelto_db";

private:
    static void limparPdfTemporarios();
    static QList<QFileInfo> carregarBackupsParaDeletar();
    static QList<QFileInfo> carregarBancosDeletados();
    static QList<QFileInfo> carregarPontosRestauracao();
    static QString databaseDirectory();
};
