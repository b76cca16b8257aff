#pragma once

#include <QWidget>

#include <memory>

class BackupController;
class QPushButton;

// "Backup": one card with the explanation and the button that starts it.
class BackupPage : public QWidget {
    Q_OBJECT
public:
    explicit BackupPage(std::shared_ptr<BackupController> controller, QWidget *parent = nullptr);
    QPushButton *botaoBackup() const { return botao_; }

private:
    std::shared_ptr<BackupController> controller_;
    QPushButton *botao_ = nullptr;
};
