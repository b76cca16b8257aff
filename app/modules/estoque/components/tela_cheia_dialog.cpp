/*
 * Frames a content widget as a modal dialog with a bar, and returns a value from it. The leaving
 * button closes with an invalid QVariant, while the check-mark button only calls onAcao, which has
 * to call closeWith itself if the dialog is to end. execAnswer runs the dialog and returns what
 * closeWith stored.
 */
#include "app/modules/estoque/components/tela_cheia_dialog.h"

#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/widgets/app_icons.h"

#include <QToolButton>
#include <QVBoxLayout>

TelaCheiaDialog::TelaCheiaDialog(QWidget *conteudo, Params params, QWidget *parent) : QDialog(parent) {
    setWindowFlag(Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    setModal(true);
    sair_ = new QToolButton;
    sair_->setObjectName(QStringLiteral("btn sair"));
    sair_->setToolTip(params.dicaSair);
    sair_->setAutoRaise(true);
    app_icons::setButtonIcon(sair_, params.sairComSeta ? AppIcon::arrowBack : AppIcon::close);
    connect(sair_, &QToolButton::clicked, this, [this] { closeWith(QVariant()); });
    acao_ = new QToolButton;
    acao_->setObjectName(QStringLiteral("btn acao"));
    acao_->setToolTip(params.dicaAcao);
    acao_->setAutoRaise(true);
    app_icons::setButtonIcon(acao_, AppIcon::check);
    // The callback is copied because params ends with the constructor.
    connect(acao_, &QToolButton::clicked, this, [f = params.onAcao] {
        if (f) f();
    });
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AppBarWidget(params.titulo, {acao_}, nullptr, nullptr));
    // The leaving button stands in front of the title.
    if (auto *bar = findChild<AppBarWidget *>()) {
        // Made without a parent, it keeps a window's default size unless
        // given its own: its icon would be painted far outside the bar.
        sair_->setParent(bar);
        sair_->resize(sair_->sizeHint());
        sair_->move(4, (bar->sizeHint().height() - sair_->height()) / 2);
        // Keeps the title clear of the button: one 32 wide spans 4 to 36, and the margin is 40.
        bar->setContentsMargins(sair_->sizeHint().width() + 8, 0, 0, 0);
    }
    col->addWidget(conteudo, 1);
}

void TelaCheiaDialog::showEvent(QShowEvent *e) {
    // Taken on each show, so the dialog follows a window that was moved or resized since. Without
    // a parent it keeps its own geometry.
    if (QWidget *janela = parentWidget() ? parentWidget()->window() : nullptr) setGeometry(janela->geometry());
    QDialog::showEvent(e);
}

void TelaCheiaDialog::closeWith(const QVariant &value) {
    answer_ = value;
    done(value.isValid() ? QDialog::Accepted : QDialog::Rejected);
}

QVariant TelaCheiaDialog::execAnswer() {
    // Escape rejects a dialog without passing through closeWith, so an answer from an earlier run
    // must be cleared first.
    answer_ = QVariant();
    DefaultDialog::runModal(this);
    return answer_;
}
