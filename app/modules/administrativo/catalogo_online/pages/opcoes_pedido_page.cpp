/*
 * Runs the order options page in two forms, online catalogue and digital menu, over a common page
 * and controller base. The page first takes the store without reading devices, builds its switches
 * from it and shows a loading panel; the full load, with the devices, is queued for the event
 * loop. Notifiers on the controller's properties then refill the device list and swap the panel
 * for the content. Clicks write to the controller's store and mark it as changed, and a save of
 * the catalogue form first passes the closed-shop confirmation.
 */
#include "app/modules/administrativo/catalogo_online/pages/opcoes_pedido_page.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/components/linha_switch.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_controller.h"
#include "app/shared/components/status/status_widget.h"
#include "app/shared/components/widgets/list_devices_widget.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/routing/routing.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

// Without an app controller from the caller, the one registered in Modular is used. That lookup
// can also come back empty, which is why baseCentralizadaAtivada() tests app_ and then answers
// false.
OpcoesPedidoController::OpcoesPedidoController(std::shared_ptr<IConfiguracaoCatalogoService> service,
                                               std::shared_ptr<IDispositivoClienteService> dispositivos,
                                               std::shared_ptr<AppController> app)
    : CatalogoSubController(std::move(service)), dispositivos_(std::move(dispositivos)),
      app_(app ? std::move(app) : modular::Modular::tryGet<AppController>()) {}

bool OpcoesPedidoController::baseCentralizadaAtivada() const { return app_ && app_->baseCentralizada.ativada.value(); }

void OpcoesPedidoController::load(const ConfiguracaoCatalogoStorePtr &store) {
    isLoading = true;
    CatalogoSubController::load(store);
    ErrorZone::run([this] {
        // The property is assigned only once getAll() has returned, so an exception there cannot
        // leave a half-filled list. With cloud sync off or no device service, the list is not
        // touched.
        if (baseCentralizadaAtivada() && dispositivos_) dispositivos = dispositivos_->getAll();
    });
    // Cleared last: the page refills its device list while the loading panel still covers it, and
    // only then shows the content.
    isLoading = false;
}

// Narrows the base answer to a change that is not stored yet. When the base says yes, a stored
// false against an edited true asks, a stored true against an edited true does not, and a shop
// with nothing stored asks.
bool OpcoesPedidoCatalogoOnlineController::exibirMensagemLojaFechadaCatalogoOnline() const {
    if (!CatalogoSubController::exibirMensagemLojaFechadaCatalogoOnline()) return false;
    const auto gravado = service()->getFirst();
    return !gravado || gravado->bloquearPedidosForaDoHorario != config.value()->bloquearPedidosForaDoHorario.value();
}

namespace {
QString informacao(const QString &primeiro, const QString &segundo) {
    return QStringLiteral("O dispositivo selecionado receberá tanto os pedidos do <b>%1</b>, quanto do <b>%2</b>.").arg(primeiro, segundo);
}
}  // namespace

OpcoesPedidoPage::OpcoesPedidoPage(std::shared_ptr<OpcoesPedidoController> controller, bool isCatalogoOnline,
                                   const ConfiguracaoCatalogoStorePtr &store, QWidget *parent)
    : CatalogoSubPage(QStringLiteral("Opções de Pedido"), QStringLiteral("Salvando opções de pedido..."), controller, parent),
      controller_(std::move(controller)), isCatalogoOnline_(isCatalogoOnline) {
    // The qualified call skips the override, so the store is in place for montar() without waiting
    // for the device read.
    controller_->CatalogoSubController::load(store);
    auto *host = new QWidget;
    estado_ = new QStackedLayout(host);
    // The order of the two addWidget() calls matters: index 0 is the loading panel and index 1 the
    // content, and montar() and adicionarOpcao() reach the content's layout through widget(1).
    estado_->addWidget(new LoadWidget(true));
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    estado_->addWidget(conteudo);
    corpo()->addWidget(host);
    corpo()->addStretch();
    // A QPropertyNotifier ends its registration when destroyed, so both are kept in notifiers_ for
    // as long as the page lives.
    notifiers_.push_back(controller_->isLoading.addNotifier([this] {
        estado_->setCurrentIndex(controller_->isLoading.value() ? 0 : 1);
    }));
    notifiers_.push_back(controller_->dispositivos.addNotifier([this] { atualizarDispositivos(); }));
    montar();
    // addNotifier() reports later changes only, so the panel for the current value is picked by
    // hand.
    estado_->setCurrentIndex(controller_->isLoading.value() ? 0 : 1);
    // Runs once control is back in the event loop, so the page can be built before the device read
    // starts. With this as the context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this, store] { controller_->load(store); });
}

// Finds a switch by object name, which is its title. A title that belongs to the other form gives
// null, such as "Aceitar pedidos" on the catalogue page.
QCheckBox *OpcoesPedidoPage::opcao(const QString &titulo) const { return findChild<QCheckBox *>(titulo); }

// Appends one switch row to the content and returns its check box, still without the stored state.
// The caller sets that with setChecked(), which does not emit clicked(), so filling the page
// neither calls aoMudar nor marks the controller as changed.
QCheckBox *OpcoesPedidoPage::adicionarOpcao(const QString &titulo, const QString &descricao,
                                            std::function<void(bool)> aoMudar, QWidget *aoLado, bool recuado) {
    auto *col = static_cast<QVBoxLayout *>(estado_->widget(1)->layout());
    QCheckBox *caixa = nullptr;
    auto *linha = new QWidget;
    auto *l = new QHBoxLayout(linha);
    l->setContentsMargins(recuado ? 40 : 16, 10, 16, 10);
    if (recuado) {
        // The grey line at the left of an option that depends on the one above.
        auto *barra = new QFrame;
        barra->setFixedWidth(2);
        barra->setStyleSheet(QStringLiteral("background: palette(mid);"));
        l->addWidget(barra);
    }
    l->addWidget(linhaSwitch(titulo, descricao, titulo, caixa), 1);
    if (aoLado) l->addWidget(aoLado, 0, Qt::AlignTop);
    connect(caixa, &QCheckBox::clicked, this, [this, aoMudar = std::move(aoMudar)](bool v) {
        aoMudar(v);
        controller_->setChanged();
    });
    col->addWidget(linha);
    return caixa;
}

void OpcoesPedidoPage::montar() {
    auto *col = static_cast<QVBoxLayout *>(estado_->widget(1)->layout());
    // Reads the property at each call instead of keeping the pointer, so a click writes to the
    // store the controller holds at that moment, also after the queued load.
    const auto loja = [this] { return controller_->config.value(); };
    if (isCatalogoOnline_) {
        adicionarOpcao(QStringLiteral("Bloquear pedidos fora do horário"),
                       QStringLiteral("Não será possível realizar pedidos fora do horário de atendimento."),
                       [loja](bool v) { loja()->setBloquearPedidosForaDoHorario(v); })
            ->setChecked(loja()->bloquearPedidosForaDoHorario.value());
        editarNumero_ = new QPushButton(QStringLiteral("Editar número"));
        editarNumero_->setObjectName(QStringLiteral("Editar número"));
        editarNumero_->setFlat(true);
        editarNumero_->setCursor(Qt::PointingHandCursor);
        connect(editarNumero_, &QPushButton::clicked, this, [] {
            modular::Modular::to().push(route().module(QStringLiteral("dados_empresa")).to(),
                                        QVariant::fromValue(DadosEmpresaArgsPage{false, true}));
        });
        adicionarOpcao(QStringLiteral("Envio pelo WhatsApp"),
                       QStringLiteral("Durante a finalização do pedido, o cliente tem que enviar o pedido pelo WhatsApp para o "
                                      "número configurado nos dados da empresa."),
                       [loja](bool v) { loja()->setEnviarPedidoPeloWhatsapp(v); }, editarNumero_)
            ->setChecked(loja()->enviarPedidoPeloWhatsapp.value());
        // The handler uses avisoSonoroContinuo_, which is created only below. That works because
        // it reads the member when clicked, not when the lambda is made.
        avisoSonoro_ = adicionarOpcao(QStringLiteral("Aviso sonoro"),
                                      QStringLiteral("Será emitido um aviso sonoro quando um novo pedido for recebido."),
                                      [this, loja](bool v) {
                                          loja()->setAvisoSonoro(v);
                                          // Greyed out, the continuous alert keeps its tick.
                                          avisoSonoroContinuo_->setEnabled(v);
                                      });
        avisoSonoro_->setChecked(loja()->avisoSonoro.value());
        avisoSonoroContinuo_ = adicionarOpcao(
            QStringLiteral("Aviso sonoro contínuo"),
            QStringLiteral("O aviso sonoro será contínuo até que o pedido do Catálogo Online seja alterado para \"Aberto\" ou excluído."),
            [loja](bool v) { loja()->setAvisoSonoroContinuo(v); }, nullptr, true);
        avisoSonoroContinuo_->setChecked(loja()->avisoSonoroContinuo.value());
        // The setChecked() above did not run the click handler, so the dependent switch gets its
        // first enabled state here.
        avisoSonoroContinuo_->setEnabled(avisoSonoro_->isChecked());
    } else {
        adicionarOpcao(QStringLiteral("Aceitar pedidos"),
                       QStringLiteral("O cliente fará pedidos para a mesa ou comanda através do Menu Digital."),
                       [loja](bool v) { loja()->setPedidosMenuDigitalHabilitado(v); })
            ->setChecked(loja()->pedidosMenuDigitalHabilitado.value());
    }
    col->addWidget(divisoriaCatalogo());
    auto *caixa = new QWidget;
    auto *cl = new QVBoxLayout(caixa);
    cl->setContentsMargins(16, 12, 16, 12);
    cl->setSpacing(12);
    // Starts with no devices; atualizarDispositivos() supplies them at the end of montar() and
    // again whenever the controller's list changes.
    dispositivos_ = new ListDevicesWidget(true, loja()->idDispositivoPolling.value(), {},
                                          [this, loja](const QString &id) {
                                              // An empty id is no choice: the store keeps its
                                              // device and the page does not count as changed.
                                              if (id.isEmpty()) return;
                                              loja()->setIdDispositivoPolling(id);
                                              controller_->setChanged();
                                          },
                                          BaseDtoFields::currentDeviceId().value_or(QString()));
    cl->addWidget(dispositivos_);
    const QString catalogo = QStringLiteral("Catálogo Online"), menu = QStringLiteral("Menu Digital");
    // The page's own product is named first, the other one second.
    auto *info = InfoWidget::text(isCatalogoOnline_ ? informacao(catalogo, menu) : informacao(menu, catalogo));
    info->setObjectName(QStringLiteral("informacao"));
    cl->addWidget(info);
    col->addWidget(caixa);
    col->addStretch();
    atualizarDispositivos();
}

void OpcoesPedidoPage::atualizarDispositivos() {
    // The notifier is registered before montar() creates the widget, so a change may find none
    // yet.
    if (!dispositivos_) return;
    QList<DispositivoOpcao> opcoes;
    for (const DispositivoClienteDto &d : controller_->dispositivos.value()) opcoes.append({d.nome, d.idDispositivo});
    dispositivos_->setSelectedDeviceId(controller_->config.value()->idDispositivoPolling.value());
    dispositivos_->setDevices(opcoes);
}

// The menu form lets the save go on without asking; only the catalogue form reaches the
// confirmation.
bool OpcoesPedidoPage::antesDeSalvar(bool) { return !isCatalogoOnline_ || confirmarLojaFechada(); }

OpcoesPedidoCatalogoOnlinePage::OpcoesPedidoCatalogoOnlinePage(std::shared_ptr<OpcoesPedidoCatalogoOnlineController> controller,
                                                               const ConfiguracaoCatalogoStorePtr &store, QWidget *parent)
    : OpcoesPedidoPage(std::move(controller), true, store, parent) {
    setObjectName(QStringLiteral("OpcoesPedidoCatalogoOnlinePage"));
}

OpcoesPedidoMenuDigitalPage::OpcoesPedidoMenuDigitalPage(std::shared_ptr<OpcoesPedidoMenuDigitalController> controller,
                                                         const ConfiguracaoCatalogoStorePtr &store, QWidget *parent)
    : OpcoesPedidoPage(std::move(controller), false, store, parent) {
    setObjectName(QStringLiteral("OpcoesPedidoMenuDigitalPage"));
}
