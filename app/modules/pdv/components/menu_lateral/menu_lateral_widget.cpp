/*
 * Draws the counter's side menu: a header, an optional synchronisation status and groups of rows
 * whose visibility, state and subtitles come from the current sale, the operator and the settings.
 * entradas() describes the rows as data, and reconstruir() throws the old row widgets away and
 * builds new ones from it. Notifiers and controller signals call agendar(), which folds a burst of
 * changes into one rebuild on a later turn of the event loop. A click goes from MenuLateralItem to
 * executar(), which asks for the menu to be closed and then runs the row's action over the parent
 * widget.
 */
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"

#include "app/app_controller.h"
#include "app/modules/pdv/components/atendente_conferencia/atendente_conferencia_dialog.h"
#include "app/modules/pdv/components/contingencia_offline/informar_justificativa_nfce_offline_dialog.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/plugins/fullscreen/fullscreen_plugin.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One status source for the whole process, empty until setFonteStatusSincronizacao() sets it.
std::function<StatusSincronizacaoDados(AppController &)> &fonteStatus() {
    static std::function<StatusSincronizacaoDados(AppController &)> f;
    return f;
}

// These texts serve both as headings and as keys: entradas() tags each row with one and
// reconstruir() compares them, so a group is renamed here alone.
const QString kNegociacao = QStringLiteral("Negociação");
const QString kNfce = QStringLiteral("NFC-e");
const QString kOutras = QStringLiteral("Outras operações");
const QString kOpcoes = QStringLiteral("Opções");

}  // namespace

// One entry row: text, optional chip, subtitle at the right end.
class MenuLateralItem : public QWidget {
public:
    // Copies what it needs from the entry, since the list it comes from ends with reconstruir().
    // The object name is the entry's text, which linha() searches for.
    MenuLateralItem(MenuLateralWidget &menu, const MenuLateralWidget::Entrada &e, QWidget *parent)
        : QWidget(parent), menu_(menu), acao_(e.acao), habilitado_(e.habilitado) {
        setObjectName(e.texto);
        setEnabled(e.habilitado);
        setCursor(e.habilitado ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Asks for a repaint when the mouse enters or leaves, which paintEvent() needs for the
        // highlight.
        setAttribute(Qt::WA_Hover);
        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(16, 10, 16, 10);
        l->setSpacing(6);
        // Disabled wins over red: an entry marked vermelho takes the error colour only while it
        // can be used.
        const QColor corTexto =
            !e.habilitado ? AppTheme::disabledColor() : (e.vermelho ? AppTheme::errorColor() : AppTheme::fontColor());
        auto *texto = new QLabel(e.texto, this);
        texto->setObjectName(QStringLiteral("texto"));
        QFont f = AppTheme::font(TextStyle::bodyLarge, e.negrito ? QFont::Bold : QFont::Normal);
        texto->setFont(f);
        texto->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(corTexto)));
        l->addWidget(texto);
        if (!e.chip.isEmpty()) {
            auto *chip = new QLabel(e.chip, this);
            chip->setObjectName(QStringLiteral("chip"));
            chip->setStyleSheet(QStringLiteral("background:%1;color:white;font-size:10px;border-radius:8px;padding:1px 7px;")
                                    .arg(AppTheme::css(AppTheme::secondary())));
            l->addWidget(chip);
        }
        l->addStretch(1);
        if (!e.subtitulo.isEmpty()) {
            auto *sub = new QLabel(this);
            sub->setObjectName(QStringLiteral("subtitulo"));
            sub->setFont(AppTheme::font(TextStyle::bodyMedium, QFont::Normal, 12));
            sub->setMaximumWidth(170);
            // At most three lines, cut with an ellipsis.
            const QFontMetrics fm(sub->font());
            // The wrapped height is measured first: with a line spacing of 16, four lines give
            // about 64, above the limit of 48, and the text is cut to 170 * 3 - 20 = 490 pixels in
            // all. Three lines or fewer stay whole.
            QString s = e.subtitulo;
            if (fm.boundingRect(QRect(0, 0, 170, 10000), Qt::TextWordWrap, s).height() > 3 * fm.lineSpacing())
                s = fm.elidedText(s, Qt::ElideRight, 170 * 3 - 20);
            sub->setText(s);
            // A short text stays on one line; only a long one wraps.
            sub->setWordWrap(fm.horizontalAdvance(s) > 170);
            sub->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            sub->setStyleSheet(QStringLiteral("color:%1;").arg(
                AppTheme::css(e.habilitado ? QColor(0xff616161) : AppTheme::disabledColor())));
            l->addWidget(sub);
        }
        // The scrolling column never squeezes a row below its text.
        setMinimumHeight(sizeHint().height());
    }

protected:
    void mousePressEvent(QMouseEvent *ev) override {
        // Recorded before the tap completes: the customer entry opens its popup here.
        menu_.tapPosition_ = ev->globalPosition().toPoint();
        // Taking the press makes this row the mouse grabber, so the release comes here even when
        // the pointer has left it.
        ev->accept();
    }
    void mouseReleaseEvent(QMouseEvent *ev) override {
        // Releasing outside the row cancels the click, and buttons other than the left one are
        // ignored.
        if (ev->button() != Qt::LeftButton || !rect().contains(ev->position().toPoint())) return;
        if (habilitado_ && acao_) menu_.executar(acao_);
    }
    void paintEvent(QPaintEvent *) override {
        if (habilitado_ && underMouse()) {
            QPainter p(this);
            p.fillRect(rect(), QColor(0xfff5f5f8));
        }
    }

private:
    MenuLateralWidget &menu_;
    std::function<void(QWidget *)> acao_;
    bool habilitado_;
};

// The fixed parts are built once here; only the content of coluna_ is replaced later. The
// controller and the app are held by reference and must outlive the menu.
MenuLateralWidget::MenuLateralWidget(PdvController &controller, AppController &app, QWidget *parent)
    : QFrame(parent), c_(controller), app_(app) {
    setObjectName(QStringLiteral("MenuLateralWidget"));
    setFixedWidth(350);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#MenuLateralWidget{background:white;}"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 8, 0, 0);
    col->setSpacing(0);

    auto *cabecalho = new QHBoxLayout;
    cabecalho->setContentsMargins(16, 4, 8, 8);
    auto *titulo = new QLabel(QStringLiteral("Menu"), this);
    titulo->setObjectName(QStringLiteral("TituloMenu"));
    titulo->setFont(AppTheme::font(TextStyle::headlineSmall, QFont::Bold));
    auto *telaCheia = new QToolButton(this);
    telaCheia->setObjectName(QStringLiteral("BtnTelaCheia"));
    telaCheia->setToolTip(QStringLiteral("Entrar/Sair do modo de tela cheia (F11)"));
    telaCheia->setIcon(app_icons::icon(AppIcon::fullscreen, AppTheme::fontColor()));
    telaCheia->setAutoRaise(true);
    telaCheia->setFocusPolicy(Qt::NoFocus);
    auto *fechar = new QToolButton(this);
    fechar->setObjectName(QStringLiteral("BtnFecharMenu"));
    fechar->setToolTip(QStringLiteral("Fechar o menu"));
    fechar->setIcon(app_icons::icon(AppIcon::close, AppTheme::fontColor()));
    fechar->setAutoRaise(true);
    fechar->setFocusPolicy(Qt::NoFocus);
    cabecalho->addWidget(titulo, 1);
    cabecalho->addWidget(telaCheia);
    cabecalho->addWidget(fechar);
    col->addLayout(cabecalho);
    connect(telaCheia, &QToolButton::clicked, this, [] { FullscreenPlugin::instance().toggle(); });
    connect(fechar, &QToolButton::clicked, this, [this] { emit fecharSolicitado(); });

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollMenuLateral"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *corpo = new QWidget;
    corpo->setStyleSheet(QStringLiteral("background:white;"));
    auto *corpoCol = new QVBoxLayout(corpo);
    corpoCol->setContentsMargins(0, 0, 0, 0);
    corpoCol->setSpacing(0);
    // Evaluated once, when the menu is built.
    if (!c_.isDelivery() && app_.baseCentralizada.ativada.value()) {
        StatusSincronizacaoDados dados;
        if (fonteStatus()) dados = fonteStatus()(app_);
        else dados.ativada = true;
        status_ = new StatusSincronizacaoCaixa(dados, corpo);
        corpoCol->addWidget(status_);
    }
    // These two are settled for the life of the menu: a later change of operator rebuilds the rows
    // but does not recompute them.
    outrasOperacoes_ = !app_.operadorAtendente();
    recebimentos_ = !c_.isDelivery() && !c_.isAtendimento();
    // The rows get a widget of their own, so a rebuild can empty coluna_ without touching the
    // status above.
    conteudo_ = new QWidget(corpo);
    coluna_ = new QVBoxLayout(conteudo_);
    coluna_->setContentsMargins(0, 0, 0, 0);
    coluna_->setSpacing(0);
    corpoCol->addWidget(conteudo_);
    corpoCol->addStretch(1);
    scroll->setWidget(corpo);
    col->addWidget(scroll, 1);

    auto ag = [this] { agendar(); };
    // A new sale object brings new properties, so the notifiers on the old one have to be replaced
    // before the rows are refreshed.
    notificadores_.push_back(c_.venda.addNotifier([this] {
        religarVenda();
        agendar();
    }));
    notificadores_.push_back(c_.qtdVendasCliente.addNotifier(ag));
    notificadores_.push_back(c_.configMesasComandas.addNotifier(ag));
    notificadores_.push_back(c_.nfeConfig.addNotifier(ag));
    notificadores_.push_back(app_.modoOffline.addNotifier(ag));
    notificadores_.push_back(app_.operador.addNotifier(ag));
    connect(&c_, &PdvController::vendaAlterada, this, [this] { agendar(); });
    connect(&c_, &PdvController::itemAdicionado, this, [this] { agendar(); });
    // Adding a notifier does not call it, so the first binding and the first build are done by
    // hand.
    religarVenda();
    reconstruir();
}

// acao comes by value, so it stays alive while it runs even if a rebuild discards the row that was
// clicked. Without a parent the menu itself is the context.
void MenuLateralWidget::executar(std::function<void(QWidget *)> acao) {
    // The drawer closes before the page or dialog of the entry opens, so that
    // the counter has its keys back as soon as that is done. The work runs
    // over the counter page; the menu itself goes later (never inside a
    // dialog the action opens).
    QWidget *ctx = parentWidget() ? parentWidget() : this;
    emit fecharSolicitado();
    acao(ctx);
}

// The source is read in the constructor only, so it has to be set before a menu is created to have
// an effect on it.
void MenuLateralWidget::setFonteStatusSincronizacao(std::function<StatusSincronizacaoDados(AppController &)> fonte) {
    fonteStatus() = std::move(fonte);
}

void MenuLateralWidget::religarVenda() {
    // Destroying the notifiers detaches them from the previous sale; without this they would pile
    // up, and a sale no longer shown could still cause rebuilds.
    notificadoresVenda_.clear();
    // The sale is used unchecked here and in entradas(), so the controller must hold one whenever
    // the menu exists.
    const auto &v = c_.venda.value();
    auto ag = [this] { agendar(); };
    notificadoresVenda_.push_back(v->itens.addNotifier(ag));
    notificadoresVenda_.push_back(v->cliente.addNotifier(ag));
    notificadoresVenda_.push_back(v->descontoPercentual.addNotifier(ag));
    notificadoresVenda_.push_back(v->observacao.addNotifier(ag));
    notificadoresVenda_.push_back(v->cpfCnpjNotaFiscal.addNotifier(ag));
    notificadoresVenda_.push_back(v->dataHoraCriado.addNotifier(ag));
    notificadoresVenda_.push_back(v->taxasServico.addNotifier(ag));
    notificadoresVenda_.push_back(v->versao.addNotifier(ag));
}

void MenuLateralWidget::agendar() {
    // Five properties changed in one go ask five times and cause a single rebuild.
    if (agendado_) return;
    agendado_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so a change made during the rebuild can schedule the next one. Passing
        // this as the timer's context drops the call if the menu is destroyed before it runs.
        agendado_ = false;
        reconstruir();
    });
}

// An empty acesso leaves the entry open to every role; otherwise the logged operator's role must
// be in the list.
bool MenuLateralWidget::visivelPorAcesso(const std::vector<EnumFuncaoOperador> &acesso) const {
    if (acesso.empty()) return true;
    const auto &op = app_.operador.value();
    if (!op) return true;  // a system without operators sees everything
    return std::find(acesso.begin(), acesso.end(), op->funcao) != acesso.end();
}

// Lists the rows in display order within their groups, hidden ones included with visivel false.
// Values such as alterada are read once here, so a row reflects the sale as it was at the last
// rebuild, while its action reaches the controller at the time it runs.
std::vector<MenuLateralWidget::Entrada> MenuLateralWidget::entradas() const {
    PdvController &c = c_;
    const auto &v = c.venda.value();
    const bool alterada = v->alterada();
    const bool atendimento = c.isAtendimento();
    const bool negociacao = c.isNegociacao();
    const bool temItens = !v->itensNaoCancelados().isEmpty();
    const auto &mc = c.configMesasComandas.value();
    const bool tipoMesas = mc && mc->tipoAtendimento == EnumTipoAtendimentoConfig::mesas;
    const std::vector<EnumFuncaoOperador> caixaAdmin{EnumFuncaoOperador::caixa, EnumFuncaoOperador::admin};
    const QString termo = QStringLiteral("Negociação").toLower();
    const QString termos = QStringLiteral("Negociações").toLower();
    auto guard = [this](std::function<void(QWidget *)> f) {
        // f is copied into the action, which outlives this call. The inner lambda takes f and ctx
        // by reference, which relies on onShowError() running it before it returns.
        return [this, f](QWidget *ctx) { c_.onShowError(ctx, [&] { f(ctx); }); };
    };
    // Errors of these actions are shown by the menu itself.
    auto proprio = [this](std::function<void(QWidget *)> f) {
        return [this, f](QWidget *ctx) {
            try {
                f(ctx);
            } catch (const std::exception &e) {
                c_.dialogos().erro(ctx, exceptionText(e));
            }
        };
    };

    std::vector<Entrada> r;
    // The braces below fill Entrada by position; two neighbouring booleans swapped would still
    // compile and silently change how the row looks or works.
    auto add = [&](Entrada e) { r.push_back(std::move(e)); };

    // ---- Negociação
    add({kNegociacao, QStringLiteral("Buscar ") + termos, caixaAdmin, true, !alterada && !atendimento, false, false, {}, {}, false,
         guard([this](QWidget *ctx) { c_.buscarVendasOptionMenu(ctx); })});
    // The chip appears from 1 up; an unset count or 0 gives an empty text, which the row leaves
    // out.
    const auto qtd = c.qtdVendasCliente.value();
    add({kNegociacao, QStringLiteral("Últimas ") + termos, caixaAdmin, true, true, false, false, {},
         qtd && *qtd >= 1 ? QString::number(*qtd) : QString(), false,
         guard([this](QWidget *ctx) { c_.ultimasNegociacoesOptionMenu(ctx); })});
    add({kNegociacao, QStringLiteral("Finalizar atendimentos"), caixaAdmin, c.visibleFinalizarAtendimentos(), !alterada && negociacao,
         false, false, {}, {}, false, guard([this](QWidget *ctx) { c_.finalizarAtendimentosOptionMenu(ctx); })});
    add({kNegociacao, QStringLiteral("Excluir ") + termo, caixaAdmin, atendimento, c.enabledExcluirNegociacao(), false, true, {}, {},
         false, proprio([this](QWidget *ctx) { c_.excluirNegociacao(ctx); })});
    add({kNegociacao, QStringLiteral("Cancelar operação"), {}, true, alterada, false, false, {}, {}, false,
         proprio([this](QWidget *ctx) { c_.cancelarOperacaoOptionMenu(ctx); })});
    add({kNegociacao, QStringLiteral("Transferir produtos"), {}, atendimento && tipoMesas, !alterada && temItens, false, false, {}, {},
         true, guard([this](QWidget *ctx) { c_.transferirProdutosOptionMenu(ctx); })});
    const auto &cliente = v->cliente.value();
    add({kNegociacao, QStringLiteral("Cliente"), {}, true, true, cliente != nullptr, false,
         cliente ? cliente->nome.value() : QStringLiteral("Não selecionado"), {}, false,
         guard([this](QWidget *ctx) {
             // The position was stored by the press that led to this click.
             c_.clienteOptionMenu(ctx, tapPosition_);
             // The notifier follows the customer pointer, not the name inside it, so a rebuild is
             // asked for explicitly; the cast is needed because entradas() is const.
             const_cast<MenuLateralWidget *>(this)->agendar();
         })});
    add({kNegociacao, QStringLiteral("Desconto na venda"), {}, true, temItens, v->temDesconto(), false,
         ext::numberFormat(v->descontoPercentual.value(), 2) + QStringLiteral("%"), {}, false,
         guard([this](QWidget *ctx) { c_.descontoGlobalOptionMenu(ctx); })});
    // A text of blanks does not count as set, though it is still passed on as given.
    const QString obs = v->observacao.value().value_or(QString());
    add({kNegociacao, QStringLiteral("Observação"), {}, true, true, !obs.trimmed().isEmpty(), false, obs, {}, false,
         guard([this](QWidget *ctx) { c_.observacaoVendaOptionMenu(ctx); })});
    add({kNegociacao, QStringLiteral("Recebimentos"), {}, recebimentos_, !atendimento, false, false, {}, {}, false,
         guard([this](QWidget *ctx) {
             // The controller decides when to read and hands the reading over as leitura; the menu
             // only wraps it in the loading dialog.
             c_.recebimentosOptionMenu(ctx, [ctx](const std::function<void()> &leitura) {
                 LoadingDialog::inProgressOnUi<void>(ctx, QStringLiteral("Buscando recebimentos..."),
                                                     [&](LoadingDialogController &) { leitura(); });
             });
         })});
    add({kNegociacao, QStringLiteral("Taxas de serviço"), caixaAdmin, atendimento, true, false, false,
         ext::money(v->valorTotalTaxasServico()), {}, false, guard([this](QWidget *ctx) { c_.taxasServicoOptionMenu(ctx); })});
    add({kNegociacao, QStringLiteral("Imprimir"), {}, atendimento, c.enableOpcaoImprimir(), false, false, {}, {}, false,
         guard([this](QWidget *ctx) { c_.imprimirOptionMenu(ctx); })});
    add({kNegociacao, QStringLiteral("Visualizar conferência"), {}, atendimento, c.enableOpcaoImprimir(), false, false, {}, {}, false,
         guard([this](QWidget *ctx) { c_.visualizarConferenciaOptionMenu(ctx); })});

    // ---- NFC-e
    const QString cpf = v->cpfCnpjNotaFiscal.value().value_or(QString());
    add({kNfce, QStringLiteral("Configurações NFC-e"), caixaAdmin, true, true, false, false, {}, {}, false,
         guard([this](QWidget *ctx) { c_.configuracoesNfceOptionMenu(ctx); })});
    // Not wrapped like the others: alternarContingencia() catches its own errors and schedules the
    // rebuild.
    add({kNfce, QStringLiteral("Contingência offline"), {}, true, true, false, false, {},
         app_.modoOffline.value() ? QStringLiteral("Habilitado") : QString(), false,
         [this](QWidget *ctx) { const_cast<MenuLateralWidget *>(this)->alternarContingencia(ctx); }});
    // With a customer on the sale the entry is disabled, so the document is typed here only for a
    // sale without one.
    add({kNfce, QStringLiteral("CPF/CNPJ na nota"), caixaAdmin, c.nfcHabilitada(), cliente == nullptr, !cpf.isEmpty(), false, cpf, {},
         false, guard([this](QWidget *ctx) { c_.cpfCnpjNotaOptionMenu(ctx); })});

    // ---- Outras operações
    const bool caixaLivre = !alterada && !atendimento;
    // The four till entries share one condition: the sale has no changes and isAtendimento() is
    // false.
    add({kOutras, QStringLiteral("Sangria"), caixaAdmin, true, caixaLivre, false, false, {}, {}, false,
         guard([this](QWidget *ctx) { c_.sangriaOptionMenu(ctx); })});
    add({kOutras, QStringLiteral("Suprimento"), caixaAdmin, true, caixaLivre, false, false, {}, {}, false,
         guard([this](QWidget *ctx) { c_.suprimentoOptionMenu(ctx); })});
    add({kOutras, QStringLiteral("Buscar sangrias/suprimentos"), caixaAdmin, true, caixaLivre, false, false, {}, {}, false,
         guard([this](QWidget *ctx) { c_.buscarSangriaSuprimentoOptionMenu(ctx); })});
    add({kOutras, QStringLiteral("Totais em caixa"), caixaAdmin, true, caixaLivre, false, false, {}, {}, false,
         guard([this](QWidget *ctx) { c_.totaisEmCaixaOptionMenu(ctx); })});

    // ---- Opções
    add({kOpcoes, QStringLiteral("Customização PDV"), {}, true, true, false, false, {}, {}, false,
         guard([this](QWidget *ctx) { c_.customizacaoPDVOptionMenu(ctx); })});
    add({kOpcoes, QStringLiteral("Número de atendimento"), {EnumFuncaoOperador::admin, EnumFuncaoOperador::caixa}, true, true, false,
         false, {}, {}, false, guard([this](QWidget *ctx) { c_.numeroAtendimentoOptionMenu(ctx); })});
    add({kOpcoes, QStringLiteral("Abrir gaveta"), caixaAdmin, true, true, false, false, {}, {}, false,
         guard([this](QWidget *ctx) { c_.abrirGavetaOptionMenu(ctx); })});
    add({kOpcoes, QStringLiteral("Menu fiscal"), {}, app_.isPAFNFCe(), true, false, false, {}, {}, false,
         guard([this](QWidget *ctx) { c_.menuFiscal(ctx); })});
    add({kOpcoes, QStringLiteral("Sair"), {}, true, true, false, true, {}, {}, false,
         guard([this](QWidget *ctx) { c_.sairCaixaOptionMenu(ctx); })});

    const QStringList visiveis = grupos();
    // An entry has to pass three filters: its own condition, the operator's role and its group
    // being present. Sangria with an operator who is neither caixa nor admin passes the first and
    // fails the second.
    for (auto &e : r) e.visivel = e.visivel && visivelPorAcesso(e.acesso) && visiveis.contains(e.grupo);
    return r;
}

// The order here is the order on screen. Having no operator counts as allowed for the NFC-e group,
// as in visivelPorAcesso().
QStringList MenuLateralWidget::grupos() const {
    QStringList g{kNegociacao};
    const auto &op = app_.operador.value();
    if (c_.nfcConfigurada() && (!op || op->funcao == EnumFuncaoOperador::caixa || op->funcao == EnumFuncaoOperador::admin)) g << kNfce;
    if (outrasOperacoes_) g << kOutras;
    g << kOpcoes;
    return g;
}

// Null when the row is hidden or has not been built. Discarded rows lose their object name, so one
// waiting to be deleted is not found in place of its successor.
QWidget *MenuLateralWidget::linha(const QString &texto) const { return conteudo_->findChild<QWidget *>(texto); }

void MenuLateralWidget::reconstruir() {
    // takeAt() hands over the layout item but leaves the widget with its parent, so the two are
    // disposed of separately.
    while (QLayoutItem *item = coluna_->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // A row may still be running its action; it goes later, nameless.
            w->setObjectName(QString());
            modular::Modular::discard(w);
        }
        delete item;
    }
    auto divisor = [this] {
        auto *d = new QFrame(conteudo_);
        d->setFrameShape(QFrame::HLine);
        d->setStyleSheet(QStringLiteral("color:#e0e0e0;"));
        coluna_->addWidget(d);
    };
    const auto lista = entradas();
    for (const QString &g : grupos()) {
        divisor();
        auto *titulo = new QLabel(g, conteudo_);
        titulo->setObjectName(QStringLiteral("Grupo ") + g);
        titulo->setFont(AppTheme::font(TextStyle::titleMedium, QFont::Bold));
        titulo->setContentsMargins(16, 10, 16, 4);
        titulo->setMinimumHeight(titulo->sizeHint().height());
        coluna_->addWidget(titulo);
        for (const auto &e : lista) {
            if (e.grupo != g || !e.visivel) continue;
            coluna_->addWidget(new MenuLateralItem(*this, e, conteudo_));
            // A hidden entry was skipped above, so it leaves no stray divider.
            if (e.divisorDepois) divisor();
        }
        auto *espaco = new QWidget(conteudo_);
        espaco->setFixedHeight(12);
        coluna_->addWidget(espaco);
    }
}

// Turns offline contingency on or off, going by whether the configuration holds an entry date. No
// configuration counts as off.
void MenuLateralWidget::alternarContingencia(QWidget *ctx) {
    try {
        const auto &config = c_.nfeConfig.value();
        if (!config || !config->dataHoraEntradaEmContingencia) {
            const QString atual = config ? config->justificativaContingenciaNfce.value_or(QString()) : QString();
            // Cancelling gives no text and changes nothing; confirming passes on the present time
            // together with the text.
            if (const auto texto = InformarJustificativaNfceOfflineDialog::show(ctx, atual))
                c_.atualizarNfcConfingenciaOffline(QDateTime::currentDateTime(), *texto);
        } else if (ConfirmDialog::confirm(ctx, std::nullopt, QStringLiteral("Desabilitar contingência offline?"),
                                          QStringLiteral("DESABILITAR"))) {
            // No date means off; the justification is emptied with it.
            c_.atualizarNfcConfingenciaOffline(std::nullopt, QString());
        }
    } catch (const std::exception &e) {
        c_.dialogos().erro(ctx, exceptionText(e));
    }
    // Asked for in every case, also after a cancelled dialog or an error.
    agendar();
}
