/*
 * Builds the menu page: an app bar and one flat button whose click is passed on to the controller,
 * which the page keeps alive through its shared pointer.
 */
#include "app/modules/administrativo/configuracao_fiscal/fiscal_page.h"

#include "app/shared/components/app_bar/app_bar_widget.h"

#include <QPushButton>
#include <QVBoxLayout>

FiscalPage::FiscalPage(std::shared_ptr<FiscalController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBarWidget(QStringLiteral("Configurações fiscais")));
    saida_ = new QPushButton(QStringLiteral("⚙  Saída\n      ICMS, PIS, COFINS, Simples nacional"));
    saida_->setObjectName(QStringLiteral("saida"));
    saida_->setFlat(true);
    saida_->setCursor(Qt::PointingHandCursor);
    saida_->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:12px 16px;}"));
    // The page is the connection's context object, so the connection ends with it and the captured
    // this is not used afterwards.
    connect(saida_, &QPushButton::clicked, this, [this] { controller_->configuracoesFiscaisSaida(); });
    layout->addWidget(saida_);
    layout->addStretch(1);
}
