#pragma once

class QWidget;

// The database backup as the sync screen's download dialog offers it (it
// shows its own progress and result over the given screen).
class IBackupController {
public:
    virtual ~IBackupController() = default;
    virtual void backup(QWidget *ctx) = 0;
};

// Until the backup screens exist: says so instead of copying anything.
class BackupControllerIndisponivel : public IBackupController {
public:
    void backup(QWidget *ctx) override;
};
