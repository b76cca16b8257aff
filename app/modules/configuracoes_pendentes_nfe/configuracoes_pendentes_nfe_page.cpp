/*
 * Shows the pending count and one button per checklist key, switching between a loading label and
 * the list. The first show starts the analysis; after that, changes in the controller's list or
 * loading flag schedule atualizar, which redraws everything from the controller's current values.
 * A click goes to the controller, which navigates and analyses again on return.
 */
#include "app/modules/configuracoes_pendentes_nfe/configuracoes_pendentes_nfe_page.h"

#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

ConfiguracoesPendentesNFePage::ConfiguracoesPendentesNFePage(
    std::shared_ptr<ConfiguracoesPendentesNFeController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("configuracoes pendentes nfe page"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AppBarWidget(QStringLiteral("Pendências NFC-e")));
    // The order of insertion matters: atualizar selects index 0 for the loading label and index 1
    // for the list.
    stack_ = new QStackedWidget;
    auto *carregando = new QLabel(QStringLiteral("Carregando..."));
    carregando->setAlignment(Qt::AlignCenter);
    stack_->addWidget(carregando);
    auto *lista = new QWidget;
    auto *col = new QVBoxLayout(lista);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(4);
    total_ = new QLabel;
    total_->setObjectName(QStringLiteral("total pendentes"));
    total_->setFont(AppTheme::font(TextStyle::bodyLarge));
    total_->setContentsMargins(0, 8, 0, 8);
    col->addWidget(total_);
    // The buttons are created in the order of todas(), and atualizar pairs itens_[i] with
    // todas[i], so neither order can change alone.
    for (const auto *d : ConfiguracoesPendentesNFeDescription::todas()) {
        auto *b = new QPushButton(d->titulo());
        b->setObjectName(d->key());
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setIconSize(QSize(24, 24));
        b->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:10px;}"));
        // Capturing the pointer d is enough because it refers to a static description that
        // outlives the page.
        connect(b, &QPushButton::clicked, this, [this, d] { controller_->abrir(*d); });
        itens_ << b;
        col->addWidget(b);
    }
    col->addStretch(1);
    stack_->addWidget(lista);
    layout->addWidget(stack_, 1);

    controller_->mostrarErro = [this](const QString &m) { ErrorDialog::show(this, m); };
    // The redraw waits for the event loop, so it reads the properties after the running change has
    // finished. With this as the timer's context, a pending redraw is dropped if the page is
    // destroyed first.
    auto adiar = [this] { QTimer::singleShot(0, this, [this] { atualizar(); }); };
    reacoes_ << observable::react(controller_->configuracoesPendentes, adiar);
    reacoes_ << observable::react(controller_->isLoading, adiar);
    // Draws the starting state, before a change has triggered a reaction.
    atualizar();
}

void ConfiguracoesPendentesNFePage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // A widget gets a show event each time it reappears, so the flag limits this analysis to the
    // first one. Returning from an item's screen is covered by the controller's toRoute.
    if (analisado_) return;
    analisado_ = true;
    // Deferred so that the show event completes before the reads, which run on this thread.
    // Exceptions are caught inside the lambda because they must not pass through Qt's event loop.
    QTimer::singleShot(0, this, [this] {
        try {
            controller_->analyse();
        } catch (const std::exception &err) {
            ErrorDialog::show(this, QString::fromUtf8(err.what()));
        }
    });
}

void ConfiguracoesPendentesNFePage::atualizar() {
    stack_->setCurrentIndex(controller_->isLoading.value() ? 0 : 1);
    total_->setText(controller_->totalDisplay.value());
    const auto todas = ConfiguracoesPendentesNFeDescription::todas();
    for (int i = 0; i < itens_.size(); ++i) {
        const bool ok = controller_->completo(*todas[i]);
        itens_[i]->setIcon(app_icons::icon(AppIcon::checkCircle, ok ? QColor(0x2E, 0x7D, 0x32) : grey::shade(400)));
        // Keeps the state readable from the button itself, since the icon differs only in colour.
        itens_[i]->setProperty("completo", ok);
    }
}
