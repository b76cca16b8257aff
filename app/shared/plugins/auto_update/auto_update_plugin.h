#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One progress event of the installer download.
struct UpdateProgress {
    double progress = 0;   // downloaded / size (0 when the size is unknown)
    qint64 size = -1;      // the length the server declared, -1 when none
    qint64 downloaded = 0;
};

// Automatic update of the program: what the version service offers, and the
// download, check and start of the installer.
class AutoUpdatePlugin {
public:
    virtual ~AutoUpdatePlugin() = default;
    virtual QString latestVersionAvailable() = 0;
    virtual std::optional<QString> minimumVersionNeeded() = 0;
    virtual bool needUpdate() = 0;
    virtual bool hasToUpdate() = 0;
    // Downloads, verifies and starts the installer; answers its path. Blocking.
    virtual QString update(std::function<void(const UpdateProgress &)> onProgress) = 0;
    virtual QString downloadFileName() = 0;
    virtual QString pathDownload() = 0;

    // The process-wide instance (the Linux implementation).
    static AutoUpdatePlugin &instance();
};
