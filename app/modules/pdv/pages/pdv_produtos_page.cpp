/*
 * Builds the product side of the counter and keeps it in step with the controller. The controller
 * owns the product list, the filter and the sale, while the page holds widgets and reads the state
 * afresh in atualizar(), which runs on a change of the values watched in the constructor. That
 * method picks one of three stacked views: loading, empty or catalogue. A tap on a product in
 * either grid goes through adicionar() to the controller, and what is thrown there ends as an
 * error dialog. Changes of the sale repaint the grids and refresh the bottom bar without touching
 * the models.
 */
#include "app/modules/pdv/pages/pdv_produtos_page.h"

#include "app/modules/pdv/components/catalogo/catalogo_widgets.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

PdvProdutosPage::PdvProdutosPage(PdvController &controller, bool paisagem, QWidget *appBar, QWidget *parent)
    : QWidget(parent), c_(controller), paisagem_(paisagem) {
    setObjectName(QStringLiteral("PdvProdutosPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    if (appBar) col->addWidget(appBar);
    busca_ = new BuscaProdutosPdv(c_, this);
    grupos_ = new ListaGruposWidget(c_, this);
    col->addWidget(busca_);
    col->addWidget(grupos_);

    area_ = new QStackedWidget(this);
    carregando_ = new QLabel(QStringLiteral("Carregando..."), area_);
    carregando_->setAlignment(Qt::AlignCenter);
    auto *cadastrar = new QPushButton(QStringLiteral("CADASTRAR PRODUTO"));
    cadastrar->setObjectName(QStringLiteral("Btn Cadastrar Produto"));
    connect(cadastrar, &QPushButton::clicked, this, [this] {
        auto *nav = modular::Modular::navigator();
        if (!nav) return;
        // The callback ignores the value it gets and filters again. An exception is shown here, so
        // that it does not travel out into the code that runs the callback.
        nav->push(QStringLiteral("/produto/adicionar"), {}, [this](const QVariant &) {
            try {
                c_.filtrarProdutos();
            } catch (const std::exception &e) {
                c_.dialogos().erro(this, exceptionText(e));
            }
        });
    });
    vazio_ = new NenhumRegistroWidget(QStringLiteral("Nenhum produto cadastrado."), {cadastrar}, EnumNenhumRegistroIcon::empty, area_);

    catalogo_ = new QWidget(area_);
    auto *cat = new QVBoxLayout(catalogo_);
    cat->setContentsMargins(8, 0, 8, 0);
    cat->setSpacing(4);
    cabecalhoMulti_ = new QPushButton(catalogo_);
    cabecalhoMulti_->setObjectName(QStringLiteral("Cabecalho Multissabores"));
    cabecalhoMulti_->setFlat(true);
    // A click on the header must not take the keyboard focus, or typed keys would go to the
    // button.
    cabecalhoMulti_->setFocusPolicy(Qt::NoFocus);
    cabecalhoMulti_->setStyleSheet(QStringLiteral("text-align:left;font-weight:bold;padding:6px;"));
    multis_ = new ProdutosGridView(c_, catalogo_);
    multis_->setObjectName(QStringLiteral("grid multissabores"));
    multis_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cabecalhoProdutos_ = new QLabel(QStringLiteral("Produtos"), catalogo_);
    cabecalhoProdutos_->setStyleSheet(QStringLiteral("font-weight:bold;padding:6px;"));
    normais_ = new ProdutosGridView(c_, catalogo_);
    normais_->setObjectName(QStringLiteral("scroll produtos"));
    cat->addWidget(cabecalhoMulti_);
    cat->addWidget(multis_);
    cat->addWidget(cabecalhoProdutos_);
    cat->addWidget(normais_, 1);
    c_.scrollControllerProdutos = normais_;

    area_->addWidget(carregando_);
    area_->addWidget(vazio_);
    area_->addWidget(catalogo_);
    col->addWidget(area_, 1);
    if (!paisagem_) {
        bottom_ = new PdvBottomWidget(c_, true, this);
        col->addWidget(bottom_);
    }

    // The flag that is toggled here is not among the values watched below, so the refresh is
    // called by hand.
    connect(cabecalhoMulti_, &QPushButton::clicked, this, [this] {
        c_.setVisibleMultissabores();
        atualizar();
    });
    connect(grupos_, &ListaGruposWidget::grupoTocado, this, [this] { c_.topScroll(normais_); });
    for (auto *v : {normais_, multis_})
        connect(v, &ProdutosGridView::produtoEscolhido, this, [this](const ProdutoDto &p) { adicionar(p); });
    // A QPropertyNotifier ends its subscription when it is destroyed, so they are kept in a member
    // for as long as the page lives.
    notificadores_.push_back(c_.produtosFiltrados.addNotifier([this] { atualizar(); }));
    notificadores_.push_back(c_.filtrando.addNotifier([this] { atualizar(); }));
    notificadores_.push_back(c_.exibirProdutosEmGrid.addNotifier([this] { atualizar(); }));
    notificadores_.push_back(c_.temCaixaAberto.addNotifier([this] { atualizar(); }));
    auto redesenhar = [this] {
        normais_->viewport()->update();
        multis_->viewport()->update();
        if (bottom_) bottom_->atualizar();
    };
    connect(&c_, &PdvController::vendaAlterada, this, redesenhar);
    connect(&c_, &PdvController::itemAdicionado, this, redesenhar);
    // The notifiers fire on later changes, so the first state is drawn by hand.
    atualizar();
}

// Taps from both grids end here. The controller may open several dialogs before the item enters
// the sale.
void PdvProdutosPage::adicionar(const ProdutoDto &produto) {
    const ProdutoDto copia = produto;  // the list may be rebuilt while dialogs are open
    try {
        c_.adicionarProduto(this, copia);
    } catch (const std::exception &e) {
        c_.dialogos().erro(this, exceptionText(e));
    }
}

// Loading wins over empty, so the empty message does not show during a load. A search without
// matches keeps the catalogue view with empty grids, because the test reads produtos() and not
// produtosFiltrados.
void PdvProdutosPage::atualizar() {
    if (c_.filtrando.value()) area_->setCurrentWidget(carregando_);
    else if (c_.produtos().empty()) area_->setCurrentWidget(vazio_);
    else area_->setCurrentWidget(catalogo_);
    const bool grade = c_.exibirProdutosEmGrid.value();
    const auto multis = c_.produtosMultissabores();
    const bool temMultis = !multis.isEmpty();
    cabecalhoMulti_->setVisible(temMultis);
    cabecalhoProdutos_->setVisible(temMultis);
    cabecalhoMulti_->setText(QStringLiteral("Multissabores"));
    // The caret from the icon font: the text font has no arrows.
    cabecalhoMulti_->setIcon(app_icons::icon(c_.visibleMultissabores.value() ? AppIcon::expandMore : AppIcon::chevronRight,
                                             AppTheme::fontColor(), 20));
    multis_->setGrade(grade);
    normais_->setGrade(grade);
    multis_->modelo()->setProdutos(multis);
    normais_->modelo()->setProdutos(c_.produtosNormais());
    multis_->setVisible(temMultis && c_.visibleMultissabores.value());
    // Measured after the mode and the products are set, since both change the content height. A
    // content of 200 gives 204, while one of 500 is cut to 360 and scrolls inside the strip.
    multis_->setFixedHeight(std::min(multis_->alturaConteudo() + 4, 360));
    if (bottom_) {
        // A closed till keeps the bar on screen even when there is nothing to conclude.
        bottom_->setVisible(c_.botaoConcluirVisible() || !c_.temCaixaAberto.value());
        bottom_->atualizar();
    }
}
