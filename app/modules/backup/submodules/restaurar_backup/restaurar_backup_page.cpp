#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_page.h"

#include "app/modules/backup/cartao_backup.h"
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_controller.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/utils/restart_app_utils.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

QString RestaurarBackupPage::validarLink(const QString &texto) {
    if (texto.contains(QLatin1Char(' '))) return QStringLiteral("Não pode conter espaços em branco.");
    if (texto.trimmed().isEmpty()) return QStringLiteral("Campo obrigatório");
    return {};
}

RestaurarBackupPage::RestaurarBackupPage(std::shared_ptr<RestaurarBackupController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBarWidget(QStringLiteral("Restaurar backup")));
    const QColor cor = palette().color(QPalette::Highlight);

    auto *cardLocal = cartaoBackup(AppIcon::archive, QStringLiteral("Restaure seus dados a partir de um arquivo de backup local"), 420, 480, cor);
    local_ = new QPushButton(QStringLiteral("Restaurar arquivo local"));
    local_->setObjectName(QStringLiteral("restaurarLocal"));
    local_->setMinimumHeight(40);
    cardLocal->layout()->addWidget(local_);

    auto *cardNuvem = cartaoBackup(AppIcon::cloud, QStringLiteral("Restaure seus dados a partir de um arquivo de backup na nuvem"), 420, 480, cor);
    auto *rotulo = new QLabel(QStringLiteral("Link de download"));
    link_ = new QLineEdit;
    link_->setObjectName(QStringLiteral("linkDownload"));
    link_->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    colar_ = new QToolButton;
    colar_->setObjectName(QStringLiteral("colar"));
    colar_->setToolTip(QStringLiteral("Colar"));
    app_icons::setButtonIcon(colar_, AppIcon::paste, 20);
    auto *linha = new QHBoxLayout;
    linha->addWidget(link_, 1);
    linha->addWidget(colar_);
    erro_ = new QLabel;
    erro_->setObjectName(QStringLiteral("erroLink"));
    erro_->setStyleSheet(QStringLiteral("color: #c62828;"));
    erro_->hide();
    nuvem_ = new QPushButton(QStringLiteral("Restaurar arquivo da nuvem"));
    nuvem_->setObjectName(QStringLiteral("restaurarNuvem"));
    nuvem_->setMinimumHeight(40);
    auto *nl = static_cast<QVBoxLayout *>(cardNuvem->layout());
    nl->addWidget(rotulo);
    nl->addLayout(linha);
    nl->addWidget(erro_);
    nl->addWidget(nuvem_);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(16, 16, 16, 16);
    corpo->setSpacing(16);
    corpo->addWidget(cardLocal, 0, Qt::AlignHCenter);
    corpo->addWidget(cardNuvem, 0, Qt::AlignHCenter);
    corpo->addStretch(1);
    layout->addLayout(corpo, 1);

    connect(colar_, &QToolButton::clicked, this, [this] { link_->setText(QApplication::clipboard()->text()); });
    connect(link_, &QLineEdit::textChanged, this, [this] { revalidar(); });
    connect(local_, &QPushButton::clicked, this, [this] {
        restaurar([this] { controller_->restaurarBackupDispositivo(this); });
    });
    connect(nuvem_, &QPushButton::clicked, this, [this] {
        validando_ = true;
        revalidar();
        if (!validarLink(link_->text()).isEmpty()) return;
        const QString link = link_->text();
        restaurar([this, link] { controller_->restaurarBackupDownload(link); });
    });
}

void RestaurarBackupPage::revalidar() {
    if (!validando_) return;
    const QString erro = validarLink(link_->text());
    erro_->setText(erro);
    erro_->setVisible(!erro.isEmpty());
}

void RestaurarBackupPage::restaurar(std::function<void()> trabalho) {
    try {
        LoadingDialog::inProgressOnUi<bool>(this, QStringLiteral("Restaurando backup..."), [trabalho](LoadingDialogController &) {
            trabalho();
            return true;
        });
    } catch (const OperationCanceledException &) {
        return;
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return;
    }
    SuccessDialog::ok(this, QStringLiteral("Backup restaurado com sucesso"));
    RestartAppUtils::restart();
}
