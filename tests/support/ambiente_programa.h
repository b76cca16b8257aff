#pragma once

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/os/installation_settings.h"
#include "tests/support/temp_dir.h"

#include <QDir>

#include <memory>

// What a run of the program's root needs around it in a test: error dialogs
// that do not beep, the installation's key, the network up and a base folder
// of its own as the current one. Going, it closes the database and undoes the
// rest (the current folder too: its own is removed with it, and a child
// process started later in the run would find none), so the window and the
// database handles go before it.
class AmbienteDoPrograma {
public:
    AmbienteDoPrograma() {
        ErrorDialog::setBeeper([] {});
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        ConnectivityUtils::setOnlineForTesting(true);
        base_ = std::make_unique<ScopedBaseDir>();
        QDir::setCurrent(base_->path());
    }
    ~AmbienteDoPrograma() {
        SQFLiteHelper::closeDb();
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        QDir::setCurrent(antes_);
        base_.reset();
        ErrorDialog::setBeeper({});
    }
    AmbienteDoPrograma(const AmbienteDoPrograma &) = delete;
    AmbienteDoPrograma &operator=(const AmbienteDoPrograma &) = delete;

    QString path() const { return base_->path(); }

private:
    QString antes_ = QDir::currentPath();
    std::unique_ptr<ScopedBaseDir> base_;
};
