/*
 * Builds the stock menu from a small table of icon, title and controller method, one clickable row
 * per entry. A click calls the method on the shared controller, which pushes the route. A route
 * that does not exist becomes a message on this page, while other failures go to the guard around
 * the callback.
 */
#include "app/modules/estoque/pages/estoque_page.h"

#include "app/modules/estoque/estoque_controller.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/menu_item_widget.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/async/error_zone.h"
#include "platform/modular/navigator.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

EstoquePage::EstoquePage(std::shared_ptr<EstoqueController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("EstoquePage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AppBarWidget(QStringLiteral("Estoque")));
    auto *divisor = new QFrame;
    divisor->setFrameShape(QFrame::HLine);
    divisor->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    col->addWidget(divisor);
    auto *lista = new QVBoxLayout;
    lista->setContentsMargins(16, 8, 16, 8);
    lista->setSpacing(0);
    // The rows can use a plain pointer because the page owns them and holds the controller through
    // controller_.
    EstoqueController *c = controller_.get();
    const struct {
        AppIcon icone;
        const char *titulo;
        // A pointer to member lets one loop wire all rows; a new activity needs only a table entry
        // and a controller method without arguments.
        void (EstoqueController::*acao)();
    } entradas[] = {
        {AppIcon::inventory, "Balanço de estoque", &EstoqueController::onBalancoEstoque},
        {AppIcon::description, "Notas fiscais", &EstoqueController::onNotasFiscaisCompra},
        {AppIcon::localShipping, "Entrada manual", &EstoqueController::onEntradaManual},
    };
    for (const auto &e : entradas) {
        // The titles are narrow literals with accents, as in "Balanço", so they have to be decoded
        // as UTF-8.
        auto *titulo = new QLabel(QString::fromUtf8(e.titulo));
        titulo->setFont(AppTheme::font(TextStyle::bodyLarge));
        auto *item = new widgets::MenuItemWidget(app_icons::icon(e.icone, AppTheme::secondary()), titulo,
                                                 ErrorZone::guard([this, c, acao = e.acao] {
                                                     try {
                                                         (c->*acao)();
                                                     } catch (const modular::RouteNotFoundException &) {
                                                         ErrorDialog::show(this, QStringLiteral("Esta tela ainda não está disponível."));
                                                     }
                                                 }),
                                                 true);
        // The title doubles as the object name, so changing the wording also changes what a lookup
        // by name finds.
        item->setObjectName(QString::fromUtf8(e.titulo));
        lista->addWidget(item);
    }
    lista->addStretch();
    col->addLayout(lista, 1);
}
