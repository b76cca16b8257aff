/*
 * Shows the purchase invoices in a scrolling list with a filter drawer, imports them from an XML
 * file or from the tax authority, and opens the entry of an invoice. Actions call the controller,
 * and reactions on its observable values redraw the list, the loader, the Sefaz button and the
 * unread documents notice. A load has two steps: filtrar for the rows, then lerCursor for the
 * query cursor. Network steps run on a worker behind a progress dialog and hold the controller by
 * shared pointer, while dialogs stay on the page's side.
 */
#include "app/modules/estoque/submodules/nota_fiscal_compra/pages/nota_fiscal_compra_page.h"

#include "app/shared/components/layout/painel_lateral.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/modules/estoque/components/lista_rolavel.h"
#include "app/modules/estoque/components/pecas_tela.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/api/gravacao_na_nuvem.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/components/status/status_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "app/shared/utils/certificado_digital_utils.h"
#include "app/shared/values/styles/app_theme.h"
#include "libs/ostrel/src/certificate.h"
#include "platform/modular/modular.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The switch has no default, so the compiler can warn when a state is added without a colour. The
// return after it covers a number outside the enum and shows it as a warning.
StatusWidgetEnum statusDe(EnumSituacaoNotaFiscalCompra s) {
    switch (s) {
    case EnumSituacaoNotaFiscalCompra::aguardandoXml: return StatusWidgetEnum::aviso;
    case EnumSituacaoNotaFiscalCompra::entradaPendente: return StatusWidgetEnum::erro;
    case EnumSituacaoNotaFiscalCompra::entradaRealizada: return StatusWidgetEnum::sucesso;
    }
    return StatusWidgetEnum::aviso;
}

// Each chip carries the stored number and not the enum position: "Entrada pendente" is at position
// 1 but goes out as 2. situacoesDe() turns the selected numbers back into states.
QList<FiltroOpcoesItem> opcoesStatus() {
    QList<FiltroOpcoesItem> out;
    for (auto s : {EnumSituacaoNotaFiscalCompra::aguardandoXml, EnumSituacaoNotaFiscalCompra::entradaPendente,
                   EnumSituacaoNotaFiscalCompra::entradaRealizada})
        out << FiltroOpcoesItem{enumDescricao(s), enumValor(s)};
    return out;
}

// A number that matches no state is dropped without an error: {2, 9} gives only entradaPendente.
// An empty selection gives an empty vector, which is passed on to the controller as it is.
std::vector<EnumSituacaoNotaFiscalCompra> situacoesDe(const QList<int> &valores) {
    std::vector<EnumSituacaoNotaFiscalCompra> out;
    for (int v : valores)
        if (auto s = enumGetByValue<EnumSituacaoNotaFiscalCompra>(v)) out.push_back(*s);
    return out;
}

QString naoLidosTexto(size_t n) { return QStringLiteral("%1 documento(s) da Sefaz não puderam ser lidos.").arg(n); }

// The error of a query: a DF-e answer carries its NSU lines under "DETALHES".
void mostrarErro(QWidget *ctx, const std::exception &e) {
    // The details are copied into the button's callback, so it does not depend on how long the
    // exception lives. Other exceptions have no such lines and show just their text.
    if (const auto *dfe = dynamic_cast<const DFeError *>(&e)) {
        const QString detalhes = dfe->detalhes;
        ErrorDialog::show(ctx, dfe->message(), std::nullopt, DialogAction::text(QStringLiteral("DETALHES"), [ctx, detalhes] {
                              ConfirmDialog::ok(ctx, detalhes);
                          }, QStringLiteral("detalhes")));
        return;
    }
    ErrorDialog::show(ctx, exceptionText(e));
}

}  // namespace

// The widgets are built first because the reactions registered further down use them. The list,
// button and notice are then adjusted once by hand, so the first state is drawn without waiting
// for a value to change. The status filter starts with 1, 2 and 3, the same states the first query
// asks for.
NotaFiscalCompraPage::NotaFiscalCompraPage(std::shared_ptr<NotaFiscalCompraController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), status_(opcoesStatus(), {1, 2, 3}) {
    setObjectName(QStringLiteral("NotaFiscalCompraPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    filtros_ = new QToolButton;
    filtros_->setObjectName(QStringLiteral("btn filtros"));
    filtros_->setToolTip(QStringLiteral("Filtros"));
    filtros_->setAutoRaise(true);
    app_icons::setButtonIcon(filtros_, AppIcon::filterList);
    connect(filtros_, &QToolButton::clicked, this, &NotaFiscalCompraPage::abrirFiltros);
    col->addWidget(new AppBarWidget(QStringLiteral("Notas fiscais"), {filtros_}));
    // Documents the queries passed over stay in sight until the shop clears them.
    auto *aviso = new QFrame;
    aviso->setObjectName(QStringLiteral("aviso documentos nao lidos"));
    // The spaces of the object name are escaped in the selector; unescaped, they would read as a
    // chain of nested elements and the frame would get no style.
    aviso->setStyleSheet(QStringLiteral("#aviso\\ documentos\\ nao\\ lidos { background: #fff3e0; border-bottom: 1px solid #ffcc80; }"));
    auto *linhaAviso = new QHBoxLayout(aviso);
    linhaAviso->setContentsMargins(16, 4, 8, 4);
    auto *iconeAviso = new QLabel;
    iconeAviso->setPixmap(app_icons::pixmap(AppIcon::warningRounded, 20, QColor(0xEF, 0x6C, 0x00)));
    linhaAviso->addWidget(iconeAviso);
    textoNaoLidos_ = new QLabel;
    textoNaoLidos_->setWordWrap(true);
    linhaAviso->addWidget(textoNaoLidos_, 1);
    auto *ver = new TextButton(QStringLiteral("VER"), [this] { verDocumentosNaoLidos(); });
    ver->setObjectName(QStringLiteral("ver documentos nao lidos"));
    linhaAviso->addWidget(ver);
    avisoNaoLidos_ = aviso;
    col->addWidget(aviso);
    corpo_ = new QStackedWidget;
    // The order of these two pages matters: montar() selects index 0 for the empty notice and
    // index 1 for the list.
    corpo_->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhuma nota encontrada.")));
    corpo_->addWidget(listaRolavel(lista_));
    col->addWidget(corpo_, 1);

    auto *barra = new QFrame;
    barra->setObjectName(QStringLiteral("barra importar"));
    barra->setStyleSheet(QStringLiteral("#barra\\ importar { border-top: 1px solid #e0e0e0; background: white; }"));
    auto *linha = new QHBoxLayout(barra);
    linha->setContentsMargins(16, 8, 16, 8);
    linha->setSpacing(12);
    importarXml_ = new QPushButton(QStringLiteral("Importar XML"));
    importarXml_->setObjectName(QStringLiteral("Importar XML"));
    importarXml_->setMinimumHeight(40);
    importarXml_->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; color: %1; border-radius: 6px; padding: 0 16px;"
                                               " background: white; font-weight: 600; }")
                                    .arg(AppTheme::primary().name()));
    connect(importarXml_, &QPushButton::clicked, this, &NotaFiscalCompraPage::importarXml);
    linha->addWidget(importarXml_, 1);
    importarSefaz_ = new QPushButton;
    importarSefaz_->setObjectName(QStringLiteral("Importar da Sefaz"));
    importarSefaz_->setMinimumHeight(40);
    // A layout inside the button lets the progress ring sit where the text would be;
    // ajustarBotaoSefaz() clears the text while the ring shows.
    auto *dentro = new QHBoxLayout(importarSefaz_);
    dentro->setContentsMargins(0, 0, 0, 0);
    anel_ = new ProgressRing(20);
    dentro->addWidget(anel_, 0, Qt::AlignCenter);
    connect(importarSefaz_, &QPushButton::clicked, this, &NotaFiscalCompraPage::importarSefaz);
    linha->addWidget(importarSefaz_, 1);
    // Decided once, when the page is built; a later change of company data does not bring the
    // button in or out.
    importarSefaz_->setVisible(controller_->isPessoaJuridica());
    col->addWidget(barra);

    // The loader is a child outside the layout, so it covers the page only because ajustar() gives
    // it the page's rectangle and raises it.
    carregando_ = new LoadWidget(true, QStringLiteral("Carregando..."), false, this);
    // Kept in a member because the callbacks capture the page and must not outlast it.
    reacoes_ << observable::react(controller_->notasFiscais, [this] { montar(); })
             << observable::react(controller_->loading, [this](bool l) {
                    carregando_->setLoading(l);
                    carregando_->setVisible(l);
                })
             << observable::react(controller_->podeConsultar, [this] { ajustarBotaoSefaz(); })
             << observable::react(controller_->timeRemaining, [this] { ajustarBotaoSefaz(); })
             << observable::react(controller_->documentosNaoLidos, [this] { ajustarAvisoNaoLidos(); });
    carregando_->setVisible(controller_->loading.value());
    montar();
    ajustarBotaoSefaz();
    ajustarAvisoNaoLidos();
    // First load: the last three months, every state.
    QTimer::singleShot(0, this, [this] {
        // This runs from the event loop, once the constructor has returned, because lerCursor()
        // may open dialogs over the page. The timer has the page as its context, so the call is
        // dropped if the page is destroyed first. The period must be set before filtrar() reads
        // its two dates.
        periodo_.set3M();
        try {
            controller_->filtrar(periodo_.dataHoraInicial.value(), periodo_.dataHoraFinal.value(), situacoesDe({1, 2, 3}));
        } catch (const std::exception &e) {
            // When the list fails, the cursor is not asked for: the controller is told there is
            // none, just as lerCursor() does when its own call fails.
            controller_->aplicarCursor(std::nullopt);
            ErrorDialog::show(this, exceptionText(e));
            return;
        }
        lerCursor();
    });
}

// Reads the query cursor and hands the outcome to the controller, with nullopt standing for a
// failure. The error text is held back until after aplicarCursor(), so the controller has its
// answer before the error dialog takes over the screen. Runs after the first list, after each
// applied filter and after each Sefaz query.
void NotaFiscalCompraPage::lerCursor() {
    controller_->loading = true;
    std::optional<DfeConfigDto> cursor;
    QString falha;
    try {
        // The first cursor is made in the cloud: on a worker, under the cloud's limit.
        auto c = controller_;
        // The worker captures the shared pointer and not the page, so the controller stays alive
        // as long as the task needs it.
        cursor = gravacao_na_nuvem::executar<DfeConfigDto>(this, QStringLiteral("Carregando..."), [c] { return c->cursorNaRede(); });
    } catch (const std::exception &e) {
        falha = exceptionText(e);
    }
    // The list and the XML import stay usable without it.
    controller_->aplicarCursor(cursor);
    if (!falha.isEmpty()) ErrorDialog::show(this, falha);
}

// The controller is shared with workers, so the page ends its use explicitly instead of waiting
// for the last reference to go.
NotaFiscalCompraPage::~NotaFiscalCompraPage() { controller_->dispose(); }

// podeConsultar has three states. Without a value the answer is still pending: ring, no text,
// disabled. With false the button is disabled and shows the wait, so a timeRemaining of "10:00"
// reads "10:00 restantes". With true it is enabled with its normal label. Each branch sets text,
// icon and style in full, because any state may follow any other.
void NotaFiscalCompraPage::ajustarBotaoSefaz() {
    const auto pode = controller_->podeConsultar.value();
    anel_->setVisible(!pode.has_value());
    // A pending answer counts as not allowed, so no query can start before the cursor is known.
    importarSefaz_->setEnabled(pode.value_or(false));
    const QString cor = AppTheme::primary().name();
    if (!pode) {
        importarSefaz_->setText(QString());
        importarSefaz_->setIcon({});
        importarSefaz_->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border: none; border-radius: 6px; }").arg(cor));
    } else if (!*pode) {
        importarSefaz_->setText(controller_->timeRemaining.value() + QStringLiteral(" restantes"));
        importarSefaz_->setIcon(app_icons::icon(AppIcon::hourglassEmpty, QColor(0x75, 0x75, 0x75)));
        importarSefaz_->setStyleSheet(QStringLiteral("QPushButton { background: #e0e0e0; color: #757575; border: none;"
                                                     " border-radius: 6px; font-weight: 600; padding: 0 16px; }"));
    } else {
        importarSefaz_->setText(QStringLiteral("Importar da Sefaz"));
        importarSefaz_->setIcon({});
        importarSefaz_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                                     " border-radius: 6px; font-weight: 600; padding: 0 16px; }")
                                          .arg(cor));
    }
}

void NotaFiscalCompraPage::ajustarAvisoNaoLidos() {
    const size_t n = controller_->documentosNaoLidos.value().size();
    avisoNaoLidos_->setVisible(n > 0);
    textoNaoLidos_->setText(naoLidosTexto(n));
}

void NotaFiscalCompraPage::verDocumentosNaoLidos() {
    // A copy, because LIMPAR empties the controller's list while the dialog is still using this
    // one.
    const auto documentos = controller_->documentosNaoLidos.value();
    if (documentos.empty()) return;
    DocumentosNaoLidosDialog::show(this, naoLidosTexto(documentos.size()), documentos, [this] {
        // A failure is shown here and not passed on, so the dialog's LIMPAR action goes on to
        // close it.
        try {
            controller_->descartarDocumentosNaoLidos();
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e));
        }
    });
}

void NotaFiscalCompraPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    ajustar();
}

// Places what lies outside the layout. The drawer is raised after the loader, so it ends up on top
// when both are visible. Besides each resize, abrirFiltros() calls this, since a new drawer has no
// position of its own yet.
void NotaFiscalCompraPage::ajustar() {
    carregando_->setGeometry(rect());
    carregando_->raise();
    if (gaveta_) {
        pecas_tela::posicionarGaveta(this, gaveta_);
        gaveta_->raise();
    }
}

void NotaFiscalCompraPage::abrirFiltros() {
    // An earlier drawer goes first, so that no more than one is open.
    if (gaveta_) modular::Modular::discard(gaveta_);
    auto *gaveta = new QWidget(this);
    gaveta->setObjectName(QStringLiteral("gaveta filtros"));
    gaveta->setAutoFillBackground(true);
    auto *col = new QVBoxLayout(gaveta);
    col->setContentsMargins(0, 0, 0, 0);
    // The filter widgets point at the page's own periodo_ and status_, which outlive the drawer,
    // so the last choice is still there when it is opened again.
    auto *painel = new FiltrosWidget({new FiltroPeriodoWidget(&periodo_), new FiltroVariasOpcoesChipWidget(&status_, QStringLiteral("Status"))},
                                     [this] {
                                         // filtrar() comes first on purpose: if it throws, the
                                         // drawer is not discarded and the cursor is not read
                                         // again.
                                         controller_->filtrar(periodo_.dataHoraInicial.value(), periodo_.dataHoraFinal.value(),
                                                              situacoesDe(status_.itensSelecionados.value()));
                                         if (gaveta_) modular::Modular::discard(gaveta_);
                                         lerCursor();
                                     },
                                     FiltrosOrientation::portrait, gaveta);
    if (QToolButton *x = painel->closeButton()) {
        // Removes the connections the panel made for its close button, so that a click just
        // discards this drawer.
        x->disconnect();
        connect(x, &QToolButton::clicked, gaveta, [gaveta] { modular::Modular::discard(gaveta); });
    }
    // A refused period is shown by the panel, which stays open.
    col->addWidget(painel);
    painel_lateral::fecharAoVoltar(gaveta, [gaveta] { modular::Modular::discard(gaveta); });
    gaveta_ = gaveta;
    ajustar();
    gaveta->show();
}

// Rebuilds the whole list from the controller's rows. lista_ and linhas_ are emptied together
// because linhas_ holds plain pointers to the row widgets placed in lista_.
void NotaFiscalCompraPage::montar() {
    limparLista(lista_);
    linhas_.clear();
    const auto notas = controller_->notasFiscais.value();
    corpo_->setCurrentIndex(notas.empty() ? 0 : 1);
    for (size_t i = 0; i < notas.size(); ++i) {
        const NotaFiscalCompraSimpleDto n = notas[i]->toDto();
        // Dividers go between rows only, so three invoices get two. They are not added to linhas_:
        // the second invoice is linha(1), although it sits at position 2 in the layout.
        if (i > 0) {
            auto *d = new QFrame;
            d->setFrameShape(QFrame::HLine);
            d->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
            lista_->addWidget(d);
        }
        // An invoice still waiting for its XML has nothing to open, so its row does not react to
        // clicks. The other rows capture their own copy of the data, since n ends with this pass
        // of the loop.
        QWidget *linha = n.situacao == EnumSituacaoNotaFiscalCompra::aguardandoXml
                             ? new QWidget
                             : new dialogo_pecas::LinhaClicavel([this, n] { abrirNota(n); });
        linha->setObjectName(QStringLiteral("nota"));
        auto *grade = new QVBoxLayout(linha);
        grade->setContentsMargins(16, 8, 16, 8);
        grade->setSpacing(2);
        auto *topo = new QHBoxLayout;
        auto *icone = new QLabel;
        icone->setPixmap(app_icons::pixmap(AppIcon::calendar, 14, QColor(0x75, 0x75, 0x75)));
        topo->addWidget(icone);
        auto *quando = new QLabel(ext::formatted(n.dataHoraEmissao));
        quando->setFont(AppTheme::font(TextStyle::bodySmall));
        topo->addWidget(quando);
        topo->addStretch();
        topo->addWidget(new StatusWidget(enumDescricao(n.situacao), statusDe(n.situacao)));
        grade->addLayout(topo);
        auto *nome = new QLabel(n.nomeFornecedor);
        nome->setFont(AppTheme::font(TextStyle::titleMedium));
        grade->addWidget(nome);
        auto *baixo = new QHBoxLayout;
        baixo->addWidget(new QLabel(QStringLiteral("NF-e Núm/Série: %1/%2").arg(n.numero).arg(n.serie)));
        baixo->addStretch();
        auto *total = new QLabel(ext::money(n.valorTotal));
        total->setFont(AppTheme::font(TextStyle::titleMedium));
        baixo->addWidget(total);
        grade->addLayout(baixo);
        lista_->addWidget(linha);
        linhas_ << linha;
    }
    // The stretch takes up the spare height, which keeps a short list at the top.
    lista_->addStretch();
}

// Gives the texts of each invoice row, one list per row. Labels without text, such as the calendar
// icon that holds just a pixmap, are skipped; the status chip answers with its fullText() instead
// of the text it displays.
QList<QStringList> NotaFiscalCompraPage::linhas() const {
    QList<QStringList> out;
    for (QWidget *l : linhas_) {
        QStringList textos;
        for (QLabel *label : l->findChildren<QLabel *>())
            if (!label->text().isEmpty()) textos << (qobject_cast<StatusWidget *>(label) ? static_cast<StatusWidget *>(label)->fullText() : label->text());
        out << textos;
    }
    return out;
}

// An index out of range gives nullptr, because QList::value() falls back to a default instead of
// asserting.
QWidget *NotaFiscalCompraPage::linha(int i) const { return linhas_.value(i); }

// Opens the entry pages for one invoice and refreshes its row on return. The state is checked here
// as well as in montar(), because importarXml() calls this directly with an invoice that never
// passed through a clickable row.
void NotaFiscalCompraPage::abrirNota(const NotaFiscalCompraSimpleDto &nota) {
    try {
        if (nota.situacao == EnumSituacaoNotaFiscalCompra::aguardandoXml)
            throw AppException(QStringLiteral("Não é possível visualizar uma nota fiscal que está aguardando XML."));
        // The callback runs when the entry page closes, and this page may be gone by then; the
        // QPointer is null in that case.
        QPointer<NotaFiscalCompraPage> self(this);
        modular::Modular::to().push(route()
                                        .module(QStringLiteral("estoque"))
                                        .page(QStringLiteral("nota_fiscal_compra"))
                                        .page(QStringLiteral("entrada"))
                                        .page(QStringLiteral("entrada_nota_fiscal_compra"))
                                        .to() +
                                        // The module with its final "/": its pages open one another by "./".
                                        QLatin1Char('/'),
                                    nota.base.id.value_or(QString()), [self, nota](const QVariant &r) {
                                        if (!self) return;
                                        // Only an explicit false skips the refresh. Closing
                                        // without a result, or with a value of another type, still
                                        // updates the row, since the entry may have changed the
                                        // invoice.
                                        if (r.isValid() && r.typeId() == QMetaType::Bool && !r.toBool()) return;
                                        try {
                                            self->controller_->atualizarNotaFiscal(nota);
                                        } catch (const std::exception &e) {
                                            ErrorDialog::show(self, exceptionText(e));
                                        }
                                    });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

// Ends in one of three ways: an exception is shown with its details behind a button, nullopt
// returns quietly, and an imported invoice leads to the success dialog and, if asked for, on to
// its entry.
void NotaFiscalCompraPage::importarXml() {
    std::optional<NotaFiscalCompraSimpleDto> importada;
    try {
        // Kept on the UI thread: the file choice given to the controller opens a dialog, and Qt
        // widgets may be used only there.
        importada = LoadingDialog::inProgressOnUi<std::optional<NotaFiscalCompraSimpleDto>>(
            this, QStringLiteral("Importando XML..."), [this](LoadingDialogController &p) { return controller_->importarXML(&p); });
    } catch (const std::exception &e) {
        QString detalhes = exceptionText(e);
        // Removes every occurrence of the prefix, so "Exception: arquivo vazio" is shown as
        // "arquivo vazio".
        detalhes.remove(QStringLiteral("Exception: "));
        ErrorDialog::show(this, QStringLiteral("Não foi possível importar o XML."), std::nullopt,
                          DialogAction::text(QStringLiteral("DETALHES"), [this, detalhes] { ConfirmDialog::ok(this, detalhes); },
                                             QStringLiteral("detalhes")));
        return;
    }
    if (!importada) return;
    bool fazerEntrada = false;
    // The action refers to dialogo inside that object's own construction; this works because it
    // runs only later, under runModal(). It just records the choice and closes, and the entry is
    // opened after the dialog has ended, so no page is pushed beneath a modal window.
    SuccessDialog dialogo(QStringLiteral("XML importado com sucesso!"), QStringLiteral("OK"),
                          {DialogAction::text(QStringLiteral("FAZER ENTRADA"), [&fazerEntrada, &dialogo] {
                              fazerEntrada = true;
                              dialogo.closeWith(true);
                          }, QStringLiteral("fazer entrada"))},
                          DefaultDialog::hostFor(this));
    dialogo.setObjectName(QStringLiteral("XmlImportadoDialog"));
    DefaultDialog::runModal(&dialogo);
    if (fazerEntrada) abrirNota(*importada);
}

// Asks for a certificate and returns it, or nullopt if the dialog closes without one. The call
// blocks in runModal(), which is what allows the callbacks to capture local variables by
// reference. progresso may be null; the step label then stays without text.
std::optional<ostrel::Certificate> SemCertificadoDfeDialog::show(QWidget *ctx, bool vencido, LoadingDialogController *progresso,
                                                                 const IDadosEmpresaService *empresa) {
    std::optional<ostrel::Certificate> escolhido;
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    auto *texto = new QLabel(vencido ? QStringLiteral("Certificado digital está vencido.") : QStringLiteral("Certificado digital não encontrado."));
    texto->setObjectName(QStringLiteral("texto"));
    texto->setWordWrap(true);
    col->addWidget(texto);
    // While a file is being chosen: the picker's current step over the text.
    auto *ocupado = new QFrame;
    ocupado->setObjectName(QStringLiteral("ocupado"));
    ocupado->setStyleSheet(QStringLiteral("#ocupado { background: white; border: 1px solid #e0e0e0; border-radius: 8px; }"));
    auto *linha = new QHBoxLayout(ocupado);
    linha->addWidget(new ProgressRing(20));
    auto *passo = new QLabel;
    passo->setObjectName(QStringLiteral("passo"));
    passo->setWordWrap(true);
    linha->addWidget(passo, 1);
    ocupado->hide();
    col->addWidget(ocupado);
    // Local to this call: the label follows the progress message only while the dialog is being
    // shown.
    observable::Reactions reacoes;
    if (progresso) {
        passo->setText(progresso->message());
        reacoes << observable::reaction([progresso] { return progresso->bindableMessage().value(); },
                                        [passo](const QString &t) { passo->setText(t); });
    }
    DefaultDialogOptions o;
    o.title = QStringLiteral("Ops!");
    o.showCancelButton = false;
    o.objectName = QStringLiteral("SemCertificadoDfeDialog");
    // The actions must exist before the dialog they close, so they capture this pointer by
    // reference. It is filled in right after construction and before runModal(), the earliest
    // moment an action can run.
    DefaultDialog *dialogo = nullptr;
    auto ocupar = [&dialogo, texto, ocupado](bool sim) {
        // The buttons are disabled during the choice, so a second click can neither start another
        // one nor close the dialog under it.
        for (QWidget *b : dialogo->findChildren<QPushButton *>()) b->setEnabled(!sim);
        texto->setVisible(!sim);
        ocupado->setVisible(sim);
    };
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("CANCELAR"), [&dialogo] { dialogo->closeWith({}); }, QStringLiteral("cancelar")),
        DialogAction::text(QStringLiteral("SELECIONAR CERTIFICADO"), [&dialogo, &escolhido, progresso, empresa, ocupar] {
            ocupar(true);
            escolhido = CertificadoDigitalUtils::selecionarCertificadoDigital(dialogo, empresa, progresso);
            ocupar(false);
            // Without a certificate the dialog stays open with its buttons enabled again, so the
            // user can retry or cancel.
            if (escolhido) dialogo->closeWith(true);
        }, QStringLiteral("selecionar certificado")),
    };
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(ctx));
    dialogo = &d;
    DefaultDialog::runModal(&d);
    return escolhido;
}

// Lists the documents a query could not read, with number, key when known, and reason. descartar
// decides the buttons: the page's notice passes a function and gets LIMPAR beside OK, while the
// Sefaz import passes none and gets OK alone.
void DocumentosNaoLidosDialog::show(QWidget *ctx, const QString &mensagem, const std::vector<DocumentoDfeNaoLidoDto> &documentos,
                                    std::function<void()> descartar) {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    auto *texto = new QLabel(mensagem);
    texto->setObjectName(QStringLiteral("dialog message"));
    texto->setWordWrap(true);
    col->addWidget(texto);
    for (const DocumentoDfeNaoLidoDto &d : documentos) {
        QString quando;
        if (d.fields.dataHoraCriado) quando = QStringLiteral(" (consulta de %1)").arg(ext::formatted(*d.fields.dataHoraCriado));
        // The label renders rich text, so text from the document is escaped: a "<" must appear as
        // a character and not open a tag. Giving both values to a single arg() call fills the two
        // places in one pass, so a "%2" inside the first value would not be taken for a
        // placeholder.
        QStringList linhas{QStringLiteral("<b>NSU %1</b>%2").arg(d.nsu.toHtmlEscaped(), quando)};
        if (d.chaveAcesso) linhas << QStringLiteral("Chave: %1").arg(ext::wordWrap(*d.chaveAcesso));
        linhas << QStringLiteral("Motivo: %1").arg(d.motivo.toHtmlEscaped());
        auto *item = new QLabel(linhas.join(QStringLiteral("<br>")));
        item->setObjectName(QStringLiteral("documento nao lido"));
        item->setTextFormat(Qt::RichText);
        item->setWordWrap(true);
        item->setTextInteractionFlags(Qt::TextSelectableByMouse);
        item->setMinimumWidth(320);
        item->setMaximumWidth(560);
        col->addWidget(item);
    }
    DefaultDialogOptions o;
    o.title = QStringLiteral("Atenção");
    o.showCancelButton = false;
    o.isConfirmation = true;
    o.objectName = QStringLiteral("DocumentosNaoLidosDialog");
    // Filled in after the dialog is built, as the actions need a dialog to close and the dialog
    // needs its actions first.
    DefaultDialog *dialogo = nullptr;
    QList<DialogAction> acoes;
    if (descartar)
        acoes << DialogAction::text(QStringLiteral("LIMPAR"), [&dialogo, descartar] {
            // Discards before closing, so an error raised by the discard is shown while this
            // dialog is still open.
            descartar();
            dialogo->closeWith(false);
        }, QStringLiteral("limpar"));
    acoes << DialogAction::text(QStringLiteral("OK"), [&dialogo] { dialogo->closeWith(true); }, QStringLiteral("btn ok"));
    o.actions = acoes;
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(ctx));
    dialogo = &d;
    DefaultDialog::runModal(&d);
}

// Runs the whole import in order: check the configured certificate, try the one from the API, ask
// the user for a file, query the authority, reload the list and cursor, then report. Each stage is
// reached only if the earlier ones left it necessary or possible, and an exception from any of
// them ends in mostrarErro().
void NotaFiscalCompraPage::importarSefaz() {
    try {
        // The cloud and the authority are asked on a worker, each step behind
        // its own progress; the certificate's dialog and the stores stay here.
        auto testar = [this](bool &vencido) {
            // Reset on each call, because the same flag serves both checks. An expired certificate
            // gives false with vencido set and a missing one gives false alone, which is how the
            // dialog picks its message.
            vencido = false;
            try {
                return controller_->verificarCertificadoConfigurado();
            } catch (const ExpiredCertificateException &) {
                vencido = true;
                return false;
            }
        };
        auto c = controller_;
        bool vencido = false;
        bool configurado = testar(vencido);
        if (!configurado || vencido) {
            // The worker fetches and stores the certificate; reopening it happens back here, and
            // only if something was stored. The check is then repeated, as the fetched certificate
            // may itself be expired.
            if (LoadingDialog::inProgress<bool>(this, QStringLiteral("Verificando certificado..."),
                                                [c](LoadingDialogController &) { return c->gravarCertificadoDaApi(); }))
                controller_->reabrirCertificado();
            configurado = testar(vencido);
        }
        if (!configurado || vencido) {
            // The dialog follows the choice's steps ("Aguardando senha...").
            auto passos = std::make_shared<LoadingDialogController>(QStringLiteral("Verificando certificado..."));
            const auto certificado = SemCertificadoDfeDialog::show(this, vencido, passos.get(), controller_->dadosEmpresaService());
            // Giving up on the certificate ends the import without a message, before any query is
            // made.
            if (!certificado) return;
            LoadingDialog::inProgress<void>(this, QStringLiteral("Atualizando certificado..."),
                                            [c, certificado](LoadingDialogController &) { c->gravarCertificado(*certificado); });
            // The application's open certificate is renewed before the query, which would
            // otherwise start with the previous instance.
            controller_->reabrirCertificado();
        }
        std::optional<ResultadoConsultaDFe> resultado;
        std::exception_ptr falha;
        try {
            resultado = LoadingDialog::inProgress<ResultadoConsultaDFe>(
                this, QStringLiteral("Consultando NF..."), [c](LoadingDialogController &) { return c->consultarDFeNaRede(); });
        } catch (...) {
            // The exception is kept and not handled yet, so that the list and cursor are reloaded
            // first. It is rethrown afterwards and reaches the outer catch with its type intact,
            // which mostrarErro() needs to recognise a DFeError.
            falha = std::current_exception();
        }
        // The list is read again whatever the query's outcome.
        controller_->lerLinhas();
        lerCursor();
        if (falha) std::rethrow_exception(falha);
        if (!resultado) return;
        // A query can succeed and still leave documents behind: with two unread, the dialog says 2
        // documents could not be read and lists them, instead of reporting plain success.
        if (resultado->naoLidos.empty()) {
            SuccessDialog::ok(this, QStringLiteral("Lista de documentos atualizada com sucesso."));
        } else {
            // What was read is in the list; what was not must not pass as a success.
            DocumentosNaoLidosDialog::show(this,
                                           QStringLiteral("Lista de documentos atualizada, mas %1 documento(s) não puderam ser lidos.")
                                               .arg(resultado->naoLidos.size()),
                                           resultado->naoLidos);
        }
    } catch (const std::exception &e) {
        mostrarErro(this, e);
    }
}
