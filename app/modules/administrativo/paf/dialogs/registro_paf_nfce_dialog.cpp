/*
 * Lets the user set a period and a stock option, kept in the controller, and hands the generated
 * files over. The radio buttons write to the controller, whose changes come back through
 * atualizar() to redraw the buttons, product row and count. Choosing products ends the modal run;
 * show() then opens the picker and runs the same dialog again.
 */
#include "app/modules/administrativo/paf/dialogs/registro_paf_nfce_dialog.h"

#include "app/modules/administrativo/paf/dialogs/paf_dialogo.h"
#include "app/shared/components/dialogs/dialog_barrier.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
DefaultDialogOptions opcoes(std::function<void()> gerar) {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Registros do PAF-NFC-e");
    o.width = 500;
    o.objectName = QStringLiteral("RegistroPAFNFCeDialog");
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("GERAR ARQUIVO"), std::move(gerar), QStringLiteral("GERAR ARQUIVO"))};
    return o;
}
}  // namespace

RegistroPAFNFCeDialog::RegistroPAFNFCeDialog(std::shared_ptr<RegistroPAFNFCeController> controller, QWidget *parent)
    : DefaultDialog(new QWidget, opcoes([this] { gerarArquivo(); }), parent), c_(std::move(controller)) {
    dialog_barrier::install(this);  // a click beside it closes it, as CANCELAR or VOLTAR
    auto *l = new QVBoxLayout(content());
    l->setContentsMargins(0, 0, 0, 0);
    // The widget works directly on the controller's own period filter, so the period needs no
    // copying before the file is made.
    periodo_ = new FiltroPeriodoWidget(&c_->filtroPeriodo);
    l->addWidget(periodo_);
    auto *opcoesEstoque = new QLabel(QStringLiteral("Opções de estoque"));
    opcoesEstoque->setFont(AppTheme::font(TextStyle::titleSmall, QFont::Medium));
    l->addWidget(opcoesEstoque);
    total_ = new QRadioButton(labelFiltroOpcaoEstoque(EnumFiltroOpcaoEstoque::total));
    total_->setObjectName(QStringLiteral("Estoque total"));
    parcial_ = new QRadioButton(labelFiltroOpcaoEstoque(EnumFiltroOpcaoEstoque::parcial));
    parcial_->setObjectName(QStringLiteral("Estoque parcial"));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(total_);
    grupo->addButton(parcial_);
    l->addWidget(total_);
    l->addWidget(parcial_);
    // A switch toggles both buttons, one on and one off; only the one turned on writes to the
    // controller.
    connect(total_, &QRadioButton::toggled, this, [this](bool v) {
        if (v) c_->setFiltroOpcaoEstoque(EnumFiltroOpcaoEstoque::total);
    });
    connect(parcial_, &QRadioButton::toggled, this, [this](bool v) {
        if (v) c_->setFiltroOpcaoEstoque(EnumFiltroOpcaoEstoque::parcial);
    });

    produtos_ = new QWidget;
    produtos_->setObjectName(QStringLiteral("produtos"));
    auto *row = new QHBoxLayout(produtos_);
    row->setContentsMargins(0, 4, 0, 4);
    auto *col = new QVBoxLayout;
    col->addWidget(new QLabel(QStringLiteral("Produtos")));
    quantidade_ = new QLabel;
    quantidade_->setObjectName(QStringLiteral("selecionados"));
    quantidade_->setStyleSheet(QStringLiteral("color: #757575;"));
    col->addWidget(quantidade_);
    row->addLayout(col, 1);
    selecionar_ = new QPushButton(QStringLiteral("SELECIONAR"));
    selecionar_->setObjectName(QStringLiteral("SELECIONAR"));
    connect(selecionar_, &QPushButton::clicked, this, [this] { selecionarProdutos(); });
    row->addWidget(selecionar_);
    l->addWidget(produtos_);

    // atualizar() checks a button, which writes the option back. That does not loop, because
    // QProperty does not notify when the value set equals the one it has.
    reactions_ << observable::react(c_->filtroOpcaoEstoque, [this] { atualizar(); })
               << observable::react(c_->filtroProdutos, [this] { atualizar(); });
    atualizar();
}

// The loop ends when a modal run closes without a request for products. One dialog object serves
// all the rounds, so the choices are still there when it returns.
void RegistroPAFNFCeDialog::show(QWidget *ctx) {
    RegistroPAFNFCeDialog d(modular::Modular::get<RegistroPAFNFCeController>(), DefaultDialog::hostFor(ctx));
    for (;;) {
        d.execAnswer();
        if (!d.escolherProdutos_) return;
        // Cleared before the picker opens; left set, it would open the picker again after the next
        // ordinary close.
        d.escolherProdutos_ = false;
        try {
            d.c_->selecionarProdutos();
        } catch (const std::exception &e) {
            // Shown over ctx, as the dialog itself is hidden at this point. The loop then brings
            // the dialog back.
            ErrorDialog::show(ctx, exceptionText(e), captureStackTrace());
        }
    }
}

// With total stock the product row is hidden but the ticked products are kept, so going back to
// partial shows the same count, for example "3 selecionados".
void RegistroPAFNFCeDialog::atualizar() {
    const bool parcial = c_->filtroOpcaoEstoque.value() == EnumFiltroOpcaoEstoque::parcial;
    (parcial ? parcial_ : total_)->setChecked(true);
    produtos_->setVisible(parcial);
    selecionar_->setEnabled(parcial);
    quantidade_->setText(QString::number(c_->filtroProdutos.value().size()) + QStringLiteral(" selecionados"));
    ajustarDialogoPAF(this);
}

// Runs again on each return from the picker, so the dialog is fitted and centred anew.
void RegistroPAFNFCeDialog::showEvent(QShowEvent *e) {
    DefaultDialog::showEvent(e);
    ajustarDialogoPAF(this);
}

// The flag must be set before hide(), which ends the modal run: show() reads it as soon as
// execAnswer() returns.
void RegistroPAFNFCeDialog::selecionarProdutos() {
    escolherProdutos_ = true;
    hide();
}

void RegistroPAFNFCeDialog::gerarArquivo() {
    // The generating call is passed as a function so that it runs behind the progress dialog,
    // where its exceptions are caught and shown.
    entregarArquivosPAFNFCe(this, [this] { return c_->gerarArquivosRegistroPAFNFCe(); }, QStringLiteral("Registros PAF-NFC-e"),
                            QStringLiteral("Registros PAF-NFC-e"));
}
