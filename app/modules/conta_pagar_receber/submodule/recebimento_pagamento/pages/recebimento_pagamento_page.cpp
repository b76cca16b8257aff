/*
 * Shows the instalments as tickable rows beside their totals and closes with the chosen ones, or
 * without a result when the user backs out. The controller holds the selection: a ticked box
 * writes to its row, the row's notifier calls back, and atualizar() redraws boxes, totals and
 * button from the controller. Loading is put off until the event loop runs, after which
 * montarLinhas() rebuilds the list. The flag atualizando_ separates redrawing from user input.
 */
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/pages/recebimento_pagamento_page.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/tap_filter.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/widgets/recebimento_pagamento_widget.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// An entry of the list: a tap anywhere toggles its check box.
// (The check box answers its own clicks.)
class Entrada : public QWidget {
public:
    explicit Entrada(QCheckBox *check) : check_(check) {
        // toggle() emits toggled but not clicked, so the row boxes must be connected to toggled
        // for a tap on the entry to count.
        TapFilter::install(this, [this] { check_->toggle(); });
    }

private:
    QCheckBox *check_;
};
}  // namespace

RecebimentoPagamentoPage::RecebimentoPagamentoPage(std::shared_ptr<RecebimentoPagamentoController> controller,
                                                   std::optional<VendaDto> venda, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("RecebimentoPagamentoPage"));
    setAutoFillBackground(true);
    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new AppBarWidget(QStringLiteral("Recebimentos"), {}));
    corpo_ = new QBoxLayout(QBoxLayout::LeftToRight);
    col->addLayout(corpo_, 1);

    // The rows.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    listaBox_ = new QWidget;
    auto *listaCol = new QVBoxLayout(listaBox_);
    auto *cabecalho = new QHBoxLayout;
    cabecalho->setContentsMargins(28, 0, 0, 0);
    cabecalho->addWidget(new QLabel(QStringLiteral("<b>Vencimento&nbsp;&nbsp;&nbsp;Emissão</b>")));
    cabecalho->addStretch(1);
    cabecalho->addWidget(new QLabel(QStringLiteral("<b>Valor</b>")));
    listaCol->addLayout(cabecalho);
    todos_ = new QCheckBox(QStringLiteral("Selecionar todos"));
    todos_->setObjectName(QStringLiteral("selecionar todos"));
    // Connected to clicked, which setChecked() does not emit. Ticking this with three unticked
    // rows makes atualizar() run after the first row and untick this box for a moment, then tick
    // it after the third; with toggled, that would feed back into the selection.
    connect(todos_, &QCheckBox::clicked, this, [this](bool v) { controller_->setSelecionarTodos(v); });
    listaCol->addWidget(todos_);
    lista_ = new QVBoxLayout;
    listaCol->addLayout(lista_);
    listaCol->addStretch(1);
    scroll->setWidget(listaBox_);
    vazio_ = new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado."));
    auto *esquerda = new QWidget;
    auto *esquerdaCol = new QVBoxLayout(esquerda);
    esquerdaCol->setContentsMargins(0, 0, 0, 0);
    esquerdaCol->addWidget(scroll, 1);
    // The empty notice shares this column with the scroll area, and atualizar() shows one or the
    // other.
    esquerdaCol->addWidget(vazio_, 1);
    esquerda->setMinimumWidth(320);
    corpo_->addWidget(esquerda, 1);

    // Totals and "Confirmar".
    auto *direita = new QWidget;
    auto *direitaCol = new QVBoxLayout(direita);
    auto *totais = new QFrame;
    totais->setObjectName(QStringLiteral("totais"));
    totais->setStyleSheet(QStringLiteral("#totais { background: white; border-radius: 8px; }"));
    auto *grade = new QGridLayout(totais);
    // Adds a caption and a value label to the grid and returns the value label, which atualizar()
    // fills in.
    auto linha = [grade](int r, const QString &rotulo, bool negrito) {
        auto *l = new QLabel(negrito ? QStringLiteral("<b>%1</b>").arg(rotulo) : rotulo);
        auto *v = new QLabel;
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(l, r, 0);
        grade->addWidget(v, r, 1);
        return v;
    };
    subtotal_ = linha(0, QStringLiteral("Subtotal:"), false);
    juros_ = linha(1, QStringLiteral("Juros:"), false);
    multa_ = linha(2, QStringLiteral("Multa:"), false);
    total_ = linha(3, QStringLiteral("Total:"), true);
    // The unused fifth row takes the spare height and keeps the four totals together at the top.
    grade->setRowStretch(4, 1);
    subtotal_->setObjectName(QStringLiteral("subtotal"));
    total_->setObjectName(QStringLiteral("total"));
    direitaCol->addWidget(totais, 1);
    confirmar_ = new QPushButton(QStringLiteral("Confirmar"));
    confirmar_->setObjectName(QStringLiteral("btn confirmar"));
    confirmar_->setMinimumHeight(44);
    confirmar_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 6px; }"
                                             "QPushButton:disabled { background: #BDBDBD; }")
                                  .arg(AppTheme::primary().name()));
    connect(confirmar_, &QPushButton::clicked, this, [this] { confirmar(); });
    direitaCol->addWidget(confirmar_);
    corpo_->addWidget(direita, 1);

    auto *scope = new PopScopeWidget(false, [this](bool popped) {
        // voltar() may open a sheet and close this page, so it runs from the event loop after the
        // scope's callback has returned. With the page as context, the call is dropped if the page
        // is gone by then.
        if (!popped) QTimer::singleShot(0, this, [this] { voltar(); });
    }, page);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scope);

    // Must be set before load() runs, since load() takes the rows already in the sale and the
    // customer from it.
    controller_->venda = std::move(venda);
    controller_->onSelecaoMudou = [this] { atualizar(); };
    // Runs after the constructor has returned, so an error dialog gets a fully built page as its
    // parent.
    QTimer::singleShot(0, this, [this] {
        try {
            controller_->load();
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e), captureStackTrace());
        }
        // Also reached after a failed load, and then shows whatever rows the controller still
        // holds. isLoading is false again here, so an empty list brings up the notice.
        montarLinhas();
    });
    // Gives the labels and the button a first state before the load: without rows the totals are
    // zero and "Confirmar" is disabled.
    montarLinhas();
}

void RecebimentoPagamentoPage::montarLinhas() {
    limparLista(lista_);
    // The old boxes go away with the list, so their pointers are dropped with them. The new ones
    // are added in controller order, because atualizar() pairs box and row by index.
    linhas_.clear();
    for (const auto &r : controller_->recebimentosPagamentos) {
        auto *check = new QCheckBox;
        check->setObjectName(QStringLiteral("selecionar recebimento"));
        auto *entrada = new Entrada(check);
        auto *row = new QHBoxLayout(entrada);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(check);
        row->addWidget(new RecebimentoPagamentoWidget(r, true), 1);
        // The lambda holds its own shared pointer to the row, so the row stays valid while the box
        // exists, even if the controller has replaced its list.
        connect(check, &QCheckBox::toggled, this, [this, r](bool v) {
            if (!atualizando_) r->setSelecionado(v);
        });
        auto *divisor = new QFrame;
        divisor->setFrameShape(QFrame::HLine);
        divisor->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
        lista_->addWidget(divisor);
        lista_->addWidget(entrada);
        linhas_ << check;
    }
    // New boxes start unticked; this call ticks those whose rows are already chosen.
    atualizar();
}

void RecebimentoPagamentoPage::atualizar() {
    // setChecked() emits toggled when the state changes. With the flag set, the row handlers
    // ignore that signal and do not write a half-redrawn state back to the rows.
    atualizando_ = true;
    const auto &rows = controller_->recebimentosPagamentos;
    // Bounded by both lists, as the controller's rows can be replaced before the boxes are
    // rebuilt.
    for (int i = 0; i < linhas_.size() && i < rows.size(); ++i)
        linhas_[i]->setChecked(rows[i]->selecionado.value().value_or(false));
    todos_->setChecked(controller_->selecionarTodos());
    atualizando_ = false;
    const bool vazia = !controller_->isLoading.value() && rows.isEmpty();
    vazio_->setVisible(vazia);
    // setWidget() placed listaBox_ inside the scroll area's viewport, so its grandparent is the
    // scroll area itself. Another widget in between would make this hide the wrong one.
    listaBox_->parentWidget()->parentWidget()->setVisible(!vazia);
    subtotal_->setText(ext::money(controller_->totalRecebimentos()));
    juros_->setText(ext::money(controller_->totalJuros()));
    multa_->setText(ext::money(controller_->totalMulta()));
    total_->setText(QStringLiteral("<b>%1</b>").arg(ext::money(controller_->totalRecebimentosComJurosMulta())));
    // Compares with the state at load, not with an empty selection: unticking all the instalments
    // the sale already had leaves the button enabled, and confirming then answers an empty list.
    confirmar_->setEnabled(!rows.isEmpty() && controller_->temAlteracao());
}

bool RecebimentoPagamentoPage::confirmar() {
    try {
        // resultado_ is assigned only when the checks pass; a refusal arrives as an exception, is
        // shown to the user and leaves the page open with its selection.
        resultado_ = LoadingDialog::inProgressOnUi<QList<std::shared_ptr<RecebimentoPagamentoStore>>>(
            this, QStringLiteral("Validando recebimentos..."),
            [this](LoadingDialogController &) { return controller_->confirmar(); });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
        return false;
    }
    // Emitted before the page is popped, so a listener can still read resultado() from it.
    emit confirmado();
    // The receiver must unpack the QVariant as this same QList of shared pointers; another type
    // would yield an empty value.
    modular::Modular::popPage(this, QVariant::fromValue(resultado_));
    return true;
}

bool RecebimentoPagamentoPage::voltar() {
    if (controller_->temAlteracao()) {
        const QVariant r = ModalBottomSheetConfiguration::show(
            this,
            {SheetChoice::closing(QStringLiteral("Cancelar"), false, QStringLiteral("btn cancelar sheet")),
             SheetChoice::closing(QStringLiteral("Descartar e voltar"), true, QStringLiteral("btn descartar sheet"))},
            QStringLiteral("Descartar alterações e voltar?"));
        // Only a true answer discards the changes; an empty QVariant also converts to false and
        // keeps the page open.
        if (!r.toBool()) return false;
    }
    // Passes no list, unlike confirmar(), which hands one over even when nothing is chosen.
    modular::Modular::popPage(this);
    return true;
}

void RecebimentoPagamentoPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // Landscape: the rows on the left, the totals filling the right; portrait:
    // the rows fill the screen with the totals and the button below.
    const bool paisagem = width() >= height();
    corpo_->setDirection(paisagem ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Index 1 is the totals pane. At 1280x720 both panes share the width equally; at 720x1280 the
    // totals get stretch 0 and only the height they need, leaving the rest to the rows. A square
    // window counts as landscape.
    corpo_->setStretch(1, paisagem ? 1 : 0);
}
