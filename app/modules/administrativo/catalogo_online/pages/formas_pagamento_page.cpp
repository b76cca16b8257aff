/*
 * Lets the user tick the payment methods taken on delivery or pick-up, and shows whether the
 * digital account and PIX are enabled. The ticks go through setFormaPagamento() into the copied
 * settings and are written by the base page's save. The other two have their own stores, read from
 * their own services and replaced when a pushed page returns. Replacing any of the three stores
 * runs the page's notifiers, and atualizar() then redraws badges and boxes from the controller.
 */
#include "app/modules/administrativo/catalogo_online/pages/formas_pagamento_page.h"

#include "app/modules/administrativo/catalogo_online/pages/catalogo_habilitar_page.h"
#include "app/modules/administrativo/config_conta_digital/conta_digital_config_controller.h"
#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"
#include "app/modules/administrativo/pix_config/pix_config_controller.h"
#include "app/modules/administrativo/pix_config/services/pix_config_service.h"
#include "app/shared/components/menu/menu_item_habilitado_widget.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Both extra stores start out as real objects, because atualizar() reads through them without a
// null check, even when a service is absent or has no record.
FormasPagamentoController::FormasPagamentoController(std::shared_ptr<IConfiguracaoCatalogoService> service,
                                                     std::shared_ptr<IContaDigitalConfigService> contaDigital,
                                                     std::shared_ptr<IPixConfigService> pix)
    : CatalogoSubController(std::move(service)), contaDigitalConfig(std::shared_ptr<ContaDigitalConfigStore>(ContaDigitalConfigStoreFactory::novo())),
      pixConfigStore(std::make_shared<PixConfigStore>(false, false)), contaDigital_(std::move(contaDigital)), pix_(std::move(pix)) {}

void FormasPagamentoController::load(const ConfiguracaoCatalogoStorePtr &store) {
    CatalogoSubController::load(store);
    loadContaDigitalConfig();
    loadPixConfig();
}

void FormasPagamentoController::loadContaDigitalConfig() {
    ErrorZone::run([this] {
        if (!contaDigital_) return;
        // Without a record the store already held stays, so the badge keeps its last state.
        if (const auto r = contaDigital_->getFirst())
            contaDigitalConfig = std::shared_ptr<ContaDigitalConfigStore>(ContaDigitalConfigStoreFactory::fromDto(*r));
    });
}

void FormasPagamentoController::loadPixConfig() {
    ErrorZone::run([this] {
        if (!pix_) return;
        if (const auto r = pix_->getFirst()) {
            // Filled in place: a new store would not tell the page by itself.
            auto novo = std::make_shared<PixConfigStore>();
            // The values must be in before the assignment below: that assignment runs the page's
            // notifier, which reads catalogoHabilitado at once.
            novo->fromDto(*r);
            pixConfigStore = novo;
        }
    });
}

void FormasPagamentoController::setFormaPagamento(EnumCatalogoFormaPagamento forma, bool aceita) {
    auto &lista = config.value()->formasPagamentoEntregaRetirada;
    QList<EnumCatalogoFormaPagamento> formas = lista.value();
    // Removing first keeps each method in the list at most once. With [dinheiro, pix], ticking
    // dinheiro again gives [pix, dinheiro], and unticking it gives [pix]; the order is that of
    // ticking, so readers should test with contains().
    formas.removeAll(forma);
    if (aceita) formas.append(forma);
    lista = formas;
    setChanged();
}

void FormasPagamentoController::configPix() {
    modular::Modular::to().push(QStringLiteral("/configuracoes/pix_config/"), {}, [this](const QVariant &r) {
        // A page left without a result gives a QVariant that cannot convert, and a null pointer is
        // skipped too; either way the store held stays. The digital account is read again in every
        // case.
        if (r.canConvert<std::shared_ptr<PixConfigStore>>())
            if (auto s = r.value<std::shared_ptr<PixConfigStore>>()) pixConfigStore = s;
        loadContaDigitalConfig();
    });
}

void FormasPagamentoController::configContaDigital() {
    // The page gets the stores held at the moment of the click, so it starts from what the badges
    // show. The callback uses a bare `this`: the controller must still be alive when that page
    // returns.
    modular::Modular::to().push(QStringLiteral("./conta_digital_config/"),
                                QVariant::fromValue(ContaDigitalConfigArgs{contaDigitalConfig.value(), pixConfigStore.value()}),
                                [this](const QVariant &r) {
                                    if (r.canConvert<std::shared_ptr<ContaDigitalConfigStore>>()) {
                                        if (auto s = r.value<std::shared_ptr<ContaDigitalConfigStore>>()) contaDigitalConfig = s;
                                    }
                                    // That page saves the PIX settings too.
                                    loadPixConfig();
                                });
}

namespace {
// A card: the heading, its line and the rows.
QWidget *cartao(const QString &titulo, const QString &subtitulo, const QList<QWidget *> &linhas) {
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("cartao"));
    // The rule is tied to the object name because QLabel is a QFrame as well: a plain QFrame
    // selector would draw the border around the labels and the dividers inside the card too.
    c->setStyleSheet(QStringLiteral("QFrame#cartao { border: 1px solid palette(midlight); border-radius: 8px; }"));
    auto *col = new QVBoxLayout(c);
    col->setContentsMargins(16, 12, 16, 12);
    auto *t = new QLabel(titulo);
    QFont f = t->font();
    f.setBold(true);
    // Relative to the default font: 10 pt becomes 11.5 pt.
    f.setPointSizeF(f.pointSizeF() * 1.15);
    t->setFont(f);
    col->addWidget(t);
    auto *s = new QLabel(subtitulo);
    s->setWordWrap(true);
    s->setStyleSheet(QStringLiteral("color: palette(mid);"));
    col->addWidget(s);
    // Adding a row hands its ownership to the card; the rows come in without a parent.
    for (QWidget *l : linhas) col->addWidget(l);
    return c;
}

QCheckBox *caixaForma(EnumCatalogoFormaPagamento f) {
    auto *c = new QCheckBox(labelCatalogoFormaPagamento(f));
    c->setObjectName(labelCatalogoFormaPagamento(f));
    return c;
}
}  // namespace

FormasPagamentoPage::FormasPagamentoPage(std::shared_ptr<FormasPagamentoController> controller,
                                         const ConfiguracaoCatalogoStorePtr &store, QWidget *parent)
    : CatalogoSubPage(QStringLiteral("Formas de pagamento"), QStringLiteral("Salvando formas de pagamento..."), controller, parent),
      controller_(std::move(controller)) {
    setObjectName(QStringLiteral("FormasPagamentoPage"));
    // Must come before the first atualizar(), which needs a store in config. The base class got a
    // copy of the pointer, so moving it into controller_ afterwards is fine.
    controller_->load(store);
    // A bare pointer is enough in these actions: controller_ keeps the controller alive while the
    // page can be clicked.
    contaDigital_ = new CatalogoEntradaWidget(QStringLiteral("Conta Digital"), std::nullopt, [c = controller_.get()] { c->configContaDigital(); });
    pix_ = new CatalogoEntradaWidget(QStringLiteral("Pix"), QStringLiteral("Necessária conferência na instituição bancária"),
                                     [c = controller_.get()] { c->configPix(); });
    for (QWidget *linha : {contaDigital_, pix_}) {
        auto *badge = new MenuItemHabilitadoWidget;
        badge->setObjectName(QStringLiteral("habilitado"));
        // Relies on the entry's layout being a QHBoxLayout, which the cast does not check; index 1
        // puts the badge right after the first item.
        static_cast<QHBoxLayout *>(linha->layout())->insertWidget(1, badge);
    }
    QList<QWidget *> caixas{};
    const EnumCatalogoFormaPagamento ordem[] = {EnumCatalogoFormaPagamento::dinheiro, EnumCatalogoFormaPagamento::cartao,
                                                EnumCatalogoFormaPagamento::pix};
    for (int i = 0; i < 3; ++i) {
        const auto f = ordem[i];
        auto *c = caixaForma(f);
        // The method's code is the index into formas_, so the codes of these three methods must
        // lie between 0 and 2. forma() looks the box up the same way.
        formas_[codigoCatalogoFormaPagamento(f)] = c;
        // Connected to clicked, not toggled: the setChecked() calls in atualizar() do not emit
        // clicked, so a redraw never counts as an edit.
        connect(c, &QCheckBox::clicked, this, [this, f](bool v) { controller_->setFormaPagamento(f, v); });
        // Dividers go only between boxes: three boxes give five widgets, with none before the
        // first or after the last.
        if (i) caixas << divisoriaCatalogo();
        caixas << c;
    }
    auto *col = new QWidget;
    auto *cl = new QVBoxLayout(col);
    cl->setContentsMargins(16, 8, 16, 8);
    cl->setSpacing(16);
    cl->addWidget(cartao(QStringLiteral("Pagamento antecipado"),
                         QStringLiteral("Habilite os meios de pagamento disponíveis na finalização do pedido."),
                         {contaDigital_, divisoriaCatalogo(), pix_}));
    cl->addWidget(cartao(QStringLiteral("Pagamento na entrega/retirada"),
                         QStringLiteral("Informe os meios de pagamento aceitos no momento da entrega ou retirada."), caixas));
    corpo()->addWidget(col);
    corpo()->addStretch();

    auto redesenhar = [this] { atualizar(); };
    // A notifier works only while its handle lives, hence notifiers_. Being declared after
    // controller_, it is destroyed first, so the callbacks are detached before the page lets go of
    // the controller.
    notifiers_.push_back(controller_->contaDigitalConfig.addNotifier(redesenhar));
    notifiers_.push_back(controller_->pixConfigStore.addNotifier(redesenhar));
    // Hears a new store put into config, as after a save, not a change of the list inside it. A
    // tick needs no redraw, since the box already shows it.
    notifiers_.push_back(controller_->config.addNotifier(redesenhar));
    // Notifiers run only on later changes, so the first state is drawn by hand.
    atualizar();
}

QCheckBox *FormasPagamentoPage::forma(EnumCatalogoFormaPagamento f) const { return formas_[codigoCatalogoFormaPagamento(f)]; }

bool FormasPagamentoPage::habilitado(QWidget *linha) {
    auto *b = linha->findChild<MenuItemHabilitadoWidget *>(QStringLiteral("habilitado"));
    // isHidden() gives the badge's own flag; isVisible() would be false for as long as the page
    // itself is not on screen.
    return b && !b->isHidden();
}

void FormasPagamentoPage::atualizar() {
    contaDigital_->findChild<MenuItemHabilitadoWidget *>()->setVisible(controller_->contaDigitalConfig.value()->habilitado.value());
    pix_->findChild<MenuItemHabilitadoWidget *>()->setVisible(controller_->pixConfigStore.value()->catalogoHabilitado.value());
    const auto formas = controller_->config.value()->formasPagamentoEntregaRetirada.value();
    for (const auto f : {EnumCatalogoFormaPagamento::dinheiro, EnumCatalogoFormaPagamento::cartao, EnumCatalogoFormaPagamento::pix})
        forma(f)->setChecked(formas.contains(f));
}
