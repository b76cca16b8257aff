/*
 * Shows the rows of GerenciaCustoController for one stock entry as a table in landscape or as
 * tiles otherwise, lets the user set sale price and margin, and finishes the entry. Both views
 * read the controller's shown list and rebuild themselves in montar() when it changes. An edit
 * goes to the row's store, which works out the other value, and then marks the controller as
 * altered, which voltar() checks before leaving. The page loads the controller before it builds
 * either view, lays the filter panel over them and hands its result to fechar.
 */
#include "app/modules/estoque/submodules/gerencia_custo/pages/gerencia_custo_pages.h"

#include "app/shared/components/layout/painel_lateral.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/modules/estoque/components/lista_rolavel.h"

#include "app/modules/estoque/components/prefixo_campo.h"
#include "app/modules/estoque/submodules/gerencia_custo/pages/gerencia_custo_dialogs.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Marks a margin of zero or below; other margins take the theme's font colour.
const QColor kVermelho(0xD3, 0x2F, 0x2F);

// Both roles are set because the helper serves two kinds of widget: a QLabel paints with
// WindowText and a line edit with Text.
void corDoTexto(QWidget *w, const QColor &cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::Text, cor);
    w->setPalette(p);
}

// Reads a money field while it is being typed in. An emptied field counts as 0,00 and a text that
// cannot be converted gives 0, so the typing handlers get a number instead of an exception passing
// through a Qt signal.
double lerNumero(const QString &texto) {
    try {
        return ext::convertToDouble(texto.isEmpty() ? QStringLiteral("0,00") : texto);
    } catch (const std::exception &) {
        return 0;
    }
}

QToolButton *novoBotaoInfo(QWidget *parent) {
    auto *b = new QToolButton(parent);
    app_icons::setButtonIcon(b, AppIcon::infoOutline, 18);
    b->setAutoRaise(true);
    b->setObjectName(QStringLiteral("btn info"));
    return b;
}

// The same-products dialog of a row: the product's repeated items, then the row.
void abrirIguais(QWidget *ctx, GerenciaCustoController &c, const GerenciaCustoPtr &linha) {
    // The list returned by the controller is extended locally, so the row that was clicked comes
    // last in the dialog.
    auto linhas = c.itensIguaisDe(linha->idProduto());
    linhas << linha;
    ProdutosIguaisGerenciaCustoDialog::show(ctx, linhas);
}

// An editable money cell: digits and "," only, typed from the right; the
// whole text is selected when the field gets the focus.
FormLineEdit *campoDinheiro(const QString &texto, QWidget *parent) {
    auto *e = new FormLineEdit(parent);
    // The order matters: characters are filtered down to digits and the comma before the currency
    // mask sees them. The mask is started with the same text the field is about to show.
    e->setFormatters({std::make_shared<dialogo_pecas::VirgulaDigitosFormatter>(), InputMasked::currency(texto)});
    e->setTextSilently(texto);
    e->setFixedWidth(100);
    e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QObject::connect(e, &FormLineEdit::focusChanged, e, [e](bool foco) {
        // The selection waits for the next turn of the event loop: a mouse press that gives the
        // focus goes on to place the cursor, which would undo a selection made right here. With
        // the field as context, the call is dropped if the field is deleted first.
        if (foco) QTimer::singleShot(0, e, [e] { e->selectAll(); });
    });
    return e;
}


}  // namespace

// ---- large -----------------------------------------------------------------

GerenciaCustoLargePage::GerenciaCustoLargePage(GerenciaCustoController &controller, QWidget *parent)
    : QWidget(parent), controller_(controller) {
    // The scroll area and the grid are made once and kept; a change of the shown list refills the
    // grid through montar(). The layout must be on tabela_ before the first montar(), which
    // fetches it from there.
    setObjectName(QStringLiteral("GerenciaCustoLargePage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    tabela_ = new QWidget;
    tabela_->setObjectName(QStringLiteral("tabela"));
    auto *grade = new QGridLayout(tabela_);
    grade->setHorizontalSpacing(32);
    grade->setContentsMargins(16, 8, 16, 8);
    scroll->setWidget(tabela_);
    col->addWidget(scroll);
    reacoes_ << observable::react(controller_.gerenciaCustosDisplay, [this] { montar(); });
    montar();
}

// Rebuilds the whole table from the shown list. Fields are filled from the row's kept texts rather
// than from its numbers, so what was typed reappears after a rebuild. The widget lists are filled
// in row order, which is what campoMargem(i) and the other accessors rely on.
void GerenciaCustoLargePage::montar() {
    auto *grade = static_cast<QGridLayout *>(tabela_->layout());
    limparLista(grade);
    // These reactions capture fields of the rows just cleared, so they have to go in the same
    // pass. The one in reacoes_ watches the list itself and stays for the next rebuild.
    reacoesLinhas_.clear();
    margens_.clear();
    precos_.clear();
    custos_.clear();
    infos_.clear();
    const QStringList titulos{QStringLiteral("Produto"), QStringLiteral("Preço de custo"), QStringLiteral("Outros custos"),
                              QStringLiteral("Margem"), QStringLiteral("Preço de venda")};
    for (int c = 0; c < titulos.size(); ++c) {
        auto *t = new QLabel(titulos[c]);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        grade->addWidget(t, 0, c);
    }
    const auto linhas = controller_.gerenciaCustosDisplay.value();
    const QString idUltimo = linhas.isEmpty() ? QString() : linhas.last()->idProduto();
    for (int i = 0; i < linhas.size(); ++i) {
        const GerenciaCustoPtr linha = linhas[i];
        // Grid row 0 holds the titles, so the item at index 0 sits in grid row 1.
        const int r = i + 1;
        auto *produto = new QLabel(ext::useCorrectEllipsis(linha->produto.value()->descricao.value()));
        produto->setObjectName(QStringLiteral("produto"));
        produto->setWordWrap(true);
        produto->setMinimumWidth(50);
        produto->setMaximumWidth(200);
        // Caps a wrapped description at two lines of the label's own font, so one long name cannot
        // stretch its row.
        produto->setMaximumHeight(produto->fontMetrics().lineSpacing() * 2);
        grade->addWidget(produto, r, 0);

        auto *custo = new QWidget;
        custo->setMinimumWidth(110);
        auto *custoRow = new QHBoxLayout(custo);
        custoRow->setContentsMargins(0, 0, 0, 0);
        auto *texto = new QLabel(textoPrecoCusto(*linha));
        texto->setTextFormat(Qt::RichText);
        texto->setObjectName(QStringLiteral("preco custo"));
        custoRow->addWidget(texto);
        auto *info = novoBotaoInfo(custo);
        info->setVisible(!controller_.itensIguaisDe(linha->idProduto()).isEmpty());
        // The lambda holds the shared pointer and not an index, so the button keeps meaning the
        // same product whatever position the row takes in the list.
        connect(info, &QToolButton::clicked, this, [this, linha] { abrirIguais(this, controller_, linha); });
        custoRow->addWidget(info);
        custoRow->addStretch();
        grade->addWidget(custo, r, 1);
        custos_ << texto;
        infos_ << info;

        auto *outros = new QLabel(ext::percent(linha->outrosCustos.value()));
        outros->setFixedWidth(100);
        grade->addWidget(outros, r, 2);

        auto *campoM = campoDinheiro(linha->textoMargem, this);
        campoM->setObjectName(QStringLiteral("margem"));
        auto *campoP = campoDinheiro(linha->textoPrecoVenda, this);
        campoP->setObjectName(QStringLiteral("preco venda"));
        const bool ultima = linha->idProduto() == idUltimo;
        campoP->setProperty("ultima", ultima);
        campoM->setProperty("ultima", ultima);
        // Both fields send their events through eventFilter(), which looks them up in margens_ and
        // precos_; a field left out of those lists would not take part in the Enter navigation.
        campoM->installEventFilter(this);
        campoP->installEventFilter(this);
        adicionarPrefixo(campoM, QStringLiteral("% "));
        adicionarPrefixo(campoP, QStringLiteral("R$ "));
        grade->addWidget(campoM, r, 3);
        grade->addWidget(campoP, r, 4);
        margens_ << campoM;
        precos_ << campoP;

        // Zero counts as a bad margin too, while a NaN margin compares false and keeps the normal
        // colour. It runs once for the first paint and then on each change of the margin,
        // whichever of the two fields caused it.
        auto pintarMargem = [campoM, linha] {
            corDoTexto(campoM, linha->margem.value() <= 0 ? kVermelho : AppTheme::fontColor());
        };
        pintarMargem();
        reacoesLinhas_ << observable::react(linha->margem, pintarMargem);
        // Only what the user types moves the other field (textEdited, after the mask ran).
        connect(campoP, &QLineEdit::textEdited, this, [this, linha, campoP, campoM] {
            // The text is read once, before an emptied field is refilled, and the store is updated
            // before the margin text is made from it. With a total cost of 12, typing 18,00 sets
            // the margin to 50; emptying the field sets the price to 0 and the margin to -100,
            // which paints it red.
            const QString t = campoP->text();
            linha->setPrecoVenda(lerNumero(t));
            if (t.isEmpty()) campoP->setTextSilently(QStringLiteral("0,00"));
            linha->textoPrecoVenda = campoP->text();
            linha->textoMargem = ext::moneyWithoutSymbol(linha->margem.value());
            // The other field is written by the program, which does not count as typing, so the
            // two handlers do not call each other back and forth.
            campoM->setTextSilently(linha->textoMargem);
            controller_.alterado = true;
        });
        // Mirror of the price handler: the margin is taken as typed and the price follows. With a
        // total cost of 12, a margin of 50,00 gives a price of 18,00. The typed field keeps its
        // own text, and just the other one is formatted from the number.
        connect(campoM, &QLineEdit::textEdited, this, [this, linha, campoP, campoM] {
            const QString t = campoM->text();
            linha->setMargem(lerNumero(t));
            if (t.isEmpty()) campoM->setTextSilently(QStringLiteral("0,00"));
            linha->textoMargem = campoM->text();
            linha->textoPrecoVenda = ext::moneyWithoutSymbol(linha->precoVenda.value());
            campoP->setTextSilently(linha->textoPrecoVenda);
            controller_.alterado = true;
        });
    }
    grade->setRowStretch(int(linhas.size()) + 1, 1);
    grade->setColumnStretch(0, 1);
}

// Handles key presses of the margin and price fields. Return and the keypad's Enter are consumed
// here, so neither the field nor a parent widget sees them; other keys return false and reach the
// field.
bool GerenciaCustoLargePage::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    // Enter walks down the column; on the last row it leaves the field.
    auto *campo = qobject_cast<FormLineEdit *>(watched);
    // A field not found among the margins is looked up among the prices, which is enough because
    // montar() installs the filter on those two kinds alone. Enter in the margin of row 0 goes to
    // the margin of row 1, not to the price beside it.
    const QList<FormLineEdit *> &coluna = margens_.contains(campo) ? margens_ : precos_;
    const int i = int(coluna.indexOf(campo));
    if (campo && campo->property("ultima").toBool()) campo->clearFocus();
    else if (i >= 0 && i + 1 < coluna.size()) coluna[i + 1]->setFocus(Qt::TabFocusReason);
    return true;
}

// ---- small -----------------------------------------------------------------

GerenciaCustoSmallPage::GerenciaCustoSmallPage(GerenciaCustoController &controller, QWidget *parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("GerenciaCustoSmallPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // listaRolavel fills lista_ with the layout inside the scrolling widget, so it has to run
    // before montar(), which adds the tiles there.
    col->addWidget(listaRolavel(lista_));
    reacoes_ << observable::react(controller_.gerenciaCustosDisplay, [this] { montar(); });
    montar();
}

// Rebuilds the tiles from the shown list, with a divider before each one but the first: three rows
// get two dividers. The row reactions are dropped together with the labels they write to.
void GerenciaCustoSmallPage::montar() {
    limparLista(lista_);
    reacoesLinhas_.clear();
    tiles_.clear();
    const auto linhas = controller_.gerenciaCustosDisplay.value();
    for (int i = 0; i < linhas.size(); ++i) {
        const GerenciaCustoPtr linha = linhas[i];
        if (i > 0) {
            auto *div = new QFrame;
            div->setFrameShape(QFrame::HLine);
            div->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
            lista_->addWidget(div);
        }
        auto *tile = new dialogo_pecas::LinhaClicavel([this, linha] {
            // The dialog gives an optional price: when it is left without one, the row stays as it
            // was and the entry is not marked as altered.
            if (const auto preco = GerenciaCustoInformarPrecoVendaDialog::show(this, *linha)) {
                linha->setPrecoVenda(*preco);
                // The tile does not show these texts, but the table fills its fields from them.
                // Without this refresh, turning to landscape after an edit would show the old
                // price and margin.
                linha->textoPrecoVenda = ext::moneyWithoutSymbol(linha->precoVenda.value());
                linha->textoMargem = ext::moneyWithoutSymbol(linha->margem.value());
                controller_.alterado = true;
            }
        });
        tile->setObjectName(QStringLiteral("tile"));
        auto *col = new QVBoxLayout(tile);
        col->setContentsMargins(16, 8, 16, 8);
        auto *titulo = new QHBoxLayout;
        auto *descricao = new QLabel(ext::useCorrectEllipsis(linha->produto.value()->descricao.value()));
        descricao->setFont(AppTheme::font(TextStyle::bodyLarge));
        titulo->addWidget(descricao, 1);
        auto *info = novoBotaoInfo(tile);
        info->setVisible(!controller_.itensIguaisDe(linha->idProduto()).isEmpty());
        connect(info, &QToolButton::clicked, this, [this, linha] { abrirIguais(this, controller_, linha); });
        titulo->addWidget(info);
        auto *preco = new QLabel;
        preco->setObjectName(QStringLiteral("preco venda"));
        titulo->addWidget(preco);
        col->addLayout(titulo);
        auto *linha1 = new QHBoxLayout;
        auto *custo = new QLabel(QStringLiteral("P. custo: ") + textoPrecoCusto(*linha));
        custo->setTextFormat(Qt::RichText);
        custo->setObjectName(QStringLiteral("preco custo"));
        linha1->addWidget(custo, 1);
        auto *margem = new QLabel;
        margem->setObjectName(QStringLiteral("margem"));
        linha1->addWidget(margem);
        col->addLayout(linha1);
        auto *outros = new QLabel(QStringLiteral("Outros custos: ") + ext::percent(linha->outrosCustos.value()));
        col->addWidget(outros);
        // The labels are written from the row's numbers, not from its kept texts, so the tile is
        // right whichever path changed the row.
        auto atualizar = [linha, preco, margem] {
            preco->setText(ext::money(linha->precoVenda.value()));
            margem->setText(QStringLiteral("Margem: ") + ext::percent(linha->margem.value()));
            corDoTexto(margem, linha->margem.value() <= 0 ? kVermelho : AppTheme::fontColor());
        };
        atualizar();
        // Both values are watched because one can move alone: a row without cost keeps a margin of
        // 0 while its price changes, and a reaction on the margin by itself would leave the old
        // price on the tile.
        reacoesLinhas_ << observable::react(linha->precoVenda, atualizar) << observable::react(linha->margem, atualizar);
        lista_->addWidget(tile);
        tiles_ << tile;
    }
    lista_->addStretch();
}

// ---- filter ----------------------------------------------------------------

GerenciaCustoFiltroWidget::GerenciaCustoFiltroWidget(bool atual, std::function<void(bool)> onFiltrar, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("GerenciaCustoFiltroWidget"));
    setAutoFillBackground(true);
    auto *titulo = new QLabel(QStringLiteral("Produtos"));
    auto *todos = new QRadioButton(QStringLiteral("Todos"));
    todos->setObjectName(QStringLiteral("Todos"));
    auto *alterados = new QRadioButton(QStringLiteral("Somente com preço de custo alterado"));
    alterados->setObjectName(QStringLiteral("Somente com preço de custo alterado"));
    // The group makes the two choices exclude each other wherever the panel places the buttons;
    // without it, that would depend on their sharing a parent.
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(todos);
    grupo->addButton(alterados);
    (atual ? alterados : todos)->setChecked(true);
    // The choice is handed on before fechar is emitted, because the page answers that signal by
    // discarding this widget.
    painel_ = new FiltrosWidget({titulo, todos, alterados}, [this, alterados, onFiltrar] {
        onFiltrar(alterados->isChecked());
        emit fechar();
    }, FiltrosOrientation::portrait, this);
    // The panel lies over the page: closing it must not leave the page.
    if (QToolButton *x = painel_->closeButton()) {
        // Drops whatever the panel had connected to the button's signals before the click is led
        // to fechar; otherwise both actions would run.
        x->disconnect();
        connect(x, &QToolButton::clicked, this, &GerenciaCustoFiltroWidget::fechar);
    }
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(painel_);
}

// ---- page ------------------------------------------------------------------

GerenciaCustoPage::GerenciaCustoPage(std::shared_ptr<GerenciaCustoController> controller, EntradaStorePtr entrada,
                                     QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("GerenciaCustoPage"));
    // A public member, so whoever opens the page may put another receiver here. voltar() and
    // finalizar() both leave through it.
    fechar = [this](const QVariant &resultado) {
        modular::Modular::popPage(this, resultado);
    };
    // Loaded before the views are created, so their first montar() already finds the rows.
    controller_->load(std::move(entrada));

    auto *pagina = new QWidget;
    auto *col = new QVBoxLayout(pagina);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    filtros_ = new QToolButton;
    filtros_->setObjectName(QStringLiteral("btn filtros"));
    filtros_->setToolTip(QStringLiteral("Filtros"));
    app_icons::setButtonIcon(filtros_, AppIcon::filterList);
    filtros_->setAutoRaise(true);
    connect(filtros_, &QToolButton::clicked, this, &GerenciaCustoPage::abrirFiltros);
    col->addWidget(new AppBarWidget(QStringLiteral("Gerência de custo"), {filtros_}));
    // Changing the orientation creates another view over the same controller. Edits live in the
    // row stores and not in the widgets, so they survive the switch.
    corpo_ = new DefaultOrientationBuilder(
        [this](QWidget *, Orientation o) -> QWidget * {
            if (o == Orientation::landscape) return new GerenciaCustoLargePage(*controller_);
            return new GerenciaCustoSmallPage(*controller_);
        },
        orientacao_, 700);
    col->addWidget(corpo_, 1);
    auto *rodape = new QWidget;
    auto *r = new QVBoxLayout(rodape);
    r->setContentsMargins(16, 8, 16, 16);
    finalizar_ = new ButtonWidget([this] { finalizar(); }, QStringLiteral("Finalizar"),
                                  {.objectName = QStringLiteral("btn finalizar")});
    r->addWidget(finalizar_);
    col->addWidget(rodape);

    // The page never closes by itself on a back request.
    auto *escopo = new PopScopeWidget(false, [this](bool saiu) {
        // The back request has been held when saiu is false. voltar() may open a dialog, so it
        // waits for the next turn of the event loop instead of running inside the request, and it
        // is dropped if the page is gone by then.
        if (!saiu) QTimer::singleShot(0, this, [this] { voltar(); });
    }, pagina);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(escopo);
}

// The orientation controller holds the view in use, so large() is null while the tiles are shown
// and small() is null while the table is shown. Callers must check.
GerenciaCustoLargePage *GerenciaCustoPage::large() const { return qobject_cast<GerenciaCustoLargePage *>(orientacao_.view()); }
GerenciaCustoSmallPage *GerenciaCustoPage::small() const { return qobject_cast<GerenciaCustoSmallPage *>(orientacao_.view()); }

// Escape works in layers: it closes an open filter panel first, and the next press asks to leave
// the page. Key repeats are left out, so holding Escape does not run from one step into the other.
void GerenciaCustoPage::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape && !e->isAutoRepeat()) {
        e->accept();
        if (painel_ && painel_->isVisible()) modular::Modular::discard(painel_);
        else voltar();
        return;
    }
    QWidget::keyPressEvent(e);
}

void GerenciaCustoPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    posicionarPainel();
}

// The panel belongs to no layout, so it is placed by hand when it opens and on each resize. It
// sits at the right edge, up to 360 wide: a page 1000 wide puts it at x 640, and a page 300 wide
// is covered from x 0.
void GerenciaCustoPage::posicionarPainel() {
    if (painel_) painel_->setGeometry(std::max(0, width() - 360), 0, std::min(width(), 360), height());
}

// Opening again replaces the previous panel, so it starts from the filter now in force. painel_ is
// a QPointer and turns null once the panel is deleted, which the checks in keyPressEvent() and
// posicionarPainel() rely on.
void GerenciaCustoPage::abrirFiltros() {
    if (painel_) modular::Modular::discard(painel_);
    painel_ = new GerenciaCustoFiltroWidget(controller_->apenasComPrecoCustoAlterado(),
                                            [this](bool v) { controller_->setApenasComPrecoCustoAlterado(v); }, this);
    // The panel's own pointer is captured instead of painel_, which may already point to a newer
    // panel when the signal arrives.
    connect(painel_, &GerenciaCustoFiltroWidget::fechar, painel_, [p = painel_.data()] { modular::Modular::discard(p); });
    painel_lateral::fecharAoVoltar(painel_, [p = painel_.data()] { modular::Modular::discard(p); });
    posicionarPainel();
    painel_->show();
    painel_->raise();
}

// An unaltered entry leaves without a question. Refusing the confirmation keeps the page open with
// its edits; leaving hands over an empty QVariant, which is how the caller tells it from a
// finished entry.
void GerenciaCustoPage::voltar() {
    if (controller_->alterado && !DiscardConfirmationWidget::show(this)) return;
    fechar(QVariant());
}

// Asks about margins at or below zero, prepares the request, runs it behind a progress dialog and
// closes with the result. An exception from any of the steps inside the try shows its text and
// leaves the page open, so the user can correct and try again.
void GerenciaCustoPage::finalizar() {
    int zeradas = 0;
    for (const auto &l : controller_->gerenciaCustosDisplay.value())
        if (l->margem.value() <= 0) ++zeradas;  // a NaN margin compares false
    if (zeradas > 0 &&
        !ConfirmDialog::confirm(this, std::nullopt,
                                (zeradas == 1 ? QStringLiteral("Existe produto") : QStringLiteral("Existem produtos")) +
                                    QStringLiteral(" com margem menor ou igual a zero. Deseja continuar mesmo assim?"),
                                QStringLiteral("CONTINUAR")))
        return;
    try {
        // The stores are read here; the writes and the cloud call run behind the dialog.
        const auto pedido = controller_->prepararFinalizacao();
        // The worker gets its own copies of the service pointer and the request, so it does not
        // touch the page or the controller.
        auto service = controller_->service();
        const EstoqueFinalizacaoEntradaDto resultado = LoadingDialog::inProgress<EstoqueFinalizacaoEntradaDto>(
            this, QStringLiteral("Finalizando entrada..."),
            [service, pedido](LoadingDialogController &) { return service->finalizar(pedido.first, pedido.second); });
        // Reached after the service has returned without throwing. The controller is concluded
        // before fechar, since closing may take the page away.
        controller_->concluirFinalizacao();
        fechar(QVariant::fromValue(resultado));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}
