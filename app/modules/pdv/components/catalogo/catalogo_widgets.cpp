/*
 * Shows the counter's products as a grid or a list, with a search row and a row of group chips.
 * The model holds plain pointers to the products, the delegate paints them together with the
 * quantity in the current sale, and the view reports a tap through produtoEscolhido. The search
 * row and the chips keep their state in the controller: user actions write to it, and its
 * notifiers call back to redraw the widgets. Products must stay alive for as long as the model
 * lists them.
 */
#include "app/modules/pdv/components/catalogo/catalogo_widgets.h"

#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/informar_quantidade_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"
#include "app/shared/components/widgets/layout_pieces.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Row height in list mode. sizeHint and alturaConteudo both use it, so the computed content height
// matches the rows drawn.
constexpr int kAlturaLinha = 66;


QString css(const QColor &c) { return AppTheme::css(c); }

QColor tom(QColor c, double alfa) {
    c.setAlphaF(alfa);
    return c;
}

QString chipCss(bool marcado) {
    const QColor s = AppTheme::secondary();
    return QStringLiteral("QPushButton{border:none;border-radius:14px;padding:4px 12px;background:%1;color:%2;}")
        .arg(css(marcado ? s : tom(s, 0.1)), css(marcado ? QColor(Qt::white) : AppTheme::fontColor()));
}

}  // namespace

// ---- model -------------------------------------------------------------------------

void ProdutosCatalogoModel::setProdutos(QList<const ProdutoDto *> produtos) {
    // The same list again (each refresh of the counter sets it) only repaints:
    // a rebuilt list would drop a press held on a tile, and its click with it.
    if (produtos == produtos_) {
        // Equal pointers can still hide changed contents or a changed sale, so all rows are
        // announced as changed. An empty list is skipped because its last row would be -1.
        if (!produtos_.isEmpty()) emit dataChanged(index(0), index(int(produtos_.size()) - 1));
        return;
    }
    // The reset also fires modelReset, which the view uses to notice a rebuild during a press.
    beginResetModel();
    produtos_ = std::move(produtos);
    endResetModel();
}

QVariant ProdutosCatalogoModel::data(const QModelIndex &index, int role) const {
    // value() gives a null pointer for a row outside the list, including the -1 of an invalid
    // index.
    const ProdutoDto *p = produtos_.value(index.row());
    if (!p) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return p->descricao;
    if (role == Qt::UserRole) return p->fields.id.value_or(QString());
    return {};
}

// ---- tile --------------------------------------------------------------------------

QString ProdutoWidget::textoBadge(const PdvController &c, const ProdutoDto &produto) {
    // Adds up how much of this product the open sale holds. Cancelled lines don't count: active
    // lines of 2 and 1 plus a cancelled 5 give 3.
    const auto &venda = c.venda.value();
    const QString id = produto.fields.id.value_or(QString());
    double qtd = 0;
    // A multi-flavour product is counted by its compositions, not by the items inside them.
    if (produto.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor) {
        for (const auto &comp : venda->composicoes())
            if (comp->idProduto == id && !comp->cancelado()) qtd += comp->qtd.value();
    } else {
        // Items that belong to a composition are left out, so a flavour used in one doesn't show
        // as sold on its own.
        for (const auto &i : venda->itens.value())
            if (i->idProduto == id && !i->cancelado.value() && !i->composicao) qtd += i->qtd.value();
    }
    // An empty text tells paint to draw no badge.
    if (!(qtd > 0)) return {};
    return ext::numberFormat(qtd, produto.prodUnidade.numeroCasasDecimais.value_or(0));
}

// Finds the photo entry of a product or creates it and starts its loading. Clearing the full cache
// destroys the entries, so a reference returned here must not be kept across another call with a
// different product.
ProdutoWidget::Foto &ProdutoWidget::foto(const QString &idProduto) const {
    auto it = fotos_.find(idProduto);
    if (it != fotos_.end()) return *it->second;
    // Only the tiles seen are kept; a long scroll starts the cache again.
    if (fotos_.size() > 400) fotos_.clear();
    auto f = std::make_unique<Foto>();
    f->controller = std::make_unique<FotoProdutoController>();
    // Painting is const in Qt's delegate interface, but emitting the signal needs a non-const
    // object.
    auto *self = const_cast<ProdutoWidget *>(this);
    f->notificador = f->controller->loading.addNotifier([self] { emit self->fotoCarregada(); });
    Foto &ref = *f;
    // The entry is stored before loading starts, so a lookup made meanwhile finds it instead of
    // starting a second load. Moving the unique_ptr doesn't move the Foto, so ref stays valid.
    fotos_.emplace(idProduto, std::move(f));
    ref.controller->setIdProduto(idProduto);
    return ref;
}

void ProdutoWidget::desenharFoto(QPainter *p, const QRect &r, const QString &idProduto) const {
    Foto &f = foto(idProduto);
    QPainterPath caixa;
    caixa.addRoundedRect(r, 6, 6);
    if (f.controller->loading.value()) {
        // A round grey mark while the photo loads.
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0xffe8e8ee));
        p->drawEllipse(r.adjusted(4, 4, -4, -4));
        p->setBrush(Qt::NoBrush);
        return;
    }
    // Decoding and scaling happen once per cache entry, at the first paint after loading; later
    // paints reuse the pixmap.
    if (!f.decodificada) {
        f.decodificada = true;
        const auto bytes = f.controller->foto.value();
        if (bytes) f.imagem.loadFromData(*bytes);
        // Covers both a product without a photo and bytes that can't be decoded.
        if (f.imagem.isNull()) f.imagem = FotoProdutoWidget::placeholder();
        // The image is scaled to cover the whole box and the clip below cuts the excess: a 200x100
        // photo in a 60x60 box becomes 120x60 and loses about 30 pixels on each side.
        f.imagem = f.imagem.scaled(r.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    p->save();
    p->setClipPath(caixa);
    const QSize s = f.imagem.size();
    p->drawPixmap(QRect(r.center() - QPoint(s.width() / 2, s.height() / 2), s), f.imagem);
    p->restore();
}

// Draws one tile from back to front: background, photo, texts, then the badge, which comes last so
// that it lies over the rest. The painter is shared with the view's other tiles, so its state is
// saved and restored.
void ProdutoWidget::paint(QPainter *p, const QStyleOption &opt, const ProdutoDto &produto, bool grade) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The view's spacing is 0; this inset of 4 pixels on each side makes the 8-pixel gap between
    // neighbouring tiles.
    const QRect r = opt.rect.adjusted(4, 4, -4, -4);
    QPainterPath fundo;
    fundo.addRoundedRect(r, 8, 8);
    p->fillPath(fundo, (opt.state & QStyle::State_MouseOver) ? QColor(0xfff5f5f8) : QColor(Qt::white));
    // Multi-flavour tiles show only the photo, the description and the badge, without price or
    // stock.
    const bool multi = produto.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor;
    const QString unidade = produto.prodUnidade.descricao.value_or(QString());
    const QString preco = ext::money(produto.precoVenda);
    const QString estoque = ext::numberFormat(produto.qtdEstoque, produto.numeroCasasDecimaisEstoque()) + QLatin1Char(' ') + unidade;
    const QFont fDesc = AppTheme::font(TextStyle::titleSmall);
    const QFont fPeq = AppTheme::font(TextStyle::bodySmall);
    const int foto = grade ? 60 : 50;
    QRect rFoto;
    if (grade) rFoto = QRect(r.center().x() - foto / 2, r.top() + 8, foto, foto);
    else rFoto = QRect(r.left() + 8, r.center().y() - foto / 2, foto, foto);
    desenharFoto(p, rFoto, produto.fields.id.value_or(QString()));
    p->setPen(AppTheme::fontColor());
    if (grade) {
        // Room for two lines of description. The text is elided to twice the line width less 10
        // pixels, which leaves slack for the word wrap: a 138-pixel line allows 266 pixels of
        // text.
        QRect rt(r.left() + 6, rFoto.bottom() + 6, r.width() - 12, 2 * QFontMetrics(fDesc).height());
        p->setFont(fDesc);
        p->drawText(rt, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                    QFontMetrics(fDesc).elidedText(produto.descricao, Qt::ElideRight, rt.width() * 2 - 10));
        if (!multi) {
            int y = rt.bottom() + 4;
            const QFontMetrics fm(fPeq);
            p->setFont(fPeq);
            // With stock shown, the unit goes with the stock and the price gets the next line
            // alone; otherwise the unit follows the price.
            if (c_.exibirEstoque) {
                p->drawText(QRect(r.left() + 6, y, r.width() - 12, fm.height()), Qt::AlignHCenter,
                            fm.elidedText(estoque, Qt::ElideRight, r.width() - 12));
                y += fm.height();
                p->setFont(fDesc);
                p->drawText(QRect(r.left() + 6, y, r.width() - 12, fm.height() + 4), Qt::AlignHCenter, preco);
            } else {
                p->setFont(fDesc);
                p->drawText(QRect(r.left() + 6, y, r.width() - 12, fm.height() + 4), Qt::AlignHCenter,
                            fm.elidedText(preco + QStringLiteral(" ") + unidade, Qt::ElideRight, r.width() - 12));
            }
        }
    } else {
        const int x = rFoto.right() + 12;
        // Keeps 130 pixels on the right for the price: 122 for its text and 8 of margin. Without a
        // price the description runs up to that margin.
        const int direita = multi ? r.right() - 8 : r.right() - 130;
        p->setFont(fDesc);
        // With stock shown, the description gets the upper half plus 8 pixels: a 66-pixel row
        // leaves a 58-pixel tile, so 58 / 2 + 8 = 37. Otherwise it is centred in the full height.
        p->drawText(QRect(x, r.top(), direita - x, r.height() / (c_.exibirEstoque && !multi ? 2 : 1) + (c_.exibirEstoque && !multi ? 8 : 0)),
                    Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, produto.descricao);
        if (!multi) {
            if (c_.exibirEstoque) {
                p->setFont(fPeq);
                p->drawText(QRect(x, r.center().y() + 4, direita - x, r.height() / 2 - 4), Qt::AlignLeft | Qt::AlignTop, estoque);
            }
            p->setFont(fDesc);
            p->drawText(QRect(direita, r.top(), 122, r.height()), Qt::AlignVCenter | Qt::AlignRight,
                        c_.exibirEstoque ? preco : preco + QStringLiteral(" ") + unidade);
        }
    }
    // Worked out from the sale on each paint, so a change in the sale shows only once the tile is
    // repainted.
    const QString badge = textoBadge(c_, produto);
    if (!badge.isEmpty()) {
        const QFontMetrics fm(fPeq);
        // At least 25 pixels wide, so a single digit still gets a pill; longer numbers grow with 6
        // pixels of padding on each side.
        const int w = std::max(25, fm.horizontalAdvance(badge) + 12);
        const QRect rb(r.left() + (grade ? 60 : 40), r.top() - 2, w, 20);
        QPainterPath pb;
        pb.addRoundedRect(rb, 10, 10);
        p->fillPath(pb, AppTheme::primary());
        p->setPen(Qt::white);
        p->setFont(fPeq);
        p->drawText(rb, Qt::AlignCenter, badge);
    }
    p->restore();
}

void ProdutoWidget::paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const {
    // The cast is unchecked, so this delegate must only be set on views of ProdutosCatalogoModel.
    const auto *m = static_cast<const ProdutosCatalogoModel *>(index.model());
    const ProdutoDto *produto = m->produto(index.row());
    if (!produto) return;
    const auto *view = qobject_cast<const ProdutosGridView *>(opt.widget);
    // In a widget that isn't a ProdutosGridView the tile is drawn in the grid layout.
    paint(p, opt, *produto, !view || view->grade());
}

QSize ProdutoWidget::sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &) const {
    const auto *view = qobject_cast<const ProdutosGridView *>(opt.widget);
    if (view && view->grade()) return view->gridSize();
    return {opt.rect.width(), kAlturaLinha};
}

// ---- grid ----------------------------------------------------------------------------

ProdutosGridView::ProdutosGridView(PdvController &controller, QWidget *parent)
    : QListView(parent), c_(controller), model_(new ProdutosCatalogoModel(this)) {
    setModel(model_);
    auto *delegado = new ProdutoWidget(controller, this);
    setItemDelegate(delegado);
    // Photo loading starts from within paint, so the repaint is queued to run after the current
    // painting instead of inside it.
    connect(delegado, &ProdutoWidget::fotoCarregada, viewport(), qOverload<>(&QWidget::update), Qt::QueuedConnection);
    // Lets the view take one size for all items, which holds because the size depends on the mode
    // and not on the product.
    setUniformItemSizes(true);
    // Long results are laid out a batch at a time: the first tiles show at once.
    setLayoutMode(QListView::Batched);
    setBatchSize(300);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    setGrade(true);
    connect(this, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (const ProdutoDto *p = model_->produto(i.row())) emit produtoEscolhido(*p);
    });
    // Marks a rebuild only while a press is held; mouseReleaseEvent then knows that the view lost
    // it.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { refeitaNaPrensa_ = !prensado_.isEmpty(); });
}

void ProdutosGridView::mousePressEvent(QMouseEvent *e) {
    const ProdutoDto *p = e->button() == Qt::LeftButton ? model_->produto(indexAt(e->position().toPoint()).row()) : nullptr;
    // The id is remembered rather than the index or pointer, because a rebuild may invalidate
    // both. A press on empty space or with another button leaves it empty.
    prensado_ = p ? p->fields.id.value_or(QString()) : QString();
    refeitaNaPrensa_ = false;
    QListView::mousePressEvent(e);
}

// A list rebuilt while the press was held (a search applied, a scanned
// product added) makes the view forget the press: released on the same
// product, the tap still adds it.
void ProdutosGridView::mouseReleaseEvent(QMouseEvent *e) {
    // Both fields are cleared before the base handler runs: its clicked signal may lead to a model
    // reset, which must not count as one made during a press.
    const QString prensado = std::exchange(prensado_, QString());
    const bool refeita = std::exchange(refeitaNaPrensa_, false);
    QListView::mouseReleaseEvent(e);
    // Without a rebuild the base handler has already raised clicked, so going on here would choose
    // the product twice.
    if (!refeita || prensado.isEmpty() || e->button() != Qt::LeftButton) return;
    const ProdutoDto *p = model_->produto(indexAt(e->position().toPoint()).row());
    if (p && p->fields.id.value_or(QString()) == prensado) emit produtoEscolhido(*p);
}

// Every tap adds one unit: the second of two quick taps comes as a double
// click, which the view would take for one and drop that tap's release.
void ProdutosGridView::mouseDoubleClickEvent(QMouseEvent *e) {
    // The event is rebuilt as an ordinary press and sent through this class's own handler, so the
    // product id is recorded for the second tap too.
    QMouseEvent press(QEvent::MouseButtonPress, e->position(), e->scenePosition(), e->globalPosition(), e->button(),
                      e->buttons(), e->modifiers(), e->pointingDevice());
    mousePressEvent(&press);
}

// Switches between grid and list. setViewMode changes only the layout properties that were never
// set explicitly, so wrapping and flow are set on each switch; otherwise they would keep the
// values of the previous mode.
void ProdutosGridView::setGrade(bool grade) {
    grade_ = grade;
    setViewMode(grade ? QListView::IconMode : QListView::ListMode);
    setWrapping(grade);
    setFlow(grade ? QListView::LeftToRight : QListView::TopToBottom);
    setSpacing(0);
    ajustarGrade();
}

void ProdutosGridView::ajustarGrade() {
    if (!grade_) {
        // An empty size turns the fixed grid off, and rows then follow sizeHint.
        setGridSize(QSize());
        return;
    }
    const int largura = larguraDisponivel();
    const int n = colunas(largura);
    // Integer division keeps a full row within the width: 1000 pixels in 6 columns gives tiles of
    // 166 and leaves 4 over. The taller tile makes room for the stock line; alturaConteudo repeats
    // these two heights and must change with them.
    setGridSize(QSize(std::max(1, largura / n), c_.exibirEstoque ? 180 : 160));
}

int ProdutosGridView::larguraDisponivel() const {
    // The view lays its rows out in the width left when a scroll bar shows.
    const int barra = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
                          ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar())
                          : 0;
    // maximumViewportSize is measured as if no scroll bar were shown, so taking the bar off gives
    // the same column count whether it shows or not.
    return std::max(1, maximumViewportSize().width() - barra);
}

int ProdutosGridView::alturaConteudo() const {
    const int n = model_->rowCount();
    if (n == 0) return 0;
    if (!grade_) return n * kAlturaLinha;
    const int cols = colunas(larguraDisponivel());
    // Rounds the number of rows up: 13 tiles in 4 columns give (13 + 3) / 4 = 4 rows, or 640
    // pixels at a height of 160.
    return ((n + cols - 1) / cols) * (c_.exibirEstoque ? 180 : 160);
}

void ProdutosGridView::resizeEvent(QResizeEvent *e) {
    QListView::resizeEvent(e);
    ajustarGrade();
}

// ---- search row ------------------------------------------------------------------------

BuscaProdutosPdv::BuscaProdutosPdv(PdvController &controller, QWidget *parent) : QWidget(parent), c_(controller) {
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(8, 4, 8, 4);
    linha->setSpacing(12);
    auto botao = [this](AppIcon icone, const QString &dica, const QString &nome) {
        auto *b = new QToolButton(this);
        b->setIcon(app_icons::icon(icone, AppTheme::fontColor()));
        b->setToolTip(dica);
        b->setObjectName(nome);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    buscar_ = botao(AppIcon::search, QStringLiteral("Buscar produto"), QStringLiteral("Btn Buscar Produto"));
    limpar_ = botao(AppIcon::close, QStringLiteral("Limpar"), QStringLiteral("Btn Limpar Busca"));
    campo_ = new QLineEdit(this);
    campo_->setPlaceholderText(QStringLiteral("Busque um produto"));
    campo_->setObjectName(QStringLiteral("Campo Busca Produto"));
    campo_->setStyleSheet(QStringLiteral("QLineEdit{border:none;border-bottom:1px solid #9e9e9e;background:transparent;padding:4px;}"
                                         "QLineEdit:focus{border-bottom:1.5px solid %1;}")
                              .arg(css(AppTheme::primary())));
    chip_ = new QPushButton(this);
    chip_->setObjectName(QStringLiteral("Chip Quantidade"));
    chip_->setFocusPolicy(Qt::NoFocus);
    grade_ = new QToolButton(this);
    app_icons::setButtonIcon(grade_, AppIcon::gridView);
    grade_->setToolTip(QStringLiteral("Produtos em grade"));
    grade_->setObjectName(QStringLiteral("Btn Produtos Grade"));
    lista_ = new QToolButton(this);
    app_icons::setButtonIcon(lista_, AppIcon::menu);
    lista_->setToolTip(QStringLiteral("Produtos em lista"));
    lista_->setObjectName(QStringLiteral("Btn Produtos Lista"));
    for (auto *b : {grade_, lista_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
    }
    linha->addWidget(buscar_);
    linha->addWidget(limpar_);
    linha->addWidget(campo_, 1);
    linha->addStretch();
    linha->addWidget(chip_);
    linha->addWidget(grade_);
    linha->addWidget(lista_);
    c_.searchFocusNode = campo_;

    connect(buscar_, &QToolButton::clicked, this, [this] {
        // The flag is set before the focus because atualizar, run by its notifier, makes the
        // hidden field visible.
        c_.setShowTextFieldBuscaProduto(true);
        campo_->setFocus(Qt::OtherFocusReason);
    });
    connect(limpar_, &QToolButton::clicked, this, [this] {
        // The text is emptied before the flag is turned off, since atualizar turns the flag on
        // again whenever there is text.
        c_.setTextoPesquisa(QString());
        campo_->clear();
        c_.setShowTextFieldBuscaProduto(false);
        if (campo_->hasFocus()) campo_->clearFocus();
    });
    connect(chip_, &QPushButton::clicked, this, [this] { informarQuantidade(); });
    connect(grade_, &QToolButton::clicked, this, [this] {
        // A click on the layout already in use does nothing.
        if (!c_.exibirProdutosEmGrid.value()) c_.alterarLayoutProdutos(true);
    });
    connect(lista_, &QToolButton::clicked, this, [this] {
        if (c_.exibirProdutosEmGrid.value()) c_.alterarLayoutProdutos(false);
    });
    // textEdited fires for the user's typing but not for setText, so atualizar can write to the
    // field without coming back here.
    connect(campo_, &QLineEdit::textEdited, this, [this](const QString &novo) {
        // The field already holds the new text, so the previous one is read from the controller.
        // With "12" there and "*" typed, the new text is "12*" and "12" goes to the quantity
        // shortcut; any other text becomes the search.
        const QString anterior = c_.textoPesquisa.value();
        const bool digitos = !anterior.isEmpty() &&
                             std::all_of(anterior.begin(), anterior.end(), [](QChar ch) { return ch.isDigit(); });
        try {
            if (digitos && novo.endsWith(QLatin1Char('*'))) c_.informarQuantidadeComAtalho(this, anterior);
            else c_.setTextoPesquisa(novo);
        } catch (const std::exception &e) {
            c_.dialogos().erro(this, exceptionText(e));
        }
        // Runs after errors as well and brings the field back to the text the controller holds,
        // which drops a key it did not take.
        atualizar();
    });
    connect(campo_, &QLineEdit::returnPressed, this, [this] {
        try {
            c_.enterPressed(this);
            // Reached only when enterPressed did not throw; after an error the field stays open
            // with its text for correction.
            c_.setShowTextFieldBuscaProduto(false);
            campo_->clear();
            if (campo_->hasFocus()) campo_->clearFocus();
        } catch (const std::exception &e) {
            c_.dialogos().erro(this, exceptionText(e));
        }
        atualizar();
    });
    // Each controller value that atualizar reads is watched here, so reading another one there
    // needs its own notifier.
    notificadores_.push_back(c_.textoPesquisa.addNotifier([this] { atualizar(); }));
    notificadores_.push_back(c_.showTextFieldBuscaProduto.addNotifier([this] { atualizar(); }));
    notificadores_.push_back(c_.quantidadeItemAInserir.addNotifier([this] { atualizar(); }));
    notificadores_.push_back(c_.exibirProdutosEmGrid.addNotifier([this] { atualizar(); }));
    atualizar();
}

void BuscaProdutosPdv::informarQuantidade() {
    try {
        const auto q = InformarQuantidadeDialog::show(this, c_.quantidadeItemAInserir.value(), 1, 0);
        // Closing the dialog without an amount keeps the current quantity. The cast drops
        // decimals, as the quantity to insert is whole.
        if (q) c_.setQuantidadeItemAInserir(static_cast<int>(*q));
    } catch (const std::exception &e) {
        c_.dialogos().erro(this, exceptionText(e));
    }
}

void BuscaProdutosPdv::atualizar() {
    const QString texto = c_.textoPesquisa.value();
    // The field is written only when it differs, so typing in the middle of the text doesn't throw
    // the cursor to the end.
    if (campo_->text() != texto) {
        campo_->setText(texto);
        campo_->setCursorPosition(texto.size());
    }
    // Text that reaches the controller by another way opens the field too. Setting the flag can
    // call this method again through its notifier, but by then the flag is on and the call isn't
    // repeated.
    if (!texto.isEmpty() && !c_.showTextFieldBuscaProduto.value()) c_.setShowTextFieldBuscaProduto(true);
    const bool ligado = c_.showTextFieldBuscaProduto.value();
    buscar_->setVisible(!ligado);
    chip_->setVisible(!ligado);
    grade_->setVisible(!ligado);
    lista_->setVisible(!ligado);
    limpar_->setVisible(ligado);
    campo_->setVisible(ligado);
    const int q = c_.quantidadeItemAInserir.value();
    chip_->setText(QString::number(q) + QStringLiteral("x"));
    // Styles are set only when they change: a scan types a dozen keys.
    const int estilo = (q >= 2 ? 1 : 0) | (c_.exibirProdutosEmGrid.value() ? 2 : 0);
    if (estilo == estilo_) return;
    estilo_ = estilo;
    chip_->setStyleSheet(chipCss(q >= 2));
    const bool emGrade = c_.exibirProdutosEmGrid.value();
    const QString marcado = QStringLiteral("QToolButton{background:%1;border-radius:6px;}").arg(css(tom(AppTheme::secondary(), 0.15)));
    grade_->setStyleSheet(emGrade ? marcado : QString());
    lista_->setStyleSheet(emGrade ? QString() : marcado);
}

// ---- group chips -------------------------------------------------------------------------

ListaGruposWidget::ListaGruposWidget(PdvController &controller, QWidget *parent) : QWidget(parent), c_(controller) {
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(8, 0, 8, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("Lista de Grupos"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setFixedHeight(44);
    faixa_ = new QWidget;
    linha_ = new QHBoxLayout(faixa_);
    linha_->setContentsMargins(0, 4, 0, 4);
    linha_->setSpacing(5);
    scroll_->setWidget(faixa_);
    l->addWidget(scroll_);
    notificadores_.push_back(c_.grupos.addNotifier([this] { reconstruir(); }));
    notificadores_.push_back(c_.grupoSelecionado.addNotifier([this] { reconstruir(); }));
    reconstruir();
}

void ListaGruposWidget::reconstruir() {
    // A rebuild can start from a chip's own click, through selecionarGrupo, so the old chips are
    // handed to descartarWidgets rather than deleted on the spot.
    descartarWidgets(QList<QWidget *>(chips_.begin(), chips_.end()));
    chips_.clear();
    while (auto *item = linha_->takeAt(0)) delete item;
    const auto grupos = c_.grupos.value();
    // With two groups or fewer the chips are hidden and a 15-pixel gap stays; from three on the
    // row takes 48 pixels.
    const bool mostra = grupos.size() > 2;
    scroll_->setVisible(mostra);
    setFixedHeight(mostra ? 48 : 15);
    if (!mostra) return;
    const auto sel = c_.grupoSelecionado.value();
    for (const auto &g : grupos) {
        auto *b = new QPushButton(g.descricao.value_or(QString()), faixa_);
        b->setObjectName(QStringLiteral("RawChip List"));
        b->setFocusPolicy(Qt::NoFocus);
        // Compared by id because the selected group and the listed one are separate copies.
        // Without a selection no chip is marked.
        const bool marcado = sel && sel->fields.id == g.fields.id;
        b->setStyleSheet(chipCss(marcado));
        // The group is captured by value because the list it comes from ends with this method. The
        // captured mark stays right since a new selection rebuilds the chips.
        connect(b, &QPushButton::clicked, this, [this, g, marcado] {
            try {
                if (!marcado) c_.selecionarGrupo(g);
            } catch (const std::exception &e) {
                c_.dialogos().erro(this, exceptionText(e));
            }
            // Sent for the chip already selected and after a reported error too, so it tells of a
            // touch and not of a changed group.
            emit grupoTocado();
        });
        linha_->addWidget(b);
        chips_.append(b);
    }
    // Keeps the chips packed to the left. It is a layout item as well, so the loop that empties
    // the row removes it before the next rebuild.
    linha_->addStretch();
}
