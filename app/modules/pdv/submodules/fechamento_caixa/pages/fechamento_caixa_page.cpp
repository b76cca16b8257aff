/*
 * Shows one till of a device, steps to its neighbours, and opens or closes the till. The page
 * holds no till data: it reads the controller's observable values, and user actions go back to the
 * controller, whose changes trigger the redraw. A change of the current till rebuilds all rows,
 * while the loading flag and the neighbours refresh just the buttons and the visible stack page.
 * Loading starts after the first show. Closing runs as a sequence of steps in a dialog, with
 * printing added when the settings ask for it.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/pages/fechamento_caixa_page.h"

#include "app/modules/pdv/submodules/fechamento_caixa/widgets/lista_helpers.h"
#include "app/modules/pdv/submodules/fechamento_caixa/widgets/total_por_forma_pagamento_list_tile.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A label on the left and its value on the right. The value label is named after the trimmed
// caption, so "Abertura: " makes it findable as "Abertura:"; changing a caption changes that name
// too.
QWidget *linhaTexto(const QString &rotulo, const QString &valor, bool negrito = false) {
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(8, 4, 8, 4);
    auto *a = new QLabel(rotulo);
    auto *b = new QLabel(valor);
    b->setObjectName(rotulo.trimmed());
    if (negrito) {
        // Copies the caption's font, so both labels end up bold and 1.2 times as large: 10 points
        // become 12.
        QFont f = a->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        a->setFont(f);
        b->setFont(f);
    }
    l->addWidget(a);
    l->addStretch();
    l->addWidget(b);
    return w;
}

}  // namespace

FechamentoCaixaPage::FechamentoCaixaPage(std::shared_ptr<FechamentoCaixaController> controller,
                                         std::optional<QString> idDispositivo, std::optional<QString> nomeDispositivo,
                                         bool readOnly, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), readOnly_(readOnly) {
    // A missing or empty id leaves the controller's own idDispositivo in place. The name is
    // overwritten in either case, and an empty one makes redesenhar leave out the name label.
    if (idDispositivo && !idDispositivo->isEmpty()) controller_->idDispositivo = *idDispositivo;
    controller_->nomeDispositivo = nomeDispositivo.value_or(QString());

    compartilhar_ = new QPushButton;
    app_icons::setButtonIcon(compartilhar_, AppIcon::pictureAsPdf);
    compartilhar_->setObjectName(QStringLiteral("Compartilhar"));
    compartilhar_->setToolTip(QStringLiteral("Compartilhar"));
    imprimir_ = new QPushButton;
    app_icons::setButtonIcon(imprimir_, AppIcon::print);
    imprimir_->setObjectName(QStringLiteral("Imprimir"));
    imprimir_->setToolTip(QStringLiteral("Imprimir"));
    connect(compartilhar_, &QPushButton::clicked, this, [this] { comErro([&] { controller_->compartilharFechamento(); }); });
    // Does not use comErro, because the printer dialog needs the exception itself and a way to
    // retry.
    connect(imprimir_, &QPushButton::clicked, this, [this] {
        try {
            controller_->imprimirFechamento(this);
        } catch (...) {
            // Its retry prints once more; a new failure shows in the error dialog over it.
            PrinterErrorDialog::show(this, std::current_exception(), [this] { controller_->imprimirFechamento(this); });
        }
    });

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(new AppBarWidget(QStringLiteral("Totais em caixa"), {compartilhar_, imprimir_}));

    stack_ = new QStackedWidget;
    auto *carregando = new QWidget;
    auto *cl = new QVBoxLayout(carregando);
    auto *anel = new ProgressRing;
    anel->setObjectName(QStringLiteral("Load List"));
    cl->addStretch();
    cl->addWidget(anel, 0, Qt::AlignCenter);
    cl->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    conteudo_ = new QWidget;
    lista_ = new QVBoxLayout(conteudo_);
    scroll->setWidget(conteudo_);
    // Index 0 is the progress ring and index 1 the content; atualizarEstado relies on this order.
    stack_->addWidget(carregando);
    stack_->addWidget(scroll);
    root->addWidget(stack_, 1);

    auto *nav = new QHBoxLayout;
    anterior_ = new QPushButton(QStringLiteral("← ANTERIOR"));
    anterior_->setObjectName(QStringLiteral("Btn Anterior"));
    proximo_ = new QPushButton(QStringLiteral("PRÓXIMO →"));
    proximo_->setObjectName(QStringLiteral("Btn Proximo"));
    connect(anterior_, &QPushButton::clicked, this, [this] { comErro([&] { controller_->sendToPrevious(); }); });
    connect(proximo_, &QPushButton::clicked, this, [this] { comErro([&] { controller_->sendToNext(); }); });
    nav->addWidget(anterior_);
    nav->addStretch();
    nav->addWidget(proximo_);
    root->addLayout(nav);

    acao_ = new QPushButton;
    acao_->setObjectName(QStringLiteral("Btn Acao Caixa"));
    acao_->setMinimumHeight(44);
    // Decides by the controller's state at the moment of the click, with the same condition
    // atualizarEstado uses for the caption; keep the two alike, or the button would do something
    // other than it says.
    connect(acao_, &QPushButton::clicked, this, [this] {
        if (!controller_->hasNext() && controller_->caixaAberto())
            fecharCaixaPressed();
        else
            comErro([&] { controller_->abrirCaixaAction(this); });
    });
    root->addWidget(acao_);
    // In read-only mode just this button is hidden; stepping between tills, sharing and printing
    // stay available.
    acao_->setVisible(!readOnly_);

    // The rows follow the till shown; the busy flag and its neighbours only
    // move the page and the buttons.
    auto estado = [this] { atualizarEstado(); };
    // The handles are stored because a QPropertyNotifier unsubscribes when destroyed. Registering
    // does not call the handler, so the first drawing is requested at the end.
    notifiers_.push_back(controller_->isLoading.addNotifier(estado));
    notifiers_.push_back(controller_->current.addNotifier([this] { redesenhar(); }));
    notifiers_.push_back(controller_->previous.addNotifier(estado));
    notifiers_.push_back(controller_->next.addNotifier(estado));
    redesenhar();
}

// Runs an action and shows a std::exception as an error dialog, so that it does not escape into
// Qt's event loop. The action runs synchronously, which is why callers can capture by reference.
template <class F>
void FechamentoCaixaPage::comErro(F &&f) {
    try {
        f();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void FechamentoCaixaPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (!iniciado_) {
        iniciado_ = true;
        // Queued so that the show event ends before loading begins; the flag set just above keeps
        // a second show from queuing another load.
        QMetaObject::invokeMethod(this, [this] { iniciar(); }, Qt::QueuedConnection);
    }
}

void FechamentoCaixaPage::iniciar() {
    // Set here as well, so that a direct call made before the page is shown replaces the automatic
    // load.
    iniciado_ = true;
    comErro([&] { controller_->load(); });
}

void FechamentoCaixaPage::atualizarEstado() {
    const auto caixa = controller_->current.value();
    // False both when there is no till and when the till has no closing time; sharing and printing
    // are offered for closed tills alone.
    const bool fechado = caixa && caixa->dataFechamento.value();
    compartilhar_->setVisible(fechado);
    imprimir_->setVisible(fechado);
    anterior_->setEnabled(controller_->hasPrevious());
    proximo_->setEnabled(controller_->hasNext());
    // Closing applies to the newest till, the one with no next, while it is open. With no next and
    // no open till the button offers opening instead. On an older till it reads "Abrir caixa" but
    // is disabled, so the enabled state comes down to having no next till.
    const bool fechar = !controller_->hasNext() && controller_->caixaAberto();
    acao_->setText(fechar ? QStringLiteral("Fechar caixa") : QStringLiteral("Abrir caixa"));
    acao_->setEnabled(fechar || (!controller_->hasNext() && !controller_->caixaAberto()));
    stack_->setCurrentIndex(controller_->isLoading.value() ? 0 : 1);
}

// Rebuilds the rows from the current till. Without a till it still shows "-" as the opening time
// and a total of 0, with no payment rows between them.
void FechamentoCaixaPage::redesenhar() {
    atualizarEstado();
    const auto caixa = controller_->current.value();
    const bool fechado = caixa && caixa->dataFechamento.value();
    // The rows below are appended, so the old ones have to go first or they would appear twice.
    limparLista(lista_);
    if (!controller_->nomeDispositivo.isEmpty()) {
        auto *nome = new QLabel(controller_->nomeDispositivo);
        nome->setObjectName(QStringLiteral("Nome Dispositivo"));
        QFont f = nome->font();
        f.setPointSizeF(f.pointSizeF() * 1.5);
        nome->setFont(f);
        lista_->addWidget(nome);
    }
    const auto abertura = caixa ? caixa->dataAbertura.value() : std::nullopt;
    lista_->addWidget(linhaTexto(QStringLiteral("Abertura: "), abertura ? ext::formatted(*abertura) : QStringLiteral("-")));
    if (fechado) lista_->addWidget(linhaTexto(QStringLiteral("Fechamento: "), ext::formatted(*caixa->dataFechamento.value())));
    if (caixa) {
        const auto credito = caixa->operacoesCartaoCreditoSomadas();
        // The credit total is taken from the summed lines and replaces the stored value further
        // down, so the row's total agrees with its detail lines.
        double somaCredito = 0;
        for (const auto &c : credito) somaCredito += c.valor;
        bool primeiro = true;
        for (const auto &total : caixa->formasPagamento.value()) {
            if (!primeiro) lista_->addWidget(divisorLista());
            primeiro = false;
            std::vector<TotalPorOperacaoFormaPagamentoListTile> linhas;
            double valor = total->valor.value();
            // Cash and credit card get detail lines; the other payment kinds show just their
            // total. For cash the total stays the till's own value and is not computed from the
            // lines.
            if (total->formaPagamento == EnumFormaPagamento::dinheiro) {
                for (const auto &l : caixa->operacoesEmDinheiroSomadas()) linhas.push_back({enumDescricao(l.tipo), l.valor, false});
            } else if (total->formaPagamento == EnumFormaPagamento::cartaoCredito) {
                valor = somaCredito;
                // No detail lines unless the credit sum is above zero. With À vista 100, Parcelado
                // 50 and Indefinido 0 the row shows 150 and two lines; with Indefinido 20 it shows
                // 170 and three. À vista and Parcelado are listed even at zero.
                if (somaCredito > 0)
                    for (const auto &l : credito) {
                        const bool indefinido = l.tipoCartaoCredito == EnumFormaPagamentoCartaoCredito::indefinido;
                        if (indefinido && l.valor == 0) continue;
                        linhas.push_back({enumDescricao(*l.tipoCartaoCredito), l.valor, indefinido});
                    }
            }
            // Copied for the click handler, which runs long after this loop's variables are gone.
            const EnumFormaPagamento forma = total->formaPagamento;
            lista_->addWidget(new TotalPorFormaPagamentoListTile(forma, valor, linhas, [this, forma] {
                comErro([&] { controller_->visualizarConferenciaFormaPagamento(forma); });
            }));
        }
    }
    lista_->addWidget(divisorLista());
    lista_->addWidget(linhaTexto(QStringLiteral("Total"), ext::money(caixa ? caixa->valorTotal() : 0), true));
    lista_->addStretch();
}

// Asks for confirmation, then closes the till and prints if configured. The settings are read
// before the steps start, so a failure there reaches the error dialog while the till is still
// open.
void FechamentoCaixaPage::fecharCaixaPressed() {
    comErro([&] {
        if (!ConfirmDialog::confirm(this, QStringLiteral("Confirmar fechamento?"),
                                    QStringLiteral("Os totais em caixa serão zerados após o fechamento."),
                                    QStringLiteral("CONFIRMAR FECHAMENTO")))
            return;
        const auto impressora = controller_->getImpressoraConfig();
        const auto config = controller_->getConfigComprovantes();
        // Fixes the device now; the closing step uses this copy rather than the controller's field
        // at the time it runs.
        const QString id = controller_->idDispositivo;
        // The closed till, as the closing step left it, for the printing step.
        auto fechado = std::make_shared<FechamentoCaixaDto>();
        auto fechar = std::make_shared<StepStore>(
            QStringLiteral("Fechar caixa"), QStringLiteral("Fechando caixa..."),
            [this, id, fechado](StepStore &, bool) {
                // Order matters: the copy is taken after fecharCaixa, so it holds the closed till.
                // The printing step gets this copy and does not depend on which till is current by
                // then.
                controller_->fecharCaixa(id);
                *fechado = controller_->current.value()->toDto();
            },
            QStringLiteral("Caixa fechado"));
        fechar->actionOnUiThread = true;  // it updates the screen's stores
        QList<StepPtr> passos{fechar};
        // Needs a printer configuration, an enabled printer and the receipt setting for closings;
        // an unset impressoraHabilitada counts as disabled. Otherwise closing is the single step.
        // The printing step is added second because it reads what the closing step stored in
        // fechado.
        if (impressora && impressora->impressoraHabilitada.value_or(false) && config.habilitadoFechamentoCaixa)
            passos << std::make_shared<StepImpressora>(
                [this, config, fechado] { controller_->imprimirFechamentoAutomaticamente(config, *fechado); });
        StepperLoadingDialog::show(this, passos, std::nullopt, false);
    });
}
