/*
 * Shows the fee register in a DefaultList: item turns each record into a row, and the constructor
 * places the list over the controller. When the list reports a chosen record, the page closes and
 * answers with that fee.
 */
#include "app/modules/administrativo/config_taxa_servico/pages/config_taxa_servico_busca_page.h"

#include "app/modules/pdv/submodules/venda/submodules/taxa/pages/venda_taxa_servico_page.h"
#include "app/modules/pdv/submodules/venda/submodules/taxa/repositories/venda_taxa_servico_repository_local.h"

#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QVBoxLayout>

namespace {
DefaultList::Options opcoes(bool admin) {
    DefaultList::Options o;
    // The flag governs the add button; item builds the rows without looking at it.
    o.visibilityFloatActionButton = admin;
    return o;
}
}  // namespace

DefaultListItem ConfigTaxaServicoBuscaPage::item(const RecordPtr &record) {
    DefaultListItem i;
    i.value = record;
    // A record of another type still gives a row, but one that carries just its value, with no
    // title or key.
    if (const auto *t = dynamic_cast<const TaxaServicoDto *>(record.get())) {
        i.title = t->nome;
        if (t->obrigatoria) {
            i.subtitle = QStringLiteral("Taxa obrigatória");
            i.leading = QIcon(pixmapPino(15, QColor(0x75, 0x75, 0x75)));
        }
        // The kind goes along with the number, because the same 10 is ten percent for one fee and
        // ten reais for another.
        i.trailing = valorDisplay(t->tipo, t->valor);
        // A fee that has no id yet gets an empty key.
        i.key = t->fields.id.value_or(QString());
    }
    return i;
}

ConfigTaxaServicoBuscaPage::ConfigTaxaServicoBuscaPage(std::shared_ptr<ConfigTaxaServicoBuscaController> controller,
                                                       bool modoSelecao, bool operadorAdmin, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    lista_ = new DefaultList(controller_, &ConfigTaxaServicoBuscaPage::item, modoSelecao, QStringLiteral("Taxas de serviço"),
                             opcoes(operadorAdmin));
    col->addWidget(lista_);
    connect(lista_, &DefaultList::recordChosen, this, [this](const RecordPtr &r) {
        const auto *t = dynamic_cast<const TaxaServicoDto *>(r.get());
        // A record that isn't a fee is ignored and the page stays open.
        if (!t) return;
        // The variant holds its own copy of the fee, so the answer doesn't depend on the list's
        // record once the page is gone.
        modular::Modular::popPage(this, QVariant::fromValue(*t));
    });
}
