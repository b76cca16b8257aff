/*
 * Shows the items of one purchase invoice and leads the user from linking them to the cost review.
 * The page loads the entry through its controller, then builds a wide layout (list beside form) or
 * a narrow one (list, with the form as a dialog). The selected item, the editing flag and the
 * entry live in the controller as observable properties; list, form pane and toolbar react to them
 * instead of calling each other. A click goes from the row through escolher() to the controller
 * and comes back as a redraw. Leaving, deleting and finishing the review end in fechar, whose
 * answer tells them apart.
 */
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/pages/produtos_nota_fiscal_page.h"

#include "app/modules/estoque/components/lista_rolavel.h"
#include "app/modules/estoque/components/pecas_tela.h"
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/components/produto_nota_fiscal_widget.h"
#include "app/modules/estoque/submodules/estoque_finalizacao/dtos/estoque_finalizacao_entrada_dto.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/plugins/share/share_plugin.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using pecas_tela::divisor;
using pecas_tela::limpar;
using pecas_tela::rotulo;

namespace {

const QColor kSemProduto = QColor(236, 64, 64);

// Hands back the label it was given, so it can wrap rotulo(...) in place; a linked item's label
// keeps its default colour.
QLabel *vermelhoSem(QLabel *l, bool semProduto) {
    if (semProduto) l->setStyleSheet(QStringLiteral("color: %1;").arg(kSemProduto.name()));
    return l;
}

}  // namespace

// ---- item list ---------------------------------------------------------------

ListagemProdutosNotaFiscalWidget::ListagemProdutosNotaFiscalWidget(std::shared_ptr<ProdutosNotaFiscalController> controller,
                                                                   bool isSmallScreen,
                                                                   std::function<void(const EntradaItemPtr &)> onEscolher,
                                                                   std::function<void()> onGerenciaCustos, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), onEscolher_(std::move(onEscolher)) {
    setObjectName(QStringLiteral("ListagemProdutosNotaFiscalWidget"));
    setProperty("isSmallScreen", isSmallScreen);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 16);
    col->addWidget(rotulo(QStringLiteral("Produtos"), TextStyle::titleSmall, 600));
    // listaRolavel() sets itens_ to the layout that receives the rows. It and gerencia_ must both
    // exist before ligar() runs at the end, since montar() uses the two.
    QScrollArea *scroll = listaRolavel(itens_);
    scroll->setObjectName(QStringLiteral("lista itens"));
    col->addWidget(scroll, 1);
    gerencia_ = new ButtonWidget(std::move(onGerenciaCustos), QStringLiteral("Gerência de custos"),
                                 {.objectName = QStringLiteral("btn gerencia custos")});
    col->addWidget(gerencia_);
    // These reactions stay for the life of the widget, while reacoesItens_ belongs to the current
    // entry and is renewed by ligar(). A new entry needs ligar() because its items are other
    // objects; a change of selection or editing state alters only the look of the rows and the
    // button, so montar() is enough.
    reacoes_ << observable::react(controller_->entrada, [this] { ligar(); })
             << observable::react(controller_->entradaItemSelected, [this] { montar(); })
             << observable::react(controller_->editandoProduto, [this] { montar(); });
    ligar();
}

void ListagemProdutosNotaFiscalWidget::ligar() {
    // Dropping the former reactions first keeps items of an old list from redrawing this one, and
    // keeps an item from being followed twice when ligar() runs again.
    reacoesItens_.clear();
    const auto e = controller_->entrada.value();
    // A new list of items is followed from the event loop: these very reactions are replaced.
    reacoesItens_ << observable::react(e->itens, [this] { QTimer::singleShot(0, this, [this] { ligar(); }); }) << observable::react(e->temProdutoNaoVinculado, [this] { montar(); });
    // These are values a row displays. A link saved on one item and passed on by
    // updateEntradaItens() to others with its barcode therefore redraws the list without a new
    // selection.
    for (const auto &i : e->itens.value())
        reacoesItens_ << observable::react(i->descricaoProduto, [this] { montar(); })
                      << observable::react(i->quantidadeDisplay, [this] { montar(); })
                      << observable::react(i->codigoBarrasDisplay, [this] { montar(); })
                      << observable::react(i->linkProposto, [this] { montar(); });
    montar();
}

// Rebuilds the whole list from the controller's present state rather than patching single rows, so
// any reaction may call it, in any order. Three items give three rows and two dividers, followed
// by a stretch that holds them at the top; an empty entry leaves the stretch alone.
void ListagemProdutosNotaFiscalWidget::montar() {
    const auto e = controller_->entrada.value();
    // The button waits for the products and for an open edit to end. What else can hold the review
    // back, such as a quantity still asked, is told by gerenciaCustos() on the click.
    gerencia_->setEnabled(!e->temProdutoNaoVinculado.value() && !controller_->editandoProduto.value());
    limpar(itens_);
    const auto itens = e->itens.value();
    const auto selecionado = controller_->entradaItemSelected.value();
    for (int n = 0; n < itens.size(); ++n) {
        const EntradaItemPtr item = itens[n];
        if (n > 0) itens_->addWidget(divisor(Qt::Horizontal));
        // The row keeps its own copy of the item pointer, so its click does not depend on the
        // position in the list. The test on onEscolher_ matters because calling an empty
        // std::function throws.
        auto *linha = new dialogo_pecas::LinhaClicavel([this, item] {
            if (onEscolher_) onEscolher_(item);
        });
        // The name serves twice: the style sheet below selects the row by "#item", and linhas()
        // finds the rows by it. Renaming it in one place breaks the others.
        linha->setObjectName(QStringLiteral("item"));
        // A QWidget subclass does not paint a style sheet background by itself; without this
        // attribute the white mark of the selected row could fail to show.
        linha->setAttribute(Qt::WA_StyledBackground);
        if (item == selecionado) linha->setStyleSheet(QStringLiteral("#item { background: white; }"));
        auto *textos = new QVBoxLayout(linha);
        textos->setContentsMargins(8, 8, 8, 8);
        textos->setSpacing(2);
        const bool sem = !item->produtoVinculado.value();
        auto *titulo = vermelhoSem(rotulo(item->descricaoProduto.value(), TextStyle::bodyMedium, 600), sem);
        titulo->setObjectName(QStringLiteral("descricao"));
        titulo->setWordWrap(true);
        textos->addWidget(titulo);
        textos->addWidget(rotulo(QStringLiteral("Cód. barras: ") + item->codigoBarrasDisplay.value().value_or(QString()), TextStyle::bodySmall));
        auto *qtds = new QHBoxLayout;
        qtds->addWidget(rotulo(QStringLiteral("Qtd. NF: ") +
                                   (item->notaFiscalCompraProduto ? item->notaFiscalCompraProduto->qtdDisplay() : QString()),
                               TextStyle::bodySmall));
        qtds->addStretch();
        auto *recebida = vermelhoSem(rotulo(QStringLiteral("Qtd. produto: ") + item->quantidadeDisplay.value(), TextStyle::bodySmall), sem);
        recebida->setObjectName(QStringLiteral("quantidade"));
        qtds->addWidget(recebida);
        textos->addLayout(qtds);
        // A proposed link means the product is known but the factor is not certain, so the row can
        // have a black title and still carry this red question.
        if (item->linkProposto.value()) {
            auto *pergunta = vermelhoSem(rotulo(QStringLiteral("Confirme a quantidade recebida"), TextStyle::bodySmall, 600), true);
            pergunta->setObjectName(QStringLiteral("pergunta quantidade"));
            textos->addWidget(pergunta);
        }
        itens_->addWidget(linha);
    }
    itens_->addStretch();
}

// Rows cleared by the last montar() can still be children of the widget for a while; apagando()
// filters them out, or a rebuilt list would be counted twice.
QList<QWidget *> ListagemProdutosNotaFiscalWidget::linhas() const {
    QList<QWidget *> out;
    for (QWidget *l : findChildren<QWidget *>(QStringLiteral("item")))
        if (!pecas_tela::apagando(l)) out << l;
    return out;
}

// One inner list for each row, in the order of linhas(). A row whose quantity is still asked has
// one text more than the others, so read the texts with that in mind.
QList<QStringList> ListagemProdutosNotaFiscalWidget::textos() const {
    QList<QStringList> out;
    for (QWidget *l : linhas()) {
        QStringList t;
        for (QLabel *label : l->findChildren<QLabel *>()) t << label->text();
        out << t;
    }
    return out;
}

// ---- page --------------------------------------------------------------------

ProdutosNotaFiscalPage::ProdutosNotaFiscalPage(std::shared_ptr<ProdutosNotaFiscalController> controller,
                                               std::shared_ptr<ProdutoNotaFiscalController> produtoController, QString idNotaFiscal,
                                               QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), produto_(std::move(produtoController)), idNotaFiscal_(std::move(idNotaFiscal)) {
    setObjectName(QStringLiteral("ProdutosNotaFiscalPage"));
    // The default answer path pops this page from the navigator. It is a public member, so the
    // owner can put another function in its place after construction.
    fechar = [this](const QVariant &resposta) {
        modular::Modular::popPage(this, resposta);
    };
    // The linking steps run behind the progress dialog of this page.
    QPointer<ProdutosNotaFiscalPage> self(this);
    // The linking controller is a shared object that can outlive this page, hence the QPointer
    // instead of a plain this. The work is captured by reference, which holds because inProgress()
    // returns only after it has run.
    produto_->executar = [self](const QString &mensagem, const std::function<void()> &trabalho) {
        LoadingDialog::inProgress<void>(self, mensagem, [&trabalho](LoadingDialogController &) { trabalho(); });
    };
    auto *pagina = new QWidget;
    auto *col = new QVBoxLayout(pagina);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    compartilhar_ = pecas_tela::botaoBarra(QStringLiteral("btn compartilhar xml"), QStringLiteral("Compartilhar XML"), AppIcon::share);
    connect(compartilhar_, &QToolButton::clicked, this, &ProdutosNotaFiscalPage::compartilharXML);
    excluir_ = pecas_tela::botaoBarra(QStringLiteral("btn excluir nota"), QStringLiteral("Excluir nota fiscal"), AppIcon::deleteIcon);
    connect(excluir_, &QToolButton::clicked, this, &ProdutosNotaFiscalPage::excluirNotaFiscal);
    col->addWidget(new AppBarWidget(QStringLiteral("Nota fiscal"), {compartilhar_, excluir_}));
    // Index 0 is the loading view and index 1 the layouts, added later; the loading reaction below
    // switches between them by these positions.
    corpo_ = new QStackedWidget;
    carregando_ = new LoadWidget(true, QString(), false, corpo_);
    corpo_->addWidget(carregando_);
    col->addWidget(corpo_, 1);
    // While a form is being edited the invoice can be neither shared nor deleted, so the record
    // cannot vanish under an unsaved link.
    reacoes_ << observable::react(controller_->editandoProduto, [this](bool editando) {
        compartilhar_->setEnabled(!editando);
        excluir_->setEnabled(!editando);
    });
    reacoes_ << observable::react(controller_->loading, [this](bool l) {
        // A count of 1 means only the loading view is there. The layouts are built once, at the
        // first end of loading, so that largo() finds the loaded items when it picks the first; a
        // later load only switches the index.
        if (!l && corpo_->count() == 1) {
            auto *layouts = new DefaultOrientationBuilder(
                [this](QWidget *, Orientation o) { return o == Orientation::landscape ? largo() : estreito(); }, orientacao_, 700);
            corpo_->addWidget(layouts);
        }
        corpo_->setCurrentIndex(l ? 0 : 1);
    });

    // The page never closes by itself on a back request.
    auto *escopo = new PopScopeWidget(false, [this](bool saiu) {
        // With saiu false the pop was held back, and the choice falls to voltar(). It runs from
        // the event loop because it may open a dialog and close the page, which should not happen
        // inside the pop request.
        if (!saiu) QTimer::singleShot(0, this, [this] { voltar(); });
    }, pagina);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(escopo);
    // Started from the event loop so that the constructor has returned and an error dialog has a
    // finished page as its parent.
    QTimer::singleShot(0, this, [this] { carregar(); });
}

// load() raises on failure but still ends the loading state, so the error dialog appears over the
// layouts of an empty entry and not over a spinner.
void ProdutosNotaFiscalPage::carregar() {
    try {
        controller_->load(idNotaFiscal_);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

// List on the left, pane on the right. The pane has no click handler of its own: it follows
// entradaItemSelected, so a selection set from anywhere in the controller replaces the form.
QWidget *ProdutosNotaFiscalPage::largo() {
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *lista = new ListagemProdutosNotaFiscalWidget(controller_, false, [this](const EntradaItemPtr &i) { escolher(i); },
                                                       [this] { gerenciaCustos(); });
    lista->setFixedWidth(380);
    row->addWidget(lista);
    row->addWidget(divisor(Qt::Vertical));
    auto *painel = new QStackedWidget;
    painel->setObjectName(QStringLiteral("painel produto"));
    row->addWidget(painel, 1);
    auto mostrar = [this, painel] {
        // The old form is closed first: it tells that nothing is edited any more.
        while (QWidget *velho = painel->widget(0)) {
            if (auto *form = qobject_cast<ProdutoNotaFiscalWidget *>(velho)) form->encerrar();
            // removeWidget() takes the widget out of the stack without deleting it, so discard()
            // has to follow. The removal is also what moves the loop on, since it keeps asking for
            // position 0 until the stack is empty.
            painel->removeWidget(velho);
            modular::Modular::discard(velho);
        }
        const EntradaItemPtr item = controller_->entradaItemSelected.value();
        if (!item) {
            painel->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhum produto selecionado.")));
            return;
        }
        // The callbacks hold the controller by shared pointer and not the page, so a form that
        // reports its end late still has a valid target.
        painel->addWidget(new ProdutoNotaFiscalWidget(
            produto_, item, false, [c = controller_](const EntradaItemPtr &i) { c->updateEntradaItens(i); },
            [c = controller_](bool editando) { c->setEditandoProduto(editando); }));
    };
    // A first item is chosen before the reaction below exists, and the pane is then filled by the
    // direct mostrar() call. A selection already made is kept.
    if (!controller_->entradaItemSelected.value() && !controller_->entrada.value()->itens.value().isEmpty())
        controller_->setEntradaItemSelected(controller_->entrada.value()->itens.value().first());
    auto reacao = std::make_shared<observable::Reactions>();
    *reacao << observable::react(controller_->entradaItemSelected, mostrar);
    connect(w, &QObject::destroyed, [reacao] {});  // held while the panel lives
    mostrar();
    return w;
}

// Clears the selection because a row here opens a dialog instead of filling a pane; no row should
// stay marked as selected.
QWidget *ProdutosNotaFiscalPage::estreito() {
    controller_->setEntradaItemSelected(nullptr);
    return new ListagemProdutosNotaFiscalWidget(controller_, true, [this](const EntradaItemPtr &i) { escolher(i); },
                                                [this] { gerenciaCustos(); });
}

// Asks visibility relative to this page, so a list inside a hidden layout is passed over, yet the
// answer does not depend on the window itself being shown. Null before the layouts are built.
ListagemProdutosNotaFiscalWidget *ProdutosNotaFiscalPage::listagem() const {
    for (auto *l : findChildren<ListagemProdutosNotaFiscalWidget *>())
        if (l->isVisibleTo(this)) return l;
    return nullptr;
}

ProdutoNotaFiscalWidget *ProdutosNotaFiscalPage::formulario() const {
    for (auto *f : findChildren<ProdutoNotaFiscalWidget *>())
        if (f->isVisibleTo(this)) return f;
    return nullptr;
}

// On the narrow layout the form opens over the list and the selection stays untouched. On the wide
// one the item is only selected, and the pane's reaction does the rest.
void ProdutosNotaFiscalPage::escolher(const EntradaItemPtr &item) {
    if (!layoutLargo()) {
        ProdutoNotaFiscalWidget::show(
            this, produto_, item, [c = controller_](const EntradaItemPtr &i) { c->updateEntradaItens(i); },
            [c = controller_](bool editando) { c->setEditandoProduto(editando); });
        return;
    }
    // This test comes before the discard question: clicking the row already open must neither ask
    // nor rebuild the form. Refusing the question leaves selection and form as they are.
    if (item == controller_->entradaItemSelected.value()) return;
    if (controller_->editandoProduto.value() && !DiscardConfirmationWidget::show(this)) return;
    controller_->setEntradaItemSelected(item);
}

// Escape takes the same way out as a back request, discard question included. Repeats from a held
// key are not handled here, or one long press could answer or reopen the question; they go to the
// base class like other keys.
void ProdutosNotaFiscalPage::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape && !e->isAutoRepeat()) {
        e->accept();
        voltar();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The question is asked only during an edit. The answer is a QVariant holding false, which differs
// from the empty QVariant sent after a deletion or a finished review.
void ProdutosNotaFiscalPage::voltar() {
    if (controller_->editandoProduto.value() && !DiscardConfirmationWidget::show(this)) return;
    fechar(QVariant(false));
}

// The record is copied out of the store before the dialog starts, and the work uses that copy.
// Writing the document and sharing it are separate steps: only the first runs behind the progress
// dialog, and an exception from either ends in the error dialog.
void ProdutosNotaFiscalPage::compartilharXML() {
    try {
        const auto nota = controller_->entrada.value()->notaFiscalCompra;
        const std::optional<NotaFiscalCompraDto> dto = nota ? std::optional(nota->toDto()) : std::nullopt;
        const QString caminho = LoadingDialog::inProgress<QString>(
            this, QStringLiteral("Compartilhando XML..."),
            [dto](LoadingDialogController &) { return ProdutosNotaFiscalController::gravarXML(dto); });
        SharePlugin::instance().shareFiles({QFileInfo(caminho)}, QStringLiteral("XML da nota fiscal ") + dto->chaveAcesso);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void ProdutosNotaFiscalPage::excluirNotaFiscal() {
    if (!ConfirmDialog::confirm(this, std::nullopt, QStringLiteral("Excluir a nota fiscal?"), QStringLiteral("EXCLUIR"))) return;
    try {
        // The record is taken here; the deletion (cloud first) runs behind the dialog.
        const NotaFiscalCompraDto nota = controller_->notaParaExcluir();
        // The work keeps its own shared pointer to the controller and a copy of the record, so it
        // needs nothing from the page while it runs.
        const auto c = controller_;
        LoadingDialog::inProgress<void>(this, QStringLiteral("Excluindo a nota fiscal..."),
                                        [c, nota](LoadingDialogController &) { c->excluirNotaFiscal(nota); });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        // Without this return a failed deletion would close the page with the answer of a
        // successful one.
        return;
    }
    fechar(QVariant());
}

// Asks for the pending reason first and opens nothing while there is one. Otherwise the review
// receives the store pointer itself, so it starts from the links and quantities held in memory
// here.
void ProdutosNotaFiscalPage::gerenciaCustos() {
    if (const auto pendencia = controller_->pendenciaGerenciaCusto()) {
        ErrorDialog::show(this, *pendencia);
        return;
    }
    QVariantMap args;
    args.insert(QStringLiteral("entrada"), QVariant::fromValue(controller_->entrada.value()));
    QPointer<ProdutosNotaFiscalPage> self(this);
    try {
        modular::Modular::to().push(route().page(QStringLiteral("gerencia_custo")).to(), args, [self](const QVariant &r) {
            // The page may be gone by the time the review answers, so the pointer is tested here
            // and again in the deferred call. Only a finalisation DTO counts as finished; closing
            // this page waits for the event loop, so that it does not happen inside the review's
            // own return.
            if (!self || !r.canConvert<EstoqueFinalizacaoEntradaDto>()) return;  // left without finishing
            QTimer::singleShot(0, self, [self] {
                if (self) self->fechar(QVariant());
            });
        });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}
