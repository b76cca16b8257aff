/*
 * Draws the iFood settings and leads the user through authorising, choosing a restaurant and
 * starting the order polling. The controls are never updated in place: a change in the controller
 * schedules redesenhar, and montar rebuilds the whole list from the store. Clicks write to the
 * store and set `formChanged`, and salvar does the writing and the follow-up with iFood. Blocking
 * calls go through emProgresso, while the observable state is changed outside it. Exceptions carry
 * the refusals and cancelled choices up to the handlers, which show them in a dialog.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/pages/configuracao_ifood_page.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/components/linha_switch.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/components/ifood_ativacao_dialog.h"
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/merchant_detail_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/list_devices_widget.h"
#include "app/shared/components/widgets/menu_item_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/values/styles/app_theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr char32_t kDeleteForever = 0xe92b;
constexpr char32_t kBlock = 0xe14b;

// Text made only of spaces counts as missing, the same as no value.
bool temTexto(const std::optional<QString> &t) { return t && !t->trimmed().isEmpty(); }

// One blocking step behind the progress dialog with its text.
template <class T>
T emProgresso(QWidget *ctx, const QString &texto, std::function<T()> passo) {
    // The step is handed the blocking call only: widgets and controller properties are touched
    // before or after it, since those calls are meant for a worker. Its result is returned to the
    // caller, so code after emProgresso can rely on the step being over.
    return LoadingDialog::inProgress<T>(ctx, texto, [passo](LoadingDialogController &) { return passo(); });
}

void mostrarErro(QWidget *ctx, const std::exception &e) { ErrorDialog::show(ctx, exceptionText(e), captureStackTrace()); }

QLabel *texto(const QString &t, const QColor &cor, TextStyle estilo = TextStyle::bodyMedium, int peso = -1) {
    auto *l = new QLabel(t);
    l->setWordWrap(true);
    l->setFont(AppTheme::font(estilo, peso));
    l->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(cor)));
    return l;
}

// An icon and a message on one line; a tap runs `aoTocar` when given.
class Mensagem : public QWidget {
public:
    // The labels come without a parent and pass to this widget through its layout. The hand cursor
    // appears only with a callback, so a plain message doesn't look clickable.
    Mensagem(const QPixmap &icone, QList<QLabel *> linhas, std::function<void()> aoTocar = {})
        : aoTocar_(std::move(aoTocar)) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 8, 0, 8);
        row->setSpacing(16);
        auto *i = new QLabel;
        i->setPixmap(icone);
        row->addWidget(i, 0, Qt::AlignTop);
        auto *col = new QVBoxLayout;
        col->setSpacing(2);
        for (QLabel *l : linhas) col->addWidget(l);
        row->addLayout(col, 1);
        if (aoTocar_) setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override {
        QWidget::mouseReleaseEvent(e);
        // Counts as a tap only if the left button is released inside the widget, so dragging off
        // before letting go cancels it. The callback comes last because it may lead to a redraw
        // that discards this widget.
        if (aoTocar_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) aoTocar_();
    }

private:
    std::function<void()> aoTocar_;
};

// The title doubles as the object name, and item() finds the entry by it. Changing a title changes
// the name to look up.
QWidget *itemMenu(const QString &titulo, const QIcon &icone, bool habilitado, std::function<void()> aoTocar) {
    auto *t = texto(titulo, habilitado ? AppTheme::fontColor() : AppTheme::disabledColor(), TextStyle::bodyLarge);
    auto *w = new widgets::MenuItemWidget(icone, t, std::move(aoTocar), habilitado);
    w->setObjectName(titulo);
    return w;
}

QFrame *divisoria() {
    auto *d = new QFrame;
    d->setFrameShape(QFrame::HLine);
    d->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(grey::shade(300))));
    return d;
}

}  // namespace

ConfiguracaoIFoodPage::ConfiguracaoIFoodPage(std::shared_ptr<ConfiguracaoIFoodController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("ConfiguracaoIFoodPage"));
    // Filled after the frame is made, so that the frame's watch of the
    // controls stays out: the controls set `formChanged` themselves.
    conteudo_ = new QWidget;
    conteudo_->setObjectName(QStringLiteral("conteudo ifood"));
    lista_ = new QVBoxLayout(conteudo_);
    lista_->setContentsMargins(0, 0, 0, 0);
    lista_->setSpacing(4);
    ScaffoldForm::Options o;
    // Loading fills the controls from the record, which is no edit by the user, so the form starts
    // as unchanged.
    o.afterLoad = [this] { controller_->formChanged = false; };
    // The page closes only when salvar returns. If it throws, popPage isn't reached and the user
    // stays on the screen with the edits.
    o.onSave = [this] {
        salvar();
        modular::Modular::popPage(this);
    };
    scaffold_ = new ScaffoldForm(QStringLiteral("iFood"), controller_.get(), {conteudo_}, o);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(scaffold_);

    // Each property that montar draws from gets the same handler. The returned notifiers have to
    // be kept in `notifiers_`: a QPropertyNotifier stops watching when it is destroyed. `loading`
    // isn't among them, as nothing drawn here depends on it.
    auto mudou = [this] { redesenhar(); };
    notifiers_.push_back(controller_->configuracaoIFood.addNotifier(mudou));
    notifiers_.push_back(controller_->restauranteInfo.addNotifier(mudou));
    notifiers_.push_back(controller_->carregandoInformacoesRestaurante.addNotifier(mudou));
    notifiers_.push_back(controller_->erroAoCarregarInformacoesRestaurante.addNotifier(mudou));
    notifiers_.push_back(controller_->erroAoReconectarApi.addNotifier(mudou));
    notifiers_.push_back(controller_->dispositivos.addNotifier(mudou));
    // First drawing, possibly before any record is loaded: without a store the switches are off
    // and the rows that need a configured link are disabled.
    montar();
}

// Merges a burst of changes into one rebuild. When a fetch ends, the loading flag, the information
// and the error flags may change one after another; the first schedules montar and the rest find
// the flag set. Waiting for the event loop also means that a control is not discarded inside its
// own click handler.
void ConfiguracaoIFoodPage::redesenhar() {
    if (redesenhoPendente_) return;
    redesenhoPendente_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before montar, so a change made during the rebuild schedules another one and
        // isn't lost.
        redesenhoPendente_ = false;
        montar();
    });
}

namespace {
// The control of that kind and name drawn now: those of the last drawing
// wait for their deletion marked "removido".
template <class T>
T *atual(QWidget *raiz, const QString &nome = {}) {
    // Old and new controls share their object names until the old ones are deleted, so the first
    // match alone could be a discarded one.
    for (T *w : raiz->findChildren<T *>(nome))
        if (!w->property("removido").toBool()) return w;
    return nullptr;
}
}  // namespace

QCheckBox *ConfiguracaoIFoodPage::opcao(const QString &titulo) const { return atual<QCheckBox>(conteudo_, titulo); }
QWidget *ConfiguracaoIFoodPage::item(const QString &titulo) const { return atual<widgets::MenuItemWidget>(conteudo_, titulo); }
QLabel *ConfiguracaoIFoodPage::banner() const { return atual<QLabel>(conteudo_, QStringLiteral("banner homologacao")); }
QWidget *ConfiguracaoIFoodPage::secaoRestaurante() const { return atual<QWidget>(conteudo_, QStringLiteral("secao restaurante")); }
// Searches inside the current section only. Null while that section shows progress, a message or
// an error in place of the restaurant.
MerchantDetailWidget *ConfiguracaoIFoodPage::painelRestaurante() const {
    QWidget *s = secaoRestaurante();
    return s ? s->findChild<MerchantDetailWidget *>() : nullptr;
}
ListDevicesWidget *ConfiguracaoIFoodPage::dispositivos() const { return atual<ListDevicesWidget>(conteudo_); }

// Picks one state, tested in this order: fetch running, link not configured, information present,
// error. Information already held is therefore shown ahead of an error. If none applies, as when
// iFood returned no data without failing, the section is an empty widget that secaoRestaurante()
// still finds.
QWidget *ConfiguracaoIFoodPage::secao() {
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("secao restaurante"));
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    const auto store = controller_->configuracaoIFood.value();
    const bool configurado = store && store->configurado();
    if (controller_->carregandoInformacoesRestaurante.value()) {
        auto *linha = new QWidget;
        auto *row = new QHBoxLayout(linha);
        row->setContentsMargins(0, 8, 0, 8);
        auto *circulo = new QProgressBar;
        // A range of 0 to 0 makes the bar a busy indicator, since the length of the fetch isn't
        // known.
        circulo->setRange(0, 0);
        circulo->setTextVisible(false);
        circulo->setFixedSize(24, 6);
        row->addWidget(circulo);
        auto *t = texto(QStringLiteral("Carregando informações do restaurante..."), AppTheme::fontColor());
        // Caps the text at two lines plus 2 pixels: with a line spacing of 16 the limit is 34.
        t->setMaximumHeight(t->fontMetrics().lineSpacing() * 2 + 2);
        row->addWidget(t, 1);
        col->addWidget(linha);
    } else if (!configurado) {
        col->addWidget(new Mensagem(glifoIFood(kBlock, 24, grey::shade(500)),
                                    {texto(QStringLiteral("Habilite a integração com o iFood para buscar as informações do restaurante."),
                                           grey::shade(600))}));
    } else if (auto info = controller_->restauranteInfo.value()) {
        col->addWidget(new MerchantDetailWidget(info));
    } else if (controller_->erroAoCarregarInformacoesRestaurante.value()) {
        QList<QLabel *> linhas{texto(QStringLiteral("Não foi possível buscar as informações da loja."), AppTheme::errorColor())};
        // Stays empty unless the token renewal failed, so for other errors the tile is plain text.
        // Authorising again would not help there.
        std::function<void()> tocar;
        if (controller_->erroAoReconectarApi.value()) {
            linhas << texto(QStringLiteral("Clique aqui para autorizar o aplicativo novamente."), AppTheme::errorColor(),
                            TextStyle::bodyMedium, QFont::DemiBold);
            tocar = [this] {
                // Put off until the mouse event has finished: the activation runs a dialog, and a
                // redraw meanwhile may discard the tile being tapped. The catch is inside the
                // deferred call because an exception must not escape into Qt's event loop.
                QTimer::singleShot(0, this, [this] {
                    try {
                        autorizarAplicativo();
                    } catch (const std::exception &e) {
                        mostrarErro(this, e);
                    }
                });
            };
        }
        auto *m = new Mensagem(app_icons::pixmap(AppIcon::error, 24, AppTheme::errorColor()), linhas, tocar);
        m->setObjectName(QStringLiteral("erro restaurante"));
        col->addWidget(m);
    }
    return w;
}

// Rebuilds the list from the controller's state. Whatever isn't in the store, such as a switch
// just clicked whose action failed, goes back to the stored value here.
void ConfiguracaoIFoodPage::montar() {
    // The old controls leave at once; looked-up controls skip them.
    for (int i = 0; i < lista_->count(); ++i)
        if (QWidget *w = lista_->itemAt(i)->widget()) {
            w->setProperty("removido", true);
            // The descendants are marked too, because atual() tests the control itself and not its
            // parents.
            for (auto *c : w->findChildren<QWidget *>()) c->setProperty("removido", true);
        }
    limparLista(lista_);
    const auto store = controller_->configuracaoIFood.value();
    const bool configurado = store && store->configurado();

    if (ConfiguracaoIFoodController::credenciaisHomologacao()) {
        auto *b = new QLabel(QStringLiteral("USANDO CREDENCIAIS DE HOMOLOGAÇÃO"));
        b->setObjectName(QStringLiteral("banner homologacao"));
        b->setAlignment(Qt::AlignCenter);
        b->setFont(AppTheme::font(TextStyle::bodyMedium, QFont::Bold));
        b->setStyleSheet(QStringLiteral("color:%1;background:%2;padding:8px;")
                             .arg(AppTheme::css(AppTheme::errorColor()), AppTheme::css(grey::shade(200))));
        lista_->addWidget(b);
    }

    QCheckBox *habilitar = nullptr;
    lista_->addWidget(linhaSwitch(QStringLiteral("Habilitar integração com o iFood"), QString(),
                                  QStringLiteral("Habilitar integração com o iFood"), habilitar));
    // Drawing can't set off the handlers: they listen to `clicked`, which Qt emits for the user's
    // click and not for setChecked. Connecting to `toggled` would make each rebuild count as an
    // edit.
    habilitar->setChecked(store && store->habilitado.value());
    connect(habilitar, &QCheckBox::clicked, this, [this](bool ligar) {
        // Deferred because habilitarChanged opens dialogs and leads to a rebuild, neither of which
        // should happen while this checkbox is still handling its click.
        QTimer::singleShot(0, this, [this, ligar] { habilitarChanged(ligar); });
    });
    lista_->addWidget(secao());

    // A disabled row greys its texts with its switch.
    QCheckBox *aceitar = nullptr;
    QWidget *linhaAceitar = linhaSwitch(QStringLiteral("Aceitar pedidos automaticamente"),
                                        QStringLiteral("Quando ativo, todos os pedidos não agendados serão confirmados automaticamente."),
                                        QStringLiteral("Aceitar pedidos automaticamente"), aceitar);
    lista_->addWidget(linhaAceitar);
    aceitar->setChecked(store && store->aceitarPedidoAutomaticamente.value());
    linhaAceitar->setEnabled(configurado);
    connect(aceitar, &QCheckBox::clicked, this, [this] {
        const auto s = controller_->configuracaoIFood.value();
        // The new value is the opposite of the store's, not the checkbox's own state. The switch
        // is then drawn again from the store.
        if (s) aceitarPedidoSwitch(!s->aceitarPedidoAutomaticamente.value());
    });

    auto *opcoes = texto(QStringLiteral("Opções"), AppTheme::fontColor(), TextStyle::titleMedium, QFont::DemiBold);
    opcoes->setContentsMargins(0, 12, 0, 0);
    lista_->addWidget(opcoes);
    // The icon colour is fixed when the icon is made, so it has to be chosen here together with
    // the enabled state passed to each entry.
    const QColor corItem = configurado ? AppTheme::secondary() : AppTheme::disabledColor();
    lista_->addWidget(itemMenu(QStringLiteral("Cardápio"), app_icons::icon(AppIcon::menuBook, corItem), configurado,
                               [this] { controller_->acessarCardapio(); }));
    // This entry and the next open a confirmation, so they wait until the tap has been handled.
    // "Cardápio" just pushes a route and is called directly.
    lista_->addWidget(itemMenu(QStringLiteral("Sincronizar cardápio"), app_icons::icon(AppIcon::sync, corItem), configurado,
                               [this] { QTimer::singleShot(0, this, [this] { sincronizarCardapio(); }); }));
    lista_->addWidget(itemMenu(QStringLiteral("Limpar cardápio no iFood"), QIcon(glifoIFood(kDeleteForever, 24, corItem)),
                               configurado, [this] { QTimer::singleShot(0, this, [this] { limparCardapio(); }); }));

    QCheckBox *aviso = nullptr, *continuo = nullptr;
    QWidget *linhaAviso = linhaSwitch(QStringLiteral("Habilitar aviso sonoro"),
                                      QStringLiteral("Será emitido um aviso sonoro quando um novo pedido for recebido do iFood."),
                                      QStringLiteral("Habilitar aviso sonoro"), aviso);
    lista_->addWidget(linhaAviso);
    aviso->setChecked(store && store->avisoSonoro.value());
    linhaAviso->setEnabled(configurado);
    auto *linhaContinuo = linhaSwitch(
        QStringLiteral("Aviso sonoro contínuo"),
        QStringLiteral("O aviso sonoro será contínuo até que o pedido seja alterado para \"Aberto\" ou excluído."),
        QStringLiteral("Aviso sonoro contínuo"), continuo);
    continuo->setChecked(store && store->avisoSonoroContinuo.value());
    // `store` can be used without a test because `configurado` is false when it is null, and &&
    // stops there. The row needs the sound itself switched on as well.
    linhaContinuo->setEnabled(configurado && store->avisoSonoro.value());
    auto *recuo = new QWidget;
    auto *r = new QHBoxLayout(recuo);
    r->setContentsMargins(12, 0, 0, 0);
    r->setSpacing(12);
    auto *barra = new QFrame;
    barra->setFixedWidth(2);
    barra->setStyleSheet(QStringLiteral("background:%1;").arg(AppTheme::css(grey::shade(400))));
    r->addWidget(barra);
    r->addWidget(linhaContinuo, 1);
    lista_->addWidget(recuo);
    // Redraws because the continuous row is enabled or disabled by this value. The continuous
    // switch below affects no other control and only marks the form as changed.
    connect(aviso, &QCheckBox::clicked, this, [this](bool v) {
        if (auto s = controller_->configuracaoIFood.value()) s->setAvisoSonoro(v);
        controller_->formChanged = true;
        redesenhar();
    });
    connect(continuo, &QCheckBox::clicked, this, [this](bool v) {
        if (auto s = controller_->configuracaoIFood.value()) s->setAvisoSonoroContinuo(v);
        controller_->formChanged = true;
    });

    lista_->addWidget(divisoria());
    const auto &disp = controller_->dispositivos.value();
    // The choice of the polling terminal appears only with the integration enabled, the
    // centralised base active and at least one device known. It tests `habilitado` and not
    // `configurado`.
    if (store && store->habilitado.value() && controller_->baseCentralizadaAtivada() && !disp.isEmpty()) {
        QList<DispositivoOpcao> opcoesDisp;
        for (const auto &d : disp) opcoesDisp.append({d.nome, d.idDispositivo});
        lista_->addWidget(new ListDevicesWidget(true, store->idDispositivoPolling.value(), opcoesDisp,
                                                [this](const QString &id) {
                                                    // An empty id is no choice: the current terminal
                                                    // stays and the form isn't marked as changed.
                                                    if (id.isEmpty()) return;
                                                    if (auto s = controller_->configuracaoIFood.value()) s->setIdDispositivoPolling(id);
                                                    controller_->formChanged = true;
                                                },
                                                controller_->idDispositivo()));
    }
    // Takes up the remaining height so that the rows stay together at the top.
    lista_->addStretch(1);
}

// Only the store and the form flag change; nothing is written until the settings are saved.
void ConfiguracaoIFoodPage::aceitarPedidoSwitch(bool valor) {
    if (auto s = controller_->configuracaoIFood.value()) s->aceitarPedidoAutomaticamente = valor;
    controller_->formChanged = true;
    redesenhar();
}

// Passes the store being edited, or null when none has loaded. An accepted activation puts the new
// pair into that store, and it isn't saved until salvar runs.
void ConfiguracaoIFoodPage::autorizarAplicativo() { IFoodAtivacaoDialog::show(this, controller_->configuracaoIFood.value()); }

// Switching on authorises and saves right away, while switching off only edits the store and waits
// for the form to be saved. This is called from a timer, so both kinds of failure end in an error
// dialog here.
void ConfiguracaoIFoodPage::habilitarChanged(bool ligar) {
    controller_->formChanged = true;
    try {
        if (ligar) {
            try {
                // A failure to open the activation is shown and the flow goes on to salvar. With
                // no token and the integration still off, salvar returns without writing anything,
                // and the redraw at the end turns the switch off again.
                autorizarAplicativo();
            } catch (const std::exception &e) {
                mostrarErro(this, e);
            }
            salvar();
            controller_->formChanged = false;
        } else {
            if (auto s = controller_->configuracaoIFood.value()) {
                // Only in memory: the record and a running polling are untouched until the form is
                // saved. The reload refreshes the restaurant section in the background.
                s->setHabilitado(false);
                controller_->carregarInfoRestaurante(s->merchantId.value());
            }
        }
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
    // Needed even after an error, because the click already changed the checkbox while the store
    // may have kept its old value.
    redesenhar();
}

// Needs a loaded store. The record is copied out before the step, so the blocking write doesn't
// read the store's properties, and the result is applied afterwards. aplicarGravado swaps the
// store object, so callers must fetch it again.
void ConfiguracaoIFoodPage::salvarConfiguracao() {
    const ConfiguracaoIFoodDto record = controller_->configuracaoIFood.value()->toDto();
    auto *c = controller_.get();
    const ConfiguracaoIFoodDto gravado = emProgresso<ConfiguracaoIFoodDto>(
        this, QStringLiteral("Salvando configuração..."), [c, record] { return c->gravar(record); });
    controller_->aplicarGravado(gravado);
}

// Same three steps as carregarInfoRestaurante in the controller, but the fetch runs behind a
// dialog and the caller waits for it.
void ConfiguracaoIFoodPage::carregarInfoNoDialogo(const std::optional<QString> &merchantId) {
    controller_->inicioInfoRestaurante();
    std::optional<IFoodMerchantDados> dados;
    std::exception_ptr erro;
    auto *c = controller_.get();
    try {
        dados = emProgresso<std::optional<IFoodMerchantDados>>(this, QStringLiteral("Carregando detalhes do restaurante..."),
                                                               [c, merchantId] { return c->buscarInfoRestaurante(merchantId); });
    } catch (...) {
        // Kept and not handled here, so that fimInfoRestaurante runs in each case and ends the
        // loading state. It turns iFood's refusals into flags and raises other errors again, which
        // then leave this method.
        erro = std::current_exception();
    }
    controller_->fimInfoRestaurante(std::move(dados), erro);
}

// Reads the settings again from the stored record, so unsaved edits in the store are dropped;
// salvar calls it right after writing. carregarLocal leaves `loading` true on success, so it is
// cleared on both ways out below.
void ConfiguracaoIFoodPage::recarregar() {
    controller_->carregarLocal();
    const auto merchant = controller_->configuracaoIFood.value()->merchantId.value();
    try {
        if (merchant) carregarInfoNoDialogo(merchant);
    } catch (...) {
        controller_->setIsLoading(false);
        throw;
    }
    controller_->setIsLoading(false);
}

// Returns the id of the chosen restaurant. An empty list throws, and a single restaurant is taken
// without asking. From two on a dialog lists them, and leaving it without a choice throws too,
// which stops salvar before a merchant is set.
QString ConfiguracaoIFoodPage::selecionarRestaurante(const std::vector<MerchantIFood> &lojas) {
    if (lojas.empty()) throw AppException(QStringLiteral("Nenhum restaurante iFood foi encontrado."));
    if (lojas.size() == 1) return lojas.front().id.value_or(QString());
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    DefaultDialogOptions o;
    o.title = QStringLiteral("Escolha o restaurante");
    // There is no cancel button and no action: clicking a restaurant is the answer, and any other
    // way of closing gives an invalid QVariant.
    o.showCancelButton = false;
    o.actions = QList<DialogAction>{};
    o.objectName = QStringLiteral("EscolhaRestauranteDialog");
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(this));
    for (size_t i = 0; i < lojas.size(); ++i) {
        // A store's name is iFood's text: an "&" is shown, not taken as a shortcut.
        auto *b = new QPushButton(lojas[i].name.value_or(QString()).replace(QLatin1Char('&'), QStringLiteral("&&")));
        b->setObjectName(QStringLiteral("restaurante %1").arg(i));
        b->setFlat(true);
        // Push buttons in a QDialog are auto-default, so without this the Enter key could pick a
        // restaurant by accident.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:12px 8px;border:none;}"
                                        "QPushButton:hover{background:%1;}")
                             .arg(AppTheme::css(grey::shade(200))));
        const QString id = lojas[i].id.value_or(QString());
        // Capturing the dialog by reference works because it lives on this stack frame until
        // execAnswer returns, and it is also the context of the connection. The id is copied, so
        // it doesn't depend on the list.
        connect(b, &QPushButton::clicked, &d, [&d, id] { d.closeWith(id); });
        col->addWidget(b);
    }
    const QVariant escolha = d.execAnswer();
    // Tests for an answer, not for text: a restaurant without an id yields an empty string, which
    // is valid and is returned.
    if (!escolha.isValid()) throw AppException(QStringLiteral("Nenhum restaurante foi selecionado."));
    return escolha.toString();
}

// Writes the settings, completes a new link with restaurant and catalog, then starts or stops the
// polling. Any step may throw, and the steps after it are then skipped, while what was already
// written stays written.
void ConfiguracaoIFoodPage::salvar() {
    const auto inicial = controller_->configuracaoIFood.value();
    // Nothing to save before the first activation: no token and the integration off. Switching off
    // an existing link passes, since either a token or the enabled flag is enough.
    if (!inicial || (!temTexto(inicial->accessToken.value()) && !inicial->habilitado.value())) return;
    // Comes before any request to iFood, because the iFood services read the token pair from the
    // stored settings and not from the store on screen. A pair just obtained would be unknown to
    // them until this write.
    salvarConfiguracao();
    auto *c = controller_.get();
    const auto gravado = controller_->configuracaoIFood.value();
    if (gravado->habilitado.value()) {
        // The earlier error may have come from the old tokens, so the restaurant is fetched again
        // with the pair just saved. That clears the error tile if it works.
        if (controller_->erroAoCarregarInformacoesRestaurante.value()) recarregar();
        // Read again: recarregar replaces the store object, so `gravado` may be out of date by
        // now.
        const auto store = controller_->configuracaoIFood.value();
        // Only for a link without a restaurant, normally the first activation. Later saves keep
        // the merchant and catalog already chosen and skip to the polling.
        if (!temTexto(store->merchantId.value())) {
            const auto lojas = emProgresso<std::vector<MerchantIFood>>(this, QStringLiteral("Carregando restaurantes..."),
                                                                       [c] { return c->restaurantesApi(); });
            const QString merchant = selecionarRestaurante(lojas);
            store->merchantId = std::optional<QString>(merchant);
            carregarInfoNoDialogo(merchant);
            const auto catalogos = emProgresso<std::vector<CatalogIFood>>(
                this, QStringLiteral("Carregando catálogo do restaurante..."), [c, merchant] { return c->catalogsApi(merchant); });
            store->catalogId = std::optional<QString>(ConfiguracaoIFoodController::selecionarCatalogo(catalogos));
            // Second write, now with the merchant and the catalog; the first one stored the tokens
            // that the requests in between needed.
            salvarConfiguracao();
        }
        const QString polling = controller_->configuracaoIFood.value()->idDispositivoPolling.value();
        // This terminal polls if there is no centralised base, if it is the chosen one, or if none
        // has been chosen. Example: with the base active and terminal B chosen, terminal A fails
        // the three tests and goes on to stop its own polling, while B starts it.
        if (!controller_->baseCentralizadaAtivada() || polling == controller_->idDispositivo() ||
            polling == kIdDispositivoPollingIFoodNenhum) {
            emProgresso<bool>(this, QStringLiteral("Iniciando monitoramento de pedidos..."), [c] {
                c->iniciarPolling();
                return true;
            });
            // Leaves before the stop below, which would otherwise end the polling just started.
            return;
        }
    }
    // Reached with the integration off or with another terminal in charge. The test avoids showing
    // a progress dialog when nothing is running.
    if (controller_->pollingAtivo())
        emProgresso<bool>(this, QStringLiteral("Encerrando monitoramento de pedidos..."), [c] {
            c->pararPolling();
            return true;
        });
}

// Started from a timer, so errors are shown here and none goes further. The success message comes
// after the step and is skipped if it throws.
void ConfiguracaoIFoodPage::sincronizarCardapio() {
    try {
        if (!ConfirmDialog::confirm(this, QStringLiteral("iFood"), QStringLiteral("Sincronizar todas as informações com o iFood"),
                                    QStringLiteral("SINCRONIZAR")))
            return;
        auto *c = controller_.get();
        emProgresso<bool>(this, QStringLiteral("Sincronizando com o iFood..."), [c] {
            c->sincronizarCardapio();
            return true;
        });
        SuccessDialog::ok(this, QStringLiteral("Sincronização realizada com sucesso."));
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}

// Same shape as sincronizarCardapio: without confirmation nothing is called. It clears the data at
// iFood and leaves this screen's settings as they are.
void ConfiguracaoIFoodPage::limparCardapio() {
    try {
        if (!ConfirmDialog::confirm(this, QStringLiteral("iFood"), QStringLiteral("Limpar todos os dados no iFood?"),
                                    QStringLiteral("LIMPAR")))
            return;
        auto *c = controller_.get();
        emProgresso<bool>(this, QStringLiteral("Limpando cardápio no iFood..."), [c] {
            c->limparBaseApi();
            return true;
        });
        SuccessDialog::ok(this, QStringLiteral("Cardápio excluído."));
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}
