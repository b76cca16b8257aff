/*
 * Draws the rows of the product register. The constructor hands item to the list base class; item
 * reads the texts, price and stock from the record's ProdutoDto and asks miniatura for the round
 * photo. The photo comes from the service found in the module injector, so building a row can cost
 * a photo read. Fetching, searching and tapping stay with the controller and the base class.
 */
#include "app/modules/produto/pages/busca/produto_busca_page.h"

#include "app/modules/produto/components/foto_produto_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "platform/modular/modular.h"

#include <QPainter>
#include <QPainterPath>

QIcon ProdutoBuscaPage::miniatura(const std::optional<QString> &idProduto) {
    QPixmap foto = FotoProdutoWidget::placeholder();
    if (idProduto) {
        if (const auto service = modular::Modular::injector().tryGet<ProdFotoService>()) {
            if (const auto f = service->getFotoPrincipalByIdProduto(*idProduto); f && f->foto) {
                // Bytes that do not decode leave the placeholder in place, as do a missing id,
                // service or photo.
                QPixmap p;
                if (p.loadFromData(*f->foto)) foto = p;
            }
        }
    }
    QPixmap out(48, 48);
    out.fill(Qt::transparent);
    QPainter g(&out);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath circulo;
    circulo.addEllipse(0, 0, 48, 48);
    g.setClipPath(circulo);
    // Expanding fills the circle without bands and cuts the surplus at the right or bottom: a
    // 200x100 photo becomes 96x48 and its left half shows.
    g.drawPixmap(0, 0, foto.scaled(48, 48, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    return QIcon(out);
}

DefaultListItem ProdutoBuscaPage::item(const RecordPtr &record) {
    DefaultListItem i;
    const auto *p = dynamic_cast<const ProdutoDto *>(record.get());
    // A record of another type gets an empty row that carries no value.
    if (!p) return i;
    i.title = p->descricao;
    i.subtitle = p->prodGrupo.descricao.value_or(QString()) + QStringLiteral(" - ") + p->prodSubgrupo.descricao.value_or(QString());
    // the list's tiles have one subtitle line: the mark follows the groups
    if (p->tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor) i.subtitle += QStringLiteral(" · Multissabor");
    if (p->tipoProdutoComposicao == EnumTipoProdutoComposicao::normal)
        i.trailing = ext::money(p->precoVenda) + QStringLiteral("\n") + p->estoqueDisplay();
    i.leading = miniatura(p->fields.id);
    i.value = record;
    i.key = p->fields.id.value_or(QString());
    return i;
}

ProdutoBuscaPage::ProdutoBuscaPage(std::shared_ptr<ProdutoBuscaController> controller, Opcoes opcoes, QWidget *parent)
    : PaginaLista(std::move(controller), &ProdutoBuscaPage::item, opcoes.returnOnTap, QStringLiteral("Produtos"),
                          DefaultList::Options{.visibilityFloatActionButton = opcoes.visibilityFloatActionButton, .info = opcoes.info},
                          &PaginaLista::como<ProdutoDto>, parent) {
    setObjectName(QStringLiteral("ProdutoBuscaPage"));
}
