/*
 * Shows the product register as a tick list and saves which products are sold on iFood. The
 * controller holds the state: a loading flag, the products and the indices of those displayed. A
 * change to the flag or to the indices runs refazer, which swaps the spinner for the list and
 * refills the rows. Ticks travel the other way, from the list to the controller's marcar. Saving
 * stores the ticks first, then offers to push the menu to iFood, then closes the page.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/cardapio/cardapio_ifood_page.h"

#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/async/async.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
void mostrarErro(QWidget *ctx, const std::exception &e) { ErrorDialog::show(ctx, exceptionText(e), captureStackTrace()); }
}  // namespace

bool ConfirmacaoSincronizarCardapioDialog::show(QWidget *ctx) {
    return ConfirmDialog::confirm(ctx, QStringLiteral("iFood"), QStringLiteral("Atualizar o cardápio no iFood?"),
                                  QStringLiteral("ATUALIZAR"), QStringLiteral("NÃO ATUALIZAR"));
}

CardapioIFoodPage::CardapioIFoodPage(std::shared_ptr<CardapioIFoodController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("CardapioIFoodPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *ok = new QToolButton;
    ok->setObjectName(QStringLiteral("Btn salvar"));
    app_icons::setButtonIcon(ok, AppIcon::check);
    ok->setToolTip(QStringLiteral("Salvar"));
    ok->setAutoRaise(true);
    connect(ok, &QToolButton::clicked, this, [this] { onSavePressed(); });
    col->addWidget(new SearchBarWidget(QStringLiteral("Cardápio iFood"), QStringLiteral("Digite para buscar"),
                                       [this](const std::optional<QString> &t) { search(t); }, {ok}));

    body_ = new QStackedLayout;
    loading_ = new LoadWidget(true, QString(), true);
    conteudo_ = new QWidget;
    auto *c = new QVBoxLayout(conteudo_);
    c->setContentsMargins(16, 8, 16, 0);
    for (const QString &t : {QStringLiteral("Selecione os produtos que serão vendidos no iFood."),
                             QStringLiteral("O preço de venda do multissabor no iFood será considerado \"Maior preço\".")}) {
        auto *l = new QLabel(t);
        l->setWordWrap(true);
        c->addWidget(l);
    }
    lista_ = new ListaSelecionavel;
    lista_->setObjectName(QStringLiteral("produtos"));
    c->addWidget(lista_, 1);
    body_->addWidget(loading_);
    body_->addWidget(conteudo_);
    col->addLayout(body_, 1);
    // The list keeps its own ticks; the records follow them.
    connect(lista_, &ListaSelecionavel::mudou, this, [this](const QList<int> &l, bool v) { controller_->marcar(l, v); });

    // The notifiers come after the widgets because refazer uses body_ and lista_. Their handles
    // are kept as members, since a destroyed QPropertyNotifier stops notifying.
    n1_ = controller_->isLoading.addNotifier([this] { refazer(); });
    n2_ = controller_->produtosDisplayed.addNotifier([this] { refazer(); });
    refazer();
    // The whole register is read and sorted on a worker; a failure leaves the list empty.
    controller_->setIsLoading(true);
    // The worker and the success callback hold their own shared pointer, so the controller
    // outlives the read even if the page is closed meanwhile.
    auto ctl = controller_;
    async::run(
        this, [ctl] { return ctl->lerOrdenados(); }, [ctl](std::vector<ProdutoDto> lidos) { ctl->carregar(std::move(lidos)); },
        async::Options().onError([this](std::exception_ptr e) {
            // The spinner has to go before the error dialog opens, otherwise the page would still
            // show loading behind it and after it.
            controller_->setIsLoading(false);
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                mostrarErro(this, x);
            }
        }));
}

// Gives two lines: name and iFood price, then group, subgroup, stock and unit. A missing group,
// subgroup or unit becomes empty text while its separators stay, so a product in group "Pizzas"
// without a subgroup reads "Pizzas - " before the stock.
QString CardapioIFoodPage::textoLinha(const ProdutoDto &p) {
    return p.descricao + QStringLiteral("   ") + ext::money(p.precoIFood()) + QStringLiteral("\n") +
           p.prodGrupo.descricao.value_or(QString()) + QStringLiteral(" - ") + p.prodSubgrupo.descricao.value_or(QString()) +
           QStringLiteral("   ") + ext::numberFormat(p.qtdEstoque, p.numeroCasasDecimaisEstoque()) + QStringLiteral(" ") +
           p.prodUnidade.descricao.value_or(QString());
}

// Runs on each change of the loading flag or of the displayed indices, and once while the page is
// built. It rebuilds all rows from the controller, so the list must not hold anything that the
// records lack.
void CardapioIFoodPage::refazer() {
    const bool carregando = controller_->isLoading.value();
    body_->setCurrentWidget(carregando ? static_cast<QWidget *>(loading_) : conteudo_);
    // During loading only the spinner is switched in; the rows stay as they were until the flag
    // drops and this method runs again.
    if (carregando) return;
    // These are positions in controller_->produtos, not product ids. With {4, 9} displayed, row 0
    // shows produtos[4] and row 1 shows produtos[9].
    const QList<int> shown = controller_->produtosDisplayed.value();
    std::vector<bool> marcados;
    marcados.reserve(size_t(shown.size()));
    for (int i : shown) marcados.push_back(controller_->produtos[size_t(i)].vendidoNoIFood);
    // Row texts are made only for the rows on screen.
    const auto *produtos = &controller_->produtos;
    lista_->setLinhas(int(shown.size()), [produtos, shown](int i) { return textoLinha((*produtos)[size_t(shown[i])]); },
                      std::move(marcados), std::vector<quint8>(size_t(shown.size()), 2));
}

void CardapioIFoodPage::search(const std::optional<QString> &texto) {
    try {
        // Absent and empty text both become nullopt, so the filter gets a single form of "no
        // search".
        controller_->filter(texto && !texto->isEmpty() ? texto : std::nullopt);
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

void CardapioIFoodPage::fechar() {
    modular::Modular::popPage(this);
}

// Every step is inside one try: if saving or pushing throws, the error is shown and the page stays
// open. A failed push comes after salvar has returned, so the save is not repeated or undone here.
// Answering no to the question skips the push but still closes the page.
void CardapioIFoodPage::onSavePressed() {
    try {
        auto c = controller_;
        LoadingDialog::inProgress<bool>(this, QStringLiteral("Salvando produtos..."), [c](LoadingDialogController &) {
            c->salvar();
            return true;
        });
        if (ConfirmacaoSincronizarCardapioDialog::show(this)) {
            LoadingDialog::inProgress<bool>(this, QStringLiteral("Sincronizando com iFood..."), [c](LoadingDialogController &) {
                c->sincronizarProdutosIFood();
                return true;
            });
            SuccessDialog::ok(this, QStringLiteral("Cardápio sincronizado!"));
        }
        fechar();
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

void CardapioIFoodPage::voltar() {
    if (!controller_->onChanged.value()) {
        fechar();
        return;
    }
    // The dialog reports through two channels: a true result means leave without saving here,
    // while the callback only sets this flag. With neither, the page stays open.
    bool salvar = false;
    if (FormConfirmationWidget::show(this, [&salvar] { salvar = true; })) {
        fechar();
        return;
    }
    // Saving starts once the confirmation has returned, so its own dialogs do not open on top of
    // it. onSavePressed closes the page itself.
    if (salvar) onSavePressed();
}

void CardapioIFoodPage::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        // Escape takes the same route as going back, so changed ticks are asked about; the event
        // is not passed on to the base class.
        voltar();
        return;
    }
    QWidget::keyPressEvent(e);
}
