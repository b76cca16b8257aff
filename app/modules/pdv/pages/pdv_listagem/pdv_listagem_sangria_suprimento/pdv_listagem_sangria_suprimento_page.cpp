/*
 * Shows the listed cash movements with their balance, and lets the user filter, export, inspect
 * and cancel them. The page asks the controller to filter, the controller changes its observable
 * properties, and the notifiers registered in the constructor redraw the rows, the balance and the
 * overlay. The first filtering is queued from showEvent. Tapping a row runs a modal details
 * dialog, from which the cancellation can start; once that dialog closes, the list is filtered
 * again and voltarPara_ brings the view back to the same place.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/pdv_listagem_sangria_suprimento_page.h"

#include "app/shared/components/layout/painel_lateral.h"
#include "app/shared/components/widgets/tap_filter.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_sangria_suprimento/dialogs/dialog_motivo_cancelamento_sangria_suprimento.h"
#include "app/modules/pdv/submodules/fechamento_caixa/widgets/lista_helpers.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/components/widgets/lista_sob_demanda.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kVermelho = QStringLiteral("#d32f2f");

// A movement without a creation date gives an empty text, so rows and dialogs still show it.
QString dataDe(const MovimentacaoCaixaDto &m) {
    return m.fields.dataHoraCriado ? ext::formatted(*m.fields.dataHoraCriado) : QString();
}

// Adds a small grey caption and the value under it, and returns the value's label. The value wraps
// but its height stops at two lines plus 4 pixels: a line spacing of 16 gives at most 36, so a
// longer text is cut off.
QLabel *rotuloComValor(QVBoxLayout *l, const QString &rotulo, const QString &valor) {
    auto *r = new QLabel(rotulo);
    r->setStyleSheet(QStringLiteral("color: #757575; font-size: 11px;"));
    auto *v = new QLabel(valor);
    v->setWordWrap(true);
    v->setMaximumHeight(v->fontMetrics().lineSpacing() * 2 + 4);
    l->addWidget(r);
    l->addWidget(v);
    return v;
}

// One listed movement; tapping it opens its details.
class LinhaOperacao : public QWidget {
public:
    // The row reads op only while it is being built and keeps nothing but onTap, so the movement
    // may be replaced afterwards without touching the row.
    LinhaOperacao(const OperacaoSangriaSuprimento &op, std::function<void()> onTap) : onTap_(std::move(onTap)) {
        const auto &m = movimento(op);
        const bool cancelada = m.fields.isDeleted();
        setObjectName(QStringLiteral("Linha Operacao"));
        setCursor(Qt::PointingHandCursor);
        auto *col = new QVBoxLayout(this);
        auto *topo = new QHBoxLayout;
        // A cancelled movement has its date, type and value in red and struck through; for the
        // others the style stays empty and the labels keep the default look.
        const QString estilo = cancelada ? QStringLiteral("color: %1; text-decoration: line-through;").arg(kVermelho) : QString();
        auto *data = new QLabel(dataDe(m));
        auto *tipo = new QLabel(isSangria(op) ? QStringLiteral("Sangria") : QStringLiteral("Suprimento"));
        tipo->setObjectName(QStringLiteral("tipo"));
        auto *valor = new QLabel(ext::money(m.valor));
        valor->setObjectName(QStringLiteral("valor"));
        for (auto *l : {data, tipo, valor}) l->setStyleSheet(estilo);
        topo->addWidget(data);
        topo->addWidget(tipo);
        if (cancelada) {
            auto *rotulo = new QLabel(QStringLiteral("Cancelada"));
            rotulo->setObjectName(QStringLiteral("Cancelada"));
            rotulo->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 3px; padding: 1px 4px; font-size: 10px;")
                                      .arg(kVermelho));
            topo->addWidget(rotulo);
        }
        topo->addStretch();
        topo->addWidget(valor);
        col->addLayout(topo);
        // A missing reason and one made of spaces both count as blank and add no block. The
        // optional is dereferenced only after that test, when it must hold a value.
        if (!m.motivoExclusao.value_or(QString()).trimmed().isEmpty()) rotuloComValor(col, QStringLiteral("Motivo:"), *m.motivoExclusao);
        if (!m.observacao.value_or(QString()).trimmed().isEmpty()) rotuloComValor(col, QStringLiteral("Observação:"), *m.observacao);
        // An observation typed as markup would read as rich text and keep the release.
        TapFilter::install(this, [this] {
            if (onTap_) onTap_();
        });
    }

private:
    std::function<void()> onTap_;
};

// Measures the primary screen's free area, not the window: 992 pixels or more counts as large, 991
// does not, and having no screen counts as small. The constructor asks once, so later screen
// changes do not alter the layout.
bool telaGrande() {
    const QScreen *s = QGuiApplication::primaryScreen();
    return s && s->availableGeometry().width() >= 992;
}

}  // namespace

// d_ is declared before filtros_, so the filters are built from the members already moved into d_.
// Reordering those two fields would make filtros_ read d_ before it exists.
PdvListagemSangriaSuprimentoPage::PdvListagemSangriaSuprimentoPage(const QString &titulo, Dependencias dependencias, QWidget *parent)
    : QWidget(parent), d_(std::move(dependencias)), filtros_(d_.app, d_.dispositivoClienteService) {
    if (!d_.sessao.operadorAdmin()) {
        // Such an operator sees only their own movements.
        filtros_.operador.setOperador(d_.sessao.operador());
        filtros_.operador.setOperadorAdmin(false);
    }
    const bool grande = telaGrande();
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *filtrosBotao = new QPushButton(QStringLiteral("Filtros"));
    filtrosBotao->setObjectName(QStringLiteral("Btn Filtros"));
    // The button exists in both layouts but shows only on small screens, where the filter panel
    // starts hidden.
    filtrosBotao->setVisible(!grande);
    root->addWidget(new AppBarWidget(titulo, {filtrosBotao}));

    auto *corpo = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    lista_ = new ListaSobDemanda;
    lista_->setObjectName(QStringLiteral("Lista Operacoes"));
    lista_->setFrameShape(QFrame::StyledPanel);
    lista_->setDivisor([] { return divisorLista(); });
    {
        // The rows keep the room a plain column inside a page gives them.
        QWidget pagina;
        // The margins and spacing are measured on a throwaway child widget, since a style may give
        // a child other values than a window. pagina deletes it at the closing brace; only the
        // numbers are kept.
        auto *coluna = new QVBoxLayout(new QWidget(&pagina));
        lista_->setEspacos(coluna->contentsMargins(), coluna->spacing());
    }
    vazio_ = new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado."));
    esquerda->addWidget(lista_, 1);
    esquerda->addWidget(vazio_, 1);

    auto *barra = new QWidget;
    barra->setObjectName(QStringLiteral("Barra Saldo"));
    auto *bl = new QHBoxLayout(barra);
    auto *cartao = new QVBoxLayout;
    cartao->addWidget(new QLabel(QStringLiteral("Saldo das sangrias e suprimentos filtrados")));
    saldo_ = new QLabel;
    saldo_->setObjectName(QStringLiteral("Saldo"));
    QFont f = saldo_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    saldo_->setFont(f);
    cartao->addWidget(saldo_);
    bl->addLayout(cartao);
    bl->addStretch();
    exportar_ = new ExportarButtonWidget(false, [this] { d_.controller->exportarParaPdf(); },
                                         [this] { d_.controller->exportarParaCsv(this); });
    bl->addWidget(exportar_);
    esquerda->addWidget(barra);
    corpo->addLayout(esquerda, 1);

    // The last callback runs after the filter button has started a filtering. On a small screen it
    // hides the drawer so that the list shows again; on a large one the panel stays. painel_ is
    // read when the callback runs, by which time it is assigned.
    painel_ = new FiltrosSangriaSuprimentoWidget(filtros_, *d_.controller,
                                                 grande ? FiltrosOrientation::landscape : FiltrosOrientation::portrait,
                                                 [this, grande] {
                                                     if (!grande) painel_->hide();
                                                 });
    painel_->setObjectName(QStringLiteral("Filtros Sangria Suprimento"));
    painel_->setFixedWidth(340);
    painel_->setVisible(grande);
    // On a small screen the panel is a drawer over the list.
    if (!grande) painel_lateral::fecharAoVoltar(painel_, [this] { painel_->hide(); });
    connect(filtrosBotao, &QPushButton::clicked, this, [this] { painel_->setVisible(!painel_->isVisible()); });
    corpo->addWidget(painel_);
    root->addLayout(corpo, 1);

    // The overlay is a child of the page but sits in no layout, so its size has to be set by hand,
    // in showEvent and again whenever it is needed.
    carregando_ = new LoadWidget(false, QString(), false, this);
    carregando_->hide();

    // The list follows the answers only; the busy flags move the overlay.
    auto estado = [this] { atualizarEstado(); };
    for (auto *p : {&d_.controller->filtrando, &d_.controller->gerandoRelatorio})
        notifiers_.push_back(p->addNotifier(estado));
    // A new answer rebuilds the rows, while the two flags above only refresh the state. Hooking
    // the flags to redesenharLista as well would rebuild the list each time a report starts or
    // ends.
    notifiers_.push_back(d_.controller->operacoes.addNotifier([this] { redesenharLista(); }));
    // The notifiers fire on changes only, so the first drawing is done by hand.
    redesenharLista();
}

void PdvListagemSangriaSuprimentoPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    carregando_->setGeometry(rect());
    // The first filtering is queued, so it starts from the event loop after this show event has
    // been handled. iniciado_ is set right away, not in the queued call, so a second show in
    // between does not queue another one.
    if (!iniciado_) QMetaObject::invokeMethod(this, [this] { init(); }, Qt::QueuedConnection);
    iniciado_ = true;
}

void PdvListagemSangriaSuprimentoPage::init() {
    // Set here too, so that calling init before the page is first shown keeps showEvent from
    // running it again.
    iniciado_ = true;
    filtros_.periodo.setHoje();
    // Status and type are passed as qualquer instead of being read from the chips, but the
    // operator still comes from the filters, so the limit set in the constructor for
    // non-administrators also holds for this first read.
    d_.controller->filtrar(filtros_.periodo.dataHoraInicial.value(), filtros_.periodo.dataHoraFinal.value(),
                           filtros_.operador.operador.value(), EnumStatusOperacoesFiltradas::qualquer,
                           EnumTipoOperacoesFiltradas::qualquer, filtros_.dispositivo.dispositivo.value(),
                           [pagina = QPointer<PdvListagemSangriaSuprimentoPage>(this)](std::exception_ptr erro) {
                               // The answer may come after the page is destroyed; the QPointer is
                               // then null and the error is dropped.
                               if (pagina) pagina->mostrarErro(erro);
                           });
}

// Unlike init, this uses the values now set in the filter panel, and it leaves the period as it
// is.
void PdvListagemSangriaSuprimentoPage::refiltrar() {
    filtros_.filtrar(*d_.controller, [pagina = QPointer<PdvListagemSangriaSuprimentoPage>(this)](std::exception_ptr erro) {
        if (!pagina) return;
        // redesenharLista uses up the place when rows arrive. Clearing it here covers an empty or
        // failed answer; otherwise a later, unrelated filtering would jump to the old place. The
        // rows must therefore be set before this callback runs.
        pagina->voltarPara_.reset();
        pagina->mostrarErro(erro);
    });
}

// The movement's id lets a place be found again after the rows have changed, which an index could
// not do. indice must be within the current list, as it is not checked here; a movement without id
// gives an empty key.
QString PdvListagemSangriaSuprimentoPage::chaveOperacao(int indice) const {
    return movimento(d_.controller->operacoes.value()[size_t(indice)]).fields.id.value_or(QString());
}

// A null pointer means that the filtering ended well, and nothing is shown.
void PdvListagemSangriaSuprimentoPage::mostrarErro(std::exception_ptr erro) {
    if (erro) ErrorDialog::show(this, currentExceptionText(erro));
}

void PdvListagemSangriaSuprimentoPage::redesenharLista() {
    auto &c = *d_.controller;
    const auto &operacoes = c.operacoes.value();
    // The function keeps the index, not the movement, and reads the controller's list when a row
    // is built. A tap passes the same index on to abrirDetalhes, which checks it against the list
    // of that moment.
    auto linha = [this](int i) {
        return new LinhaOperacao(d_.controller->operacoes.value()[size_t(i)], [this, i] { abrirDetalhes(i); });
    };
    // The filtering empties the list before it reads: the rows of its answer take the place kept.
    if (voltarPara_ && !operacoes.empty()) {
        lista_->definir(int(operacoes.size()), linha, *voltarPara_, [this](int i) { return chaveOperacao(i); });
        voltarPara_.reset();
    } else {
        lista_->definir(int(operacoes.size()), linha);
    }
    // The total is asked from the controller at each redraw, so it follows the same movements as
    // the rows; the export button hides when there are none.
    saldo_->setText(ext::money(c.valorTotalOperacoes()));
    exportar_->setVisivel(!operacoes.empty());
    atualizarEstado();
}

void PdvListagemSangriaSuprimentoPage::atualizarEstado() {
    auto &c = *d_.controller;
    // An empty list counts as "nothing found" only when no filtering is running. While filtrando
    // is true and the list has been emptied, the empty list stays in view under the overlay and
    // the message does not flash.
    const bool vazio = c.operacoes.value().empty() && !c.filtrando.value();
    lista_->setVisible(!vazio);
    vazio_->setVisible(vazio);
    const bool ocupado = c.filtrando.value() || c.gerandoRelatorio.value();
    // When both flags are set, the report's text wins.
    const QString texto =
        c.gerandoRelatorio.value() ? QStringLiteral("Gerando relatório") : QStringLiteral("Buscando sangrias/suprimentos");
    carregando_->setText(texto);
    carregando_->setLoading(ocupado);
    if (ocupado) {
        // The page may have been resized since it was shown, so the overlay takes the current size
        // and moves above its siblings before covering them.
        carregando_->setGeometry(rect());
        carregando_->raise();
    }
}

void PdvListagemSangriaSuprimentoPage::abrirDetalhes(int indice) {
    const auto &operacoes = d_.controller->operacoes.value();
    if (indice < 0 || size_t(indice) >= operacoes.size()) return;
    // A copy, because the controller's list can change while the modal dialog runs; m below and
    // the button's lambda rely on this copy, not on the list.
    const OperacaoSangriaSuprimento op = operacoes[size_t(indice)];
    const auto &m = movimento(op);
    auto *conteudo = new QWidget;
    auto *l = new QVBoxLayout(conteudo);
    rotuloComValor(l, QStringLiteral("Data:"), dataDe(m));
    rotuloComValor(l, QStringLiteral("Valor:"), ext::money(m.valor));
    if (!m.motivoExclusao.value_or(QString()).trimmed().isEmpty()) rotuloComValor(l, QStringLiteral("Motivo:"), *m.motivoExclusao);
    if (!m.observacao.value_or(QString()).trimmed().isEmpty()) rotuloComValor(l, QStringLiteral("Observação:"), *m.observacao);

    DefaultDialogOptions o;
    o.title = isSangria(op) ? QStringLiteral("Informações da sangria") : QStringLiteral("Informações do suprimento");
    o.width = 500;
    o.showCancelButton = false;
    // The buttons must be given before the dialog exists, so their lambdas capture this pointer by
    // reference. It is filled in right after construction and before execAnswer, the point from
    // which a button can be pressed.
    DefaultDialog *dialog = nullptr;
    QList<DialogAction> acoes{DialogAction::text(QStringLiteral("VOLTAR"), [&dialog] { dialog->closeWith(QVariant()); },
                                                 QStringLiteral("VOLTAR"))};
    // A movement already cancelled gets only the button to go back.
    if (!m.fields.isDeleted()) {
        const QString rotulo = QStringLiteral("EXCLUIR ") + (isSangria(op) ? QStringLiteral("SANGRIA") : QStringLiteral("SUPRIMENTO"));
        acoes << DialogAction::text(rotulo, [this, op, &dialog] { cancelar(op, dialog); }, QStringLiteral("EXCLUIR"));
    }
    o.actions = acoes;
    DefaultDialog detalhes(conteudo, o, DefaultDialog::hostFor(this));
    detalhes.setObjectName(QStringLiteral("Detalhes Sangria Suprimento"));
    dialog = &detalhes;
    // Where the list stands, the movement in sight, for the rows the refresh brings.
    const auto lugar = lista_->lugar([this](int i) { return chaveOperacao(i); });
    detalhes.execAnswer();
    // Kept only after the dialog has closed, so a redraw while it was open could not use it up.
    // The filtering that follows runs however the dialog was closed, even if nothing was
    // cancelled.
    voltarPara_ = lugar;
    refiltrar();
}

// Takes the movement through validation, reason, authorisation and the cancelling steps, in that
// order. op is a value, so the typed reason is written into this copy and the list does not show
// it before the refresh.
void PdvListagemSangriaSuprimentoPage::cancelar(OperacaoSangriaSuprimento op, DefaultDialog *detalhes) {
    auto &c = *d_.controller;
    const bool sangria = isSangria(op);
    const QString tipo = sangria ? QStringLiteral("sangria") : QStringLiteral("suprimento");
    auto fecharDetalhes = [detalhes] {
        if (detalhes) detalhes->closeWith(QVariant());
    };
    try {
        // Checked before anything is asked. On failure the details dialog stays open, whereas
        // giving up at the reason or the authorisation closes it.
        c.validarExclusao(op);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return;
    }
    try {
        DialogMotivoCancelamentoSangriaSuprimento motivo(
            [&op](const QString &texto) { movimento(op).motivoExclusao = texto.trimmed(); }, DefaultDialog::hostFor(this));
        // Only CONFIRMAR answers true; every other way of closing the dialog gives up the
        // cancellation.
        if (motivo.execAnswer() != QVariant(true)) return fecharDetalhes();
        const auto &m = movimento(op);
        bool autorizado = false;
        // An administrator only confirms. For anyone else permissaoAdmin asks for an
        // authentication, with a type that tells a sangria from a suprimento and a text carrying
        // the value and date.
        if (d_.sessao.operadorAdmin()) {
            autorizado = ConfirmDialog::confirm(this, QStringLiteral("Cancelamento de ") + tipo,
                                                QStringLiteral("Deseja realizar o cancelamento da operação de ") + tipo + QStringLiteral("?"));
        } else {
            QString mensagem = QStringLiteral("Uma autenticação adicional é necessária para o cancelamento de ") + tipo + QStringLiteral(".");
            if (!m.motivoExclusao.value_or(QString()).trimmed().isEmpty())
                mensagem += QStringLiteral("\nMotivo do cancelamento: ") + *m.motivoExclusao;
            const QString detalhesTexto = QStringLiteral("Permissão concedida para cancelar ") +
                                          (sangria ? QStringLiteral("uma sangria") : QStringLiteral("um suprimento")) +
                                          QStringLiteral(" no valor de ") + ext::money(m.valor) + QStringLiteral(", de ") +
                                          dataDe(m) + QStringLiteral(".");
            autorizado = d_.permissaoAdmin->show(this, QStringLiteral("Autenticação necessária"), mensagem, detalhesTexto,
                                                 sangria ? EnumTipoAutenticacao::cancelamentoOperacaoSangria
                                                         : EnumTipoAutenticacao::cancelamentoOperacaoSuprimento);
        }
        if (!autorizado) return fecharDetalhes();

        const bool impressora = c.verificaImpressoraHabilitada();
        const auto config = c.getConfigComprovantes();
        auto passo = std::make_shared<StepStore>(
            sangria ? QStringLiteral("Cancelar sangria") : QStringLiteral("Cancelar suprimento"),
            QStringLiteral("Cancelando ") + tipo + QStringLiteral("..."),
            [this, op](StepStore &, bool) {
                d_.controller->excluir(op);
                d_.controller->abrirGavetaSemExibirErro();
            },
            sangria ? QStringLiteral("Sangria cancelada") : QStringLiteral("Suprimento cancelado"));
        QList<StepPtr> passos{passo};
        // The printing step is added only when a printer is enabled and the settings ask for a
        // cancellation receipt; it stands after the cancelling step.
        if (impressora && config.habilitadoCancelamento) {
            const double valor = m.valor;
            const auto motivoTexto = m.motivoExclusao;
            auto imprimir = std::make_shared<StepImpressora>(
                [this, valor, motivoTexto, config] { d_.controller->imprimirCancelamentoSangriaSuprimento(valor, motivoTexto, config); });
            passos << imprimir;
        }
        // The steps' outcome is not examined here: the details dialog closes next, and
        // abrirDetalhes then filters again, so the list shows what was really stored.
        StepperLoadingDialog::show(this, passos, std::nullopt, false);
        fecharDetalhes();
    } catch (const std::exception &e) {
        // An exception that gets here leaves the details dialog open, because fecharDetalhes was
        // not reached.
        ErrorDialog::show(this, exceptionText(e));
    }
}
