/*
 * Keeps the product's photo list and draws it as one large picture over a strip of thumbnails.
 * User actions go from the widget to FotosProdutoCadastro, which changes two observable
 * properties, the list and the selected index; their notifiers make the widget rebuild its strip.
 * The index counts visible photos only, so it must be resolved through fotosVisiveis() and not
 * against the raw list, which can also hold photos marked deleted.
 */
#include "app/modules/produto/components/produto_fotos_cadastro_widget.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/modules/produto/components/foto_produto_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/modular/modular.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

FotosProdutoCadastro::Fotos FotosProdutoCadastro::fotosVisiveis() const {
    Fotos out;
    for (const auto &f : fotos.value())
        if (!f->dataHoraDeletado.value()) out << f;
    return out;
}

// The index is range-checked on each call because it is stored apart from the list: with no
// visible photos it may still be 0, and the answer is then null.
std::shared_ptr<ProdFotoStore> FotosProdutoCadastro::fotoSelecionada() const {
    const auto v = fotosVisiveis();
    const int i = indexFotoSelecionada.value();
    return i >= 0 && i < v.size() ? v[i] : nullptr;
}

void FotosProdutoCadastro::mudou() {
    if (onChanged) onChanged();
}

// Photos marked deleted don't count towards the limit. With 5 visible, 2 more make 7 and pass,
// while 3 more make 8 and throw.
void FotosProdutoCadastro::validarQuantidade(int novas) const {
    if (novas + fotosVisiveis().size() > maximo) throw AppException(QStringLiteral("Não é possível salvar mais de 7 imagens."));
}

void FotosProdutoCadastro::adicionar(const QList<QByteArray> &imagens) {
    // Checked for the whole batch before the first append, so a refusal leaves the list untouched.
    validarQuantidade(imagens.size());
    for (const auto &img : imagens) {
        auto lista = fotos.value();
        // Read before the append: in a batch added to an empty product only the first picture sees
        // an empty list and becomes the main one.
        const bool principal = fotosVisiveis().isEmpty();
        lista << std::make_shared<ProdFotoStore>(BaseStoreFields(QUuid::createUuid().toString(QUuid::WithoutBraces)), img,
                                                 idProduto_, principal);
        fotos = lista;
        // The new photo is last in the list, so it is also the last visible one. The list must be
        // assigned first, since fotosVisiveis() reads it.
        indexFotoSelecionada = fotosVisiveis().size() - 1;
        mudou();
    }
}

void FotosProdutoCadastro::usarComoPrincipal(const std::shared_ptr<ProdFotoStore> &f) {
    // The flag is cleared on every visible photo before it is set on `f`, so exactly one visible
    // photo ends up as the main one.
    for (const auto &v : fotosVisiveis()) v->setPrincipal(false);
    f->setPrincipal(true);
    fotos = Fotos(fotos.value());  // redraw
    mudou();
}

void FotosProdutoCadastro::remover(const std::shared_ptr<ProdFotoStore> &f) {
    // Taken before the removal, so it still holds `f`; hence the `v != f` test below.
    const auto visiveis = fotosVisiveis();
    // Removing the main photo passes the role to the first other visible one: with A (main), B and
    // C, removing A makes B the main photo. When `f` is the only one, no photo is left to take it.
    if (f->principal.value()) {
        f->setPrincipal(false);
        for (const auto &v : visiveis)
            if (v != f) {
                v->setPrincipal(true);
                break;
            }
    }
    auto lista = fotos.value();
    if (!f->base.dataHoraCriado) lista.removeAll(f);  // never stored: just dropped
    else f->deletar();
    // The old index could now point past the end: with three photos and the last one removed,
    // index 2 no longer exists.
    indexFotoSelecionada = 0;
    fotos = lista;
    mudou();
}

namespace {
// A null photo and bytes that don't decode both give the placeholder. The aspect ratio is kept, so
// a 400x200 picture in a side of 160 becomes 160x80.
QPixmap imagem(const std::shared_ptr<ProdFotoStore> &f, int lado) {
    QPixmap p;
    if (!f || !p.loadFromData(f->foto.value())) p = FotoProdutoWidget::placeholder();
    return p.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
}  // namespace

// `fotos` is held by reference and must outlive the widget.
ProdutoFotosCadastroWidget::ProdutoFotosCadastroWidget(FotosProdutoCadastro &fotos, EscolherImagens escolher, QWidget *parent)
    : QWidget(parent), fotos_(fotos), escolher_(std::move(escolher)) {
    setObjectName(QStringLiteral("ProdutoFotosCadastroWidget"));
    auto *col = new QVBoxLayout(this);
    grande_ = new QLabel;
    grande_->setObjectName(QStringLiteral("foto selecionada"));
    grande_->setFixedSize(160, 160);
    grande_->setAlignment(Qt::AlignCenter);
    chip_ = new QLabel(QStringLiteral("Principal"), grande_);
    chip_->setStyleSheet(QStringLiteral("background: rgba(0,0,0,128); color: white; padding: 2px 6px; border-radius: 8px;"));
    // The label needs its final size before its width is used to place it 4 pixels from the right
    // edge of the 160-pixel picture.
    chip_->adjustSize();
    chip_->move(160 - chip_->width() - 4, 4);
    col->addWidget(grande_, 0, Qt::AlignHCenter);
    faixa_ = new QHBoxLayout;
    col->addLayout(faixa_);
    grande_->installEventFilter(this);
    // The notifiers must be kept as members, because a QPropertyNotifier unsubscribes when
    // destroyed. They don't fire on registration, so the first drawing is called by hand.
    n1_ = fotos_.fotos.addNotifier([this] { refazer(); });
    n2_ = fotos_.indexFotoSelecionada.addNotifier([this] { refazer(); });
    refazer();
}

void ProdutoFotosCadastroWidget::adicionarFotos() {
    try {
        // The picker receives the limit check so it can refuse a count early; an exception from
        // there or from adicionar() ends in the same dialog. Without a picker the list is empty
        // and nothing is added.
        const auto imagens = escolher_ ? escolher_(this, [this](int n) { fotos_.validarQuantidade(n); }) : QList<QByteArray>{};
        fotos_.adicionar(imagens);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}

void ProdutoFotosCadastroWidget::refazer() {
    limparLista(faixa_);
    // Stays null when the limit is reached, so adicionarTile() can answer null.
    add_ = nullptr;
    const auto visiveis = fotos_.fotosVisiveis();
    const auto sel = fotos_.fotoSelecionada();
    grande_->setPixmap(imagem(sel, 160));
    // With a single photo the main mark tells nothing, so the chip here and the dot below appear
    // only from two visible photos on.
    chip_->setVisible(sel && sel->principal.value() && visiveis.size() > 1);
    for (int i = 0; i < visiveis.size(); ++i) {
        auto *t = new QToolButton;
        t->setObjectName(QStringLiteral("miniatura %1").arg(i));
        t->setIcon(QIcon(imagem(visiveis[i], 48)));
        t->setIconSize(QSize(48, 48));
        t->setCheckable(true);
        t->setChecked(visiveis[i] == sel);
        t->setText(visiveis[i]->principal.value() && visiveis.size() > 1 ? QStringLiteral("●") : QString());
        t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // `i` is a position among the visible photos, the same numbering the selected index uses.
        connect(t, &QToolButton::clicked, this, [this, i] { fotos_.indexFotoSelecionada = i; });
        faixa_->addWidget(t);
    }
    if (visiveis.size() < FotosProdutoCadastro::maximo) {
        add_ = new QToolButton;
        add_->setObjectName(QStringLiteral("Adicionar nova foto"));
        app_icons::setButtonIcon(add_, AppIcon::add);
        add_->setToolTip(QStringLiteral("Adicionar nova foto"));
        add_->setFixedSize(56, 56);
        connect(add_, &QToolButton::clicked, this, [this] { adicionarFotos(); });
        faixa_->addWidget(add_);
    }
    faixa_->addStretch(1);
}

bool ProdutoFotosCadastroWidget::eventFilter(QObject *o, QEvent *e) {
    // Other objects and events go to the base class; past this line the event is a mouse release,
    // which makes the cast to QMouseEvent below valid.
    if (o != grande_ || e->type() != QEvent::MouseButtonRelease) return QWidget::eventFilter(o, e);
    const auto sel = fotos_.fotoSelecionada();
    if (!sel) {
        adicionarFotos();
        return true;
    }
    QMenu menu;
    QAction *principal = menu.addAction(QStringLiteral("Usar como principal"));
    principal->setEnabled(!sel->principal.value());
    QAction *remover = menu.addAction(QStringLiteral("Remover"));
    QAction *a = modular::Modular::execMenu(menu, static_cast<QMouseEvent *>(e)->globalPosition().toPoint());
    // A result that matches neither action leaves the photos as they are.
    if (a == principal) fotos_.usarComoPrincipal(sel);
    else if (a == remover) fotos_.remover(sel);
    return true;
}
