/*
 * Builds the fiscal menu as a bar, a divider and a scrolling list made from a table that pairs
 * each label with the function opening its dialog. The page holds no state of its own: a click
 * goes through the error guard straight to the dialog's show function, with the page as its parent
 * argument.
 */
#include "app/modules/administrativo/paf/pages/menu_fiscal_page.h"

#include "app/modules/administrativo/paf/dialogs/identificacao_paf_nfce_dialog.h"
#include "app/modules/administrativo/paf/dialogs/mesas_abertas_paf_nfce_dialog.h"
#include "app/modules/administrativo/paf/dialogs/registro_paf_nfce_dialog.h"
#include "app/modules/administrativo/paf/dialogs/transferencia_entre_mesas_paf_nfce_dialog.h"
#include "app/modules/administrativo/paf/dialogs/vendas_identificadas_pelo_cpf_cnpj_paf_nfce_dialog.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/menu_item_widget.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/async/error_zone.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

MenuFiscalPage::MenuFiscalPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MenuFiscalPage"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new AppBarWidget(QStringLiteral("Menu fiscal")));
    auto *divisor = new QFrame;
    divisor->setFrameShape(QFrame::HLine);
    divisor->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    root->addWidget(divisor);

    auto *area = new QScrollArea;
    // Lets the list take the width of the viewport; otherwise it would stay at its own size hint.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *lista = new QWidget;
    auto *l = new QVBoxLayout(lista);
    l->setContentsMargins(16, 8, 16, 8);
    l->setSpacing(0);
    // A new entry needs a line here and a static show function that takes the parent widget. The
    // order of the lines is the order on screen.
    const std::pair<QString, void (*)(QWidget *)> entradas[] = {
        {QStringLiteral("Identificação do PAF-NFC-e"), &IdentificacaoPAFNFCeDialog::show},
        {QStringLiteral("Registros do PAF-NFC-e"), &RegistroPAFNFCeDialog::show},
        {QStringLiteral("Saídas identificadas pelo CPF/CNPJ"), &VendasIdentificadasPeloCpfCnpjPAFNFCeDialog::show},
        {QStringLiteral("Mesas abertas"), &MesasAbertasPAFNFCeDialog::show},
        {QStringLiteral("Transferências entre mesas"), &TransferenciaEntreMesasPAFNFCeDialog::show},
    };
    for (const auto &[texto, abrir] : entradas) {
        auto *titulo = new QLabel(texto);
        titulo->setFont(AppTheme::font(TextStyle::bodyLarge));
        // abrir is copied into the callback by name because the loop variable is gone by the time
        // of the click.
        auto *item = new widgets::MenuItemWidget(app_icons::icon(AppIcon::receipt, AppTheme::secondary()), titulo,
                                                 ErrorZone::guard([this, abrir = abrir] { abrir(this); }), true);
        // The label doubles as the object name, so changing the text also changes the name the
        // item is found by.
        item->setObjectName(texto);
        l->addWidget(item);
    }
    // Takes up the spare height, which keeps the items together at the top.
    l->addStretch();
    area->setWidget(lista);
    root->addWidget(area, 1);
}
