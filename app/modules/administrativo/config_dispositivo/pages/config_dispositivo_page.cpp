/*
 * Builds a two-layer page, a loading widget and the toggle row, and shows one or the other from
 * the controller's loading flag. User toggles go to the controller, and refresh() copies the state
 * back into the widgets. The first load is queued from the constructor.
 */
#include "app/modules/administrativo/config_dispositivo/pages/config_dispositivo_page.h"

#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/widgets/load_widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

ConfigDispositivoPage::ConfigDispositivoPage(std::shared_ptr<ConfigDispositivoController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBarWidget(QStringLiteral("Configurações do dispositivo")));
    auto *body = new QWidget;
    stack_ = new QStackedLayout(body);
    body->setContentsMargins(8, 8, 8, 8);
    load_ = new LoadWidget(true, QString(), true);
    // Added first, so it is index 0; the settings column added below becomes index 1. refresh()
    // selects by these numbers.
    stack_->addWidget(load_);

    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    switch_ = new QCheckBox;
    switch_->setObjectName(QStringLiteral("manterTelaSempreAtiva"));
    auto *texts = new QVBoxLayout;
    auto *title = new QLabel(QStringLiteral("Manter tela sempre ativa"));
    auto *subtitle = new QLabel(QStringLiteral("A tela ficará sempre ligada enquanto estiver com o aplicativo aberto"));
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(QStringLiteral("color: palette(mid);"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    rowLayout->addWidget(switch_, 0, Qt::AlignTop);
    rowLayout->addLayout(texts, 1);
    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(row);
    columnLayout->addStretch(1);
    stack_->addWidget(column);
    layout->addWidget(body, 1);

    connect(switch_, &QCheckBox::toggled, this, [this](bool on) { controller_->onManterTelaSempreAtivaChanged(on); });
    // The notifier calls back on later changes only, so the refresh() below sets the starting
    // state by hand.
    loadingNotifier_ = controller_->loading.addNotifier([this] { refresh(); });
    refresh();
    // A zero timer runs the load once control is back in the event loop. With the page as context,
    // the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        controller_->load();
        refresh();
    });
}

void ConfigDispositivoPage::refresh() {
    const bool loading = controller_->loading.value();
    load_->setLoading(loading);
    stack_->setCurrentIndex(loading ? 0 : 1);
    if (!loading) {
        // Without the blocker, showing a stored "on" would emit toggled, and the handler would
        // switch the screen and save the row again.
        QSignalBlocker block(switch_);
        switch_->setChecked(controller_->configStore.value()->manterTelaSempreAtiva.value());
    }
}
