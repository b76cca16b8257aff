/*
 * Shows the numbered records as a grid and lets the user add, remove and save ranges of them or
 * generate their QR codes. One page class serves both tables and tabs: INumeracaoPageOps hides
 * which controller is behind it, and NumeracaoPageTextos supplies the wording and picks the grid.
 * Adding and removing change only the controller's list, followed by atualizar() to rebuild the
 * body; the service is written to in salvar(). Leaving goes through requestBack(), which asks
 * first when something changed, or through a successful save.
 */
#include "app/modules/administrativo/config_mesas_comandas/pages/numeracao_page.h"

#include "app/modules/administrativo/config_mesas_comandas/components/card_config_mesa_comanda.h"
#include "app/modules/administrativo/config_mesas_comandas/components/range_mesas_comandas_dialog.h"
#include "app/modules/administrativo/config_mesas_comandas/utils/qr_code_mesas_comandas_utils.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/components/snackbar/snack_bar_open_file.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

// Specialised for each kind because the generator differs. ativosNaFaixa() throws when the range
// holds no active record, so the generator is not called with an empty list.
template <>
std::optional<SharePluginResponse> MesaConfigPageOps::gerarQRCodes(int i, int f, SharePlugin &share) {
    return QRCodeMesasComandasUtils::gerarQRCodeMesas(c_->ativosNaFaixa(i, f), c_->subdominio(), share);
}

template <>
std::optional<SharePluginResponse> ComandaConfigPageOps::gerarQRCodes(int i, int f, SharePlugin &share) {
    return QRCodeMesasComandasUtils::gerarQRCodeComandas(c_->ativosNaFaixa(i, f), c_->subdominio(), share);
}

namespace {
// Shows a standard exception as an error dialog and returns normally, so the caller's next line
// runs after a failure too. A caller that must stop then needs its own flag, as salvar() has.
template <class F>
void comErro(QWidget *ctx, F &&f) {
    try {
        f();
    } catch (const std::exception &e) {
        ErrorDialog::show(ctx, QString::fromUtf8(e.what()));
    }
}
}  // namespace

NumeracaoPage::NumeracaoPage(std::shared_ptr<INumeracaoPageOps> ops, NumeracaoPageTextos textos, bool abrirCadastro,
                             QWidget *parent)
    : QWidget(parent), ops_(std::move(ops)), textos_(std::move(textos)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *salvar = new QToolButton;
    salvar->setObjectName(QStringLiteral("Btn salvar"));
    app_icons::setButtonIcon(salvar, AppIcon::check);
    salvar->setToolTip(QStringLiteral("Salvar"));
    salvar->setAutoRaise(true);
    // `this->` is required: the local button named salvar hides the method of the same name.
    connect(salvar, &QToolButton::clicked, this, [this] { this->salvar(); });
    // The toolkit's bar: its back arrow makes the same request as Esc, so leaving asks here too.
    layout->addWidget(new AppBarWidget(textos_.titulo, {salvar}));

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *host = new QWidget;
    corpoLayout_ = new QVBoxLayout(host);
    scroll->setWidget(host);
    layout->addWidget(scroll, 1);

    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(16, 8, 16, 16);
    rodape->addStretch(1);
    const QString estilo = QStringLiteral(
        "QToolButton { background: palette(highlight); color: white; border-radius: 28px; font-size: 24px; "
        "min-width: 56px; min-height: 56px; } QToolButton::menu-indicator { image: none; }");
    adicionarSimples_ = new QToolButton;
    adicionarSimples_->setObjectName(QStringLiteral("btn adicionar"));
    app_icons::setButtonIcon(adicionarSimples_, AppIcon::add);
    adicionarSimples_->setStyleSheet(estilo);
    connect(adicionarSimples_, &QToolButton::clicked, this, [this] { abrirAdicionar(); });
    acoes_ = new QToolButton;
    acoes_->setObjectName(QStringLiteral("btn mais"));
    app_icons::setButtonIcon(acoes_, AppIcon::moreVert);
    acoes_->setStyleSheet(estilo);
    // A click opens the menu at once, as this button has no action of its own.
    acoes_->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(acoes_);
    menu->addAction(textos_.adicionar, this, [this] { abrirAdicionar(); });
    menu->addAction(textos_.remover, this, [this] { abrirRemover(); });
    menu->addAction(QStringLiteral("Gerar QR Codes"), this, [this] { gerarQRCodes(); });
    acoes_->setMenu(menu);
    rodape->addWidget(adicionarSimples_);
    rodape->addWidget(acoes_);
    layout->addLayout(rodape);

    // Deferred to the event loop, so the page is fully built before loading can show an error
    // dialog; with `this` as context the call is dropped if the page is destroyed first. The add
    // dialog opens after the load because its proposed number depends on the records: with 1 to 12
    // stored it proposes 13.
    QTimer::singleShot(0, this, [this, abrirCadastro] {
        comErro(this, [this] { ops_->load(); });
        atualizar();
        if (abrirCadastro) abrirAdicionar();
    });
}

// Builds a new body each time instead of updating the old one, so no pointer to corpo_ may be kept
// across a call. The grid takes tables and tabs as separate lists, and the one not in use stays
// empty.
void NumeracaoPage::atualizar() {
    if (corpo_) {
        corpoLayout_->removeWidget(corpo_);
        modular::Modular::discard(corpo_);
    }
    const auto numeros = ops_->numerosAtivos();
    if (numeros.isEmpty()) corpo_ = new NenhumRegistroWidget(textos_.vazio);
    else corpo_ = textos_.mesas ? new GridConfigMesasComandas(numeros, {}) : new GridConfigMesasComandas({}, numeros);
    corpoLayout_->addWidget(corpo_, 1);
    // Just one of the two buttons is visible: with no records there is nothing to remove or
    // generate, so the plain add button replaces the menu.
    adicionarSimples_->setVisible(numeros.isEmpty());
    acoes_->setVisible(!numeros.isEmpty());
}

// The proposed number follows the last active record. With 1 to 5 stored and 5 removed in this
// visit, it proposes 5 again, and accepting it restores the removed record instead of creating a
// second one.
void NumeracaoPage::abrirAdicionar() {
    const int n = ops_->proximoNumero();
    const auto r = RangeMesasComandasDialog::show(this, QStringLiteral("ADICIONAR"), textos_.adicionar, n, n, std::nullopt, false);
    if (!r) return;
    comErro(this, [&] { ops_->adicionar(r->inicial, r->final_); });
    atualizar();
}

// Numbers in the range without a record are ignored: with 1 to 3 listed, removing 2 to 10 marks 2
// and 3. A record added and removed in the same visit is never written.
void NumeracaoPage::abrirRemover() {
    const auto r = RangeMesasComandasDialog::show(this, QStringLiteral("REMOVER"), textos_.remover, 1, 1);
    if (!r) return;
    comErro(this, [&] { ops_->remover(r->inicial, r->final_); });
    atualizar();
}

void NumeracaoPage::gerarQRCodes() {
    comErro(this, [this] {
        // Must come before numeros.last() below, which needs a list that is not empty; this check
        // throws when there are no active records.
        ops_->validarGerarQRCode();
        const auto numeros = ops_->numerosAtivos();
        const auto r = RangeMesasComandasDialog::show(
            this, QStringLiteral("GERAR"), QStringLiteral("Gerar QR Codes para o Menu Digital"), numeros.last(), 1,
            QStringLiteral("O QR Code servirá para abrir o Menu Digital e também para finalizar um pedido."), true);
        if (!r) return;
        // A share plugin set on the page takes precedence over the shared instance.
        SharePlugin &s = share ? *share : SharePlugin::instance();
        std::optional<SharePluginResponse> resposta;
        // Images are written one after another behind the progress dialog.
        LoadingDialog::inProgressOnUi<void>(this, QStringLiteral("Gerando QR Codes..."), [&](LoadingDialogController &) {
            resposta = ops_->gerarQRCodes(r->inicial, r->final_, s);
        });
        // The notice for opening the file needs a location that is not blank and the SO mode;
        // other results end without a message.
        if (resposta && resposta->location && !resposta->location->trimmed().isEmpty() &&
            resposta->mode == EnumSharingMode::SO)
            SnackBarOpenFile::show(this, *resposta->location);
    });
}

void NumeracaoPage::salvar() {
    const QString texto = BaseDtoFields::cloudSyncActive() ? QStringLiteral("Salvando na nuvem...") : QStringLiteral("Salvando...");
    // Stays false when the save throws, so the page remains open. The records written before the
    // failure are already marked in the controller, and a second attempt writes only the rest.
    bool ok = false;
    comErro(this, [&] {
        LoadingDialog::emEtapas(this, texto, ops_->gravacao());
        ok = true;
    });
    if (ok) sair();
}

// Returns false when the confirmation keeps the user here. The change flag is raised by any
// accepted range, so adding a number that is already active also leads to the question.
bool NumeracaoPage::requestBack() {
    if (ops_->formChanged() && !FormConfirmationWidget::show(this, [this] { salvar(); })) return false;
    sair();
    return true;
}

// The signal is emitted after popPage(), so the page object has to outlive that call.
void NumeracaoPage::sair() {
    modular::Modular::popPage(this);
    emit left();
}

void NumeracaoPage::keyPressEvent(QKeyEvent *e) {
    // Returning without calling the base class leaves the event accepted, so Esc does not travel
    // on to a parent widget.
    if (e->key() == Qt::Key_Escape) {
        requestBack();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The closing `true` makes atualizar() pass the numbers to the grid as tables; the tab page below
// passes `false`.
NumeracaoPage *novaMesaConfigPage(std::shared_ptr<MesaConfigController> controller, bool abrirCadastro) {
    return new NumeracaoPage(std::make_shared<MesaConfigPageOps>(std::move(controller)),
                             {QStringLiteral("Mesas"), QStringLiteral("Nenhuma mesa cadastrada."),
                              QStringLiteral("Adicionar mesas"), QStringLiteral("Remover mesas"), true},
                             abrirCadastro);
}

NumeracaoPage *novaComandaConfigPage(std::shared_ptr<ComandaConfigController> controller) {
    return new NumeracaoPage(std::make_shared<ComandaConfigPageOps>(std::move(controller)),
                             {QStringLiteral("Comandas"), QStringLiteral("Nenhuma comanda cadastrada."),
                              QStringLiteral("Adicionar comandas"), QStringLiteral("Remover comandas"), false});
}
