/*
 * Shows a sale's service fees as rows with a checkbox and lets the operator choose which apply.
 * Ticks go through alternar into the controller's copies, so the sale's own list stays as it was
 * until the controller saves. Saving with the button or leaving with Esc both end in sair, which
 * pops the page and then emits left. Leaving with changes asks first.
 */
#include "app/modules/pdv/submodules/venda/submodules/taxa/pages/venda_taxa_servico_page.h"

#include "app/modules/pdv/submodules/venda/submodules/taxa/repositories/venda_taxa_servico_repository_local.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

QPixmap pixmapPino(int size, const QColor &cor) { return app_icons::pixmap(AppIcon::pushPin, size, cor); }

VendaTaxaServicoPage::VendaTaxaServicoPage(std::shared_ptr<VendaTaxaServicoController> controller,
                                           QProperty<QList<VendaTaxaServicoController::TaxaPtr>> *taxasDaVenda,
                                           std::shared_ptr<IAutorizacaoTaxaObrigatoria> autorizacao, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), autorizacao_(std::move(autorizacao)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    salvar_ = new QToolButton;
    salvar_->setObjectName(QStringLiteral("btn salvar taxas"));
    app_icons::setButtonIcon(salvar_, AppIcon::check);
    salvar_->setToolTip(QStringLiteral("Salvar"));
    salvar_->setAutoRaise(true);
    connect(salvar_, &QToolButton::clicked, this, [this] { salvar(); });
    // The toolkit's bar: its back arrow makes the same request as Esc.
    layout->addWidget(new AppBarWidget(QStringLiteral("Taxas de serviço"), {salvar_}));

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *corpo = new QWidget;
    lista_ = new QVBoxLayout(corpo);
    scroll->setWidget(corpo);
    layout->addWidget(scroll, 1);

    // load clones the fees of the sale. A failure is shown and the page is still built, from
    // whatever list the controller holds.
    try {
        controller_->load(taxasDaVenda);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
    }
    montarLista();
}

// Appends to lista_ and caixas_ without clearing them, so it is meant to run once, from the
// constructor. A second call would double the rows.
void VendaTaxaServicoPage::montarLista() {
    const auto taxas = controller_->taxas.value();
    if (taxas.isEmpty()) {
        lista_->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhuma taxa de serviço configurada.")), 1);
        return;
    }
    for (const auto &t : taxas) {
        auto *linha = new QWidget;
        auto *hl = new QHBoxLayout(linha);
        auto *box = new QCheckBox;
        box->setObjectName(QStringLiteral("taxa ") + t->nome);
        box->setChecked(t->selecionada.value());
        // clicked fires on user action and not on setChecked, so the initial tick above does not
        // mark the form as changed. The lambda holds its own shared pointer, which keeps the fee
        // alive as long as the connection.
        connect(box, &QCheckBox::clicked, this, [this, t, box](bool v) { alternar(t, box, v); });
        caixas_ << box;
        hl->addWidget(box);
        auto *textos = new QVBoxLayout;
        auto *nome = new QLabel;
        // Names wider than 360 pixels end in an ellipsis, so a long one cannot push the value out
        // of the row.
        nome->setText(nome->fontMetrics().elidedText(t->nome, Qt::ElideRight, 360));
        textos->addWidget(nome);
        if (t->obrigatoria) {
            auto *sub = new QHBoxLayout;
            auto *pin = new QLabel;
            pin->setPixmap(pixmapPino(15, palette().color(QPalette::Mid)));
            sub->addWidget(pin);
            auto *texto = new QLabel(QStringLiteral("Taxa obrigatória"));
            texto->setStyleSheet(QStringLiteral("color: palette(mid); font-size: 11px;"));
            sub->addWidget(texto, 1);
            textos->addLayout(sub);
        }
        hl->addLayout(textos, 1);
        hl->addWidget(new QLabel(valorDisplay(t->tipo, t->valor)));
        lista_->addWidget(linha);
        auto *div = new QFrame;
        div->setFrameShape(QFrame::HLine);
        div->setStyleSheet(QStringLiteral("color: palette(midlight);"));
        lista_->addWidget(div);
    }
    // The stretch takes the spare height and keeps the rows at the top.
    lista_->addStretch(1);
}

void VendaTaxaServicoPage::alternar(const VendaTaxaServicoController::TaxaPtr &taxa, QCheckBox *box, bool valor) {
    // Permission is asked just for unticking a mandatory fee when an authorizer is present and the
    // operator is not an administrator. Ticking a fee, or changing an optional one, goes straight
    // through.
    if (taxa->obrigatoria && !valor && autorizacao_ && !autorizacao_->operadorAdmin()) {
        const QString descricao = QStringLiteral("Permissão concedida para remover a taxa ") + taxa->nome +
                                  QStringLiteral(" com valor total de ") + ext::money(taxa->valor);
        if (!autorizacao_->autorizar(this, descricao, QStringLiteral("Usuário sem permissão para remover taxa obrigatória."))) {
            // The click has already cleared the box by now, so a refusal puts the tick back with
            // signals blocked. The fee and formChanged stay untouched.
            QSignalBlocker b(box);
            box->setChecked(true);
            return;
        }
    }
    // The flag records that something was clicked, not a difference: ticking and unticking the
    // same fee still leads to the question on leaving.
    controller_->setFormChanged();
    taxa->setSelecionada(valor);
}

void VendaTaxaServicoPage::salvar() {
    try {
        controller_->save();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
        // Stays on the page after a failed save, so the choices are not lost.
        return;
    }
    sair();
}

bool VendaTaxaServicoPage::requestBack() {
    // Without changes the question is skipped. The dialog receives the save as a callback, and a
    // false answer from it keeps the page open.
    if (controller_->formChanged.value() && !FormConfirmationWidget::show(this, [this] { controller_->save(); }))
        return false;
    sair();
    return true;
}

void VendaTaxaServicoPage::sair() {
    modular::Modular::popPage(this);
    emit left();
}

void VendaTaxaServicoPage::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        // Esc is consumed here even when the user decides to stay; other keys get the default
        // handling.
        requestBack();
        return;
    }
    QWidget::keyPressEvent(e);
}
