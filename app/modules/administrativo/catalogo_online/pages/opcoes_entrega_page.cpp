/*
 * Builds the page for choosing how orders reach the customer and whether delivery fees are shown.
 * The constructor loads the store through the controller before it creates the widgets, and ends
 * by copying the store's values into them. A click goes the other way: it writes to the
 * controller's store and marks the controller as changed, and a click on a radio also refreshes
 * the widgets so that the fee switch follows the chosen option.
 */
#include "app/modules/administrativo/catalogo_online/pages/opcoes_entrega_page.h"

#include "app/modules/administrativo/base_centralizada/components/linha_switch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QWidget *comMargem(QWidget *w) {
    auto *caixa = new QWidget;
    auto *l = new QVBoxLayout(caixa);
    l->setContentsMargins(16, 10, 16, 10);
    l->addWidget(w);
    return caixa;
}
}  // namespace

OpcoesEntregaPage::OpcoesEntregaPage(std::shared_ptr<OpcoesEntregaController> controller,
                                     const ConfiguracaoCatalogoStorePtr &store, QWidget *parent)
    : CatalogoSubPage(QStringLiteral("Opções de Entrega"), QStringLiteral("Salvando opções de entrega..."), controller, parent),
      controller_(std::move(controller)) {
    setObjectName(QStringLiteral("OpcoesEntregaPage"));
    controller_->load(store);
    // Each radio sits in a row widget of its own, and Qt makes radios exclusive by themselves only
    // among siblings; the group is what leaves just one checked.
    auto *grupo = new QButtonGroup(this);
    for (const EnumOpcaoEntrega o : {EnumOpcaoEntrega::retirada, EnumOpcaoEntrega::entrega, EnumOpcaoEntrega::ambas}) {
        auto *linha = new QWidget;
        auto *l = new QHBoxLayout(linha);
        l->setContentsMargins(0, 0, 0, 0);
        auto *radio = new QRadioButton;
        radio->setObjectName(descricaoOpcaoEntrega(o));
        grupo->addButton(radio);
        l->addWidget(radio, 0, Qt::AlignTop);
        auto *textos = new QVBoxLayout;
        auto *t = new QLabel(descricaoOpcaoEntrega(o));
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        textos->addWidget(t);
        auto *d = new QLabel(detalheOpcaoEntrega(o));
        d->setWordWrap(true);
        textos->addWidget(d);
        l->addLayout(textos, 1);
        // The enum value is the index, so an option must lie between 0 and 2 to fit the three
        // slots that opcao() reads.
        opcoes_[static_cast<int>(o)] = radio;
        connect(radio, &QRadioButton::clicked, this, [this, o] {
            controller_->config.value()->setOpcaoEntrega(o);
            controller_->setChanged();
            atualizar();
        });
        corpo()->addWidget(comMargem(linha));
    }
    corpo()->addWidget(divisoriaCatalogo());
    corpo()->addWidget(comMargem(linhaSwitch(QStringLiteral("Taxas de entrega"),
                                             QStringLiteral("As taxas serão exibidas como região de entrega no Catálogo Online."),
                                             QStringLiteral("Taxas de entrega"), taxas_)));
    // linhaSwitch() has filled taxas_ by now, so it can be connected. setChecked() does not emit
    // clicked(), so atualizar() can set the switch without marking the page as changed.
    connect(taxas_, &QCheckBox::clicked, this, [this](bool v) {
        controller_->config.value()->setMostrarTaxasDelivery(v);
        controller_->setChanged();
    });
    corpo()->addStretch();
    atualizar();
}

void OpcoesEntregaPage::atualizar() {
    const auto c = controller_->config.value();
    opcao(c->opcaoEntrega.value())->setChecked(true);
    taxas_->setChecked(c->mostrarTaxasDelivery.value());
    // Pick-up only: the fees do not apply, but their flag is kept.
    taxas_->setEnabled(c->opcaoEntrega.value() != EnumOpcaoEntrega::retirada);
}
