/*
 * Turns each fee of the list into a row with its name and formatted amount, and sets up the shared
 * list page with that conversion, the title and the add button. Searching, tapping and adding are
 * left to the controller.
 */
#include "app/modules/integracoes/delivery/submodules/taxa/pages/taxa_delivery_busca_page.h"

#include "app/shared/extensions/number_extensions.h"

namespace {
DefaultList::Options opcoes(bool podeAdicionar) {
    DefaultList::Options o;
    o.visibilityFloatActionButton = podeAdicionar;
    return o;
}
}  // namespace

DefaultListItem TaxaDeliveryBuscaPage::item(const RecordPtr &record) {
    DefaultListItem i;
    i.value = record;
    // A record of another type still gives a row, but with nothing filled in except its value.
    if (const auto *t = dynamic_cast<const TaxaDeliveryDto *>(record.get())) {
        i.title = t->nome;
        i.trailing = ext::money(t->valor);
        i.key = t->nome;
    }
    return i;
}

TaxaDeliveryBuscaPage::TaxaDeliveryBuscaPage(std::shared_ptr<TaxaDeliveryBuscaController> controller, bool modoSelecao,
                                             bool podeAdicionar, QWidget *parent)
    : PaginaListaCadastro(std::move(controller), &TaxaDeliveryBuscaPage::item, modoSelecao, QStringLiteral("Taxas de entrega"),
                          opcoes(podeAdicionar), &PaginaListaCadastro::como<TaxaDeliveryDto>, parent) {
    setObjectName(QStringLiteral("TaxaDeliveryBuscaPage"));
}
