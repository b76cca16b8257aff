/*
 * Shows the payment screen for the sale the controller holds and turns clicks and keys into
 * operations on that sale. The body is built on first show, and again when the orientation flips;
 * handlers then change the sale and call atualizar, which redraws the variable parts from the
 * sale's current state. Adding and removing forms goes through PdvPagamentoFormas, which calls
 * back into the page to highlight rows and scroll. Dialogs run their own event loop, so a handler
 * notes the sale before opening one and asks ainda before applying the answer. pronto_ closes the
 * page to keys and to a second save or finish while one is running, and digitando_ with digitos_
 * holds the amount being typed into the last form.
 */
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"

#include "app/modules/pdv/components/caixa/caixa_fechado_widget.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/cancelar_pagamentos_dialog.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/informar_dados_pos_dialog.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/informar_valor_forma_pagamento_dialog.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/ordem_pagamento/ordem_pagamento_load_widget.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/widgets/recebimento_pagamento_widget.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/lista_sob_demanda.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/shared_utils.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kVermelho(0xC6, 0x28, 0x28);

// The key comes first here but second in ShortcutText. Both are strings, so swapped arguments
// would compile and mix up the label.
QString atalho(const QString &tecla, const QString &texto) { return ShortcutText{texto, tecla}.value(); }

QFrame *divisor() {
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    return f;
}

// The label has no parent yet: the layout it is added to takes ownership.
QLabel *rotulo(const QString &texto, TextStyle estilo = TextStyle::bodyLarge, int peso = -1) {
    auto *l = new QLabel(texto);
    l->setFont(AppTheme::font(estilo, peso));
    return l;
}

// Wraps the content in a frame without margins. The frame's layout becomes the owner of conteudo,
// so a caller that keeps the pointer must not use it after the card is gone.
QWidget *cartao(QWidget *conteudo, const QString &nome = {}) {
    auto *c = new QFrame;
    c->setObjectName(nome.isEmpty() ? QStringLiteral("cartao") : nome);
    c->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 12px; }").arg(c->objectName()));
    auto *l = new QVBoxLayout(c);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(conteudo);
    return c;
}

// A row that reports where it was pressed and when it was clicked.
class LinhaClicavel : public QWidget {
public:
    // May stay empty, which leaves the row inert: linhaForma sets it only for forms that may still
    // be edited.
    std::function<void(const QPoint &)> aoClicar;

protected:
    // Keeps the point in global coordinates, because the menu opened from it is placed on the
    // screen and not inside the row.
    void mousePressEvent(QMouseEvent *e) override {
        pos_ = e->globalPosition().toPoint();
        QWidget::mousePressEvent(e);
    }
    // The action runs on release of the left button but receives the position of the press, so a
    // small drag does not move the menu.
    void mouseReleaseEvent(QMouseEvent *e) override {
        if (e->button() == Qt::LeftButton && aoClicar) aoClicar(pos_);
    }

private:
    QPoint pos_;
};

// X11 key codes (evdev + 8) of the keys the page uses.
TeclaFisica porCodigo(quint32 codigo) {
    // The main row's digits have consecutive codes with 0 at the end: code 12 gives index 2 and so
    // '3', while code 19 gives index 9 and so '0'.
    static const int digitos[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};  // 1..9, 0
    for (int i = 0; i < 10; ++i)
        if (int(codigo) == digitos[i]) return {TeclaPagamento::digito, QChar(i == 9 ? '0' : char('1' + i))};
    // Keypad digits are spelled out because their codes are not consecutive: 82 and 86 fall
    // between the rows. Letters are matched by position on the keyboard, so the active layout does
    // not change them. The keypad's Enter has no entry and falls to the default.
    switch (codigo) {
    case 79: return {TeclaPagamento::digito, '7'};
    case 80: return {TeclaPagamento::digito, '8'};
    case 81: return {TeclaPagamento::digito, '9'};
    case 83: return {TeclaPagamento::digito, '4'};
    case 84: return {TeclaPagamento::digito, '5'};
    case 85: return {TeclaPagamento::digito, '6'};
    case 87: return {TeclaPagamento::digito, '1'};
    case 88: return {TeclaPagamento::digito, '2'};
    case 89: return {TeclaPagamento::digito, '3'};
    case 90: return {TeclaPagamento::digito, '0'};
    case 22: return {TeclaPagamento::backspace, {}};
    case 40: return {TeclaPagamento::d, {}};
    case 54: return {TeclaPagamento::c, {}};
    case 57: return {TeclaPagamento::n, {}};
    case 33: return {TeclaPagamento::p, {}};
    case 38: return {TeclaPagamento::a, {}};
    case 27: return {TeclaPagamento::r, {}};
    case 39: return {TeclaPagamento::s, {}};
    case 70: return {TeclaPagamento::f4, {}};
    case 72: return {TeclaPagamento::f6, {}};
    case 73: return {TeclaPagamento::f7, {}};
    case 75: return {TeclaPagamento::f9, {}};
    case 36: return {TeclaPagamento::enter, {}};
    case 119: return {TeclaPagamento::del, {}};
    default: return {};
    }
}

}  // namespace

// Reads the physical key on X11 and the logical key elsewhere. On X11 a keypad digit therefore
// counts as a digit whatever Num Lock says. An event without a scan code, such as a synthesized
// one, takes the logical path there too.
TeclaFisica teclaFisica(const QKeyEvent &e) {
    if (e.nativeScanCode() != 0 && QGuiApplication::platformName() == QLatin1String("xcb"))
        return porCodigo(e.nativeScanCode());
    const int k = e.key();
    // Relies on Qt numbering the digit keys consecutively: Key_5 minus Key_0 is 5, which gives
    // '5'.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return {TeclaPagamento::digito, QChar('0' + (k - Qt::Key_0))};
    switch (k) {
    case Qt::Key_Backspace: return {TeclaPagamento::backspace, {}};
    case Qt::Key_D: return {TeclaPagamento::d, {}};
    case Qt::Key_C: return {TeclaPagamento::c, {}};
    case Qt::Key_N: return {TeclaPagamento::n, {}};
    case Qt::Key_P: return {TeclaPagamento::p, {}};
    case Qt::Key_A: return {TeclaPagamento::a, {}};
    case Qt::Key_R: return {TeclaPagamento::r, {}};
    case Qt::Key_S: return {TeclaPagamento::s, {}};
    case Qt::Key_F4: return {TeclaPagamento::f4, {}};
    case Qt::Key_F6: return {TeclaPagamento::f6, {}};
    case Qt::Key_F7: return {TeclaPagamento::f7, {}};
    case Qt::Key_F9: return {TeclaPagamento::f9, {}};
    // The keypad's Enter does not finalise.
    case Qt::Key_Return: return {TeclaPagamento::enter, {}};
    case Qt::Key_Delete: return {TeclaPagamento::del, {}};
    default: return {};
    }
}

// Prepares the operations and the sale but creates no widgets beyond the outer layout: the body
// depends on the page's shape, so it waits for showEvent.
PdvPagamentoPage::PdvPagamentoPage(Dependencias d, QWidget *parent) : QWidget(parent), d_(std::move(d)) {
    setObjectName(QStringLiteral("pdv pagamento page"));
    setFocusPolicy(Qt::StrongFocus);
    // Dialogs given by the dependencies replace the default set as a whole, not field by field.
    // value_or evaluates its argument in both cases, so padrao runs even when its result is
    // dropped.
    auto dialogos = d_.dialogos.value_or(PdvPagamentoFormasDialogos::padrao(d_.permissaoAdmin));
    // The default set leaves this dialog empty, so the controller's own is filled in; one that was
    // given is kept.
    if (!dialogos.desconto)
        dialogos.desconto = [c = d_.controlador](QWidget *ctx, const DescontoVendaValores &d) { return c->dialogoDesconto(ctx, d); };
    // The two page reactions are set even over a given set of dialogs, since they work on this
    // page's widgets.
    dialogos.destacar = [this] { destacar(); };
    // Ends the typing in progress, so the next digit starts an amount for the new form. After
    // typing 1 and 2 (0.12) and adding a form, a 5 gives that form 0.05 and does not continue the
    // earlier digits.
    dialogos.aposAdicionar = [this] {
        digitando_ = false;
        atualizar();
        // With more than one form the new row may be out of sight. The maximum is read inside the
        // timer, once the layout has had time to grow, and the timer is dropped if the page is
        // destroyed first.
        if (venda()->pagamento.value() && venda()->pagamento.value()->formasPagamentos().size() > 1)
            QTimer::singleShot(400, this, [this] {
                if (scroll_) scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->maximum());
            });
    };
    // Comes after the callbacks are set, because the dialogs are passed by value and later changes
    // to the local would not arrive. The object keeps a reference to the controller, which must
    // therefore outlive it.
    formas_ = std::make_unique<PdvPagamentoFormas>(*d_.controlador, dialogos);
    // A sale handed to the page is installed in the controller before anything is drawn, since
    // montar and atualizar read it back through venda(). An exception from these calls leaves the
    // constructor.
    if (d_.vendaRecebida) {
        d_.controlador->verificarCaixaAberto();
        d_.controlador->setVenda(d_.vendaRecebida);
        d_.controlador->carregarNfeConfig();
    }
    raiz_ = new QVBoxLayout(this);
    raiz_->setContentsMargins(15, 0, 15, 15);
    setStyleSheet(QStringLiteral("PdvPagamentoPage { background: %1; }").arg(AppTheme::css(AppTheme::backgroundColor())));
    // Without this attribute Qt does not paint a style sheet background on a direct QWidget
    // subclass.
    setAttribute(Qt::WA_StyledBackground);
    // Keys typed while the page opens, or while it saves or finalises, wait
    // for it: then they go to this page, or to the one in front once it left.
    // An Esc typed while it opens closes it once ready; one typed while it
    // saves is refused.
    teclas_adiantadas::esperarAbertura(this, [this] { return abrindo_; });
    // Leaves out the opening phase, which the call above covers, so the two waiting conditions do
    // not hold at the same time.
    teclas_adiantadas::esperarEnquanto(this, [this] { return !pronto_ && !abrindo_; });
    // abrindo_ falls before setPronto raises pronto_ and calls rever, so both waiting conditions
    // are already false when the held keys are looked at again.
    QTimer::singleShot(400, this, [this] {
        abrindo_ = false;
        setFocus();
        setPronto(true);
    });
}

// The flag changes before rever runs, since the waiting conditions read it. Setting pronto_ to
// true directly would skip rever, so code that reopens the page has to come through here.
void PdvPagamentoPage::setPronto(bool v) {
    pronto_ = v;
    if (v) teclas_adiantadas::rever();
}

PdvPagamentoPage::~PdvPagamentoPage() = default;

// The first show builds the body, when the page has a size to judge the orientation by. Later
// shows keep the widgets as they are.
void PdvPagamentoPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (!montado_) montar();
}

// Rebuilds only when the orientation flips, not at each size change. A square page counts as
// portrait: 800 by 800 gives false for paisagem.
void PdvPagamentoPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    const bool paisagem = width() > height();
    if (montado_ && paisagem != paisagem_) montar();
}

// The form that digits, Backspace and Delete act on. It is null without a payment or with an empty
// list, and it may be saved or closed, so callers check that themselves.
FormaPagamentoPtr PdvPagamentoPage::ultimaForma() const {
    const auto p = venda()->pagamento.value();
    if (!p) return nullptr;
    const auto lista = p->formasPagamentos();
    return lista.isEmpty() ? nullptr : lista.last();
}

// Builds the whole body for the current orientation and leaves the variable contents to the
// atualizar call at its end. montado_ has to be true by then, or atualizar would return at once.
void PdvPagamentoPage::montar() {
    montado_ = true;
    paisagem_ = width() > height();
    // On a rebuild the members that point into the old body are assigned anew below before
    // atualizar reads them. A new widget member needs the same treatment.
    if (corpo_) {
        modular::Modular::discard(corpo_);
    }
    corpo_ = new QWidget;
    raiz_->addWidget(corpo_);
    auto *col = new QVBoxLayout(corpo_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(15);

    // Fee, discount and account buttons.
    auto v = venda();
    QList<QWidget *> botoesTopo;
    // The buttons have no parent until the app bar or the portrait top row takes them. NoFocus
    // leaves the keyboard focus on the page, so shortcuts keep reaching keyPressEvent after a
    // click.
    auto botaoTopo = [&](const QString &nome, const QString &texto, std::function<void()> acao) {
        auto *b = new QPushButton(texto);
        b->setObjectName(nome);
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; padding: 6px 10px; }").arg(AppTheme::css(AppTheme::primary())));
        connect(b, &QPushButton::clicked, this, [acao] { acao(); });
        botoesTopo << b;
        return b;
    };
    if (v->isAtendimento()) {
        // Created without text: atualizar finds this button by its object name and writes whether
        // it closes or reopens the account. The controller's call can throw, hence the try, and
        // the page is refreshed in both cases.
        botaoTopo(QStringLiteral("Btn Fechar Conta"), QString(), [this] {
            try {
                d_.controlador->fecharContaOptionMenu(this);
            } catch (const std::exception &e) {
                ErrorDialog::show(this, exceptionText(e));
            }
            atualizar();
        });
        // No try is needed here or for the discount, because the operations of PdvPagamentoFormas
        // show their own errors.
        botaoTopo(QStringLiteral("Btn Taxas"), atalho(QStringLiteral("F4"), QStringLiteral("Taxas")), [this] {
            formas_->onTaxaPressed(this);
            atualizar();
        });
    }
    botaoTopo(QStringLiteral("Btn Desconto"), atalho(QStringLiteral("F6"), QStringLiteral("Desconto na venda")), [this] {
        formas_->onDescontoPressed(this);
        atualizar();
    });

    // Payment forms card.
    auto *formasConteudo = new QWidget;
    auto *formasCol = new QVBoxLayout(formasConteudo);
    formasCol->setContentsMargins(0, 0, 0, 15);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->viewport()->setStyleSheet(QStringLiteral("background: white;"));
    auto *lista = new QWidget;
    lista->setObjectName(QStringLiteral("lista formas"));
    // The object name contains a space, which must be escaped for the selector to match it.
    lista->setStyleSheet(QStringLiteral("QWidget#lista\\ formas { background: white; }"));
    auto *listaCol = new QVBoxLayout(lista);
    listaCol->setContentsMargins(0, 10, 0, 10);
    listaCol->setSpacing(0);
    // Given a getter and not the sale itself, so it reads whatever sale the controller holds at
    // each refresh. In portrait it heads the scrolling list; in landscape it goes under the items.
    valores_ = new PdvValoresWidget([c = d_.controlador] { return c->venda(); });
    if (!paisagem_) {
        listaCol->addWidget(valores_);
        listaCol->addWidget(divisor());
    }
    // The earlier card belonged to the old body, so the pointer is cleared before a new one may be
    // made.
    cartaoOrdem_ = nullptr;
    // The card while the sale's latest payment order is neither cancelled nor finished.
    const auto statusOrdem = v->statusUltimaOrdemPagamento();
    // An order given by the dependencies gets a card whatever its status; otherwise the controller
    // is asked for one only while the latest order is open. atualizar then just shows or hides the
    // card made here.
    auto ordem = d_.ordemPagamento;
    if (!ordem && statusOrdem && *statusOrdem != EnumStatusOrdemPagamento::cancelada &&
        *statusOrdem != EnumStatusOrdemPagamento::finalizada)
        ordem = d_.controlador->ordemPagamento();
    if (ordem) {
        // The card gets atualizar as its callback, so it can have the page redraw the forms and
        // totals.
        cartaoOrdem_ = new OrdemPagamentoLoadWidget(ordem, v, [this] { atualizar(); });
        listaCol->addWidget(cartaoOrdem_);
    }
    // The forms have a host of their own, so atualizar can empty this layout without touching the
    // totals and the order card in the same scroll area.
    auto *formasHost = new QWidget;
    listaFormas_ = new QVBoxLayout(formasHost);
    listaFormas_->setContentsMargins(0, 0, 0, 0);
    listaFormas_->setSpacing(0);
    listaCol->addWidget(formasHost);
    listaCol->addStretch(1);
    scroll_->setWidget(lista);
    formasCol->addWidget(scroll_, 1);
    formasCol->addWidget(divisor());
    formasCol->addSpacing(15);
    // Fills the two label pointers passed by reference, so the page can keep them. The amounts
    // start empty and are written by atualizar.
    auto linhaTotal = [&](QLabel *&rot, QLabel *&val, const QString &texto, const QString &nome) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(16, 0, 16, 0);
        rot = rotulo(texto);
        val = rotulo(QString(), TextStyle::bodyLarge, QFont::Bold);
        val->setObjectName(nome);
        row->addWidget(rot);
        row->addStretch(1);
        row->addWidget(val);
        formasCol->addLayout(row);
    };
    QLabel *rotPago = nullptr;
    linhaTotal(rotPago, totalPago_, QStringLiteral("Total pago"), QStringLiteral("Total pago"));
    linhaTotal(rotuloTroco_, valorTroco_, QStringLiteral("Falta pagar"), QStringLiteral("Troco ou falta"));
    auto *cartaoFormas = cartao(formasConteudo, QStringLiteral("Card forma Pagamento"));

    // Payment tiles.
    tiles_.clear();
    // The order of the calls is the order on screen and also decides where the second row starts.
    auto tile = [&](const QString &tecla, const QString &texto, const QString &nome, std::function<void()> acao) {
        auto *b = new QPushButton(atalho(tecla, texto));
        b->setObjectName(nome);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(90, 56);
        b->setStyleSheet(QStringLiteral("QPushButton { background: white; border-radius: 16px; padding: 10px 12px; }"
                                        "QPushButton:hover { background: #f3f3f3; }"));
        connect(b, &QPushButton::clicked, this, [acao] { acao(); });
        tiles_ << b;
    };
    tile(QStringLiteral("D"), QStringLiteral("Dinheiro"), QStringLiteral("Btn Dinheiro Pagamento"),
         [this] { formas_->adicionarFormaPagamento(this, EnumFormaPagamento::dinheiro); atualizar(); });
    // No refresh here, unlike the other tiles: escolherCartao refreshes by itself once a type was
    // chosen.
    tile(QStringLiteral("C"), QStringLiteral("Cartão"), QStringLiteral("Btn Cartao Pagamento"), [this] { escolherCartao(); });
    // An atendimento gets no store-credit tile, so it shows three tiles and other sales show four.
    if (!v->isAtendimento())
        tile(QStringLiteral("N"), QStringLiteral("Crediário"), QStringLiteral("Btn Crediario Pagamento"),
             [this] { formas_->adicionarFormaPagamento(this, EnumFormaPagamento::crediario); atualizar(); });
    tile(QStringLiteral("P"), QStringLiteral("Pix"), QStringLiteral("Btn Pix Pagamento"),
         [this] { formas_->adicionarFormaPagamento(this, EnumFormaPagamento::pix); atualizar(); });
    auto *tilesHost = new QWidget;
    auto *tilesCol = new QVBoxLayout(tilesHost);
    tilesCol->setContentsMargins(0, 0, 0, 0);
    tilesCol->setSpacing(8);
    const int n = int(tiles_.size());
    const int larguraColuna = paisagem_ ? width() / 2 - 30 : width() - 30;
    // Each tile counts 90 wide with 8 between them, so four need 4 * 90 + 3 * 8 = 384. A landscape
    // page 1000 wide leaves 470 and gets one row; a portrait page 400 wide leaves 370 and gets
    // two.
    const bool umaLinha = n * 90 + (n - 1) * 8 <= larguraColuna;
    auto *l1 = new QHBoxLayout;
    l1->setSpacing(8);
    tilesCol->addLayout(l1);
    QHBoxLayout *l2 = nullptr;
    for (int i = 0; i < n; ++i) {
        // The third tile opens the second row, and from there l2 takes the rest: four tiles split
        // two and two, three split two and one.
        if (!umaLinha && i == 2) {
            l2 = new QHBoxLayout;
            l2->setSpacing(8);
            tilesCol->addLayout(l2);
        }
        (l2 ? l2 : l1)->addWidget(tiles_[i], 1);
    }

    // Action row.
    acoes_ = new QWidget;
    // atualizar empties and refills this layout and casts it to QHBoxLayout, so its type must not
    // change without changing the cast.
    new QHBoxLayout(acoes_);
    acoes_->layout()->setContentsMargins(0, 0, 0, 0);

    auto *colunaPagamento = new QWidget;
    auto *cp = new QVBoxLayout(colunaPagamento);
    cp->setContentsMargins(0, 0, 0, 0);
    cp->setSpacing(15);
    cp->addWidget(cartaoFormas, 1);
    cp->addWidget(tilesHost);
    cp->addWidget(acoes_);

    // Both orientations share colunaPagamento. Landscape adds the items beside it; portrait leaves
    // the items out and puts a back button and the top buttons above.
    if (paisagem_) {
        auto *barra = new AppBarWidget(d_.titulo, botoesTopo);
        barra->setFixedHeight(56);
        col->addWidget(barra);
        auto *colunas = new QHBoxLayout;
        colunas->setSpacing(15);
        auto *itensConteudo = new QWidget;
        auto *ic = new QVBoxLayout(itensConteudo);
        ic->setContentsMargins(0, 0, 0, 0);
        auto *itensScroll = new QScrollArea;
        itensScroll->setWidgetResizable(true);
        itensScroll->setFrameShape(QFrame::NoFrame);
        itensScroll->viewport()->setStyleSheet(QStringLiteral("background: white;"));
        auto *itens = new QWidget;
        auto *il = new QVBoxLayout(itens);
        il->setContentsMargins(16, 16, 16, 16);
        semItens_ = rotulo(QStringLiteral("Nenhum item adicionado"), TextStyle::bodySmall);
        semItens_->setAlignment(Qt::AlignCenter);
        semItens_->hide();
        il->addWidget(semItens_);
        // Only the lines in sight are widgets: a sale of thousands of lines opens as one of ten.
        linhasItens_ = new LinhasSobDemanda(il->spacing());
        linhasItens_->setObjectName(QStringLiteral("itens pagamento"));
        il->addWidget(linhasItens_);
        il->addStretch(1);
        // The snapshot in itensDesenhados_ survives a rebuild and may equal the sale's current
        // one, which would leave the new list blank. Clearing the flag forces one fill. It also
        // lets an empty sale, whose snapshot is empty, show its message.
        itensFeitos_ = false;
        itensScroll->setWidget(itens);
        ic->addWidget(itensScroll, 1);
        ic->addWidget(divisor());
        ic->addWidget(valores_);
        colunas->addWidget(cartao(itensConteudo, QStringLiteral("Card itens")), 1);
        colunas->addWidget(colunaPagamento, 1);
        col->addLayout(colunas, 1);
    } else {
        // A null linhasItens_ tells atualizar to skip the items altogether, including the
        // snapshot; semItens_ is used only under that same check.
        linhasItens_ = nullptr;
        semItens_ = nullptr;
        auto *topo = new QHBoxLayout;
        auto *voltarBtn = new QToolButton;
        voltarBtn->setObjectName(QStringLiteral("Btn Voltar"));
        app_icons::setButtonIcon(voltarBtn, AppIcon::arrowBack);
        voltarBtn->setAutoRaise(true);
        voltarBtn->setFocusPolicy(Qt::NoFocus);
        connect(voltarBtn, &QToolButton::clicked, this, [this] { voltar(); });
        topo->addWidget(voltarBtn);
        topo->addStretch(1);
        for (auto *b : botoesTopo) topo->addWidget(b);
        col->addLayout(topo);
        col->addWidget(colunaPagamento, 1);
    }
    atualizar();
}

// Draws one form as it stands now. The row does not follow later changes, since atualizar replaces
// it. The two store-credit numbers are ignored for other kinds of form.
QWidget *PdvPagamentoPage::linhaForma(const FormaPagamentoPtr &f, int indiceCrediario, int totalCrediario) {
    auto *linha = new LinhaClicavel;
    linha->setObjectName(QStringLiteral("forma ") + enumDescricao(f->formaPagamento.value()));
    linha->setMinimumHeight(48);
    // A missing or blank name counts as no order. When this is true the optional holds a value,
    // which the dereference further down relies on.
    const bool temOrdem = !f->nomeOrdemPagamentoAplicativo.value().value_or(QString()).trimmed().isEmpty();
    if (temOrdem) {
        linha->setAttribute(Qt::WA_StyledBackground);
        linha->setStyleSheet(QStringLiteral("background: rgba(30, 152, 158, 33);"));
    }
    // The order of the tests matters: a payment included in a till closing looks disabled even if
    // it is saved as well.
    const QColor cor = f->fechadoEmCaixa ? AppTheme::disabledColor()
                       : f->pagamentoSalvo() ? AppTheme::textColor(TextStyle::bodySmall)
                                             : AppTheme::fontColor();
    auto *row = new QHBoxLayout(linha);
    row->setContentsMargins(16, 4, 16, 4);
    if (f->fechadoEmCaixa) {
        auto *cadeado = new QLabel;
        cadeado->setPixmap(cadeadoPixmap(18, AppTheme::disabledColor()));
        cadeado->setToolTip(QStringLiteral("Pagamento incluso em fechamento de caixa"));
        row->addWidget(cadeado);
    }
    auto *meio = new QVBoxLayout;
    meio->setSpacing(0);
    QString descricao = enumDescricao(f->formaPagamento.value());
    if (f->formaPagamento.value() == EnumFormaPagamento::crediario)
        descricao += QStringLiteral(" %1 / %2").arg(indiceCrediario).arg(totalCrediario);
    // While destaque_ is set the titles are drawn larger; destacar clears it again after 300 ms.
    auto *titulo = rotulo(descricao, destaque_ ? TextStyle::titleLarge : TextStyle::bodyLarge);
    titulo->setObjectName(QStringLiteral("descricao"));
    titulo->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(cor)));
    meio->addWidget(titulo);
    if (isCartao(f->formaPagamento.value()) && f->bandeiraCartao.value())
        meio->addWidget(rotulo(enumDescricao(*f->bandeiraCartao.value()), TextStyle::bodySmall));
    if (temOrdem) {
        auto *app = rotulo(*f->nomeOrdemPagamentoAplicativo.value(), TextStyle::bodySmall);
        app->setStyleSheet(QStringLiteral("color: #0d5459;"));
        meio->addWidget(app);
    }
    if (f->isFlutuante()) {
        auto *venc = rotulo(f->vencimentoDisplay(), TextStyle::bodySmall);
        venc->setObjectName(QStringLiteral("vencimento"));
        meio->addWidget(venc);
    }
    row->addLayout(meio, 1);
    // The pin is for amounts fixed by hand and not yet saved. Once saved, the row shows the check
    // mark below in its place, so the two do not appear together.
    if (f->fixada() && !f->pagamentoSalvo()) {
        auto *pino = new QLabel;
        pino->setPixmap(alfinetePixmap(18, cor));
        pino->setObjectName(QStringLiteral("fixada"));
        pino->setToolTip(QStringLiteral("Valor fixado manualmente"));
        row->addWidget(pino);
    }
    if (f->pagamentoSalvo()) {
        auto *salvo = new QLabel;
        salvo->setPixmap(app_icons::pixmap(AppIcon::checkCircle, 18, cor));
        salvo->setObjectName(QStringLiteral("salvo"));
        row->addWidget(salvo);
    }
    row->addSpacing(10);
    auto *valor = rotulo(ext::money(f->valor.value()));
    valor->setObjectName(QStringLiteral("valor"));
    valor->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(cor)));
    row->addWidget(valor);
    row->addSpacing(2);
    auto *remover = new QToolButton;
    remover->setObjectName(QStringLiteral("Btn Remover"));
    remover->setIcon(app_icons::icon(AppIcon::remove, f->fechadoEmCaixa ? AppTheme::disabledColor() : AppTheme::fontColor(), 20));
    remover->setToolTip(QStringLiteral("Remover"));
    remover->setAutoRaise(true);
    remover->setFocusPolicy(Qt::NoFocus);
    // Only inclusion in a till closing locks removal. A saved payment keeps the button, and
    // removerPagamento deals with it.
    remover->setEnabled(!f->fechadoEmCaixa);
    connect(remover, &QToolButton::clicked, this, [this, f] {
        formas_->removerPagamento(this, f);
        atualizar();
    });
    row->addWidget(remover);
    // Saved and closed forms get no click action, so neither the menu nor the value dialog opens
    // from their rows.
    if (!f->fechadoEmCaixa && !f->pagamentoSalvo())
        linha->aoClicar = [this, f](const QPoint &onde) { menuForma(f, onde); };
    return linha;
}

// Offers what can be changed on a form. f is taken by value, so it does not depend on the row
// whose lambda held it: a refresh during a dialog replaces that row.
void PdvPagamentoPage::menuForma(FormaPagamentoPtr f, QPoint onde) {
    try {
        const auto k = f->formaPagamento.value();
        // A form with neither a due date nor card data has only its amount to change, so the value
        // dialog opens without a menu.
        if (!f->isFlutuante() && !isCartao(k)) {
            alterarValor(f);
            return;
        }
        QMenu menu(this);
        menu.addAction(QStringLiteral("Alterar valor"), this, [this, f] { alterarValor(f); });
        if (f->isFlutuante())
            menu.addAction(QStringLiteral("Alterar vencimento"), this, [this, f] {
                // The sale is noted before the dialog's event loop. Meanwhile it may be finished
                // or the form removed, and then ainda makes the chosen date be dropped.
                const VendaPtr aberta = venda();
                QDialog dlg(this);
                auto *l = new QVBoxLayout(&dlg);
                auto *cal = new QCalendarWidget;
                cal->setDateRange(QDate(1900, 1, 1), QDate(2100, 1, 1));
                // Starts at the form's due date, or at today when it has none.
                cal->setSelectedDate(f->vencimento.value() ? f->vencimento.value()->date() : QDate::currentDate());
                l->addWidget(cal);
                // Activating a day, by double click or Enter, is what accepts the dialog; it has
                // no confirm button. A single click just moves the selection.
                connect(cal, &QCalendarWidget::activated, &dlg, &QDialog::accept);
                if (DefaultDialog::runModal(&dlg) != QDialog::Accepted || !formas_->ainda(aberta, f)) return;
                f->setVencimento(QDateTime(cal->selectedDate(), QTime(0, 0)));
                atualizar();
            });
        else
            menu.addAction(QStringLiteral("Informações POS"), this, [this, f] {
                try {
                    // Checked when the action is chosen, not when the menu is built. The refusal
                    // is thrown so that the catch below shows it like any other error.
                    if (f->transacaoAtiva())
                        throw AppException(
                            QStringLiteral("Não é possível alterar as informações do cartão após efetuar o pagamento."));
                    InformarDadosPosDialog::show(this, d_.controlador->getInstituicoesFinanceiras(),
                                                 d_.controlador->nfeConfig(), f);
                } catch (const std::exception &e) {
                    ErrorDialog::show(this, exceptionText(e));
                }
                atualizar();
            });
        modular::Modular::execMenu(menu, onde);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

// Asks for a new amount and stores it. The dialog gets what the sale lacks without this form: with
// a total of 100 and 30 in other forms it is 70, whatever f holds now.
void PdvPagamentoPage::alterarValor(FormaPagamentoPtr f) {
    try {
        if (f->transacaoAtiva())
            throw AppException(QStringLiteral("Não é possível alterar o valor após efetuar o pagamento."));
        const VendaPtr aberta = venda();
        // Cash alone gets the quick buttons. Closing without a value becomes 0, which the test
        // further down treats as no change.
        const double valor = InformarValorFormaPagamentoDialog::show(this, PdvPagamentoFormas::faltaSemValor(*aberta, f),
                                                                     f->valor.value(),
                                                                     f->formaPagamento.value() == EnumFormaPagamento::dinheiro)
                                 .value_or(0);
        // Finished or left while the dialog was open: the answer was for that sale.
        if (!formas_->ainda(aberta, f)) return;
        if (valor > 0) {
            // Worked out before setValor overwrites the amount it compares with. Confirming the
            // same amount leaves an unfixed form unmarked, while a form already fixed stays
            // marked.
            const bool modificado = f->fixada() || valor != f->valor.value();
            f->setValor(valor);
            f->setModificado(modificado);
        }
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    // Runs after an error as well, but not when the sale or form is gone, because that path
    // returned earlier.
    atualizar();
}

// Redraws the rows with larger titles and then again in the normal size. PdvPagamentoFormas
// reaches this through the destacar callback set in the constructor.
void PdvPagamentoPage::destacar() {
    destaque_ = true;
    atualizar();
    QTimer::singleShot(300, this, [this] {
        destaque_ = false;
        atualizar();
    });
}

// Brings the screen in line with the sale. Form rows and action buttons are made anew at each
// call, but the item list only when its snapshot changed. Calls before the first show do nothing,
// as there are no widgets yet.
void PdvPagamentoPage::atualizar() {
    if (!montado_) return;
    auto v = venda();
    limparLista(listaFormas_);
    const auto p = v->pagamento.value();
    const auto lista = p ? p->formasPagamentos() : QList<FormaPagamentoPtr>{};
    if (lista.isEmpty()) {
        auto *vazio = rotulo(QStringLiteral("Nenhuma forma de pagamento inserida"), TextStyle::bodySmall);
        vazio->setAlignment(Qt::AlignCenter);
        vazio->setContentsMargins(0, 30, 0, 30);
        listaFormas_->addWidget(vazio);
    }
    int totalCrediario = 0;
    // Counted before the rows are made, because each store-credit row shows its position and the
    // total.
    for (const auto &f : lista) totalCrediario += f->formaPagamento.value() == EnumFormaPagamento::crediario;
    int indice = 0;
    for (const auto &f : lista) {
        // Only store credit advances the position: cash, store credit, pix, store credit gives "1
        // / 2" and "2 / 2" on the second and fourth rows.
        if (f->formaPagamento.value() == EnumFormaPagamento::crediario) ++indice;
        listaFormas_->addWidget(linhaForma(f, indice, totalCrediario));
    }
    totalPago_->setText(ext::money(p ? p->valorTotalPago() : 0));
    // One pair of labels serves both cases: change when the sale has any, otherwise what is still
    // due.
    const bool troco = v->temTroco();
    rotuloTroco_->setText(troco ? QStringLiteral("Troco") : QStringLiteral("Falta pagar"));
    valorTroco_->setText(ext::money(troco ? v->valorTroco() : v->valorRestante()));
    // The style is set in both cases, so the red goes away once there is no change left to give.
    const QString corTroco = troco ? QStringLiteral("color: %1;").arg(AppTheme::css(kVermelho)) : QString();
    rotuloTroco_->setStyleSheet(corTroco);
    valorTroco_->setStyleSheet(corTroco);

    // The totals block, the counter's own.
    valores_->atualizar();

    // The items (landscape): receipts first, then the grouped items, read-only
    // as in the sale summary; a composition is drawn once, with its flavours.
    // What the lines show, read from the sale's own lines: the grouped ones
    // (a copy of the sale) are made only when it changed, not at each key.
    QStringList retrato;
    if (linhasItens_)
        for (const auto &entrada : v->itensMaisRecebimentos()) {
            // A receipt is told apart by its object's address, so the list is redrawn when another
            // object takes its place.
            if (entrada.recebimento) {
                retrato << QString::number(quintptr(entrada.recebimento.get()));
                continue;
            }
            const VendaItemStore *i = entrada.item.get();
            if (!i) continue;
            // These are the values that decide whether the lines are redrawn. When the rows start
            // to show another field, add it here too, or a change in that field alone leaves the
            // old text on screen.
            QStringList campos{i->descricao.value(), QString::number(i->qtd.value()), QString::number(i->valorUnitario.value()),
                               QString::number(i->valorTotalLiquido()), QString::number(i->descontoPercentual.value()),
                               QString::number(i->cancelado.value()), i->itensComplementosComValoresCalculadosDisplay(),
                               i->observacao.value().value_or(QString())};
            // A composition can change while the item's own fields stay equal, so its id,
            // description, quantity and total join the snapshot.
            if (const auto &comp = i->composicao)
                campos << comp->base.id.value_or(QString()) << comp->descricao.value_or(QString())
                       << QString::number(comp->qtd.value()) << QString::number(comp->valorTotalLiquido());
            // The separator keeps neighbouring fields apart: "AB" with "C" and "A" with "BC" would
            // otherwise join into the same text.
            retrato << campos.join(QChar(0x1f));
        }
    if (linhasItens_ && (!itensFeitos_ || retrato != itensDesenhados_)) {
        itensFeitos_ = true;
        itensDesenhados_ = std::move(retrato);
        // The lines drawn before go first: two copies of a large sale are never held at once.
        linhasDosItens_.clear();
        // Setting zero lines also replaces the previous row builder, which reads linhasDosItens_
        // by index and must not run against the emptied list.
        linhasItens_->definir(0, {});
        linhasDosItens_ = linhasResumoVenda(*v, true);
        semItens_->setVisible(linhasDosItens_.isEmpty());
        // The builder runs as lines come into sight, after this method has returned.
        // linhasDosItens_ is therefore a member and has to stay unchanged until the next definir.
        linhasItens_->definir(int(linhasDosItens_.size()), [this](int i) -> QWidget * {
            const LinhaResumoVenda &e = linhasDosItens_[i];
            if (e.recebimento) return new RecebimentoPagamentoWidget(e.recebimento, false);
            auto *linha = new ResumoItemWidget(e.item, false, false, false, e.sabores);
            linha->setObjectName(QStringLiteral("item pagamento"));
            return linha;
        });
    }

    // Account, discount, ordem.
    if (auto *conta = findChild<QPushButton *>(QStringLiteral("Btn Fechar Conta"))) {
        // Without an atendimento the button reads as closing and is disabled. It is enabled once
        // the record has a creation time, and the text turns to reopening while the account is
        // being closed.
        const auto at = v->atendimento.value();
        conta->setText(atalho(QStringLiteral("F7"), at && at->emFechamento.value() ? QStringLiteral("Reabrir conta")
                                                                                 : QStringLiteral("Fechar conta")));
        conta->setEnabled(at && at->base.value().dataHoraCriado.has_value());
    }
    // The same condition guards F6 in keyPressEvent; change the two together.
    if (auto *desc = findChild<QPushButton *>(QStringLiteral("Btn Desconto")))
        desc->setEnabled(!v->itensNaoCancelados().isEmpty());
    // The card is hidden rather than deleted, so it can come back if the latest order is open
    // again at a later refresh.
    if (cartaoOrdem_) {
        const auto status = v->statusUltimaOrdemPagamento();
        cartaoOrdem_->setVisible(status && *status != EnumStatusOrdemPagamento::cancelada &&
                                 *status != EnumStatusOrdemPagamento::finalizada);
    }

    // Action row.
    auto *al = static_cast<QHBoxLayout *>(acoes_->layout());
    // The buttons depend on the till and on the amount due, both of which may have changed since
    // the last refresh.
    limparLista(al);
    if (d_.controlador->atendimentoComCaixaAberto()) {
        auto *salvar = new ButtonWidget([this] { performAction([this] { salvarOuFinalizar(false); }); },
                                        atalho(QStringLiteral("CTRL+S"), QStringLiteral("Salvar")),
                                        ButtonWidget::Options{ButtonDefaultStyle::secondary, {}, {}, {},
                                                              QStringLiteral("Btn Salvar Pagamento")});
        salvar->setFocusPolicy(Qt::NoFocus);
        // The two buttons share the row: beside a wide save button the
        // finishing one would shrink to its text and lose its edges.
        al->addWidget(salvar, 1);
        al->addSpacing(15);
    }
    // With this notice showing there is no finish button. After the dialog, atualizar asks the
    // controller again and swaps the notice for the button if the till is now open.
    if (d_.controlador->visibleCaixaFechadoMesasDelivery()) {
        al->addWidget(new CaixaFechadoWidget(
            [this] {
                try {
                    d_.controlador->abrirCaixaDialog(this);
                } catch (const std::exception &e) {
                    ErrorDialog::show(this, exceptionText(e));
                }
                atualizar();
            },
            true));
    } else {
        // The total is tested as well because an empty sale also has nothing due: 0 due of 50
        // gives the primary colour, 0 due of 0 stays grey.
        const bool pago = v->valorRestante() == 0 && v->valorTotal() > 0;
        // Pressable in both looks: grey only tells that something is still due.
        auto *finalizar = new QPushButton(atalho(QStringLiteral("Enter ou F9"), QStringLiteral("Finalizar")));
        finalizar->setObjectName(QStringLiteral("btnFinalizarVenda"));
        finalizar->setMinimumHeight(48);
        finalizar->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: white; border-radius: 8px; font-weight: bold; padding: 0 16px; }")
                .arg(pago ? AppTheme::css(AppTheme::primary()) : QStringLiteral("#9e9e9e")));
        // Unlike Enter and F9, which do nothing while something is due, a click goes on to
        // salvarOuFinalizar whatever remains.
        connect(finalizar, &QPushButton::clicked, this, [this] { performAction([this] { salvarOuFinalizar(true); }); });
        finalizar->setFocusPolicy(Qt::NoFocus);
        al->addWidget(finalizar, 1);
    }
}

// Asks for the card type and adds a form of that type. The flag stops a second dialog: the first
// one's event loop still delivers events that could lead back here.
void PdvPagamentoPage::escolherCartao() {
    if (dialogoCartaoAberto_) return;
    dialogoCartaoAberto_ = true;
    const VendaPtr aberta = venda();
    std::optional<EnumFormaPagamento> escolhido;
    try {
        // A chooser given by the dependencies replaces the page's own dialog. If either throws,
        // escolhido stays empty and nothing is added.
        escolhido = d_.tipoCartao ? d_.tipoCartao(this) : dialogoTipoCartao(this);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    dialogoCartaoAberto_ = false;
    // The type was chosen for the sale noted above, so it is dropped if the counter no longer
    // holds that sale.
    if (escolhido && formas_->ainda(aberta)) {
        formas_->adicionarFormaPagamento(this, *escolhido);
        atualizar();
    }
}

// Returns the type picked by button or key, or nothing when the dialog is closed without a choice.
// The answer travels through the dialog as an int and is cast back at the end.
std::optional<EnumFormaPagamento> PdvPagamentoPage::dialogoTipoCartao(QWidget *ctx) {
    struct Entrada {
        QString tecla;
        EnumFormaPagamento forma;
        TeclaPagamento fisica;
    };
    const QList<Entrada> entradas = {{QStringLiteral("C"), EnumFormaPagamento::cartaoCredito, TeclaPagamento::c},
                                     {QStringLiteral("D"), EnumFormaPagamento::cartaoDebito, TeclaPagamento::d},
                                     {QStringLiteral("A"), EnumFormaPagamento::valeAlimentacao, TeclaPagamento::a},
                                     {QStringLiteral("R"), EnumFormaPagamento::valeRefeicao, TeclaPagamento::r}};
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    // The lambdas below need the dialog before it exists, so they capture this pointer by
    // reference. It is set before execAnswer starts the loop in which they can run.
    DefaultDialog *dialog = nullptr;
    // Set by the first key that matches, so that further keys cannot answer a second time while
    // the dialog is closing.
    bool escolheu = false;
    for (const auto &e : entradas) {
        auto *b = new QPushButton(atalho(e.tecla, enumDescricao(e.forma)));
        b->setObjectName(QStringLiteral("Btn ") + enumDescricao(e.forma));
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 10px;"));
        const int valor = int(e.forma);
        QObject::connect(b, &QPushButton::clicked, conteudo, [&dialog, valor] { dialog->closeWith(valor); });
        col->addWidget(b);
    }
    DefaultDialogOptions o;
    o.title = QStringLiteral("Selecione o tipo do cartão");
    o.requestFocus = true;
    o.objectName = QStringLiteral("tipo cartao dialog");
    o.onKey = [&dialog, &escolheu, entradas](QKeyEvent *k) {
        // C both opens this dialog and picks credit inside it. Ignoring repeats means that holding
        // C down does not choose credit, while pressing it twice does.
        if (k->isAutoRepeat() || escolheu) return;
        const auto t = teclaFisica(*k);
        for (const auto &e : entradas)
            if (t.tecla == e.fisica) {
                escolheu = true;
                dialog->closeWith(int(e.forma));
                return;
            }
    };
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(ctx));
    dialog = &d;
    const QVariant r = d.execAnswer();
    // An invalid variant means no choice. It is tested before toInt, which would turn it into 0
    // and so into a form.
    if (!r.isValid()) return std::nullopt;
    return static_cast<EnumFormaPagamento>(r.toInt());
}

// Types an amount from the cents upwards into the last form: 1, 2, 5 give 0.01, 0.12 and 1.25.
// Forms that are saved or included in a till closing are left alone.
void PdvPagamentoPage::digitar(QChar digito) {
    auto f = ultimaForma();
    if (!f || f->fechadoEmCaixa || f->pagamentoSalvo()) return;
    // The first digit replaces the amount the form had; the following ones extend it until
    // digitando_ is cleared.
    if (digitando_) digitos_ += digito;
    else {
        digitos_ = digito;
        digitando_ = true;
    }
    // A typed amount counts as set by hand, even when it comes out as 0.
    f->setModificado(true);
    f->setValor(digitos_.isEmpty() ? 0 : digitos_.toDouble() * 0.01);
    atualizar();
}

// Takes the last typed digit off, so 1.25 becomes 0.12. When the amount was not typed digit by
// digit there is nothing to shorten, and it drops to 0 at once.
void PdvPagamentoPage::apagar() {
    auto f = ultimaForma();
    if (!f || !f->podeEditar()) return;
    if (digitando_) {
        if (!digitos_.isEmpty()) digitos_.chop(1);
    } else {
        digitos_.clear();
    }
    f->setValor(digitos_.isEmpty() ? 0 : digitos_.toDouble() * 0.01);
    atualizar();
}

// Handles the page's shortcuts. Repeats are ignored, so holding a digit enters it once and holding
// Enter does not try to finish again.
void PdvPagamentoPage::keyPressEvent(QKeyEvent *e) {
    if (!pronto_ || e->isAutoRepeat()) return;
    // Esc is the page's back request: charged payments are offered for
    // cancelling, then the counter gets the sale back as it was.
    if (e->key() == Qt::Key_Escape) {
        voltar();
        return;
    }
    const auto t = teclaFisica(*e);
    auto v = venda();
    switch (t.tecla) {
    case TeclaPagamento::digito: digitar(t.digito); break;
    case TeclaPagamento::backspace: apagar(); break;
    case TeclaPagamento::d: formas_->adicionarFormaPagamento(this, EnumFormaPagamento::dinheiro); break;
    case TeclaPagamento::c: escolherCartao(); break;
    case TeclaPagamento::n: formas_->adicionarFormaPagamento(this, EnumFormaPagamento::crediario); break;
    case TeclaPagamento::p: formas_->adicionarFormaPagamento(this, EnumFormaPagamento::pix); break;
    case TeclaPagamento::f9:
    case TeclaPagamento::enter:
        // Works alongside teclaFisica: an Enter that carries the keypad modifier is dropped even
        // if it was read as the main key.
        if (t.tecla == TeclaPagamento::enter && (e->modifiers() & Qt::KeypadModifier)) break;
        // With an amount still due the key does nothing but refresh the page.
        if (v->valorRestante() == 0) salvarOuFinalizar(true);
        break;
    case TeclaPagamento::f6:
        if (!v->itensNaoCancelados().isEmpty()) formas_->onDescontoPressed(this);
        break;
    case TeclaPagamento::f4: formas_->onTaxaPressed(this); break;
    case TeclaPagamento::f7:
        try {
            d_.controlador->fecharContaOptionMenu(this);
        } catch (const std::exception &ex) {
            ErrorDialog::show(this, exceptionText(ex));
        }
        break;
    case TeclaPagamento::del:
        // The typed digits belonged to the form that was last. Clearing them makes the next digit
        // start a new amount on whichever form is last now.
        if (auto f = ultimaForma()) {
            formas_->removerPagamento(this, f);
            digitos_.clear();
            digitando_ = false;
        }
        break;
    case TeclaPagamento::s:
        // S needs Ctrl, and it saves only an atendimento that is not marked with
        // finalizacaoAtendimentos.
        if ((e->modifiers() & Qt::ControlModifier) && v->isAtendimento() && !v->finalizacaoAtendimentos)
            salvarOuFinalizar(false);
        break;
    default: return;
    }
    atualizar();
}

// Runs the Pix dialog, the check of a received sale, the storing and the leaving, in that order.
// pronto_ drops first, so a second click or key during the dialogs returns at once. A path that
// stays on the page has to call setPronto(true), or the page would take no more keys.
void PdvPagamentoPage::salvarOuFinalizar(bool finalizar) {
    if (!pronto_) return;
    pronto_ = false;
    // The calls below may run event loops in which the page is destroyed, so self is tested before
    // members are used on the paths that stay.
    QPointer<PdvPagamentoPage> self(this);
    try {
        // Both false and no answer stop here; only an explicit true goes on.
        if (d_.controlador->showDialogQrCodePix(this) != std::optional<bool>(true)) {
            setPronto(true);
            return;
        }
        // Returns nothing, so a refusal has to come as an exception, which the catch below shows
        // before the sale is stored.
        if (d_.vendaRecebida && d_.validarVendaRecebida)
            d_.validarVendaRecebida(this, *d_.vendaRecebida);
        if (!d_.controlador->finalizarVenda(this, finalizar)) {
            if (self) {
                setPronto(true);
                atualizar();
            }
            return;
        }
        d_.controlador->ultimaVendaStore().setAnimation(true);
        auto v = venda();
        // A received sale goes back to whoever opened the page, with true as the result.
        if (d_.vendaRecebida) {
            fecharCom(true);
        } else if (v->isDelivery() || v->isAtendimento()) {
            // The sale is stored: the page goes back to where the sale came from.
            const auto controlador = d_.controlador;
            // Leaving may destroy the page and d_ with it, so the controller and this callback are
            // copied to locals first and used from there.
            const auto sair = d_.aposFinalizarOutros;
            const auto &ultima = controlador->ultimaVendaStore();
            if (sair) sair(ultima.venda.value() ? *ultima.venda.value() : *v);
            else fecharCom(true);
            // Comes after sair, which is handed a reference into this store.
            controlador->ultimaVendaStore().reset();
        } else {
            d_.controlador->voltarAoCaixa(this);
        }
        // Nowhere to go back to: the page stays, and takes keys again.
        if (auto *nav = modular::Modular::navigator(); self && (!nav || nav->pageOf(this) == this)) {
            setPronto(true);
            atualizar();
        }
    } catch (const std::exception &e) {
        if (self) setPronto(true);
        ErrorDialog::show(this, exceptionText(e));
    }
}

// Passes the result to d_.fechar when given, otherwise to the navigator; with neither, nothing
// happens and the page stays. A true result means the sale was finished, an empty one that the
// user went back.
void PdvPagamentoPage::fecharCom(const QVariant &resultado) {
    // This page only: it may have left already, under a dialog of its own.
    if (d_.fechar) d_.fechar(resultado);
    else if (auto *nav = modular::Modular::navigator()) nav->popPage(this, resultado);
}

// Leaves without finishing. Declining the question skips the cancelling but does not keep the page
// open: fecharCom still runs.
void PdvPagamentoPage::voltar() {
    const VendaPtr aberta = venda();
    try {
        // Becomes true for a form with an active transaction that is not saved yet. Saved payments
        // alone do not bring up the question.
        bool cobrada = false;
        if (const auto p = aberta->pagamento.value())
            for (const auto &f : p->formasPagamentos())
                cobrada = cobrada || (f->transacaoAtiva() && !f->pagamentoSalvo());
        if (cobrada) {
            const bool cancelar = CancelarPagamentosDialog::show(this);
            // Finished meanwhile: its payments stand, and the page has gone its way.
            if (!formas_->ainda(aberta)) return;
            if (cancelar)
                LoadingDialog::inProgressOnUi<void>(this, QStringLiteral("Cancelando pagamentos..."),
                                                    [this](LoadingDialogController &c) {
                                                        d_.controlador->cancelarTransacoesPOS(this, nullptr, c.shared_from_this());
                                                    });
        }
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    fecharCom(QVariant());
}
