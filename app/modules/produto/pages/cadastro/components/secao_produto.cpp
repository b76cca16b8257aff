/*
 * Builds a collapsible form section and keeps its body in step with the product being edited. A
 * subclass calls iniciar once it is constructed, because the first fill goes through its own
 * montar, which the base constructor could not reach. Later changes go through agendar, which
 * queues one refazer, and refazer empties the body and has montar fill it again. The small helpers
 * at the end serve the rows, icons and texts of such sections.
 */
#include "app/modules/produto/pages/cadastro/components/secao_produto.h"

#include "app/shared/components/widgets/tap_filter.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

SecaoProduto::SecaoProduto(ProdutoCadastroController &controller, const QString &titulo, QWidget *icone, QWidget *parent)
    : QWidget(parent), controller_(controller), titulo_(new QLabel(titulo)), header_(new QWidget), icone_(icone) {
    setObjectName(titulo);
    corpo_ = new QWidget;
    corpo_->setObjectName(titulo + QStringLiteral(" corpo"));
    corpoLayout_ = new QVBoxLayout(corpo_);
    corpoLayout_->setContentsMargins(8, 0, 8, 8);
    auto *h = new QHBoxLayout(header_);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(titulo_, 1);
}

void SecaoProduto::iniciar(bool manterVivo) {
    Q_UNUSED(manterVivo);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    ExpansionTileDefault::Options o;
    o.leading = icone_;
    o.onExpansionChanged = aoExpandir;
    tile_ = new ExpansionTileDefault(header_, {corpo_}, o);
    col->addWidget(tile_);
    produtoNotifier_ = controller_.produto.addNotifier([this] {
        religar();
        agendar();
    });
    religar();
    refazer();
}

void SecaoProduto::setTitulo(QWidget *trailing) {
    // The old widget is discarded before its pointer is overwritten; passing null just empties the
    // slot.
    if (trailing_) modular::Modular::discard(trailing_);
    trailing_ = trailing;
    if (trailing_) static_cast<QHBoxLayout *>(header_->layout())->addWidget(trailing_);
}

void SecaoProduto::religar() {
    // Dropping the old notifiers first keeps a replaced product from triggering rebuilds.
    notifiers_.clear();
    observarProduto(*controller_.produto.value());
}

void SecaoProduto::agendar() {
    // Three changes in a row still queue one rebuild.
    if (agendado_) return;
    agendado_ = true;
    QTimer::singleShot(0, this, [this] {
        // A direct refazer in the meantime clears the flag, and this shot then does nothing.
        if (agendado_) refazer();
    });
}

void SecaoProduto::refazer() {
    agendado_ = false;
    limparLista(corpoLayout_);
    montar(corpoLayout_);
    corpo_->adjustSize();
    if (tile_) tile_->updateGeometry();
}

void comErroNaTela(QWidget *ctx, const std::function<void()> &acao) {
    try {
        acao();
    } catch (const std::exception &e) {
        ErrorDialog::show(ctx, exceptionText(e), captureStackTrace());
    }
}

LinhaClicavel::LinhaClicavel(QWidget *parent) : QWidget(parent) {
    TapFilter::install(this, [this] {
        // onTap is read at the moment of the tap, so it can be set or replaced after construction.
        if (onTap) onTap();
    });
}

QLabel *iconeSecao(AppIcon icone) {
    auto *l = new QLabel;
    l->setProperty(app_icons::kIconProperty, static_cast<int>(icone));
    l->setPixmap(app_icons::pixmap(icone, 24, grey::shade(600)));
    return l;
}

QLabel *textoSecao(const QString &texto) {
    auto *l = new QLabel(texto);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #616161;"));
    return l;
}
