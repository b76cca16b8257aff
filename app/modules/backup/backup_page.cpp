#include "app/modules/backup/backup_page.h"

#include "app/modules/backup/backup_controller.h"
#include "app/modules/backup/cartao_backup.h"
#include "app/shared/components/app_bar/app_bar_widget.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

BackupPage::BackupPage(std::shared_ptr<BackupController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBarWidget(QStringLiteral("Backup")));

    auto *card = cartaoBackup(AppIcon::save, QStringLiteral("Faça backup dos seus dados e salve-os em um local seguro."), 560,
                              800, palette().color(QPalette::Highlight));
    card->setObjectName(QStringLiteral("cartaoBackup"));
    botao_ = new QPushButton(QStringLiteral("Fazer backup"));
    botao_->setObjectName(QStringLiteral("fazerBackup"));
    botao_->setMinimumWidth(240);
    botao_->setMaximumWidth(480);
    botao_->setMinimumHeight(40);
    card->layout()->addWidget(botao_);
    card->layout()->setAlignment(botao_, Qt::AlignHCenter);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(16, 16, 16, 16);
    corpo->addStretch(1);
    corpo->addWidget(card, 0, Qt::AlignHCenter);
    corpo->addStretch(1);
    layout->addLayout(corpo, 1);

    connect(botao_, &QPushButton::clicked, this, [this] { controller_->backup(this); });
}
