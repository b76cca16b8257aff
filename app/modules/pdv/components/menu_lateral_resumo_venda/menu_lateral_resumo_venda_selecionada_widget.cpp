/*
 * Builds the menu of operations on a selected sale and keeps it in step with the controller. A
 * change in the sale, its fiscal notes or the note settings queues one redraw, which rebuilds the
 * rows from entradas(). A click runs the entry's handler, which asks for confirmation where needed
 * and calls the controller, mostly through guarda() so that a failure becomes an error dialog.
 * Dialogs, navigation and closing go through acoes_, whose empty slots the constructor fills with
 * defaults.
 */
#include "app/modules/pdv/components/menu_lateral_resumo_venda/menu_lateral_resumo_venda_selecionada_widget.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "app/shared/components/snackbar/snack_bar_open_file.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kVermelho(0xd3, 0x2f, 0x2f);

}  // namespace

MenuLateraResumoVendaSelecionadaWidget::MenuLateraResumoVendaSelecionadaWidget(std::shared_ptr<PdvVendaResumoController> controller,
                                                                               bool isDrawer, Acoes acoes, QWidget *parent)
    : QWidget(parent), c_(std::move(controller)), isDrawer_(isDrawer), acoes_(std::move(acoes)) {
    setObjectName(isDrawer ? QStringLiteral("Menu drawer") : QStringLiteral("Menu painel"));
    // The handlers call these actions without testing them, so each empty one gets a default here.
    // The tests must read acoes_, since the argument has already been moved from.
    if (!acoes_.fechar) acoes_.fechar = [this] { hide(); };
    if (!acoes_.voltarParaLista)
        acoes_.voltarParaLista = [] {
            if (auto *nav = modular::Modular::navigator())
                nav->popUntil(route().module(QStringLiteral("pdv")).page(QStringLiteral("buscar")).withRoute());
        };
    if (!acoes_.abrirArquivo) acoes_.abrirArquivo = [](QWidget *ctx, const QString &caminho) { SnackBarOpenFile::show(ctx, caminho); };
    if (!acoes_.confirmar)
        acoes_.confirmar = [](QWidget *ctx, const QString &mensagem, const QString &confirmar, const std::optional<QString> &cancelar) {
            return ConfirmDialog::confirm(ctx, std::nullopt, mensagem, confirmar, cancelar);
        };
    if (!acoes_.erro) acoes_.erro = [](QWidget *ctx, const QString &mensagem) { ErrorDialog::show(ctx, mensagem); };
    if (!acoes_.erroImpressora)
        acoes_.erroImpressora = [](QWidget *ctx, std::exception_ptr erro, std::function<void()> repetir) {
            PrinterErrorDialog::show(ctx, erro, std::move(repetir));
        };

    setAutoFillBackground(true);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(15, 15, 15, 15);
    root->setSpacing(0);
    auto *cabecalho = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("Menu"));
    QFont f = titulo->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setWeight(QFont::Medium);
    titulo->setFont(f);
    cabecalho->addWidget(titulo, 1);
    if (isDrawer_) {
        auto *fechar = new QToolButton;
        fechar->setObjectName(QStringLiteral("Btn close"));
        app_icons::setButtonIcon(fechar, AppIcon::close);
        fechar->setAutoRaise(true);
        connect(fechar, &QToolButton::clicked, this, [this] { acoes_.fechar(); });
        cabecalho->addWidget(fechar);
    }
    root->addLayout(cabecalho);
    root->addSpacing(15);
    auto *lista = new QWidget;
    lista->setObjectName(QStringLiteral("Lista menu"));
    lista_ = new QVBoxLayout(lista);
    lista_->setContentsMargins(0, 0, 0, 0);
    lista_->setSpacing(0);
    root->addWidget(lista);
    root->addSpacing(15);
    root->addStretch(1);

    // Several values change in one action: draw once after them.
    auto agendar = [this] {
        // When one action changes venda, nfce and nfe, the first change queues the redraw and the
        // other two return here.
        if (agendado_) return;
        agendado_ = true;
        // Queued, so the redraw waits for the event loop and sees the values set together. If the
        // menu is destroyed first, Qt drops the call.
        QMetaObject::invokeMethod(this, [this] { redesenhar(); }, Qt::QueuedConnection);
    };
    // These are the values that refresh the menu. An entry that comes to depend on another one
    // needs a notifier here too, or it will show an old state.
    notifiers_.push_back(c_->venda.addNotifier(agendar));
    notifiers_.push_back(c_->nfce.addNotifier(agendar));
    notifiers_.push_back(c_->nfe.addNotifier(agendar));
    notifiers_.push_back(c_->nfeConfigDto.addNotifier(agendar));
    // A notifier reports later changes only, so the first drawing is done by hand.
    redesenhar();
}

QList<MenuLateraResumoVendaSelecionadaWidget::Entrada> MenuLateraResumoVendaSelecionadaWidget::entradas() {
    // A reference good for this call only. The actions capture just this and read the controller
    // again when clicked.
    const VendaDto &v = c_->venda.value();
    // A payment alone is enough: a total of 0 with one payment counts as content, a total of 0
    // with none does not.
    const bool temConteudo = v.valorTotalLiquidoItens > 0 || !v.recebimentosPagamentos.empty();
    const bool opcoesNFe = c_->mostraOpcoesNFe();
    // Enabled comes before visible, and both are bool, so swapping them compiles without a
    // warning.
    auto item = [](QString titulo, std::function<void()> acao, bool habilitada, bool visivel = true,
                   std::optional<QColor> cor = std::nullopt) {
        Entrada e;
        e.titulo = std::move(titulo);
        e.acao = std::move(acao);
        e.habilitada = habilitada;
        e.visivel = visivel;
        e.cor = cor;
        return e;
    };
    Entrada divisor;
    divisor.divisor = true;
    divisor.visivel = opcoesNFe;
    // A missing flag counts as false. With a net total of 50 and podeSerImpressa unset, "Imprimir"
    // is disabled, while an unset vendaCancelada leaves "Excluir" enabled. The divider follows the
    // NF-e options, so when only NFC-e is offered its entry comes straight after "Imprimir".
    return {
        item(QStringLiteral("Compartilhar"), [this] { compartilhar(); }, temConteudo && v.podeSerCompartilhada.value_or(false)),
        item(QStringLiteral("Excluir"), [this] { excluirVenda(); }, !v.vendaCancelada.value_or(false), true, kVermelho),
        item(QStringLiteral("Imprimir"), [this] { imprimirVenda(); }, temConteudo && v.podeSerImpressa.value_or(false)),
        divisor,
        item(QStringLiteral("Emitir NFC-e"), [this] { emitirNFCe(); }, c_->podeEmitirNFCe(), c_->mostraOpcaoNFCe()),
        item(QStringLiteral("Emitir NF-e"), [this] { emitirNFe(); }, c_->podeEmitirNFe(), opcoesNFe),
        item(QStringLiteral("Consultar Lote NF-e"), [this] { consultarLoteNFe(); }, c_->nfeLoteEmProcessamento(), opcoesNFe),
        item(QStringLiteral("Cancelar NF-e"), [this] { cancelarNFe(); }, c_->podeCancelarNFe(), opcoesNFe),
        item(QStringLiteral("Exportar DANFE"), [this] { exportarDanfe(); }, c_->podeImprimirDanfeNFe(), opcoesNFe),
    };
}

void MenuLateraResumoVendaSelecionadaWidget::redesenhar() {
    // Cleared first, so a change made during the redraw can queue another one.
    agendado_ = false;
    limparLista(lista_);
    for (const Entrada &e : entradas()) {
        if (e.divisor) {
            auto *linha = new QFrame;
            linha->setObjectName(QStringLiteral("Divisor menu"));
            linha->setFrameShape(QFrame::HLine);
            linha->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
            lista_->addWidget(linha);
            // Hidden or shown once in the menu: a widget with no parent yet
            // would be shown as a window of its own and take the activation
            // from the dialog on top (the note's step dialog lost the keys).
            linha->setVisible(e.visivel);
            continue;
        }
        auto *b = new QPushButton(e.titulo);
        // The title doubles as the object name that botao() looks up, so renaming an entry changes
        // its lookup key as well.
        b->setObjectName(e.titulo);
        b->setFlat(true);
        b->setEnabled(e.habilitada);
        b->setMinimumHeight(44);
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() * 1.1);
        b->setFont(f);
        QString estilo = QStringLiteral("QPushButton { text-align: left; border: none; padding: 0 8px; }");
        // The colour is limited to the enabled state so that the grey below can take over:
        // "Excluir" is #d32f2f, and #9e9e9e once the sale is cancelled.
        if (e.cor) estilo += QStringLiteral(" QPushButton:enabled { color: %1; }").arg(e.cor->name());
        estilo += QStringLiteral(" QPushButton:disabled { color: #9e9e9e; }");
        b->setStyleSheet(estilo);
        // Copied because the entry lives only as long as the loop's temporary list, while the
        // click comes later.
        auto acao = e.acao;
        connect(b, &QPushButton::clicked, this, [acao] { acao(); });
        lista_->addWidget(b);
        b->setVisible(e.visivel);
    }
}

// Finds hidden entries too, and gives null for an unknown title. A redraw creates new buttons, so
// look the button up again after a change instead of keeping the pointer.
QPushButton *MenuLateraResumoVendaSelecionadaWidget::botao(const QString &titulo) const {
    return findChild<QPushButton *>(titulo);
}

// Runs f and tells whether it finished. A std::exception is shown through acoes_.erro and gives
// false, so callers with follow-up steps must stop on false; other exception types pass through.
template <class F>
bool MenuLateraResumoVendaSelecionadaWidget::guarda(F &&f) {
    try {
        f();
        return true;
    } catch (const std::exception &e) {
        acoes_.erro(this, exceptionText(e));
    }
    return false;
}

void MenuLateraResumoVendaSelecionadaWidget::compartilhar() {
    std::optional<SharePluginResponse> r;
    // On failure the drawer stays open and no file is offered.
    if (!guarda([&] { r = c_->compartilhar(); })) return;
    // Only a share in SO mode with a path that is not blank offers the file. It is shown on the
    // window rather than on this menu, which the next step may hide.
    if (r && r->mode == EnumSharingMode::SO && r->location && !r->location->trimmed().isEmpty())
        acoes_.abrirArquivo(window(), *r->location);
    if (isDrawer_) acoes_.fechar();
}

void MenuLateraResumoVendaSelecionadaWidget::excluirVenda() {
    std::optional<VendaDto> r;
    if (!guarda([&] { r = c_->excluir(this); })) return;
    // Leaves for the list only if the returned sale is marked cancelled. An empty result or a sale
    // not cancelled keeps the user here.
    if (r && r->vendaCancelada.value_or(false)) acoes_.voltarParaLista();
}

void MenuLateraResumoVendaSelecionadaWidget::imprimirVenda() {
    // A failed print offers the printer dialog's retry, with the same context.
    std::function<void()> tentar;
    tentar = [this, &tentar] {
        try {
            c_->imprimir(this);
        } catch (...) {
            acoes_.erroImpressora(this, std::current_exception(), [this, &tentar] { tentar(); });
        }
    };
    tentar();
}

void MenuLateraResumoVendaSelecionadaWidget::emitirNFCe() {
    // Goes ahead with no question from this menu, unlike the NF-e operations that ask first. The
    // result is ignored, as the rows refresh through the notifiers.
    guarda([&] { c_->emitirNFCe(this); });
}

void MenuLateraResumoVendaSelecionadaWidget::emitirNFe() {
    // No cancel label is given here, so its choice is left to the confirmation action.
    if (!acoes_.confirmar(this, QStringLiteral("Emitir NF-e?"), QStringLiteral("EMITIR"), std::nullopt)) return;
    guarda([&] { c_->emitirNFe(this); });
}

void MenuLateraResumoVendaSelecionadaWidget::consultarLoteNFe() {
    if (!acoes_.confirmar(this, QStringLiteral("Consultar NF-e?"), QStringLiteral("CONSULTAR"), QStringLiteral("VOLTAR"))) return;
    guarda([&] { c_->consultarLoteNFe(this); });
}

void MenuLateraResumoVendaSelecionadaWidget::cancelarNFe() {
    // "CANCELAR" is the answer that cancels the note, so the way out is labelled "VOLTAR" to keep
    // the two apart.
    if (!acoes_.confirmar(this, QStringLiteral("Cancelar NF-e?"), QStringLiteral("CANCELAR"), QStringLiteral("VOLTAR"))) return;
    guarda([&] { c_->cancelarNFe(); });
}

void MenuLateraResumoVendaSelecionadaWidget::exportarDanfe() {
    guarda([&] { c_->exportarDanfe(); });
}
