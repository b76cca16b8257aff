/*
 * Shows the brands in a DefaultList fed by the controller and turns the chosen record into the
 * page's answer. The choice is stored, then signalled, then handed back as the result of popping
 * the page.
 */
#include "app/modules/pdv/pages/bandeira_cartao/bandeira_cartao_page.h"

#include "app/shared/components/list/default_list.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QVBoxLayout>

BandeiraCartaoPage::BandeiraCartaoPage(std::shared_ptr<BandeiraCartaoController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("BandeiraCartaoPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    DefaultList::Options o;
    // There is nothing to add here: the controller's addItem() does nothing.
    o.visibilityFloatActionButton = false;
    auto item = [](const RecordPtr &r) {
        DefaultListItem i;
        i.value = r;
        if (const auto *b = dynamic_cast<const BandeiraCartaoDto *>(r.get())) {
            i.title = b->descricao;
            i.key = QString::number(b->codigo);
        }
        return i;
    };
    lista_ = new DefaultList(controller_, item, true, QStringLiteral("Bandeiras"), o, this);
    col->addWidget(lista_);
    connect(lista_, &DefaultList::recordChosen, this, [this](const RecordPtr &r) {
        const auto *b = dynamic_cast<const BandeiraCartaoDto *>(r.get());
        if (!b) return;
        // Stored before the signal, so a slot that reads escolhida() already finds the new brand.
        escolhida_ = b->bandeira();
        emit bandeiraEscolhida(*escolhida_);
        modular::Modular::popPage(this, QVariant::fromValue(*escolhida_));
    });
}
