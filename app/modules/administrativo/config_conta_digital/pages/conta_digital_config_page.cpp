/*
 * Builds the digital-account form and keeps it in step with the controller's store. A click
 * changes the store first, then atualizar redraws the boxes from it, so the store and not the
 * widgets holds the truth. Turning the account on without a token goes through validation and the
 * activation dialog, and saving goes through the Pix question, the background write and the
 * closing of the page. Dialogs and navigation are called through replaceable function members that
 * the constructor fills.
 */
#include "app/modules/administrativo/config_conta_digital/pages/conta_digital_config_page.h"

#include "app/modules/administrativo/config_conta_digital/components/conta_digital_ativacao_dialog.h"
#include "app/modules/administrativo/dados_empresa/exceptions/dados_empresa_incompleto_exception.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/center_box.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"
#include "platform/os/desktop.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

ContaDigitalConfigPage::ContaDigitalConfigPage(std::shared_ptr<ContaDigitalConfigController> controller,
                                               const ContaDigitalConfigArgs &args, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("conta digital config page"));
    // Goes through controller_, since the parameter was moved from and is now empty. Loading comes
    // before the widgets, so the atualizar at the end already shows the loaded values.
    if (args.contaDigital && args.pixConfig) controller_->carregar(*args.contaDigital, *args.pixConfig);
    abrirAtivacao = [](QWidget *ctx, ContaDigitalConfigController &c) { ContaDigitalAtivacaoDialog::show(ctx, c); };
    confirmarPix = [](QWidget *ctx) { return ContaDigitalAtivacaoPixDialog::show(ctx); };
    avisoDadosEmpresa = [](QWidget *ctx, const QString &m) {
        return ConfirmDialog::confirm(ctx, std::nullopt, m, QStringLiteral("OK"), QStringLiteral("CONFIGURAR"));
    };
    abrirDadosEmpresa = [] { modular::Modular::to().push(QStringLiteral("/dados_empresa/")); };
    // Hands the shared store itself to whoever opened the page, so the caller gets the same object
    // that was edited here, not a copy.
    fechar = [this](const std::shared_ptr<ContaDigitalConfigStore> &salvo) {
        modular::Modular::popPage(this, QVariant::fromValue(salvo));
    };

    auto *card = new QWidget;
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    habilitar_ = new QCheckBox(QStringLiteral("Habilitar"));
    habilitar_->setObjectName(QStringLiteral("switch habilitar"));
    col->addWidget(habilitar_);
    auto *sub = new QLabel(QStringLiteral("Use a Conta Digital para receber pagamentos pelo Catálogo Online."));
    sub->setWordWrap(true);
    sub->setStyleSheet(QStringLiteral("color: #616161;"));
    col->addWidget(sub);
    acessar_ = new QPushButton(QStringLiteral("Acessar Conta Digital  ↗"));
    acessar_->setObjectName(QStringLiteral("btn acessar conta digital"));
    acessar_->setFlat(true);
    acessar_->setIcon(app_icons::icon(AppIcon::creditCard, AppTheme::primary()));
    acessar_->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:8px;}"));
    col->addWidget(acessar_);
    col->addSpacing(15);
    auto *div = new QFrame;
    div->setFrameShape(QFrame::HLine);
    div->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
    col->addWidget(div);
    col->addSpacing(15);
    formas_ = new QLabel(QStringLiteral("Formas de pagamento"));
    col->addWidget(formas_);
    cartao_ = new QCheckBox(QStringLiteral("Cartão"));
    cartao_->setObjectName(QStringLiteral("check cartao"));
    pix_ = new QCheckBox(QStringLiteral("Pix"));
    pix_->setObjectName(QStringLiteral("check pix"));
    col->addWidget(cartao_);
    col->addWidget(pix_);

    // Uses clicked, not toggled: setChecked does not emit clicked, so the redraw in atualizar
    // cannot call these handlers again.
    connect(habilitar_, &QCheckBox::clicked, this, [this](bool v) { alternarHabilitado(v); });
    connect(acessar_, &QPushButton::clicked, this, [this] {
        // Caught here because Qt does not support exceptions escaping from a slot; a failure while
        // building the link becomes an error dialog.
        try {
            os::openUrl(QUrl(controller_->linkPainel()));
        } catch (const std::exception &e) {
            ErrorDialog::show(this, QString::fromUtf8(e.what()));
        }
    });
    // Gives both payment boxes the same handler, which copies forma because it outlives this call.
    // Unticking the last method also switches the account off in the store: with only Pix in the
    // list, unticking Pix empties it, and atualizar then unticks "Habilitar" and greys out both
    // boxes.
    const auto marcar = [this](QCheckBox *box, EnumCatalogoFormaPagamento forma) {
        connect(box, &QCheckBox::clicked, this, [this, forma](bool v) {
            if (v) controller_->config->addCatalogoFormaPagamento(forma);
            else controller_->config->removeCatalogoFormaPagamento(forma);
            controller_->formChanged = true;
            atualizar();
        });
    };
    marcar(cartao_, EnumCatalogoFormaPagamento::cartao);
    marcar(pix_, EnumCatalogoFormaPagamento::pix);

    auto *box = new CenterBox(card);
    box->setMaximumWidth(800);
    ScaffoldForm::Options so;
    so.onSave = [this] { salvar(); };
    scaffold_ = new ScaffoldForm(QStringLiteral("Conta Digital"), controller_.get(), {box}, so, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
    // The frame watches every check box; only the page's own edits count as changes.
    controller_->formChanged = false;
    atualizar();
}

// Redraws from the store alone and may be called at any time. A disabled account keeps its methods
// visible: with habilitado false and only Pix in the list, the Pix box stays ticked but cannot be
// clicked.
void ContaDigitalConfigPage::atualizar() {
    const ContaDigitalConfigStore &c = *controller_->config;
    const bool on = c.habilitado.value();
    const auto &lista = c.catalogoFormasPagamento.value();
    const auto tem = [&lista](EnumCatalogoFormaPagamento f) { return std::find(lista.begin(), lista.end(), f) != lista.end(); };
    // Remembered before the boxes are touched and put back afterwards, so a redraw never counts as
    // an edit by the user nor wipes out an earlier one.
    const bool mudou = controller_->formChanged;
    {
        // The blockers last until the end of this block, which keeps the three setChecked calls
        // from sending signals to listeners.
        QSignalBlocker a(habilitar_), b(cartao_), d(pix_);
        habilitar_->setChecked(on);
        cartao_->setChecked(tem(EnumCatalogoFormaPagamento::cartao));
        pix_->setChecked(tem(EnumCatalogoFormaPagamento::pix));
    }
    controller_->formChanged = mudou;
    acessar_->setEnabled(on);
    cartao_->setEnabled(on);
    pix_->setEnabled(on);
    formas_->setStyleSheet(on ? QStringLiteral("font-weight: 600;")
                              : QStringLiteral("font-weight: 600; color: %1;").arg(AppTheme::css(AppTheme::disabledColor())));
}

// The click has already flipped the box when this runs, so each way out calls atualizar to bring
// it back to what the store says. If the activation dialog closes without enabling the account,
// the box goes back to unticked.
void ContaDigitalConfigPage::alternarHabilitado(bool v) {
    ContaDigitalConfigStore &c = *controller_->config;
    try {
        if (!v) {
            c.setHabilitado(false);
        } else if (!c.token.value().trimmed().isEmpty()) {
            c.setHabilitado(true);
        } else {
            // Comes before the dialog so that an exception from the validation stops the
            // activation before any code is asked for.
            controller_->validar();
            abrirAtivacao(this, *controller_);
        }
        // Reads the token again, because the activation step receives the controller and may have
        // changed it. With a token still blank there is no linked account, and this method does
        // not mark the form as changed.
        if (!c.token.value().trimmed().isEmpty()) controller_->formChanged = true;
    } catch (const DadosEmpresaIncompletoException &) {
        // Redraws before the notice opens, so the box does not look enabled behind it.
        atualizar();
        const bool ok = avisoDadosEmpresa(this, QStringLiteral("Para habilitar a confirmação automática de pagamento é "
                                                               "necessário preencher o endereço completo nos dados da empresa."));
        // A false answer is the one that leads to the company-data page; a replacement for
        // avisoDadosEmpresa must keep that meaning.
        if (!ok) abrirDadosEmpresa();
        return;
    } catch (const std::exception &e) {
        atualizar();
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
        return;
    }
    atualizar();
}

void ContaDigitalConfigPage::salvar() {
    // Asked on every save path, the leave sheet's too: the catalogue must not
    // offer Pix both through the account and by the static key.
    if (controller_->precisaConfirmarPix()) {
        // Declining leaves the page open with nothing written and the Pix settings untouched.
        if (!confirmarPix(this)) return;
        // Must precede prepararGravacao, so that the switched-off static key is part of what gets
        // prepared for writing.
        controller_->pixConfig->setCatalogoHabilitado(false);
    }
    // Both cloud writes off the screen's thread; the stores made here from what was stored.
    const auto gravacao = controller_->prepararGravacao();
    // The task holds its own shared pointer to the controller and captures neither the page nor
    // its widgets.
    const auto c = controller_;
    // The result of gravar is applied only after the dialog returns it. An exception leaving this
    // statement skips fechar, so the page stays open with the edits in place.
    controller_->aplicarGravacao(LoadingDialog::inProgress<ContaDigitalConfigController::Gravacao>(
        this, QStringLiteral("Salvando configuração da Conta Digital..."),
        [c, gravacao](LoadingDialogController &) { return c->gravar(gravacao); }));
    fechar(controller_->config);
}
