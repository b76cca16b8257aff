#pragma once

#include "app/shared/plugins/auto_update/auto_update_plugin.h"

#include <QMap>

#include <future>
#include <mutex>

// The version service's offer (fields "windows", "minimum_version",
// "windows_path_download", "windows_app_name"), asked once per process, and the
// installer: downloaded into a private folder (mode 0700), checked against
// its detached signature ("<download address>.sig", SHA-256 with the
// publisher key of the setting UPDATE_PUBLIC_KEY) and only then started, from
// that same file. A file that fails the check is deleted and nothing runs.
class AutoUpdatePluginLinux : public AutoUpdatePlugin {
public:
    QString latestVersionAvailable() override;
    std::optional<QString> minimumVersionNeeded() override;
    bool needUpdate() override;
    bool hasToUpdate() override;
    QString update(std::function<void(const UpdateProgress &)> onProgress) override;
    QString downloadFileName() override;
    QString pathDownload() override;

    // Verifies a file against a detached signature with a PEM public key.
    static bool verifySignature(const QString &file, const QByteArray &signature, const QByteArray &publicKeyPem);
    // Tests: forget the cached offer; replace how the installer is started.
    void resetForTesting();
    void setStarterForTesting(std::function<bool(const QString &path)> starter);

private:
    QMap<QString, QString> info();  // throws the fetch's error
    static QMap<QString, QString> fetch();

    std::mutex mutex_;
    std::optional<std::shared_future<QMap<QString, QString>>> cache_;
    std::function<bool(const QString &)> starter_;
};
