/*
 * Builds and runs the dialog in which flavours of one product are added and removed by clicks. The
 * widgets hold no counts of their own: a click changes the controller's list, the controller
 * recalculates the price, and property notifiers bring control back to atualizar(), which rewrites
 * quantities, buttons and total. Confirming hands over to the controller's save(), which puts the
 * flavours in the sale. The dialog's answer therefore carries no items, and show() returns
 * nothing.
 */
#include "app/modules/pdv/components/multissabor/informar_produtos_multissabor.h"

#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/modules/produto/components/foto_produto_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Rows use the same object name for their equal buttons, so a search by name has to start from the
// row's own widget.
QToolButton *botao(AppIcon icon, const QString &nome) {
    auto *b = new QToolButton;
    b->setObjectName(nome);
    b->setIcon(app_icons::icon(icon, AppTheme::fontColor(), 24));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Either side being short is enough: 449x800 is small, 450x400 is not. Without a host the size
// counts as 1024x768, so a small result implies a host.
bool janelaPequena(QWidget *host) {
    const QSize s = host ? host->size() : QSize(1024, 768);
    return s.width() < 450 || s.height() < 400;
}

}  // namespace

// The button callbacks capture this while the base is still being built, before controller_ is
// set. That works because they run only on a click. The controller parameter is moved from, so the
// body has to use controller_.
InformarProdutosMultissabor::InformarProdutosMultissabor(std::shared_ptr<InformarProdutosMultissaborController> controller,
                                                         const ProdutoDto &produto, QList<VendaItemPtr> sabores,
                                                         QWidget *parent)
    : DefaultDialog(new QWidget,
                    dialogo_pecas::cancelarConfirmar(QStringLiteral("informar produtos multissabor"),
                                                     QStringLiteral("Selecione os sabores"), 500,
                                                     [this] { closeWith(QVariant()); }, [this] { confirmar(); }),
                    parent),
      controller_(std::move(controller)), sabores_(std::move(sabores)) {
    // Must come before limiteSabores() and any price calculation, since both read the flavour
    // settings from this product.
    controller_->prodMultissabor = produto;
    auto *col = new QVBoxLayout(content());
    const bool pequena = janelaPequena(parent);
    col->setContentsMargins(pequena ? 24 : 0, 0, pequena ? 24 : 0, 0);
    col->setSpacing(4);
    auto *descricao = new QLabel;
    descricao->setFont(AppTheme::font(TextStyle::titleMedium, QFont::Medium));
    // Cut to 460 pixels with an ellipsis, so that a long description can't widen the dialog.
    descricao->setText(QFontMetrics(descricao->font()).elidedText(produto.descricao, Qt::ElideRight, 460));
    col->addWidget(descricao);
    const int limite = controller_->limiteSabores();
    // A limit of 0 means unlimited and shows no hint; 1 gives "Escolha até 1 sabor", 3 gives
    // "Escolha até 3 sabores".
    if (limite > 0) {
        auto *escolha = new QLabel(QStringLiteral("Escolha até ") + QString::number(limite) + QStringLiteral(" ") +
                                   (limite < 2 ? QStringLiteral("sabor") : QStringLiteral("sabores")));
        escolha->setObjectName(QStringLiteral("limite sabores"));
        escolha->setFont(AppTheme::font(TextStyle::bodySmall));
        col->addWidget(escolha);
    }
    QVBoxLayout *lista = nullptr;
    QScrollArea *scroll = dialogo_pecas::listaRolavel(&lista, 300);
    for (const auto &sabor : sabores_) {
        auto *linha = new QWidget;
        linha->setObjectName(QStringLiteral("sabor ") + sabor->descricao.value());
        auto *row = new QHBoxLayout(linha);
        row->setContentsMargins(0, 4, 0, 4);
        // The photo widget is given a reference to its controller. Holding each one by unique_ptr
        // keeps that address fixed when fotos_ grows with later rows.
        auto &foto = fotos_.emplace_back(std::make_unique<FotoProdutoController>());
        row->addWidget(new FotoProdutoWidget(*foto, 0, 48, 48));
        foto->setIdProduto(sabor->idProduto);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(0);
        auto *nome = new QLabel(sabor->descricao.value());
        nome->setFont(AppTheme::font(TextStyle::bodyMedium));
        auto *preco = new QLabel(ext::money(sabor->valorTotalBruto()) + QStringLiteral(" ") + sabor->descricaoUnidade.value());
        preco->setFont(AppTheme::font(TextStyle::bodySmall));
        textos->addWidget(nome);
        textos->addWidget(preco);
        row->addLayout(textos, 1);
        // The values follow the field order of Linha: item, quantity, minus, plus. Both buttons
        // have the same type, so swapping them would still compile. The row's layout gives the
        // widgets their parent; linhas_ only points to them.
        Linha l{sabor, new QLabel, botao(AppIcon::remove, QStringLiteral("Btn remover sabor")),
                botao(AppIcon::add, QStringLiteral("Btn adicionar sabor"))};
        l.qtd->setObjectName(QStringLiteral("qtd sabor"));
        l.qtd->setAlignment(Qt::AlignCenter);
        l.qtd->setMinimumWidth(20);
        l.qtd->setMaximumWidth(40);
        row->addWidget(l.menos);
        row->addWidget(l.qtd);
        row->addWidget(l.mais);
        // Adding passes a clone because every click becomes a separate entry in the list, while
        // the row's item stays as the template. Removing needs only the product id, so the
        // template itself will do.
        connect(l.mais, &QToolButton::clicked, this, [this, sabor] { controller_->adicionarSabor(sabor->clone()); });
        connect(l.menos, &QToolButton::clicked, this, [this, sabor] { controller_->removerSabor(*sabor); });
        linhas_.push_back(l);
        lista->addWidget(linha);
    }
    lista->addStretch(1);
    col->addWidget(scroll, 1);
    auto *divisor = new QFrame;
    divisor->setFrameShape(QFrame::HLine);
    divisor->setStyleSheet(QStringLiteral("color: #DDDDDD;"));
    col->addWidget(divisor);
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(QStringLiteral("Valor total")));
    totalRow->addStretch(1);
    total_ = new QLabel;
    total_->setObjectName(QStringLiteral("valor total multissabor"));
    total_->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::DemiBold));
    totalRow->addWidget(total_);
    col->addLayout(totalRow);
    if (pequena && parent) setFixedSize(parent->size());
    // Both notifiers are needed. The list changes before the price is recalculated, so the redraw
    // it triggers still shows the old total; the change of the total then triggers a second one
    // with the right value.
    notifier_ = controller_->itensMultissabor.addNotifier([this] { atualizar(); });
    notifierTotal_ = controller_->valorTotalMultissabor.addNotifier([this] { atualizar(); });
    atualizar();
}

// Defined here because the header only forward-declares FotoProdutoController, and destroying the
// unique_ptrs needs the complete type.
InformarProdutosMultissabor::~InformarProdutosMultissabor() = default;

// The limit is shared by all rows, while minus depends on the row's own quantity. With a limit of
// 3 and entries A, A, B, plus is disabled everywhere and minus works only on A and B.
void InformarProdutosMultissabor::atualizar() {
    const bool pode = controller_->podeInserirSabores();
    for (auto &l : linhas_) {
        const double qtd = controller_->qtdSabor(l.sabor->idProduto);
        l.qtd->setText(ext::numberFormat(qtd, 0));
        l.mais->setEnabled(pode);
        l.menos->setEnabled(qtd > 0);
    }
    total_->setText(ext::money(controller_->valorTotalMultissabor.value()));
}

// The dialog closes only when save() returns true. A declined add-on step or an error leaves it
// open with the entries in place, so the operator can correct them and confirm again.
void InformarProdutosMultissabor::confirmar() {
    try {
        if (controller_->save(this)) closeWith(true);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void InformarProdutosMultissabor::show(QWidget *ctx, const ProdutoDto &produto, QList<VendaItemPtr> sabores,
                                       std::shared_ptr<ProdComposicaoService> composicao,
                                       InformarProdutosMultissaborController::Pdv pdv) {
    auto controller = std::make_shared<InformarProdutosMultissaborController>(std::move(composicao), std::move(pdv));
    InformarProdutosMultissabor d(controller, produto, std::move(sabores), DefaultDialog::hostFor(ctx));
    // The answer is ignored: on confirmation save() has already added the items to the sale, and
    // cancelling adds none.
    d.execAnswer();
}
