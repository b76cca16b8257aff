/*
 * Lists products that have stock but are missing from the count, and has the user deal with them
 * before the difference page. The products live in the controller's observable list; counting one
 * or zeroing all adds them to the count in the cadastro controller and then assigns a shorter
 * list, which makes montar() redraw. While products remain the way forward is "PULAR", and once
 * the list is empty it is "Continuar". Both open the difference page through proximoPasso(), whose
 * callback decides whether this page closes too. Three flags record how the list was worked
 * through and are reported when that page returns.
 */
#include "app/modules/estoque/submodules/balanco_estoque/pages/sem_contagem/balanco_estoque_sem_contagem_page.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/modules/estoque/components/lista_rolavel.h"
#include "app/modules/estoque/components/pecas_tela.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/informar_quantidade_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "app/shared/services/coleta_dados_util.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using pecas_tela::rotulo;

namespace {

// A missing description becomes empty text but the separator stays, so group "Bebidas" without a
// subgroup gives "Bebidas - ".
QString gruposDoProduto(const ProdutoDto &p) {
    return p.prodGrupo.descricao.value_or(QString()) + QStringLiteral(" - ") + p.prodSubgrupo.descricao.value_or(QString());
}

}  // namespace

// Builds two nested stacks: corpo_ switches between loading and content, and inside the content
// lista_ switches between the product list and the message that everything was counted. Both are
// addressed by index, so the order of the addWidget calls must match the numbers used in the
// reaction and in montar().
BalancoEstoqueSemContagemPage::BalancoEstoqueSemContagemPage(std::shared_ptr<BalancoEstoqueSemContagemController> controller,
                                                             std::shared_ptr<BalancoEstoqueCadastroController> cadastro,
                                                             QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), cadastro_(std::move(cadastro)) {
    setObjectName(QStringLiteral("BalancoEstoqueSemContagemPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    pular_ = new QPushButton(QStringLiteral("PULAR"));
    pular_->setObjectName(QStringLiteral("btn pular"));
    pular_->setFlat(true);
    connect(pular_, &QPushButton::clicked, this, [this] { proximoPasso(true); });
    col->addWidget(new AppBarWidget(QStringLiteral("Produtos sem contagem"), {pular_}));
    corpo_ = new QStackedWidget;
    corpo_->addWidget(new LoadWidget(true, QString(), true));
    auto *conteudo = new QWidget;
    auto *c = new QVBoxLayout(conteudo);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(0);
    lista_ = new QStackedWidget;
    // With products: the notice, the header and the rows.
    auto *comProdutos = new QWidget;
    auto *cp = new QVBoxLayout(comProdutos);
    cp->setContentsMargins(0, 0, 0, 0);
    cp->setSpacing(0);
    auto *aviso = new QFrame;
    aviso->setObjectName(QStringLiteral("aviso sem contagem"));
    // The spaces in the object name must be escaped in the selector. Selecting by name keeps the
    // background off the labels inside, since QLabel is itself a QFrame and a plain QFrame rule
    // would reach them.
    aviso->setStyleSheet(QStringLiteral("QFrame#aviso\\ sem\\ contagem { background: #fdecea; border-radius: 8px; }"));
    auto *av = new QVBoxLayout(aviso);
    av->setContentsMargins(16, 12, 16, 12);
    auto *textoAviso = rotulo(QStringLiteral("Os produtos listados abaixo possuem estoque no sistema, porém, não foram adicionados na "
                                             "contagem.\nEdite o estoque dos itens ou zere todos clicando abaixo."),
                              TextStyle::bodyMedium);
    textoAviso->setWordWrap(true);
    av->addWidget(textoAviso);
    grupos_ = rotulo(QString(), TextStyle::bodySmall);
    grupos_->setObjectName(QStringLiteral("grupos"));
    grupos_->setWordWrap(true);
    // Limits the group names to two lines plus 2 pixels, so a long selection cannot push the
    // products down; a line spacing of 18 gives 38 pixels.
    grupos_->setMaximumHeight(grupos_->fontMetrics().lineSpacing() * 2 + 2);
    av->addWidget(grupos_);
    zerar_ = new QPushButton(QStringLiteral("Zerar todos"));
    zerar_->setObjectName(QStringLiteral("btn zerar todos"));
    connect(zerar_, &QPushButton::clicked, this, &BalancoEstoqueSemContagemPage::zerarTodos);
    av->addWidget(zerar_, 0, Qt::AlignLeft);
    auto *margem = new QVBoxLayout;
    margem->setContentsMargins(16, 12, 16, 8);
    margem->addWidget(aviso);
    cp->addLayout(margem);
    auto *cab = new QHBoxLayout;
    cab->setContentsMargins(16, 4, 16, 4);
    cab->addWidget(rotulo(QStringLiteral("Produtos"), TextStyle::titleSmall, 600));
    cab->addStretch();
    cab->addWidget(rotulo(QStringLiteral("Estoque"), TextStyle::titleSmall, 600));
    cp->addLayout(cab);
    cp->addWidget(listaRolavel(itens_), 1);
    lista_->addWidget(comProdutos);
    // Without: everything counted.
    auto *todos = new QWidget;
    todos->setObjectName(QStringLiteral("todos contados"));
    auto *tc = new QVBoxLayout(todos);
    tc->addStretch();
    auto *check = new QLabel;
    check->setPixmap(app_icons::pixmap(AppIcon::checkCircle, 96, QColor(0x2e, 0x7d, 0x32)));
    check->setAlignment(Qt::AlignCenter);
    tc->addWidget(check);
    auto *tudo = rotulo(QStringLiteral("Todos os produtos foram contabilizados."), TextStyle::titleMedium);
    tudo->setAlignment(Qt::AlignCenter);
    tc->addWidget(tudo);
    tc->addStretch();
    lista_->addWidget(todos);
    c->addWidget(lista_, 1);
    c->addSpacing(15);
    continuar_ = new ButtonWidget([this] { proximoPasso(false); }, QStringLiteral("Continuar"),
                                  {.objectName = QStringLiteral("btn continuar")});
    auto *b = new QHBoxLayout;
    b->setContentsMargins(16, 0, 16, 0);
    b->addWidget(continuar_);
    c->addLayout(b);
    c->addSpacing(15);
    corpo_->addWidget(conteudo);
    col->addWidget(corpo_, 1);

    // Assigning a new list to produtos is what refreshes the page, so contar() and zerarTodos() do
    // not call montar() themselves.
    reacoes_ << observable::react(controller_->loading_, [this](bool l) { corpo_->setCurrentIndex(l ? 0 : 1); })
             << observable::react(controller_->produtos, [this] { montar(); });
    corpo_->setCurrentIndex(1);
    montar();
    // Runs once the constructor is done and control is back in the event loop. A failure is shown
    // here because nothing above this lambda would handle it.
    QTimer::singleShot(0, this, [this] {
        try {
            controller_->load(*cadastro_->balanco.value());
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e));
        }
    });
}

// Derives the whole view from the product list. The skip button and an enabled "Continuar" exclude
// each other: with two products left only skipping is possible, with none only continuing.
void BalancoEstoqueSemContagemPage::montar() {
    const auto produtos = controller_->produtos.value();
    pular_->setVisible(!produtos.isEmpty());
    continuar_->setEnabled(produtos.isEmpty());
    lista_->setCurrentIndex(produtos.isEmpty() ? 1 : 0);
    grupos_->setText(ext::useCorrectEllipsis(QStringLiteral("Grupos: ") + cadastro_->gruposDisplay() + QLatin1Char('.')));
    limparLista(itens_);
    // Dropped together with the rows, so linhas() does not hand out pointers from an earlier
    // build.
    linhas_.clear();
    for (int i = 0; i < produtos.size(); ++i) {
        const ProdutoDto &p = *produtos[i];
        if (i > 0) {
            auto *d = new QFrame;
            d->setFrameShape(QFrame::HLine);
            d->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
            itens_->addWidget(d);
        }
        // The row carries its index in the list, not the product. That holds because each change
        // of the list rebuilds the rows with new indexes.
        auto *linha = new dialogo_pecas::LinhaClicavel([this, i] { contar(i); });
        linha->setObjectName(QStringLiteral("produto"));
        auto *row = new QHBoxLayout(linha);
        row->setContentsMargins(16, 6, 16, 6);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(0);
        textos->addWidget(rotulo(p.descricao, TextStyle::bodyMedium));
        textos->addWidget(rotulo(gruposDoProduto(p), TextStyle::bodySmall));
        row->addLayout(textos, 1);
        row->addWidget(rotulo(p.estoqueDisplay(), TextStyle::bodyMedium));
        itens_->addWidget(linha);
        linhas_ << linha;
    }
    itens_->addStretch();
}

QList<QWidget *> BalancoEstoqueSemContagemPage::linhas() const { return linhas_; }

// Asks for the quantity of one product and moves it from the list into the count. An index outside
// the list is ignored, and cancelling the dialog leaves list, count and flags untouched.
void BalancoEstoqueSemContagemPage::contar(int posicao) {
    const auto produtos = controller_->produtos.value();
    if (posicao < 0 || posicao >= produtos.size()) return;
    const ProdutoContavel p = produtos[posicao];
    auto *cabeca = new QWidget;
    auto *cc = new QVBoxLayout(cabeca);
    cc->setContentsMargins(0, 0, 0, 0);
    cc->addWidget(rotulo(p->descricao, TextStyle::titleMedium, 600));
    cc->addWidget(rotulo(gruposDoProduto(*p) + QStringLiteral("\nEstoque: ") + p->estoqueDisplay(), TextStyle::bodySmall));
    const auto quantidade = InformarQuantidadeDialog::show(this, 0, 0, p->numeroCasasDecimaisEstoque(),
                                                           {.child = cabeca, .confirmText = QStringLiteral("ADICIONAR")});
    if (!quantidade) return;
    // The product enters the count before it leaves the list, so an exception here leaves it
    // listed.
    cadastro_->adicionarProduto(*ProdutoStore::fromDto(*p), *quantidade);
    auto restantes = controller_->produtos.value();
    // posicao was checked against the list read before the dialog, so the list must keep its order
    // while the dialog is open.
    restantes.removeAt(posicao);
    controller_->produtos = restantes;
    // The last product sets a different flag from the others. Counting three by hand sets
    // editouAlgumItem_ on the first two and editouTodosItensManualmente_ on the third; a single
    // product sets just the latter. The last one needs no snackbar, as the page then shows that
    // everything was counted.
    if (!restantes.isEmpty()) {
        showSnackBar();
        editouAlgumItem_ = true;
    } else {
        editouTodosItensManualmente_ = true;
    }
}

void BalancoEstoqueSemContagemPage::showSnackBar() {
    auto *barra = new QFrame(this);
    barra->setObjectName(QStringLiteral("snackbar produto adicionado"));
    // This rule also matches the labels inside, which is why both of them switch their border off
    // again.
    barra->setStyleSheet(QStringLiteral("QFrame { background: white; border-radius: 6px; border: 1px solid #e0e0e0; }"));
    auto *row = new QHBoxLayout(barra);
    auto *icone = new QLabel;
    icone->setPixmap(app_icons::pixmap(AppIcon::checkCircle, 20, QColor(0x2e, 0x7d, 0x32)));
    icone->setStyleSheet(QStringLiteral("border: none;"));
    row->addWidget(icone);
    auto *texto = new QLabel(QStringLiteral("Produto adicionado na contagem!"));
    texto->setStyleSheet(QStringLiteral("color: black; border: none;"));
    row->addWidget(texto);
    // The bar is in no layout, so it needs its size now for the position below to be right.
    barra->adjustSize();
    // Floating above the bottom button.
    barra->move((width() - barra->width()) / 2, height() - barra->height() - continuar_->height() - 40);
    barra->show();
    barra->raise();
    // The bar is the timer's context, so nothing fires if it is destroyed with the page before the
    // 3 seconds are over.
    QTimer::singleShot(3000, barra, [barra] { modular::Modular::discard(barra); });
}

// Adds the listed products to the count with quantity 0, so they take part in it as counted lines
// instead of being absent. Declining the question changes nothing.
void BalancoEstoqueSemContagemPage::zerarTodos() {
    if (!ConfirmDialog::confirm(this, std::nullopt, QStringLiteral("Deseja zerar o estoque dos produtos listados?"),
                                QStringLiteral("ZERAR")))
        return;
    // This copy outlives the clearing below, so the report still gets the original number: 12
    // listed products are reported as 12, not 0.
    const auto produtos = controller_->produtos.value();
    for (const auto &p : produtos) cadastro_->adicionarProduto(*ProdutoStore::fromDto(*p), 0);
    controller_->produtos = QList<ProdutoContavel>{};
    zerouTodos_ = true;
    ColetaDadosUtil::balancoEstoqueZerarTodos(cadastro_->gruposDisplay(), int(produtos.size()));
}

// Opens the difference page and handles its return. pular has no effect on the navigation; it is
// just passed on to the report.
void BalancoEstoqueSemContagemPage::proximoPasso(bool pular) {
    try {
        // The callback runs when the other page closes, by which time this one may be gone; the
        // guarded pointer turns null in that case.
        QPointer<BalancoEstoqueSemContagemPage> eu(this);
        modular::Modular::to().push(route().page(QStringLiteral("balanco_estoque_quebra_estoque")).to(), {},
                                    [eu, pular](const QVariant &r) {
                                        if (!eu) return;
                                        ColetaDadosUtil::balancoEstoqueSemContagemPularOuContinuar(
                                            eu->zerouTodos_, eu->editouAlgumItem_, eu->editouTodosItensManualmente_, pular);
                                        const bool comResultado = r.isValid() && r.canConvert<BalancoEstoqueDto>();
                                        // Going back without a result keeps this page open while
                                        // products remain. With none left there is nothing to do
                                        // here, so it closes too, with an empty result. A saved
                                        // count closes it in either case and is passed on to the
                                        // page below.
                                        if (!comResultado && !eu->controller_->produtos.value().isEmpty()) return;
                                        // The pop waits for the event loop, so this callback
                                        // finishes before its own page is removed.
                                        QTimer::singleShot(0, eu, [eu, r, comResultado] {
                                            if (eu) modular::Modular::popPage(eu, comResultado ? r : QVariant());
                                        });
                                    });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}
