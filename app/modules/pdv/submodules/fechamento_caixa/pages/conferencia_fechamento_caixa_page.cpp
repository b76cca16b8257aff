/*
 * Builds the check of one payment kind entirely in the constructor: the arguments go to the
 * controller, then the page reads the controller's operations and lays out one row for each, or a
 * note when there are none. It registers no notifier, so later changes to the operations do not
 * redraw the rows. Printing and sharing go through the same controller and take no till or kind of
 * their own.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/pages/conferencia_fechamento_caixa_page.h"

#include "app/modules/pdv/submodules/fechamento_caixa/widgets/lista_helpers.h"
#include "app/modules/pdv/submodules/fechamento_caixa/widgets/operacao_forma_pagamento_widget.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ConferenciaFechamentoCaixaPage::ConferenciaFechamentoCaixaPage(std::shared_ptr<ConferenciaFechamentoCaixaController> controller,
                                                               FechamentoCaixaStorePtr fechamentoCaixa,
                                                               EnumFormaPagamento formaPagamento,
                                                               const QString &nomeDispositivo, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    // Has to run before operacoes is read below, since the list depends on the till and payment
    // kind handed over here.
    controller_->setInfo(std::move(fechamentoCaixa), formaPagamento, nomeDispositivo);

    auto *compartilhar = new QPushButton;
    app_icons::setButtonIcon(compartilhar, AppIcon::pictureAsPdf);
    compartilhar->setObjectName(QStringLiteral("Compartilhar"));
    compartilhar->setToolTip(QStringLiteral("Compartilhar"));
    auto *imprimir = new QPushButton;
    app_icons::setButtonIcon(imprimir, AppIcon::print);
    imprimir->setObjectName(QStringLiteral("Imprimir"));
    imprimir->setToolTip(QStringLiteral("Imprimir"));
    // An exception must not leave a slot, because Qt's event loop does not carry it; both handlers
    // turn it into a dialog.
    connect(compartilhar, &QPushButton::clicked, this, [this] {
        try {
            controller_->compartilharFechamentoCaixa();
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e));
        }
    });
    connect(imprimir, &QPushButton::clicked, this, [this] {
        try {
            controller_->imprimirConferenciaCaixa(this);
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e));
        }
    });

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(new AppBarWidget(enumDescricao(formaPagamento), {compartilhar, imprimir}));
    // With no operations the note takes the room under the bar (stretch 1), and the early return
    // skips the scroll area.
    if (controller_->operacoes.empty()) {
        root->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhuma operação realizada com a forma de pagamento selecionada.")), 1);
        return;
    }
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *conteudo = new QWidget;
    auto *lista = new QVBoxLayout(conteudo);
    // Puts a divider before each row but the first: three operations give two dividers.
    bool primeiro = true;
    for (const auto &op : controller_->operacoes) {
        if (!primeiro) lista->addWidget(divisorLista());
        primeiro = false;
        lista->addWidget(new OperacaoFormaPagamentoWidget(op));
    }
    // Takes the spare height, so that a short list stays at the top instead of spreading its rows.
    lista->addStretch();
    scroll->setWidget(conteudo);
    root->addWidget(scroll, 1);
}
