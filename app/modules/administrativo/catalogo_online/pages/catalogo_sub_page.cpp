/*
 * Runs the edit, save and leave cycle shared by the option pages of the catalogue settings. The
 * controller's load() fills config, the page's fields edit that store, and salvarRegistro() writes
 * it whole and puts the store of the saved record in its place. The check-mark and the leave
 * question both save through salvarRegistro(), and every way out ends in fechar(), which pops the
 * page with the saved store, or with an empty QVariant when nothing was saved.
 */
#include "app/modules/administrativo/catalogo_online/pages/catalogo_sub_page.h"

#include "app/modules/administrativo/catalogo_online/components/habilitar_base_dialog.h"
#include "app/modules/administrativo/catalogo_online/factories/configuracao_catalogo_factory.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QFrame>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QFrame *divisoriaCatalogo() {
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setStyleSheet(QStringLiteral("color: palette(midlight);"));
    return f;
}

void CatalogoSubController::load(const ConfiguracaoCatalogoStorePtr &store) {
    if (store) {
        config = store->clone();
        return;
    }
    const auto gravado = service_->getFirst();
    config = gravado ? ConfiguracaoCatalogoFactory::fromDto(*gravado) : ConfiguracaoCatalogoFactory::newStore();
}

void CatalogoSubController::aplicar(const ConfiguracaoCatalogoDto &salvo) { config = ConfiguracaoCatalogoFactory::fromDto(salvo); }

bool CatalogoSubController::exibirMensagemLojaFechadaCatalogoOnline() const {
    return service_->exibirMensagemLojaFechadaCatalogoOnline(config.value()->toDto());
}

CatalogoSubPage::CatalogoSubPage(const QString &titulo, QString textoSalvando,
                                 std::shared_ptr<CatalogoSubController> controller, QWidget *parent)
    : QWidget(parent), textoSalvando_(std::move(textoSalvando)), controller_(std::move(controller)) {
    salvar_ = new QToolButton;
    salvar_->setObjectName(QStringLiteral("Btn salvar"));
    salvar_->setToolTip(QStringLiteral("Salvar"));
    salvar_->setIcon(app_icons::icon(AppIcon::check, AppTheme::fontColor()));
    salvar_->setIconSize(QSize(24, 24));
    salvar_->setAutoRaise(true);
    salvar_->setFixedSize(48, 48);
    salvar_->setCursor(Qt::PointingHandCursor);
    connect(salvar_, &QToolButton::clicked, this, [this] { salvar(); });

    auto *pagina = new QWidget;
    auto *col = new QVBoxLayout(pagina);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AppBarWidget(titulo, {salvar_}));
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *conteudo = new QWidget;
    corpo_ = new QVBoxLayout(conteudo);
    corpo_->setContentsMargins(0, 8, 0, 8);
    corpo_->setSpacing(0);
    scroll->setWidget(conteudo);
    col->addWidget(scroll, 1);

    // The page never closes by itself on a back request: it asks first.
    auto *scope = new PopScopeWidget(false, [this](bool popped) {
        // Put off to the next turn of the event loop, so that the question opens only after the
        // back handling has returned. With the page as context, the call is dropped if the page is
        // gone by then.
        if (!popped) QTimer::singleShot(0, this, [this] { requestBack(); });
    }, pagina);
    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(scope);
}

bool CatalogoSubPage::confirmarLojaFechada() {
    // The question opens only when the check asks for it; otherwise the save goes on without a
    // dialog.
    return !controller_->exibirMensagemLojaFechadaCatalogoOnline() || ConfirmLojaFechadaDialog::show(this);
}

bool CatalogoSubPage::salvarRegistro(bool pelaBarra) {
    try {
        if (!antesDeSalvar(pelaBarra)) return false;
        // Taken after antesDeSalvar(), which may still write fields into the store. The blocking
        // work gets this plain record and its own pointer to the controller, never the widgets or
        // the live store.
        const ConfiguracaoCatalogoDto record = controller_->config.value()->toDto();
        auto c = controller_;
        const ConfiguracaoCatalogoDto salvo = LoadingDialog::inProgress<ConfiguracaoCatalogoDto>(
            this, textoSalvando_, [c, record](LoadingDialogController &) { return c->gravar(record); });
        // Reached only when gravar() did not throw, so a refused save leaves config as the user
        // edited it. This puts a new store into config: references into the old one do not follow.
        controller_->aplicar(salvo);
        return true;
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return false;
    }
}

void CatalogoSubPage::salvar() {
    if (salvarRegistro(true)) fechar(QVariant::fromValue(controller_->config.value()));
}

bool CatalogoSubPage::requestBack() {
    if (!controller_->changed.value()) {
        fechar({});
        return true;
    }
    // Tells a save made inside the question from dropped edits: both leave, but only the save
    // hands a store back. After a refused save it stays false, and unless the question returns
    // true the page stays open.
    bool salvo = false;
    const bool descartar = FormConfirmationWidget::show(this, [this, &salvo] { salvo = salvarRegistro(false); });
    if (salvo) fechar(QVariant::fromValue(controller_->config.value()));
    else if (descartar) fechar({});
    return salvo || descartar;
}

void CatalogoSubPage::fechar(const QVariant &resultado) {
    modular::Modular::popPage(this, resultado);
    emit left();
}
