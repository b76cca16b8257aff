/*
 * Builds the screen that edits one stock count: its groups, its counted lines and, in the wide
 * layout, the entry form beside them. The page loads the count through the controller from the
 * event loop, and both layouts work on that same controller. The list subscribes to the count's
 * items, groups and status and redraws itself on a change, so its buttons just call the controller
 * and never edit rows directly. "Continuar" opens the next page, and a count returned from there
 * closes this page with it as the result. Going back passes through voltar(), which deals with
 * unsaved changes first.
 */
#include "app/modules/estoque/submodules/balanco_estoque/pages/cadastro/balanco_estoque_cadastro_page.h"

#include "app/modules/estoque/components/lista_rolavel.h"
#include "app/modules/estoque/components/pecas_tela.h"
#include "app/modules/produto/components/button_add_item_widget.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/routing/routing.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QEasingCurve>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using pecas_tela::rotulo;
using pecas_tela::divisor;
using pecas_tela::limpar;

// ---- counted lines -------------------------------------------------------------

ListagemItensBalancoEstoqueWidget::ListagemItensBalancoEstoqueWidget(std::shared_ptr<BalancoEstoqueCadastroController> controller,
                                                                     bool mostrarBotaoAdicionar, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), mostrarBotaoAdicionar_(mostrarBotaoAdicionar) {
    setObjectName(QStringLiteral("ListagemItensBalancoEstoqueWidget"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 0);
    col->setSpacing(0);
    auto *cabeca = new QHBoxLayout;
    cabeca->addWidget(rotulo(QStringLiteral("Grupos"), TextStyle::titleSmall, 600));
    cabeca->addSpacing(12);
    alterar_ = new QPushButton(QStringLiteral("Alterar"));
    alterar_->setObjectName(QStringLiteral("btn alterar grupos"));
    alterar_->setFlat(true);
    connect(alterar_, &QPushButton::clicked, this, [this] {
        try {
            modular::Modular::to().push(
                route().page(QStringLiteral("selecionar")).to(),
                QVariantMap{{QStringLiteral("dto"), QVariant::fromValue(controller_->dtoGrupos())},
                            {QStringLiteral("onSave"), QVariant::fromValue(GrupoSelecionarOnSave(
                                                           &BalancoEstoqueCadastroController::onSaveGrupos))},
                            {QStringLiteral("onValidate"), QVariant::fromValue(GrupoSelecionarOnValidate(
                                                               &BalancoEstoqueCadastroController::onValidateGrupos))}},
                [c = controller_](const QVariant &r) {
                    // The callback holds the controller and not this widget, because a change of
                    // layout can replace the list while the group page is open. Closing that page
                    // without a valid choice reaches the controller as nullopt.
                    c->aplicarGrupos(r.canConvert<GruposSelecionar>() && r.isValid()
                                         ? std::optional<GruposSelecionar>(r.value<GruposSelecionar>())
                                         : std::nullopt);
                });
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e));
        }
    });
    cabeca->addWidget(alterar_);
    cabeca->addStretch();
    col->addLayout(cabeca);
    grupos_ = rotulo(QString(), TextStyle::bodyMedium);
    grupos_->setObjectName(QStringLiteral("grupos"));
    grupos_->setWordWrap(true);
    col->addWidget(grupos_);
    col->addSpacing(15);
    col->addWidget(rotulo(QStringLiteral("Produtos"), TextStyle::titleSmall, 600));
    // itens_ is the layout that montar() clears and fills, so this has to run before ligar() is
    // called below.
    scroll_ = listaRolavel(itens_);
    scroll_->setObjectName(QStringLiteral("lista itens"));
    col->addWidget(scroll_, 1);
    col->addSpacing(15);
    // The narrow layout has no room for the entry form and opens it as a dialog from this button.
    // In the wide layout the pointer isn't set here, and montar() tests it before use.
    if (mostrarBotaoAdicionar_) {
        adicionarProduto_ = new ButtonAddItemWidget(QStringLiteral("Adicionar produto"),
                                                    [this] { AdicionarItemBalancoEstoqueWidget::show(this, controller_); });
        adicionarProduto_->setObjectName(QStringLiteral("btn adicionar produto"));
        col->addWidget(adicionarProduto_);
        col->addSpacing(15);
    }
    continuar_ = new ButtonWidget([this] { continuar(); }, QStringLiteral("Continuar"),
                                  {.objectName = QStringLiteral("btn continuar")});
    col->addWidget(continuar_);
    col->addSpacing(15);

    // Two levels of subscription: this one notices that the controller holds another count, and
    // ligar() then follows the fields of that count.
    reacoes_ << observable::react(controller_->balanco, [this] { ligar(); });
    ligar();
    // After an added line the list shows its end (half a second later, over half a second).
    controller_->rolarAteUltimoItem = [this] {
        // The controller has a single slot for this callback, so the list built last is the one
        // that scrolls.
        pecas_tela::rolarAteOFim(scroll_, 500);
    };
}

void ListagemItensBalancoEstoqueWidget::ligar() {
    // The old subscriptions belong to the count held before. Left in place, they would go on
    // redrawing for a store that is no longer shown and would pile up with each call.
    reacoesBalanco_.clear();
    const auto b = controller_->balanco.value();
    reacoesBalanco_ << observable::react(b->itens, [this] { montar(); }) << observable::react(b->grupos, [this] { montar(); })
                    << observable::react(b->status, [this] { montar(); });
    montar();
}

// Draws the whole list again from the controller's state, whichever of the observed values
// changed. Rows keep nothing of their own, so anything a row must remember belongs in the
// controller or the item.
void ListagemItensBalancoEstoqueWidget::montar() {
    const bool pendente = controller_->balancoAguardandoFinalizacao();
    alterar_->setVisible(pendente);
    grupos_->setText(controller_->gruposDisplay());
    if (adicionarProduto_) adicionarProduto_->setVisible(pendente);
    const auto itens = controller_->itensAdicionados();
    // The same condition that continuar() tests again before it moves on.
    continuar_->setEnabled(!itens.isEmpty());
    limpar(itens_);
    if (itens.isEmpty()) {
        auto *vazio = new NenhumRegistroWidget(QStringLiteral("Nenhum produto adicionado."));
        vazio->setObjectName(QStringLiteral("nenhum produto"));
        itens_->addWidget(vazio);
        // Leaves before the loop and the closing stretch, so the notice is the sole content of the
        // list.
        return;
    }
    for (int i = 0; i < itens.size(); ++i) {
        const BalancoEstoqueItemPtr item = itens[i];
        const auto &p = *item->produto;
        if (i > 0) itens_->addWidget(divisor(Qt::Horizontal));
        auto *linha = new QWidget;
        linha->setObjectName(QStringLiteral("item"));
        auto *row = new QHBoxLayout(linha);
        row->setContentsMargins(0, 6, 0, 6);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(0);
        textos->addWidget(rotulo(p.descricao.value(), TextStyle::bodyMedium));
        // Both names stay in place when missing: "Bebidas - Sucos" with both, " - " alone with
        // neither.
        textos->addWidget(rotulo(p.prodGrupo.value().descricao.value_or(QString()) + QStringLiteral(" - ") +
                                     p.prodSubgrupo.value().descricao.value_or(QString()),
                                 TextStyle::bodySmall));
        row->addLayout(textos, 1);
        auto *qtd = rotulo(ext::quantidadeComUnidade(item->qtdEstoque.value(), p.numeroCasasDecimaisEstoque.value(),
                                                     p.prodUnidade.value().descricao.value_or(QString())),
                           TextStyle::bodyMedium, 500);
        qtd->setObjectName(QStringLiteral("quantidade"));
        row->addWidget(qtd);
        // A count that is no longer pending is read-only, so its rows get no remove button.
        if (pendente) {
            auto *remover = new QToolButton;
            remover->setObjectName(QStringLiteral("btn remover item"));
            remover->setToolTip(QStringLiteral("Remover"));
            remover->setAutoRaise(true);
            app_icons::setButtonIcon(remover, AppIcon::removeCircle);
            // Captures the shared pointer and not the loop's reference: removing the item changes
            // the list and redraws the rows, and the item must stay alive until the controller is
            // done with it.
            connect(remover, &QToolButton::clicked, this, [this, item] { controller_->removerProduto(*item); });
            row->addWidget(remover);
        }
        itens_->addWidget(linha);
    }
    // Takes up the spare height, so that a few rows stay at the top and don't spread over the
    // whole list.
    itens_->addStretch();
}

void ListagemItensBalancoEstoqueWidget::continuar() {
    try {
        if (controller_->itensAdicionados().isEmpty())
            throw AppException(QStringLiteral("Adicione produtos no balanço de estoque para continuar."));
        // Products left without a count get a page of their own first; without any, the flow goes
        // straight to the "quebra" page.
        const QString pagina = controller_->existeProdutosSemContagem() ? QStringLiteral("balanco_estoque_sem_contagem_estoque")
                                                                        : QStringLiteral("balanco_estoque_quebra_estoque");
        // The answer comes back much later, when a change of layout may already have destroyed
        // this list, so the callback holds a guarded pointer.
        QPointer<ListagemItensBalancoEstoqueWidget> eu(this);
        modular::Modular::to().push(route().page(pagina).to(), {}, [eu](const QVariant &r) {
            // A plain return from the next page brings no count, and this page then stays open for
            // further editing.
            if (!eu || !r.canConvert<BalancoEstoqueDto>() || !r.isValid()) return;
            // The stored count goes on to the list screen with this page.
            const auto dto = r.value<BalancoEstoqueDto>();
            // The callback runs while the page above is closing. Popping this page from the event
            // loop lets that finish first, so one pop isn't nested in the other.
            QTimer::singleShot(0, eu, [eu, dto] {
                if (!eu) return;
                if (modular::Navigator *nav = modular::Modular::navigator())
                    nav->popPage(nav->pageOf(eu), QVariant::fromValue(dto));
            });
        });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

// Rows cleared by montar() can still be children for a while before they are deleted, so those on
// their way out are filtered here and in linhas().
QList<QToolButton *> ListagemItensBalancoEstoqueWidget::botoesRemover() const {
    QList<QToolButton *> out;
    for (QToolButton *b : scroll_->widget()->findChildren<QToolButton *>(QStringLiteral("btn remover item")))
        if (!pecas_tela::apagando(b->parentWidget())) out << b;
    return out;
}

// Gives one entry per row on screen, holding the texts of its labels: description, group with
// subgroup, and quantity.
QList<QStringList> ListagemItensBalancoEstoqueWidget::linhas() const {
    QList<QStringList> out;
    for (QWidget *linha : scroll_->widget()->findChildren<QWidget *>(QStringLiteral("item"), Qt::FindDirectChildrenOnly)) {
        if (pecas_tela::apagando(linha)) continue;
        QStringList textos;
        for (QLabel *l : linha->findChildren<QLabel *>()) textos << l->text();
        out << textos;
    }
    return out;
}

// ---- page ----------------------------------------------------------------------

BalancoEstoqueCadastroPage::BalancoEstoqueCadastroPage(std::shared_ptr<BalancoEstoqueCadastroController> controller,
                                                       BalancoEstoqueStorePtr balanco, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), inicial_(std::move(balanco)) {
    // Only the frame is put together here; the count itself is loaded in abrir(), once the
    // constructor has returned.
    setObjectName(QStringLiteral("BalancoEstoqueCadastroPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    excluir_ = new QToolButton;
    excluir_->setObjectName(QStringLiteral("btn excluir balanco"));
    excluir_->setToolTip(QStringLiteral("Excluir balanço de estoque"));
    excluir_->setAutoRaise(true);
    app_icons::setButtonIcon(excluir_, AppIcon::deleteIcon);
    connect(excluir_, &QToolButton::clicked, this, &BalancoEstoqueCadastroPage::excluir);
    // Only a stored count still pending can be deleted.
    excluir_->setVisible(inicial_ && inicial_->status.value() != EnumStatusBalancoEstoque::finalizado);
    auto *barra = new AppBarWidget(QStringLiteral("Balanço de estoque"), {excluir_});
    col->addWidget(barra);
    corpo_ = new QStackedWidget;
    // The loader has index 0 and the layouts index 1. The reaction on loading_ below relies on
    // this order, so add new pages after these two.
    corpo_->addWidget(new LoadWidget(true, QString(), false));
    auto *layouts = new DefaultOrientationBuilder(
        [this](QWidget *, Orientation o) -> QWidget * {
            if (o == Orientation::portrait) {
                // The narrow layout is the list alone; passing true gives it the button that opens
                // the entry form as a dialog.
                auto *pequeno = new ListagemItensBalancoEstoqueWidget(controller_, true);
                pequeno->setProperty("layout", QStringLiteral("pequeno"));
                return pequeno;
            }
            auto *grande = new QWidget;
            grande->setObjectName(QStringLiteral("layout grande"));
            auto *row = new QHBoxLayout(grande);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            row->addWidget(new ListagemItensBalancoEstoqueWidget(controller_, false), 1);
            auto *linha = divisor(Qt::Vertical);
            row->addWidget(linha);
            auto *painel = new AdicionarItemBalancoEstoqueWidget(controller_, false);
            row->addWidget(painel, 1);
            // Once finished, the list takes the whole width.
            const auto ajustar = [this, l = QPointer<QFrame>(linha), a = QPointer<QWidget>(painel)] {
                const bool pendente = controller_->balancoAguardandoFinalizacao();
                // Guarded pointers, because the reaction can still fire after its layout was
                // replaced and its widgets destroyed.
                if (l) l->setVisible(pendente);
                if (a) a->setVisible(pendente);
            };
            ajustar();
            // Emptied before subscribing, so that a rebuilt layout takes the place of the previous
            // one's reaction and doesn't add a second.
            reacoesLayout_.clear();
            reacoesLayout_ << observable::react(controller_->balanco.value()->status, ajustar);
            return grande;
        },
        orientacao_, 720);
    corpo_->addWidget(layouts);
    col->addWidget(corpo_, 1);
    reacoes_ << observable::react(controller_->loading_, [this](bool l) { corpo_->setCurrentIndex(l ? 0 : 1); });
    corpo_->setCurrentIndex(1);
    // Waits for the event loop, because abrir() may replace this page, and for that the navigator
    // must already have it as the current one. Errors can then also be shown over a page that is
    // on screen.
    QTimer::singleShot(0, this, &BalancoEstoqueCadastroPage::abrir);
}

// While layouts are swapped, more than one list can exist at a time, so a visible one that isn't
// being deleted is preferred. Without such a list the first one found is returned, or null if
// there is none.
ListagemItensBalancoEstoqueWidget *BalancoEstoqueCadastroPage::listagem() const {
    for (auto *l : findChildren<ListagemItensBalancoEstoqueWidget *>())
        if (!pecas_tela::apagando(l) && l->isVisibleTo(this)) return l;
    return findChild<ListagemItensBalancoEstoqueWidget *>();
}

// Null when no entry form is showing, for example once the count is finished and the wide layout
// hides its panel.
AdicionarItemBalancoEstoqueWidget *BalancoEstoqueCadastroPage::adicionarItem() const {
    for (auto *a : findChildren<AdicionarItemBalancoEstoqueWidget *>())
        if (a->isVisibleTo(this)) return a;
    return nullptr;
}

bool BalancoEstoqueCadastroPage::layoutGrande() const {
    auto *g = findChild<QWidget *>(QStringLiteral("layout grande"));
    return g && g->isVisibleTo(this);
}

void BalancoEstoqueCadastroPage::abrir() {
    try {
        // Must come first: the status tested next is that of the loaded count, not of inicial_.
        controller_->load(inicial_);
        if (controller_->balanco.value()->status.value() == EnumStatusBalancoEstoque::finalizado) {
            // A finished count can't be edited, so the next page takes this one's place and going
            // back from there doesn't return here. The test on currentPage() leaves things alone
            // if another page has come on top in the meantime.
            if (modular::Navigator *nav = modular::Modular::navigator(); nav && nav->currentPage() == this)
                nav->replacePage(this, route().page(QStringLiteral("balanco_estoque_quebra_estoque")).to());
        }
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void BalancoEstoqueCadastroPage::fechar(const std::optional<BalancoEstoqueDto> &resultado) {
    // Without a result an invalid QVariant is passed, which a receiver can tell apart with
    // isValid(), as the callback in continuar() does.
    modular::Modular::popPage(this, resultado ? QVariant::fromValue(*resultado) : QVariant());
}

void BalancoEstoqueCadastroPage::keyPressEvent(QKeyEvent *e) {
    // Repeats are left out, so holding Escape down goes back once and doesn't call voltar() again
    // with each repeated key event.
    if (e->key() == Qt::Key_Escape && !e->isAutoRepeat()) {
        e->accept();
        voltar();
        return;
    }
    QWidget::keyPressEvent(e);
}

void BalancoEstoqueCadastroPage::voltar() {
    // A function and not a value, because the save further down can set balancoSalvo; it has to be
    // read at the moment of closing. The result is the last stored version, or nothing if the
    // count was never stored.
    const auto salvo = [this]() -> std::optional<BalancoEstoqueDto> {
        if (controller_->balancoSalvo) return controller_->balancoSalvo->toDto();
        return std::nullopt;
    };
    // Without changes there is nothing to ask. An earlier save still goes to the caller as the
    // result.
    if (!controller_->alterado) {
        fechar(salvo());
        return;
    }
    // Set from inside the callback, to tell a finished save from a discard, which show() reports
    // through its return value.
    bool salvou = false;
    const bool descartou = FormConfirmationWidget::show(this, [this, &salvou] {
        try {
            controller_->salvarOuFinalizar(false, [this](std::function<BalancoEstoqueDto()> f) {
                // The controller hands over the work as f, and the page runs it behind a loading
                // dialog and returns its result. The controller can thus save without knowing any
                // widget.
                return LoadingDialog::inProgress<BalancoEstoqueDto>(this, QStringLiteral("Salvando balanço de estoque..."),
                                                                    [f](LoadingDialogController &) { return f(); });
            });
            salvou = true;
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e));
            // Thrown again after the message so that the confirmation learns of the failure too.
            // salvou stays false, so a failed save doesn't close the page by itself.
            throw;
        }
    });
    // If the user neither saved nor discarded, the page stays open with its edits. A discard still
    // returns the version stored earlier, if there is one.
    if (salvou || descartou) fechar(salvo());
}

void BalancoEstoqueCadastroPage::excluir() {
    // Asked before anything is touched; a refusal leaves both the count and the page as they were.
    if (!ConfirmDialog::confirm(this, std::nullopt, QStringLiteral("Excluir o balanço de estoque?"), QStringLiteral("EXCLUIR")))
        return;
    try {
        const auto apagado = controller_->excluir([this](std::function<BalancoEstoqueDto()> f) {
            return LoadingDialog::inProgress<BalancoEstoqueDto>(this, QStringLiteral("Excluindo balanço de estoque..."),
                                                                [f](LoadingDialogController &) { return f(); });
        });
        // The deleted count is returned as the page's result, the same way a saved one is. This
        // line is skipped when the deletion throws, so the page then stays open after the error.
        fechar(apagado);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}
