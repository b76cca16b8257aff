/*
 * Edits one manual entry: a list of its items with supplier and total, joined on wide layouts by
 * the panel that adds products. Both parts share the controller, whose entry they change and
 * observe, so nothing is passed between the widgets directly. The page loads the entry after
 * construction, guards unsaved changes on the way out and leads to the cost review, which finishes
 * the entry. A finished or deleted entry is reported to the list through the controller before the
 * page closes.
 */
#include "app/modules/estoque/submodules/entrada_manual/pages/entrada_manual_cadastro_page.h"

#include "app/modules/estoque/components/lista_rolavel.h"
#include "app/modules/estoque/components/pecas_tela.h"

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

// ---- item list ---------------------------------------------------------------

ListagemItensEntradaManualWidget::ListagemItensEntradaManualWidget(std::shared_ptr<EntradaManualCadastroController> controller,
                                                                   bool telaPequena, std::function<void()> onGerenciaCustos,
                                                                   QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("ListagemItensEntradaManualWidget"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 16);
    auto *cabeca = new QHBoxLayout;
    cabeca->addWidget(rotulo(QStringLiteral("Fornecedor"), TextStyle::titleSmall, 600));
    fornecedor_ = new QPushButton;
    fornecedor_->setObjectName(QStringLiteral("btn fornecedor"));
    fornecedor_->setFlat(true);
    connect(fornecedor_, &QPushButton::clicked, this, [this] { controller_->selecionarFornecedor(); });
    cabeca->addWidget(fornecedor_);
    cabeca->addStretch();
    col->addLayout(cabeca);
    nome_ = new QLabel;
    nome_->setObjectName(QStringLiteral("nome fornecedor"));
    col->addWidget(nome_);
    col->addSpacing(8);
    col->addWidget(rotulo(QStringLiteral("Produtos"), TextStyle::titleSmall, 600));
    // listaRolavel sets itens_, the layout that montar clears and refills; it must be ready before
    // ligarEntrada runs below.
    scroll_ = listaRolavel(itens_);
    scroll_->setObjectName(QStringLiteral("lista itens"));
    col->addWidget(scroll_, 1);
    // Only the narrow layout needs this button. On the wide one the add panel stands beside the
    // list.
    if (telaPequena) {
        adicionarProduto_ = new ButtonWidget([this] { AdicionarItemEntradaManualWidget::show(this, controller_); },
                                             QStringLiteral("Adicionar produto"),
                                             {.style = ButtonDefaultStyle::secondary, .objectName = QStringLiteral("btn adicionar produto")});
        col->addWidget(adicionarProduto_);
    }
    auto *linhaTotal = new QHBoxLayout;
    linhaTotal->addWidget(rotulo(QStringLiteral("Total"), TextStyle::titleMedium, 600));
    linhaTotal->addStretch();
    total_ = rotulo(QString(), TextStyle::titleMedium, 600);
    total_->setObjectName(QStringLiteral("total"));
    linhaTotal->addWidget(total_);
    col->addLayout(linhaTotal);
    gerencia_ = new ButtonWidget(std::move(onGerenciaCustos), QStringLiteral("Gerência de custos"),
                                 {.objectName = QStringLiteral("btn gerencia custos")});
    col->addWidget(gerencia_);

    // Observing happens on two levels: this reaction notices that the whole entry was replaced, as
    // a load may do, and ligarEntrada then observes the fields of the new one. The direct call
    // attaches to the entry already present.
    reacoes_ << observable::react(controller_->entrada, [this] { ligarEntrada(); });
    ligarEntrada();
    // After an add, the list shows its end.
    controller_->aposAdicionar = [this] {
        // The controller has room for one such callback, so the list built last is the one that
        // scrolls.
        pecas_tela::rolarAteOFim(scroll_, 300);
    };
}

void ListagemItensEntradaManualWidget::ligarEntrada() {
    // The reactions to the previous entry go first; otherwise a change to an entry no longer shown
    // would still redraw this list.
    reacoesEntrada_.clear();
    const auto e = controller_->entrada.value();
    // One action may change several of these values and so redraw more than once. montar rebuilds
    // everything from the current entry, so a repeat gives the same result.
    reacoesEntrada_ << observable::react(e->itens, [this] { montar(); }) << observable::react(e->fornecedor, [this] { montar(); })
                    << observable::react(e->valorTotal, [this] { montar(); });
    montar();
}

void ListagemItensEntradaManualWidget::montar() {
    const auto e = controller_->entrada.value();
    const auto f = e->fornecedor.value();
    // Supplier, total and button are updated before the early return for an empty list, so they
    // are also right when the last item has been removed.
    fornecedor_->setText(f ? QStringLiteral("Alterar") : QStringLiteral("Selecionar"));
    nome_->setText(f ? f->nomeFantasia : QStringLiteral("Nenhum fornecedor informado"));
    nome_->setFont(AppTheme::font(f ? TextStyle::bodyMedium : TextStyle::bodySmall));
    total_->setText(ext::money(e->valorTotal.value()));
    const auto itens = e->itens.value();
    // The cost review needs at least one item; gerenciaCustos checks this again before going on.
    gerencia_->setEnabled(!itens.isEmpty());
    limpar(itens_);
    if (itens.isEmpty()) {
        itens_->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhum produto adicionado.")));
        return;
    }
    for (int i = 0; i < itens.size(); ++i) {
        const EntradaItemPtr item = itens[i];
        if (i > 0) itens_->addWidget(divisor(Qt::Horizontal));
        auto *linha = new QWidget;
        linha->setObjectName(QStringLiteral("item"));
        auto *row = new QHBoxLayout(linha);
        row->setContentsMargins(0, 6, 0, 6);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(0);
        auto *descricao = rotulo(item->descricaoProduto.value(), TextStyle::bodyMedium);
        descricao->setObjectName(QStringLiteral("descricao"));
        textos->addWidget(descricao);
        // The item may have no product, and the group or subgroup no description. A missing part
        // becomes empty text and the separator stays: a group "Bebidas" without a subgroup
        // description gives "Bebidas - ".
        const auto p = item->produto.value();
        textos->addWidget(rotulo((p ? p->prodGrupo.value().descricao.value_or(QString()) : QString()) + QStringLiteral(" - ") +
                                     (p ? p->prodSubgrupo.value().descricao.value_or(QString()) : QString()),
                                 TextStyle::bodySmall));
        textos->addWidget(rotulo(item->quantidadeDisplay.value() + QStringLiteral(" x ") + ext::money(item->precoCusto.value()),
                                 TextStyle::bodySmall));
        row->addLayout(textos, 1);
        auto *total = rotulo(ext::money(item->precoCustoTotal.value()), TextStyle::bodyMedium);
        total->setObjectName(QStringLiteral("total item"));
        row->addWidget(total);
        auto *remover = new QToolButton;
        remover->setObjectName(QStringLiteral("btn remover item"));
        remover->setToolTip(QStringLiteral("Remover"));
        remover->setAutoRaise(true);
        app_icons::setButtonIcon(remover, AppIcon::removeCircle);
        // The handler holds its own copy of the item pointer rather than an index, so it still
        // names the right item after others were removed.
        connect(remover, &QToolButton::clicked, this, [this, item] { controller_->removerEntradaItem(*item); });
        row->addWidget(remover);
        itens_->addWidget(linha);
    }
    itens_->addStretch();
}

QList<QToolButton *> ListagemItensEntradaManualWidget::botoesRemover() const {
    QList<QToolButton *> out;
    // Cleared rows can remain children of the list until their deletion is carried out. The filter
    // leaves them out, so that only buttons of current rows are returned.
    for (QToolButton *b : scroll_->widget()->findChildren<QToolButton *>(QStringLiteral("btn remover item")))
        if (!pecas_tela::apagando(b->parentWidget())) out << b;
    return out;
}

QList<QStringList> ListagemItensEntradaManualWidget::linhas() const {
    QList<QStringList> out;
    // Only direct children named "item" count, which leaves out dividers and the empty notice.
    // Rows waiting for deletion are skipped as in botoesRemover.
    for (QWidget *linha : scroll_->widget()->findChildren<QWidget *>(QStringLiteral("item"), Qt::FindDirectChildrenOnly)) {
        if (pecas_tela::apagando(linha)) continue;
        QStringList textos;
        for (QLabel *l : linha->findChildren<QLabel *>()) textos << l->text();
        out << textos;
    }
    return out;
}

// ---- page --------------------------------------------------------------------

EntradaManualCadastroPage::EntradaManualCadastroPage(std::shared_ptr<EntradaManualCadastroController> controller,
                                                     std::optional<QString> idEntrada, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("EntradaManualCadastroPage"));
    // The single way out of the page: a failed load, a confirmed back, a deletion and a finished
    // entry all end in this call. It asks nothing, so the question about unsaved changes belongs
    // to voltar.
    fechar = [this] {
        modular::Modular::popPage(this);
    };
    auto *pagina = new QWidget;
    auto *col = new QVBoxLayout(pagina);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    excluir_ = pecas_tela::botaoBarra(QStringLiteral("btn excluir entrada"), QStringLiteral("Excluir entrada"), AppIcon::deleteIcon);
    connect(excluir_, &QToolButton::clicked, this, &EntradaManualCadastroPage::excluir);
    col->addWidget(new AppBarWidget(QStringLiteral("Entrada manual"), {excluir_}));
    corpo_ = new QStackedWidget;
    carregando_ = new LoadWidget(true, QString(), false, corpo_);
    // Added first, so the loading view is index 0 and the form index 1; the reaction to loading
    // selects them by these numbers.
    corpo_->addWidget(carregando_);
    layouts_ = new DefaultOrientationBuilder(
        [this](QWidget *, Orientation o) -> QWidget * {
            // Portrait gets the list alone, with its button for adding products. Otherwise list
            // and add panel share the width equally, both with stretch 1. The entry lives in the
            // controller, so building another layout does not lose it.
            if (o == Orientation::portrait)
                return new ListagemItensEntradaManualWidget(controller_, true, [this] { gerenciaCustos(); });
            auto *w = new QWidget;
            auto *row = new QHBoxLayout(w);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            row->addWidget(new ListagemItensEntradaManualWidget(controller_, false, [this] { gerenciaCustos(); }), 1);
            row->addWidget(divisor(Qt::Vertical));
            row->addWidget(new AdicionarItemEntradaManualWidget(controller_, false), 1);
            return w;
        },
        orientacao_, 720);
    corpo_->addWidget(layouts_);
    col->addWidget(corpo_, 1);
    reacoes_ << observable::react(controller_->loading, [this](bool l) { corpo_->setCurrentIndex(l ? 0 : 1); })
             << observable::react(controller_->entrada, [this] { atualizarExcluir(); });
    // Sets the starting view by hand, as the reactions above are there for later changes; the same
    // goes for the delete button below.
    corpo_->setCurrentIndex(controller_->loading.value() ? 0 : 1);
    atualizarExcluir();

    // The page never closes by itself on a back request.
    auto *escopo = new PopScopeWidget(false, [this](bool saiu) {
        // saiu is false when the back request was held up. The question then waits for the next
        // turn of the event loop, so that no dialog opens while the request is still being
        // handled.
        if (!saiu) QTimer::singleShot(0, this, [this] { voltar(); });
    }, pagina);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(escopo);
    // The load is put off until the constructor has returned, because a failure shows a dialog
    // over this page and then pops it.
    QTimer::singleShot(0, this, [this, idEntrada] { carregar(idEntrada); });
}

ListagemItensEntradaManualWidget *EntradaManualCadastroPage::listagem() const {
    return findChild<ListagemItensEntradaManualWidget *>();
}

// Answers null while no add panel exists, as in the portrait layout before its button is used.
AdicionarItemEntradaManualWidget *EntradaManualCadastroPage::adicionarItem() const {
    return findChild<AdicionarItemEntradaManualWidget *>();
}

// Runs again when the controller's entry is replaced, because a loaded entry may carry the
// creation date that a new one lacks.
void EntradaManualCadastroPage::atualizarExcluir() { excluir_->setVisible(controller_->salvaAntes()); }

void EntradaManualCadastroPage::carregar(const std::optional<QString> &id) {
    try {
        controller_->load(id);
    } catch (const std::exception &e) {
        // Without its entry the form has nothing to edit, so the page reports the error and leaves
        // instead of staying open.
        ErrorDialog::show(this, exceptionText(e));
        fechar();
    }
}

void EntradaManualCadastroPage::keyPressEvent(QKeyEvent *e) {
    // A held Escape repeats its key press; only the first one counts, so the discard question is
    // not asked over and over. Accepting the event keeps it from travelling on to the parent.
    if (e->key() == Qt::Key_Escape && !e->isAutoRepeat()) {
        e->accept();
        voltar();
        return;
    }
    QWidget::keyPressEvent(e);
}

void EntradaManualCadastroPage::voltar() {
    // The question comes only if something was changed; a refusal keeps the page open with the
    // entry untouched.
    if (controller_->alterado && !DiscardConfirmationWidget::show(this)) return;
    fechar();
}

void EntradaManualCadastroPage::excluir() {
    if (!ConfirmDialog::confirm(this, std::nullopt, QStringLiteral("Excluir a entrada?"), QStringLiteral("EXCLUIR"))) return;
    // The pointer is kept for the whole method, so the id reported at the end is that of the entry
    // whose record was deleted, even if the controller's entry changes meanwhile.
    const auto entrada = controller_->entrada.value();
    try {
        // The record is taken here; the deletion (cloud first) runs behind the dialog.
        const EntradaDto registro = entrada->toDto();
        // The task captures the service and the record by value and so does not touch the page or
        // the observable entry while it runs.
        const auto service = controller_->service();
        LoadingDialog::inProgress<void>(this, QStringLiteral("Excluindo a entrada..."),
                                        [service, registro](LoadingDialogController &) {
                                            // Captured values are const inside this lambda, hence
                                            // the local copy handed to deleteEntrada.
                                            EntradaDto apagar = registro;
                                            service->deleteEntrada(apagar);
                                        });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        // After a failure the page stays open and the list is not told, so the entry does not
        // vanish from it without having been deleted.
        return;
    }
    controller_->notifyOnDataRemoved(entrada->base.id.value_or(QString()));
    fechar();
}

// Takes three ways: no items ends with a message, a supplier already set opens the review at once,
// and a missing supplier leads to the supplier search first. Items are checked first, so nobody
// picks a supplier for an empty entry.
void EntradaManualCadastroPage::gerenciaCustos() {
    const auto entrada = controller_->entrada.value();
    if (entrada->itens.value().isEmpty()) {
        ErrorDialog::show(this, QStringLiteral("Adicione produtos na entrada para continuar."));
        return;
    }
    if (entrada->fornecedor.value()) {
        abrirGerenciaCusto();
        return;
    }
    // The tilde of this text is a combining mark after its letter.
    if (!ConfirmDialog::confirm(this, QStringLiteral("Ops!"), QStringLiteral("Fornecedor na\u0303o selecionado."),
                                QStringLiteral("SELECIONAR FORNECEDOR"), QStringLiteral("VOLTAR")))
        return;
    controller_->selecionarFornecedor([this] {
        // Checked again because the search can end without a choice; in that case the user simply
        // stays on the form.
        if (controller_->entrada.value()->fornecedor.value()) abrirGerenciaCusto();
    });
}

void EntradaManualCadastroPage::abrirGerenciaCusto() {
    QVariantMap args;
    // Passes the entry pointer itself rather than a record made from it, so unsaved items and
    // supplier go along without being stored first.
    args.insert(QStringLiteral("entrada"), QVariant::fromValue(controller_->entrada.value()));
    try {
        modular::Modular::to().push(route().page(QStringLiteral("gerencia_custo")).to(), args, [this](const QVariant &r) {
            // The type of the result tells the outcome: only a finished review answers with this
            // DTO. Anything else, an empty result included, leaves the form open as it was.
            if (!r.canConvert<EstoqueFinalizacaoEntradaDto>()) return;  // left without finishing
            const auto fim = r.value<EstoqueFinalizacaoEntradaDto>();
            // idEntradaOld names the entry that the finished one replaces, which lets the list put
            // the new row in the old one's place.
            controller_->notifyOnDataChanged(*EntradaFactory::fromDto(fim.entrada), fim.idEntradaOld);
            // Closes on the next turn of the event loop, after this result callback has returned,
            // instead of popping a second page from inside it. It calls fechar and not voltar, so
            // a finished entry raises no question about discarding changes.
            QTimer::singleShot(0, this, [this] { fechar(); });
        });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}
