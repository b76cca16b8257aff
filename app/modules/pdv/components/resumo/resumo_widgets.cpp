/*
 * Draws the summary of the counter's current sale: its lines, totals, action buttons and the card
 * of the last sale. The panel listens to the controller's properties and signals, gathers the
 * changes into one refresh per turn of the event loop, and then either appends the new lines or
 * rebuilds them all. Lines are first worked out as plain entries, and a row widget is made from an
 * entry when the on-demand list asks for it, so the entries must be in place before the list is
 * told of them. A tap on a row opens a menu whose action edits the item through the controller and
 * its dialogs, after which the panel refreshes.
 */
#include "app/modules/pdv/components/resumo/resumo_widgets.h"

#include "app/app_controller.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/widgets/recebimento_pagamento_widget.h"
#include "app/modules/pdv/components/ultima_venda/ultima_venda_widget.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/lista_sob_demanda.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {


// Wrapping is on by default, so pieces that must stay on one line turn it off afterwards. A size
// of zero or less keeps the theme's size.
QLabel *rotulo(const QString &texto, const QColor &cor, bool riscado, int tamanho = -1, QWidget *parent = nullptr) {
    auto *l = new QLabel(texto, parent);
    QFont f = AppTheme::font(TextStyle::bodyMedium);
    if (tamanho > 0) f.setPixelSize(tamanho);
    f.setStrikeOut(riscado);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, cor);
    l->setPalette(pal);
    l->setWordWrap(true);
    return l;
}

QString numeroSimples(double v) {
    QString s = QString::number(v, 'g', 15);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QStringLiteral(".0");
    return s;
}

// A share of the unit in the quantity's number format, with the decimals it
// needs beyond the unit's (a third shows as 0,333 under a unit of none).
QString quantidadeDeSabor(const VendaItemStore &sabor) {
    const double qtd = sabor.qtd.value();
    // The cap of three is on the decimals the value asks for, not on the unit's: a unit of four
    // decimals still shows four.
    return ext::numberFormat(qtd, std::max(sabor.casasDecimaisUnidade.value(), std::min(ext::getQtdDecimals(qtd), 3)));
}

// A composition is named with its flavours, in the form "Pizza(Calabresa, Queijo)", so the record
// tells which one it was; a plain item gives its description.
QString descricaoParaLog(const VendaItemPtr &item) {
    if (!item->composicao) return item->descricao.value();
    QStringList sabores;
    for (auto *i : item->composicao->itens.value()) sabores << i->descricao.value();
    return item->composicao->descricao.value_or(QString()) + QStringLiteral("(") + sabores.join(QStringLiteral(", ")) +
           QStringLiteral(")");
}

}  // namespace

// ---- item line ---------------------------------------------------------------------------------

QString ResumoItemWidget::textoQuantidade(double qtd, int casas, const QString &unidade, double valorUnitario) {
    // Parentheses are taken out of the finished text, so those of the unit go as well: "CX(12)"
    // reads "CX12".
    QString t = ext::numberFormat(qtd, casas) + QStringLiteral(" ") + unidade + QStringLiteral(" x ") + ext::money(valorUnitario) +
                QStringLiteral(" ");
    t.remove(QLatin1Char('('));
    t.remove(QLatin1Char(')'));
    return t;
}

// When the item belongs to a composition, the row speaks for the whole of it: description,
// quantity, price, discount, add-ons and observation come from the composition, and `sabores` adds
// a block for each flavour. The parameter `item` is moved from in the initialisers, so the body
// works with `item_`.
ResumoItemWidget::ResumoItemWidget(VendaItemPtr item, bool cancelado, bool salvo, bool exibirOperador, QList<VendaItemPtr> sabores,
                                   QWidget *parent, QuantidadeSabor quantidadeSabor)
    : QWidget(parent), item_(std::move(item)), cancelado_(cancelado) {
    setObjectName(QStringLiteral("ResumoItemWidget"));
    setCursor(Qt::PointingHandCursor);
    const auto &comp = item_->composicao;
    const bool riscado = linhaCancelada();
    // Red for a cancelled line wins over the muted colour of a saved one.
    const QColor cor = riscado ? QColor(0xffd32f2f) : salvo ? AppTheme::textColor(TextStyle::bodySmall) : AppTheme::fontColor();
    QColor secundaria = cor;
    secundaria.setAlphaF(0.5);

    const QString descricao = comp ? comp->descricao.value_or(QString()) : item_->descricao.value();
    const double liquido = comp ? comp->valorTotalLiquido() : item_->valorTotalLiquido();
    const double qtd = comp ? comp->qtd.value() : item_->qtd.value();
    // The decimals come from the item even for a composition.
    const int casas = item_->casasDecimaisUnidade.value();
    const QString unidade = comp ? comp->descricaoUnidade.value().value_or(QString()) : item_->descricaoUnidade.value();
    const double unitario = comp ? comp->valorUnitario() : item_->valorUnitario.value();
    const double desconto = comp ? comp->descontoPercentual() : item_->descontoPercentual.value();
    const QString complementos =
        comp ? comp->itensComplementosComValoresCalculadosDisplay() : item_->itensComplementosComValoresCalculadosDisplay();
    const std::optional<QString> obs = comp ? comp->observacao.value() : item_->observacao.value();

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(12, 6, 12, 6);
    col->setSpacing(2);
    auto *l1 = new QHBoxLayout;
    auto *desc = rotulo(descricao, cor, riscado);
    // A widget's font cannot be changed in place, so a copy is made bold and set back, which keeps
    // the strike-out already applied.
    desc->setFont([&] {
        QFont f = desc->font();
        f.setBold(true);
        return f;
    }());
    auto *total = rotulo(ext::money(liquido), cor, riscado);
    // The amount stays whole on one line, and a long description wraps in the width left over.
    total->setWordWrap(false);
    l1->addWidget(desc, 1);
    l1->addSpacing(8);
    l1->addWidget(total);
    col->addLayout(l1);
    labels_ << desc << total;

    auto *l2 = new QHBoxLayout;
    auto *qtdLabel = rotulo(textoQuantidade(qtd, casas, unidade, unitario), secundaria, riscado);
    // One piece of this line takes the spare width and pushes the discount to the right edge. On a
    // saved item that is the check mark, so the mark stays next to the quantity.
    l2->addWidget(qtdLabel, salvo ? 0 : 1);
    labels_ << qtdLabel;
    if (salvo) {
        auto *marca = new QLabel;
        marca->setObjectName(QStringLiteral("item salvo"));
        marca->setPixmap(app_icons::pixmap(AppIcon::check, 14, secundaria));
        l2->addWidget(marca, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (desconto > 0) {
        auto *d = rotulo(QStringLiteral("Desc. (- ") + ext::numberFormat(desconto, 2) + QStringLiteral("%)"), QColor(0xffd32f2f),
                         riscado, 12);
        d->setWordWrap(false);
        l2->addWidget(d);
        labels_ << d;
    }
    col->addLayout(l2);
    if (!complementos.trimmed().isEmpty()) {
        labels_ << rotulo(complementos, secundaria, riscado);
        col->addWidget(labels_.last());
    }
    // The second test skips the line for an item with no operator, whose name could not be read.
    if (exibirOperador && item_->operador()) {
        // The icon font's person: no text font draws an emoji here.
        auto *l = new QHBoxLayout;
        l->setSpacing(4);
        auto *icone = new QLabel;
        icone->setObjectName(QStringLiteral("icone operador"));
        icone->setProperty(app_icons::kIconProperty, static_cast<int>(AppIcon::person));
        icone->setPixmap(app_icons::pixmap(AppIcon::person, 14, secundaria));
        l->addWidget(icone, 0, Qt::AlignVCenter);
        labels_ << rotulo(item_->operador()->nome.value(), secundaria, riscado);
        l->addWidget(labels_.last(), 1);
        col->addLayout(l);
    }
    if (obs && !obs->trimmed().isEmpty()) {
        labels_ << rotulo(QStringLiteral("*") + *obs, secundaria, riscado);
        col->addWidget(labels_.last());
    }
    for (const auto &s : sabores) {
        // A flavour can be cancelled by itself while the row stands, so each block decides its own
        // colour and strike-out; a row made as cancelled strikes them all.
        const bool sc = s->cancelado.value() || cancelado_;
        const QColor cs = sc ? QColor(0xffd32f2f) : salvo ? AppTheme::textColor(TextStyle::bodySmall) : AppTheme::fontColor();
        QColor cs2 = cs;
        cs2.setAlphaF(0.5);
        auto *bloco = new QWidget(this);
        bloco->setObjectName(QStringLiteral("Sabor"));
        // The rule names the object so that the border stays on the block and is not inherited by
        // the labels inside it.
        bloco->setStyleSheet(QStringLiteral("#Sabor{border-left:2px solid #bdbdbd;}"));
        auto *bl = new QVBoxLayout(bloco);
        bl->setContentsMargins(10, 0, 0, 0);
        bl->setSpacing(0);
        auto *t = rotulo(s->descricao.value(), cs, sc, -1, bloco);
        const QString qtdSabor =
            quantidadeSabor == QuantidadeSabor::simples ? numeroSimples(s->qtd.value()) : quantidadeDeSabor(*s);
        auto *sub = rotulo(qtdSabor + QStringLiteral(" ") + s->descricaoUnidade.value() + QStringLiteral(" ") +
                               ext::money(s->valorUnitario.value()) + QStringLiteral(" ") +
                               ext::money(ext::evenRound(s->valorTotalBruto())),
                           cs2, sc, 11, bloco);
        bl->addWidget(t);
        bl->addWidget(sub);
        labels_ << t << sub;
        col->addWidget(bloco);
    }
}

// The flag given at construction settles it first. Otherwise a composition answers as a whole,
// because the item held here is just one of its flavours.
bool ResumoItemWidget::linhaCancelada() const {
    if (cancelado_) return true;
    return item_->composicao ? item_->composicao->cancelado() : item_->cancelado.value();
}

// The labels were collected as they were laid out, so the texts come in reading order.
QStringList ResumoItemWidget::textos() const {
    QStringList r;
    for (auto *l : labels_) r << l->text();
    return r;
}

void ResumoItemWidget::mousePressEvent(QMouseEvent *e) {
    // Kept in global coordinates, ready to place the menu where the operator pressed.
    ultimoToque_ = e->globalPosition().toPoint();
    QWidget::mousePressEvent(e);
}

void ResumoItemWidget::mouseReleaseEvent(QMouseEvent *e) {
    // A press dragged off the row and released outside does not count as a tap.
    if (rect().contains(e->position().toPoint())) emit tocado(this);
    QWidget::mouseReleaseEvent(e);
}

// ---- totals -------------------------------------------------------------------------------------

PdvValoresWidget::PdvValoresWidget(PdvController &controller, QWidget *parent)
    : PdvValoresWidget([&controller] { return controller.venda.value(); }, parent) {}

// The sale is fetched through a function at each refresh, so a replaced sale needs no rewiring.
// The constructor already refreshes, so the function must be able to return a sale by then; it is
// used without a null check.
PdvValoresWidget::PdvValoresWidget(std::function<VendaPtr()> venda, QWidget *parent) : QWidget(parent), venda_(std::move(venda)) {
    setObjectName(QStringLiteral("PdvValoresWidget"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(16, 8, 16, 8);
    layout_->setSpacing(4);
    atualizar();
}

QWidget *PdvValoresWidget::keyValue(const QString &label, const QString &valor, int peso, const QString &sinal, bool visivel) {
    auto *w = new QWidget(this);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *k = new QLabel(label, w);
    // With an empty sign the text starts with a space, which `linhas` trims off.
    auto *v = new QLabel(sinal + QStringLiteral(" ") + valor, w);
    QFont f = AppTheme::font(TextStyle::bodyLarge);
    if (peso > 0) f.setWeight(static_cast<QFont::Weight>(peso));
    k->setFont(f);
    v->setFont(f);
    // These two names are how `linhas` finds the labels again, so they must change together with
    // it.
    k->setObjectName(QStringLiteral("chave"));
    v->setObjectName(QStringLiteral("valor"));
    l->addWidget(k);
    l->addStretch();
    l->addWidget(v);
    w->setVisible(visivel);
    return w;
}

// The lines are thrown away and made anew each time, so none of them can keep an old amount and
// the fees line can come and go with the kind of sale.
void PdvValoresWidget::atualizar() {
    limparLista(layout_);
    const VendaPtr v = venda_();
    layout_->addWidget(keyValue(QStringLiteral("Subtotal"), ext::money(ext::toRound(v->valorTotalLiquidoItens(), 2))));
    layout_->addWidget(keyValue(QStringLiteral("Desconto na venda"), ext::money(v->preco.descontoReaisTotal()), -1, QStringLiteral("-")));
    // A counter sale carries no service fees.
    if (v->tipoVenda.value() != EnumTipoVenda::negociacao) layout_->addWidget(keyValue(QStringLiteral("Taxas"), ext::money(ext::toRound(v->valorTotalTaxas(), 2))));
    layout_->addWidget(keyValue(QStringLiteral("Total"), ext::money(v->valorTotal()), QFont::Bold));
}

QStringList PdvValoresWidget::linhas() const {
    QStringList r;
    for (int i = 0; i < layout_->count(); ++i) {
        QWidget *w = layout_->itemAt(i)->widget();
        // Asks whether the line itself was hidden, not whether it is on screen, so the texts can
        // be read while the whole panel is out of sight. Layout entries that are not widgets are
        // passed over.
        if (!w || w->isHidden()) continue;
        r << w->findChild<QLabel *>(QStringLiteral("chave"))->text() + QStringLiteral(": ") +
                 w->findChild<QLabel *>(QStringLiteral("valor"))->text().trimmed();
    }
    return r;
}

// ---- bottom bar ------------------------------------------------------------------------------------

PdvBottomWidget::PdvBottomWidget(PdvController &controller, bool flutuante, QWidget *parent) : QWidget(parent), c_(controller) {
    setObjectName(QStringLiteral("PDV Bottom Widget"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(flutuante ? 12 : 8, 8, flutuante ? 12 : 8, 8);
    salvar_ = new QPushButton(QStringLiteral("CTRL+S - Salvar"), this);
    salvar_->setObjectName(QStringLiteral("pdv salvar button"));
    pagamento_ = new QPushButton(this);
    pagamento_->setObjectName(QStringLiteral("pdv pagamento button"));
    caixaFechado_ = new QPushButton(QStringLiteral("Caixa fechado - ABRIR CAIXA"), this);
    caixaFechado_->setObjectName(QStringLiteral("CaixaFechadoWidget"));
    // Without focus, a click on a button leaves the keyboard where it was. Equal stretch lets the
    // buttons that are visible share the width.
    for (auto *b : {salvar_, pagamento_, caixaFechado_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(44);
        l->addWidget(b, 1);
    }
    salvar_->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:6px;font-weight:bold;}")
                               .arg(AppTheme::css(AppTheme::secondary())));
    caixaFechado_->setStyleSheet(
        QStringLiteral("QPushButton{background:#fff3e0;color:#e65100;border:1px solid #ffb74d;border-radius:6px;font-weight:bold;}"));
    // Failures are caught inside the slot and shown, because an exception must not travel out
    // through Qt's event loop; the other two buttons do the same.
    connect(salvar_, &QPushButton::clicked, this, [this] {
        try {
            c_.salvarAtendimento(this);
        } catch (const std::exception &e) {
            c_.dialogos().erro(this, exceptionText(e));
        }
    });
    connect(pagamento_, &QPushButton::clicked, this, [this] {
        try {
            // The check runs before the payment inside the same `try`, so a failure raised by it
            // is shown and the payment does not start.
            if (c_.isNegociacao()) c_.validarCaixaAberto();
            c_.pagamento(this);
        } catch (const std::exception &e) {
            c_.dialogos().erro(this, exceptionText(e));
        }
    });
    connect(caixaFechado_, &QPushButton::clicked, this, [this] {
        try {
            c_.abrirCaixaDialog(this);
        } catch (const std::exception &e) {
            c_.dialogos().erro(this, exceptionText(e));
        }
    });
    atualizar();
}

void PdvBottomWidget::atualizar() {
    const auto &v = c_.venda.value();
    salvar_->setVisible(c_.isAtendimento() && !v->finalizacaoAtendimentos);
    pagamento_->setText(QStringLiteral("F9 - ") + (c_.isDelivery() ? QStringLiteral("Confirmar") : QStringLiteral("Pagamento")));
    pagamento_->setVisible(c_.visibleCaixaAbertoMesasDelivery());
    // One item not cancelled, one selected fee or one receipt is enough. This decides the colour
    // and the "ativo" property but does not disable the button, so a click on a grey one still
    // goes to the controller.
    const bool ativo = v->qtdItensNaoCancelados() > 0 || !v->taxasServicoSelecionadas().isEmpty() ||
                       !v->recebimentos.value().value_or(QList<RecebimentoPtr>{}).isEmpty();
    pagamento_->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:6px;font-weight:bold;}")
                                  .arg(AppTheme::css(ativo ? AppTheme::primary() : QColor(0xff9e9e9e))));
    pagamento_->setProperty("ativo", ativo);
    caixaFechado_->setVisible(c_.visibleCaixaFechadoNegociacao());
}

// ---- summary panel ----------------------------------------------------------------------------------

PdvResumoWidget::PdvResumoWidget(PdvController &controller, QWidget *parent) : QWidget(parent), c_(controller) {
    setObjectName(QStringLiteral("PdvResumoWidget"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(8, 8, 8, 0);
    col->setSpacing(0);
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("Card Resumo"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The object name holds a space, which the selector must escape; unescaped, it would be read
    // as two selectors.
    card->setStyleSheet(QStringLiteral("#Card\\ Resumo{background:white;border-radius:10px;}"));
    auto *cardCol = new QVBoxLayout(card);
    cardCol->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(card);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    conteudo_ = new QWidget;
    conteudo_->setStyleSheet(QStringLiteral("background:white;"));
    auto *listaLayout = new QVBoxLayout(conteudo_);
    listaLayout->setContentsMargins(0, 16, 0, 16);
    listaLayout->setSpacing(0);
    // The list is made before its content enters the scroll area; it looks for the area again when
    // it is shown.
    lista_ = new LinhasSobDemanda(0, conteudo_);
    listaLayout->addWidget(lista_);
    listaLayout->addStretch();
    scroll_->setWidget(conteudo_);
    vazio_ = new QLabel(QStringLiteral("Nenhum item adicionado"), card);
    vazio_->setAlignment(Qt::AlignCenter);
    // The scroll area and the empty text have the same stretch and are never visible together, so
    // either one fills the card.
    cardCol->addWidget(scroll_, 1);
    cardCol->addWidget(vazio_, 1);
    divisor_ = new QFrame(card);
    static_cast<QFrame *>(divisor_)->setFrameShape(QFrame::HLine);
    cardCol->addWidget(divisor_);
    valores_ = new PdvValoresWidget(c_, card);
    cardCol->addWidget(valores_);
    // Kept so that the last sale's card can be added below the totals later.
    cardLayout_ = cardCol;
    col->addWidget(card, 1);
    bottom_ = new PdvBottomWidget(c_, false, this);
    col->addWidget(bottom_);
    // Gives the controller the scroll area of the lines, so this must follow its creation.
    c_.scrollControllerItens = scroll_;

    // The items' notifier belongs to one sale. When the sale is replaced, assigning a new notifier
    // drops the old subscription, and all lines are redrawn because none of them belongs to the
    // new sale.
    auto religar = [this] {
        notificadorItens_ = c_.venda.value()->itens.addNotifier([this] { agendar(false); });
        agendar(true);
    };
    notificadores_.push_back(c_.venda.addNotifier(religar));
    // The last sale's card follows that sale: one deleted from the sale list
    // takes its card, total and buttons away.
    auto religarUltimaVenda = [this] {
        const auto &u = c_.ultimaVendaStore.value();
        // With no last sale an empty notifier takes the place of the old one, which ends that
        // subscription.
        notificadorUltimaVenda_ = u ? u->venda.addNotifier([this] { agendar(false); }) : QPropertyNotifier();
        agendar(false);
    };
    notificadores_.push_back(c_.ultimaVendaStore.addNotifier(religarUltimaVenda));
    notificadores_.push_back(c_.temCaixaAberto.addNotifier([this] { agendar(true); }));
    // While the counter loads its sale the lines are those of no sale, and
    // they are the loaded sale's once it is there, before anything is painted.
    notificadores_.push_back(c_.isLoading.addNotifier([this] { atualizar(); }));
    // A changed sale may have altered lines already drawn, so it asks for a full rebuild, while an
    // added item can be appended.
    connect(&c_, &PdvController::vendaAlterada, this, [this] { agendar(true); });
    connect(&c_, &PdvController::itemAdicionado, this, [this] { agendar(false); });
    // Notifiers fire on later changes, so the first wiring is done by hand. The refresh that
    // follows clears the pending flag they set, and the timer then finds nothing to do.
    religar();
    religarUltimaVenda();
    atualizar();
}

void PdvResumoWidget::agendar(bool tudo) {
    // A request for everything is not lost among lighter ones: an added item followed by a changed
    // sale in the same turn gives one full rebuild.
    tudoPendente_ = tudoPendente_ || tudo;
    // While the panel is hidden the flag stays set after the timer has run, so later requests just
    // add to what is pending and `showEvent` does the work.
    if (agendado_) return;
    agendado_ = true;
    QTimer::singleShot(0, this, [this] {
        // Out of sight (the counter left, or its other tab in front) the
        // lines wait until the panel shows again.
        if (!agendado_ || !isVisible()) return;
        atualizar(!tudoPendente_);
    });
}

void PdvResumoWidget::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Catches up on what was asked for while hidden, appending if nothing needed a full rebuild.
    if (agendado_) atualizar(!tudoPendente_);
}

// The lines drawn are the first items of the sale, in order, and nothing but
// new items came after them.
bool PdvResumoWidget::soAcrescimos() const {
    const auto &v = c_.venda.value();
    const auto itens = v->itens.value();
    // Fewer items than rows means something was taken out. Otherwise each row is compared with the
    // item at its index by identity: rows A, B, C against items A, B, C, D pass, against A, C, D
    // they fail at the second. A change inside a drawn item goes unnoticed here. Compositions
    // always fail, as one row stands for several items and the indexes no longer match.
    if (itens.size() < entradas_.size()) return false;
    for (int i = 0; i < entradas_.size(); ++i)
        if (entradas_[i].recebimento || itens[i] != entradas_[i].item || itens[i]->composicao) return false;
    for (int i = entradas_.size(); i < itens.size(); ++i)
        if (itens[i]->composicao) return false;
    // Receipts have rows of their own among the entries, so a sale with any of them is rebuilt.
    const auto recebimentos = v->recebimentos.value();
    return !recebimentos || recebimentos->isEmpty();
}

// Gives the item rows that exist as widgets now; those out of sight and the receipt rows are not
// among them.
QList<ResumoItemWidget *> PdvResumoWidget::linhas() const {
    QList<ResumoItemWidget *> r;
    for (QWidget *w : lista_->feitas())
        if (auto *l = qobject_cast<ResumoItemWidget *>(w)) r << l;
    return r;
}

QWidget *PdvResumoWidget::linha(int indice) {
    // Reads the entry at the moment the row is made, which may be long after the list was set,
    // when it is scrolled into view.
    const Entrada &e = entradas_[indice];
    if (e.recebimento) {
        // Above the items, in the list's order, as the instalment row of the receipts screen.
        auto *r = new RecebimentoPagamentoWidget(e.recebimento, false);
        r->setContentsMargins(12, 8, 12, 0);
        return r;
    }
    // A recorded creation time marks the item as saved, which gives it the muted colour and the
    // check mark. The cancelled flag is passed as false because the row asks the item itself.
    auto *l = new ResumoItemWidget(e.item, false, e.item->base.value().dataHoraCriado.has_value(), c_.isAtendimento(), e.sabores);
    connect(l, &ResumoItemWidget::tocado, this, [this](ResumoItemWidget *linha) { abrirMenu(linha); });
    return l;
}

// With items A, P1, B, P2, where P1 and P2 share a composition, the rows are A, P1 and B. The map
// holds 1 for the composition, and the second pass puts P1 and P2 in that row's flavours.
QList<LinhaResumoVenda> linhasResumoVenda(const VendaStore &v, bool agrupadas) {
    QList<LinhaResumoVenda> linhas;
    // A composition is one row, at its first item, holding all its flavours:
    // one pass. A sum of lines is never of a composition's, whose lines are
    // the sale's own in either list.
    QHash<const VendaItemComposicaoStore *, qsizetype> composicoes;
    for (const auto &entrada : agrupadas ? v.itensAgrupadosMaisRecebimentos() : v.itensMaisRecebimentos()) {
        if (entrada.recebimento) {
            linhas.append({nullptr, {}, entrada.recebimento});
            continue;
        }
        const auto &item = entrada.item;
        if (item->composicao) {
            if (const auto onde = composicoes.constFind(item->composicao.get()); onde != composicoes.cend()) continue;
            // The size before the append is the index the new row will get.
            composicoes.insert(item->composicao.get(), linhas.size());
        }
        linhas.append({item, {}, nullptr});
    }
    // The flavours are gathered from the sale's own items, so they follow the sale's order. The
    // pass is skipped when there is no composition.
    if (!composicoes.isEmpty())
        for (const auto &i : v.itens.value())
            if (i->composicao)
                if (const auto onde = composicoes.constFind(i->composicao.get()); onde != composicoes.cend())
                    linhas[*onde].sabores.append(i);
    return linhas;
}

void PdvResumoWidget::reconstruirLista() {
    entradas_.clear();
    // Empties the list and its factory before the entries change, so no row can be asked for with
    // an index the entries no longer have.
    lista_->definir(0, {});
    if (!c_.isLoading.value()) entradas_ = linhasResumoVenda(*c_.venda.value());
    lista_->definir(int(entradas_.size()), [this](int i) { return linha(i); });
}

// `acrescentar` is a wish: while loading, or when more than new items changed, everything is
// rebuilt.
void PdvResumoWidget::atualizar(bool acrescentar) {
    // The flags are cleared first, so a change that arrives during the refresh is scheduled anew,
    // and a timer still waiting from before does nothing.
    agendado_ = false;
    tudoPendente_ = false;
    if (acrescentar && !c_.isLoading.value() && soAcrescimos()) {
        const auto itens = c_.venda.value()->itens.value();
        const int antes = int(entradas_.size());
        // The entries grow before the list does, because the list may make the new rows at once.
        // With 3 rows drawn and 5 items, entries 3 and 4 are added and the list is told of 2.
        for (int i = antes; i < itens.size(); ++i) entradas_.append({itens[i], {}, nullptr});
        lista_->acrescentar(int(entradas_.size()) - antes);
    } else {
        reconstruirLista();
    }
    const bool vazio = entradas_.isEmpty();
    scroll_->setVisible(!vazio);
    // In a panel wider than it is high the empty text gives way to the last sale's card; otherwise
    // both may show.
    vazio_->setVisible(vazio && (height() >= width() || !c_.ultimaVendaVisible()));
    const bool totais = c_.botaoConcluirVisible();
    divisor_->setVisible(totais);
    valores_->setVisible(totais);
    valores_->atualizar();
    // The bar also shows when no cash register is open, even without totals, since it holds the
    // button that opens one.
    bottom_->setVisible(totais || !c_.temCaixaAberto.value());
    bottom_->atualizar();
    const bool ultima = c_.ultimaVendaVisible();
    // The pointer tells whether the card exists, so repeated refreshes neither add a second card
    // nor drop one twice. It is made with the card as parent and lands below the totals.
    if (ultima && !ultimaVenda_) {
        UltimaVendaWidget::Acoes acoes;
        acoes.reimprimir = [this](QWidget *ctx) { c_.onShowError(ctx, [&] { c_.reimprimir(ctx); }); };
        acoes.compartilharVendaNaoFiscal = [this](QWidget *ctx) { c_.compartilharVendaNaoFiscal(ctx); };
        acoes.compartilharNFCe = [this](QWidget *ctx) { c_.compartilharNFCe(ctx); };
        ultimaVenda_ = new UltimaVendaWidget(c_.ultimaVendaStore.value(), c_.isDelivery(), acoes, false, valores_->parentWidget());
        cardLayout_->addWidget(ultimaVenda_);
        ultimaVenda_->show();
    } else if (!ultima && ultimaVenda_) {
        modular::Modular::discard(ultimaVenda_);
        ultimaVenda_ = nullptr;
    }
}

// These texts are also the keys `abrirMenu` compares with, so a text changed here must change
// there too. A composition gets no quantity entry.
QStringList PdvResumoWidget::entradasMenu(const VendaItemPtr &item) {
    QStringList r{QStringLiteral("Desconto")};
    if (!item->composicao) r << QStringLiteral("Quantidade");
    r << QStringLiteral("Complementos") << QStringLiteral("Observação") << QStringLiteral("Deletar item");
    return r;
}

// With `escolha` given, the action runs without a menu being opened, through the same checks.
void PdvResumoWidget::abrirMenu(ResumoItemWidget *linha, const std::optional<QString> &escolha) {
    // Held by value, because the dialogs below let the panel refresh and the row may go away;
    // `linha` is not used after the menu closes.
    const VendaItemPtr item = linha->item();
    if (linha->linhaCancelada()) return;
    try {
        // Checked before the menu opens, so the operator learns that the sale cannot be changed
        // before choosing anything.
        c_.validarAlteracaoVenda();
    } catch (const std::exception &e) {
        c_.dialogos().erro(this, exceptionText(e));
        return;
    }
    QString acao;
    if (escolha) {
        acao = *escolha;
    } else {
        QMenu menu(this);
        for (const QString &e : entradasMenu(item)) {
            QAction *a = menu.addAction(e);
            if (e == QStringLiteral("Deletar item")) a->setProperty("cor", QStringLiteral("red"));
        }
        menu.setStyleSheet(QStringLiteral("QMenu::item:last{color:#d32f2f;}"));
        // Without a recorded press the menu opens at the row's top left corner.
        const QPoint pos = linha->ultimoToque().value_or(linha->mapToGlobal(QPoint(0, 0)));
        QAction *a = modular::Modular::execMenu(menu, pos);
        // A menu closed without a choice changed nothing, so there is no refresh.
        if (!a) return;
        acao = a->text();
    }
    try {
        if (acao == QStringLiteral("Desconto")) acaoDesconto(item);
        else if (acao == QStringLiteral("Quantidade")) acaoQuantidade(item);
        else if (acao == QStringLiteral("Complementos")) acaoComplementos(item);
        else if (acao == QStringLiteral("Observação")) acaoObservacao(item);
        else if (acao == QStringLiteral("Deletar item")) acaoDeletar(item);
    } catch (const std::exception &e) {
        c_.dialogos().erro(this, exceptionText(e));
    }
    // Runs after a failure too, so whatever the action changed before raising is shown.
    atualizar();
}

void PdvResumoWidget::acaoDesconto(const VendaItemPtr &item) {
    const auto &comp = item->composicao;
    DescontoDto inicial;
    // The discount is worked out over the gross value plus the additions: 50 with 5 of additions
    // starts the dialog from 55. For a composition the sums are those of the whole.
    inicial.valorTotal = comp ? comp->preco.valorTotalBruto() + comp->preco.valorTotalAcrescimos()
                              : item->preco.valorTotalBruto() + item->preco.valorTotalAcrescimos();
    inicial.descontoReais = comp ? comp->descontoReais() : item->descontoReais();
    inicial.descontoPercentual = comp ? comp->descontoPercentual() : item->descontoPercentual.value();
    inicial.tipoDesconto = TipoDesconto::DescontoPercentual;
    std::optional<DescontoDto> desconto = c_.dialogos().desconto(this, inicial);
    if (!desconto) return;
    // The administrator is asked only when the discount goes beyond what the check allows, and a
    // refusal leaves the item as it was.
    if (!c_.verificaDescontoItem(item, *desconto) &&
        !c_.dialogos().solicitarPermissaoAdmin(this, QStringLiteral("Desconto máximo excedido."), QStringLiteral("Desconto máximo excedido."),
                                               EnumTipoAutenticacao::descontoItem))
        return;
    c_.setDescontoItem(*desconto, item);
}

void PdvResumoWidget::acaoQuantidade(const VendaItemPtr &item) {
    // A dialog closed without an answer keeps the present quantity.
    if (const auto q = c_.showDialogInformarQuantidade(this, item)) item->setQtd(*q);
}

void PdvResumoWidget::acaoComplementos(const VendaItemPtr &item) {
    const auto lista = c_.carregarComplementos(item);
    // Raised instead of opening an empty dialog; `abrirMenu` catches it and shows the text.
    if (lista.isEmpty()) throw AppException(QStringLiteral("Este produto não possui complementos."));
    c_.showDialogInformarComplementos(this, item, lista);
}

void PdvResumoWidget::acaoObservacao(const VendaItemPtr &item) {
    const auto &comp = item->composicao;
    const auto atual = comp ? comp->observacao.value() : item->observacao.value();
    const auto texto = c_.dialogos().observacao(this, QStringLiteral("Observação do item"), atual);
    // Closing the dialog and clearing the text differ: none keeps the present observation, while a
    // blank text such as "   " removes it. Other texts are stored without their outer spaces.
    if (!texto) return;
    const std::optional<QString> novo = texto->trimmed().isEmpty() ? std::nullopt : std::optional<QString>(texto->trimmed());
    if (comp) comp->setObservacao(novo);
    else item->setObservacao(novo);
}

void PdvResumoWidget::acaoDeletar(const VendaItemPtr &item, bool confirmado) {
    // `confirmado` skips the question but not the permission check further down.
    if (!confirmado) {
        DefaultDialogOptions o;
        o.objectName = QStringLiteral("deletar item dialog");
        // Filled in after the dialog is built, since the button that closes it must be made first.
        DefaultDialog *dlg = nullptr;
        o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("DELETAR ITEM"), [&] { dlg->closeWith(true); },
                                                           QStringLiteral("Btn Deletar Item"))};
        DefaultDialog d(new QLabel(QStringLiteral("Deletar item?")), std::move(o), DefaultDialog::hostFor(this));
        dlg = &d;
        DefaultDialog::runModal(&d);
        // Anything but a true answer leaves the item alone.
        if (!d.answer().toBool()) return;
    }
    const auto &app = c_.dependencias().appController;
    bool pode = true;
    if (app) {
        try {
            // A refusal arrives as an exception, whose message becomes the reason shown to the
            // administrator. The description names the item and its net value, taken from the
            // whole composition where there is one.
            app->verificaOperadorPodeCancelar();
        } catch (const AppException &e) {
            const double liquido = item->composicao ? item->composicao->valorTotalLiquido() : item->valorTotalLiquido();
            try {
                pode = c_.dialogos().solicitarPermissaoAdmin(
                    this,
                    QStringLiteral("Permissão concedida para excluir o item ") + descricaoParaLog(item) + QStringLiteral(" com valor ") +
                        ext::money(liquido),
                    e.message(), EnumTipoAutenticacao::cancelamentoItem);
            } catch (...) {
                // A failure while asking counts as a refusal.
                pode = false;
            }
        }
    }
    if (!pode) return;
    // The items are marked as cancelled and stay in the sale. A composition is cancelled through
    // all its flavours, since its row stands for them together.
    if (item->composicao) {
        for (const auto &i : c_.venda.value()->itens.value())
            if (i->composicao == item->composicao) i->cancelado = true;
    } else {
        item->cancelado = true;
    }
    // Marking an item does not change the list of items, so its notifier stays silent and this
    // signal is what tells the listeners to redraw.
    emit c_.vendaAlterada();
}
