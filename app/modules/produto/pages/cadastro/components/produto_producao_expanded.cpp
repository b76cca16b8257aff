/*
 * Wraps input fields that the caller has already built into two collapsible tiles of the product
 * form. Each constructor passes its fields through corpoCom, which stacks them in a padded column,
 * and then to montarTile, which puts that column under a titled header with an icon.
 */
#include "app/modules/produto/pages/cadastro/components/produto_producao_expanded.h"

#include "app/modules/produto/pages/cadastro/components/form_text_area.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/widgets/expansion_tile_default.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
QWidget *corpoCom(QList<QWidget *> ws) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(8, 0, 8, 8);
    // Adding a field to the layout makes it a child of the body widget, which deletes it from then
    // on.
    for (auto *x : ws) col->addWidget(x);
    return w;
}

void montarTile(QWidget *self, const QString &titulo, AppIcon icone, QWidget *corpo) {
    // The visible title doubles as the object name, so rewording it also changes lookups by name.
    self->setObjectName(titulo);
    auto *col = new QVBoxLayout(self);
    col->setContentsMargins(0, 0, 0, 0);
    ExpansionTileDefault::Options o;
    o.leading = iconeSecao(icone);
    col->addWidget(new ExpansionTileDefault(new QLabel(titulo), {corpo}, o));
}
}  // namespace

ProdutoProducaoExpanded::ProdutoProducaoExpanded(FormTextArea *ingredientes, FormTextArea *modoPreparo, QWidget *parent)
    : QWidget(parent) {
    montarTile(this, QStringLiteral("Produção"), AppIcon::fastfood, corpoCom({ingredientes, modoPreparo}));
}

PontoImpressaoExpanded::PontoImpressaoExpanded(BuscaWidget *campo, QWidget *parent) : QWidget(parent) {
    montarTile(this, QStringLiteral("Ponto de impressão"), AppIcon::hub, corpoCom({campo}));
}
