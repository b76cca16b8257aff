/*
 * Shows one delivery order in detail by working out a plain model first and drawing from it
 * afterwards. calcular reads the controllers and the sale into a Modelo of finished texts, amounts
 * and options; a reaction hands that to desenhar, which replaces the whole body. secoes fills the
 * scrolling column and desenharRodape the footer, which a resize can also rebuild alone from the
 * stored model. Clicks in the footer or its menu go through acoes(), which addresses the order the
 * controller holds at that moment.
 */
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_widget.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/modules/integracoes/delivery/helper/delivery_pedido_status.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_button_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_ordem_pagamento_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_informacoes_auxiliares.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_pecas.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_status_widget.h"
#include "app/modules/integracoes/delivery/pages/enums/delivery_status_cores.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/shared/components/popup_menu/default_popup_menu.h"
#include "app/shared/components/widgets/lista_sob_demanda.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <set>
#include <utility>

using namespace delivery_pecas;

namespace {

constexpr int kLarguraMinimaLinha = 500;

// Wraps by default, so a long text grows downwards; the column has no horizontal scroll bar to
// reach anything wider than the view.
QLabel *texto(const QString &t, TextStyle estilo = TextStyle::bodyMedium, int peso = -1) {
    auto *l = new QLabel(t);
    l->setFont(AppTheme::font(estilo, peso));
    l->setWordWrap(true);
    return l;
}

// A section title: large body at medium weight, 30 above and 5 below.
void titulo(QVBoxLayout *l, const QString &t) {
    l->addSpacing(30);
    auto *r = texto(t, TextStyle::bodyLarge, QFont::Medium);
    r->setObjectName(QStringLiteral("titulo"));
    l->addWidget(r);
    l->addSpacing(5);
}

// The description takes the spare width and may wrap, while the amount stays on one line at the
// right edge.
QWidget *descricaoEValor(const QString &descricao, double valor, bool negrito) {
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("linhaTotal"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 2, 0, 2);
    l->addWidget(texto(descricao), 1);
    auto *v = texto(ext::money(valor), TextStyle::bodyMedium, negrito ? 700 : -1);
    v->setWordWrap(false);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(v);
    return w;
}

// Only Pix gets a composed text. Pix charged in advance says so whatever the delivery type;
// otherwise delivery to an address gives "Cobrança na Entrega - Pix", and any other type, an unset
// one included, gives "Retirada". The remaining forms show the description of the charging moment,
// or nothing when there is none.
QString cobranca(const VendaDeliveryStore &d) {
    const auto pag = d.pagamento.value();
    const auto forma = pag ? pag->formaPagamentoEntrega.value() : std::nullopt;
    const auto momento = pag ? pag->momentoCobranca.value() : std::nullopt;
    if (forma == EnumDeliveryFormaPagamentoEntrega::pix) {
        if (momento == EnumDeliveryMomentoCobranca::cobrancaAntecipada) return QStringLiteral("Cobrança antecipada - Pix");
        const bool endereco = d.tipoEntrega.value() == EnumDeliveryTipoEntrega::entregaNoEndereco;
        return QStringLiteral("Cobrança na ") + (endereco ? QStringLiteral("Entrega") : QStringLiteral("Retirada")) +
               QStringLiteral(" - Pix");
    }
    return momento ? enumDescricao(*momento) : QString();
}

// The kinds of payment present among the sale's forms, in the order shown.
QStringList tiposPagamento(const VendaStore &p) {
    // A set, so repeated forms count once: two Pix payments and one in cash give "Dinheiro",
    // "Pix", in the table's order and not in the order of payment.
    std::set<EnumFormaPagamento> presentes;
    if (const auto pag = p.pagamento.value())
        for (const auto &f : pag->formasPagamentos()) presentes.insert(f->formaPagamento.value());
    using F = EnumFormaPagamento;
    // This table sets both the wording and the order. A kind absent from it is not shown, so a new
    // enum value needs a row here.
    const std::pair<F, const char *> ordem[] = {
        {F::cartaoCredito, "Cartão de crédito"}, {F::cartaoDebito, "Cartão de débito"}, {F::valeAlimentacao, "Vale Alimentação"},
        {F::valeRefeicao, "Vale Refeição"},      {F::crediario, "Crediário"},           {F::dinheiro, "Dinheiro"},
        {F::pix, "Pix"},                          {F::outros, "Outros"},
    };
    QStringList r;
    for (const auto &[f, nome] : ordem)
        if (presentes.count(f)) r << QString::fromUtf8(nome);
    return r;
}

// Describes the payment agreed for the delivery, as the form's name plus at most one detail line:
// the change for cash, or the card brand for other forms when it is not blank. For Pix the name is
// left empty here; cobranca already names it.
QStringList pagamentoNaEntrega(const VendaStore &p, const VendaDeliveryPagamentoStore &pag) {
    const auto forma = pag.formaPagamentoEntrega.value();
    if (!forma) return {};
    QStringList r;
    r << (*forma == EnumDeliveryFormaPagamentoEntrega::pix ? QString() : enumDescricao(*forma));
    if (*forma == EnumDeliveryFormaPagamentoEntrega::dinheiro) {
        const double troco = pag.troco.value();
        QString linha = QStringLiteral("Troco para: ") + ext::money(troco);
        const double total = p.valorTotal();
        // troco is the amount the customer will hand over, not the change itself. With 100 against
        // a total of 87.5, the line adds 12.5 to take along; an amount equal to the total or below
        // it adds nothing.
        if (troco > 0 && troco > total) linha += QStringLiteral(", levar ") + ext::money(toRound(troco - total, 2));
        r << linha;
    } else if (const QString bandeira = pag.bandeiraCartao.value().value_or(QString()).trimmed(); !bandeira.isEmpty()) {
        r << QStringLiteral("Bandeira: ") + bandeira;
    }
    return r;
}

// A missing customer, address or city counts the same as a city without its code, so the chain can
// break at any link.
bool semCodigoCidade(const VendaStore &p) {
    const auto cliente = p.cliente.value();
    const auto endereco = cliente ? cliente->endereco.value() : nullptr;
    const auto cidade = endereco ? endereco->cidade.value() : nullptr;
    return !cidade || !cidade->codCidade.value();
}

}  // namespace

DeliveryPedidoWidget::DeliveryPedidoWidget(DeliveryController *controller, DeliveryPedidoController *pedidoController,
                                           QWidget *parent)
    : QWidget(parent), controller_(controller), pedidoController_(pedidoController),
      ganchos_(DeliveryPedidoAcoesGanchos::atuais()), raiz_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("DeliveryPedidoWidget"));
    raiz_->setContentsMargins(0, 0, 0, 0);
    raiz_->setSpacing(0);
    // The first function collects what the view depends on: a value that should trigger a redraw
    // has to be read in calcular, not in desenhar.
    reacao_ = observable::reaction([this] { return calcular(); }, [this](const Modelo &m) { desenhar(m); });
    // Draws once directly, so the view has a body as soon as it is constructed.
    desenhar(calcular());
}

// The reaction is dropped while all members still stand, so no redraw can reach a view that is
// half destroyed.
DeliveryPedidoWidget::~DeliveryPedidoWidget() { reacao_.reset(); }

// Built anew for each action, so it carries the current hooks and the order held now instead of
// the one held when the button was made. controller_ is dereferenced, so it must be set before an
// action runs, although calcular also works without it.
DeliveryPedidoAcoes DeliveryPedidoWidget::acoes() {
    return DeliveryPedidoAcoes(*controller_, this, pedidoController_ ? pedidoController_->pedido.value() : nullptr, ganchos_);
}

// The state starts as vazio, so returning early without a controller or an order yields the "no
// order" view. Loading is tested before the order, so an order still held during a reload is not
// drawn.
DeliveryPedidoWidget::Modelo DeliveryPedidoWidget::calcular() const {
    Modelo m;
    if (!pedidoController_) return m;
    if (pedidoController_->isLoading.value()) {
        m.estado = Modelo::Estado::carregando;
        return m;
    }
    m.pedido = pedidoController_->pedido.value();
    if (!m.pedido) return m;
    m.estado = Modelo::Estado::pedido;
    const VendaStore &p = *m.pedido;
    // Each sum over the lines once: the panel follows every line it read, per read.
    const VendaStore::UmaLeitura leitura(p);
    const auto d = p.delivery.value();
    const auto cliente = p.cliente.value();

    m.titulo = QStringLiteral("Venda - ") + p.codigoVendaDisplay();
    m.origem = QStringLiteral("Pedido realizado no ") + p.integrador();
    m.auxiliar = p.isIFood() || p.isCatalogoOnline();
    if (p.dataHoraCriado.value()) m.data = ext::formatted(*p.dataHoraCriado.value());
    m.cliente = p.clienteDisplay();
    m.cancelada = p.cancelada();
    if (p.idNotaFiscal.value()) m.nota = m.cancelada ? QStringLiteral("NFC-e Cancelada") : QStringLiteral("NFC-e Emitida");
    if (cliente) {
        const QString cpf = cliente->cpf.value().value_or(QString()).trimmed();
        // The CPF wins; the CNPJ is used only when the CPF is missing or blank after trimming.
        const QString doc = cpf.isEmpty() ? cliente->cnpj.value().value_or(QString()).trimmed() : cpf;
        if (!doc.isEmpty()) m.documento = QStringLiteral("Documento: ") + doc;
        if (const auto e = cliente->endereco.value()) m.endereco = e->enderecoCompleto().trimmed();
        m.fone = cliente->fone.value().value_or(QString());
    }
    // Only iFood orders get this warning and its button; other orders may lack a city code without
    // notice.
    m.avisoEndereco = p.isIFood() && semCodigoCidade(p);
    m.numeroAtendimento = p.numeroAtendimento.value();
    if (d) {
        if (d->tipoEntrega.value()) m.tipoEntrega = enumDescricao(*d->tipoEntrega.value());
        m.cobranca = cobranca(*d);
    }
    m.observacao = p.observacao.value().value_or(QString()).trimmed();

    // Each multi-flavour composition is drawn once, at its first item, with
    // all of its flavours wherever they stand: one pass over the items.
    QHash<QString, qsizetype> composicoes;
    const auto itens = p.itens.value();
    m.itens.reserve(itens.size());
    for (const auto &item : itens) {
        if (!item->composicao) {
            m.itens.append({item, {}});
            continue;
        }
        const QString id = item->composicao->base.id.value_or(QString());
        // For the items A, X1, B, X2, where X1 and X2 share a composition, the result is A, X1
        // with flavours X1 and X2, then B. X2 is added to the entry at index 1 and gets no line of
        // its own.
        if (const auto onde = composicoes.constFind(id); onde != composicoes.cend()) {
            m.itens[*onde].second << item;
            continue;
        }
        // The size before the append is the index the new entry will have. Entries are only ever
        // appended, so stored indexes stay valid for the whole pass.
        composicoes.insert(id, m.itens.size());
        m.itens.append({item, {item}});
    }
    m.ordens = p.ordensPagamento.value();

    const double liquido = p.valorTotalLiquidoItens();
    m.totais << Linha{QStringLiteral("Valor itens"), liquido};
    if (p.temDesconto())
        m.totais << Linha{QStringLiteral("Desconto (") + ext::percent(p.descontoPercentual.value()) + QLatin1Char(')'),
                          p.preco.descontoReaisTotal()};
    const auto taxa = d ? d->taxaEntrega.value() : nullptr;
    // This row is present even without a delivery fee, showing zero, unlike the discount and
    // change rows, which appear only when they apply.
    m.totais << Linha{QStringLiteral("Taxa de entrega"), taxa ? taxa->valor.value() : 0.0};
    // Service fees are worked out on the net value of the items, not on the total with delivery.
    for (const auto &t : p.taxasServicoSelecionadas()) m.totais << Linha{t->nome, t->calcularValor(liquido)};
    // The total is the sale's own figure and not a sum of the rows above, so adding or removing a
    // row here does not change it.
    m.totais << Linha{QStringLiteral("Total a pagar"), p.valorTotal(), true};
    m.totais << Linha{QStringLiteral("Total pago"), p.valorPago()};
    if (p.valorTroco() > 0) m.totais << Linha{QStringLiteral("Troco"), p.valorTroco()};

    const auto pagEntrega = d ? d->pagamento.value() : nullptr;
    const bool temFormas = p.temPagamento();
    // The heading needs both a registered payment and a form agreed for the delivery; with only
    // one of them, the payment lines appear without it.
    if (temFormas && pagEntrega && pagEntrega->formaPagamentoEntrega.value()) {
        const QString pago = p.pagoDescricaoDisplay().trimmed();
        m.tituloPagamento = QStringLiteral("Forma de pagamento") + (pago.isEmpty() ? QString() : QStringLiteral(" (") + pago + ')');
    }
    // Payments registered on the sale take precedence; what was agreed for the delivery is shown
    // only while there are none.
    if (temFormas) m.pagamento = tiposPagamento(p);
    else if (pagEntrega) m.pagamento = pagamentoNaEntrega(p, *pagEntrega);

    // The device list is consulted only for orders created elsewhere, so for the terminal's own
    // orders the box stays out of the view.
    if (!p.criadoPeloProprioDispositivo() && controller_)
        m.outroDispositivo = delivery_pedido::nomeDispositivo(p, controller_->dispositivos.value());

    // Offered and enabled are separate: deleting and editing are always offered and at most greyed
    // out, whereas the NFC-e option is left out entirely unless the board and the sale both call
    // for it. Once offered, it still stays disabled until the sale is finished and emission is
    // allowed.
    m.excluir = {true, delivery_pedido::podeExcluir(p)};
    m.editar = {true, delivery_pedido::podeEditarNoDetalhe(p)};
    if (controller_ && controller_->mostrarBotaoEmitirNFCe.value() && p.showButtonNFCe())
        m.nfce = {true, controller_->podeEmitirNFCe.value() && p.vendaFinalizada()};
    m.proximo = delivery_pedido::proximaAcao(p);
    return m;
}

void DeliveryPedidoWidget::desenhar(const Modelo &m) {
    // Read before anything is replaced, since the scroll area goes away with the old body.
    const int rolado = rolagem_ ? rolagem_->verticalScrollBar()->value() : 0;
    // A reload hands new objects for the same order: it is told by its id.
    const auto id = [](const VendaPtr &p) { return p ? p->base.value().id : std::nullopt; };
    // The same object counts as the same order, and so do two objects with equal ids. The id must
    // be present, as otherwise two different orders without one would compare equal and inherit
    // each other's scroll position.
    const bool mesmoPedido = modelo_.pedido == m.pedido || (id(m.pedido) && id(modelo_.pedido) == id(m.pedido));
    // The lines of the order drawn so far: drawn anew, they keep their heights.
    const LinhasSobDemanda *itensAntes =
        mesmoPedido && rolagem_ ? rolagem_->findChild<LinhasSobDemanda *>(QStringLiteral("itens")) : nullptr;
    // Stored only after the comparison with the previous order above, and before desenharRodape,
    // which reads modelo_ and not the argument.
    modelo_ = m;
    // The old body is still used after this call, by hide() and through itensAntes in secoes, so
    // discard must not destroy it on the spot.
    if (corpo_) modular::Modular::discard(corpo_);
    if (corpo_) corpo_->hide();
    corpo_ = new QWidget;
    raiz_->addWidget(corpo_);
    auto *l = new QVBoxLayout(corpo_);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // These pointed into the old body. The loading and empty views return without setting them
    // again, and a null rodapeLinha_ is what makes a resize skip the footer.
    rolagem_ = nullptr;
    rodape_ = nullptr;
    rodapeLinha_ = nullptr;
    // Forgetting the last footer shape forces the new, empty footer to be filled even when the
    // width has not changed.
    emLinha_.reset();
    if (m.estado == Modelo::Estado::carregando) {
        l->addWidget(new LoadWidget(true, QString(), true));
        return;
    }
    if (m.estado == Modelo::Estado::vazio) {
        l->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhum pedido selecionado.")));
        return;
    }
    rolagem_ = new QScrollArea;
    rolagem_->setObjectName(QStringLiteral("rolagem"));
    rolagem_->setFrameShape(QFrame::NoFrame);
    rolagem_->setWidgetResizable(true);
    rolagem_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem_->setWidget(secoes(m, itensAntes));
    l->addWidget(rolagem_, 1);
    rodape_ = new QWidget;
    rodape_->setObjectName(QStringLiteral("rodape"));
    rodapeLinha_ = new QHBoxLayout(rodape_);
    rodapeLinha_->setContentsMargins(15, 10, 15, 10);
    l->addWidget(rodape_);
    desenharRodape();
    if (mesmoPedido && rolado > 0 && isVisible()) {
        // Laid out now, so that the scroll has its range: the order stays where it was read.
        raiz_->activate();
        corpo_->show();
        // The scroll bar limits the value to its range: if the order was read at 900 and its new
        // maximum is 600, the view ends at 600, the bottom.
        rolagem_->verticalScrollBar()->setValue(rolado);
    }
}

// Builds the column from top to bottom in reading order; optional sections leave no heading behind
// when their data is missing. The caller's scroll area takes ownership of the returned widget.
QWidget *DeliveryPedidoWidget::secoes(const Modelo &m, const LinhasSobDemanda *itensAntes) {
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("secoes"));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(15, 15, 15, 0);
    l->setSpacing(2);
    const VendaPtr &p = m.pedido;

    auto *t = texto(m.titulo, TextStyle::titleLarge);
    t->setObjectName(QStringLiteral("tituloVenda"));
    l->addWidget(t);
    l->addWidget(texto(m.origem));
    if (m.auxiliar) l->addWidget(new DeliveryPedidoInformacoesAuxiliares(p->delivery.value()));
    auto *linhaData = new QHBoxLayout;
    linhaData->addWidget(texto(m.data, TextStyle::bodySmall), 1);
    // The badge follows the sale by itself. Its elapsed time is not part of Modelo, so a tick need
    // not rebuild this column.
    linhaData->addWidget(new DeliveryPedidoStatusWidget(p));
    l->addLayout(linhaData);
    auto *linhaCliente = new QHBoxLayout;
    auto *c = texto(m.cliente, TextStyle::bodyLarge, QFont::Medium);
    c->setObjectName(QStringLiteral("cliente"));
    linhaCliente->addWidget(c, 1);
    if (m.nota) {
        auto *n = pilula(*m.nota, m.cancelada ? vermelho : verde);
        n->setObjectName(QStringLiteral("nota"));
        linhaCliente->addWidget(n);
    }
    l->addLayout(linhaCliente);
    if (!m.documento.isEmpty()) l->addWidget(texto(m.documento));
    if (!m.endereco.isEmpty()) {
        auto *e = texto(m.endereco);
        // Room for three lines and two spare pixels: at a line spacing of 18 that is 56 pixels,
        // and a longer address is cut off there.
        e->setMaximumHeight(e->fontMetrics().lineSpacing() * 3 + 2);
        l->addWidget(e);
    }
    l->addWidget(texto(m.fone));
    if (m.avisoEndereco) {
        l->addSpacing(15);
        auto *a = texto(QStringLiteral("O endereço do cliente não foi encontrado."));
        a->setStyleSheet(QStringLiteral("color: %1;").arg(vermelho.name()));
        l->addWidget(a);
        auto *b = new DeliveryButtonWidget(QStringLiteral("SELECIONAR CLIENTE"), vermelhoClaro, vermelho,
                                           [this] { acoes().selecionarCliente(); }, false, std::nullopt, true, vermelhoToque);
        l->addWidget(b);
    }

    if (m.numeroAtendimento) titulo(l, QStringLiteral("Número de atendimento: ") + QString::number(*m.numeroAtendimento));
    titulo(l, QStringLiteral("Entrega/Cobrança"));
    l->addWidget(texto(m.tipoEntrega));
    auto *cob = texto(m.cobranca);
    cob->setObjectName(QStringLiteral("cobranca"));
    l->addWidget(cob);
    if (!m.observacao.isEmpty()) {
        titulo(l, QStringLiteral("Observação"));
        l->addWidget(texto(m.observacao));
    }
    titulo(l, QStringLiteral("Itens"));
    // Only the lines in sight are widgets: a party order draws as fast as a small one.
    auto *itens = new LinhasSobDemanda(l->spacing());
    itens->setObjectName(QStringLiteral("itens"));
    l->addWidget(itens);
    // Copied into the function below, because lines are created later, as they come into sight,
    // when the model passed in may be gone.
    const auto linhas = m.itens;
    // A plain item passes an empty flavour list; a composition passes its first item together with
    // all of its flavours.
    auto linha = [linhas](int i) {
        return new ResumoItemWidget(linhas[i].first, false, false, false, linhas[i].second, nullptr,
                                    ResumoItemWidget::QuantidadeSabor::comoQuantidade);
    };
    if (itensAntes) itens->definir(int(linhas.size()), linha, *itensAntes);
    else itens->definir(int(linhas.size()), linha);
    if (!m.ordens.isEmpty()) {
        titulo(l, QStringLiteral("Ordem de pagamento"));
        for (const auto &o : m.ordens) l->addWidget(new DeliveryOrdemPagamentoWidget(o));
    }
    titulo(l, QStringLiteral("Totais"));
    for (const auto &linha : m.totais) l->addWidget(descricaoEValor(linha.descricao, linha.valor, linha.negrito));
    // A heading brings its own 30 pixels of space above, so without one the same gap is added by
    // hand.
    if (m.tituloPagamento) titulo(l, *m.tituloPagamento);
    else l->addSpacing(30);
    for (const auto &linha : m.pagamento) {
        auto *r = texto(linha);
        r->setObjectName(QStringLiteral("pagamento"));
        l->addWidget(r);
    }
    if (m.outroDispositivo) {
        l->addSpacing(30);
        auto *caixa = new CaixaDispositivo(24, 20, AppTheme::font(TextStyle::bodyLarge, QFont::Medium));
        caixa->setNome(*m.outroDispositivo);
        l->addWidget(caixa);
    }
    l->addSpacing(75);
    // Takes up the leftover height, so a short order stays at the top instead of spreading its
    // sections apart.
    l->addStretch(1);
    return w;
}

// Called after every redraw and on every resize, but rebuilds only when the width crosses the
// limit: 501 pixels gives separate buttons, 500 gives the single menu button.
void DeliveryPedidoWidget::desenharRodape() {
    if (!rodapeLinha_) return;
    const bool emLinha = width() > kLarguraMinimaLinha;
    // An empty emLinha_ equals neither true nor false, so the first call after a redraw passes
    // this check.
    if (emLinha_ == emLinha) return;
    emLinha_ = emLinha;
    limparLista(rodapeLinha_);
    const Modelo &m = modelo_;
    // A cancelled order gets no options. The next-status button below does not depend on this and
    // follows m.proximo alone.
    if (!m.cancelada) {
        if (emLinha) {
            rodapeLinha_->addWidget(new DeliveryButtonWidget(QStringLiteral("EXCLUIR"), vermelhoClaro, vermelho,
                                                             [this] { acoes().excluir(); }, true, std::nullopt,
                                                             m.excluir.habilitada, vermelhoToque));
            rodapeLinha_->addWidget(new DeliveryButtonWidget(QStringLiteral("EDITAR"), azulClaro, azul,
                                                             [this] { acoes().editar(); }, true, std::nullopt,
                                                             m.editar.habilitada, azulToque));
            if (m.nfce.oferecida)
                rodapeLinha_->addWidget(new DeliveryButtonWidget(QStringLiteral("TRANSMITIR NFC-e"), azulClaro, azul,
                                                                 [this] { acoes().transmitirNFCe(); }, true, std::nullopt,
                                                                 m.nfce.habilitada, azulToque));
        } else {
            auto *mais = new QPushButton(QStringLiteral("MAIS OPÇÕES"));
            mais->setObjectName(QStringLiteral("MAIS OPÇÕES"));
            mais->setFont(AppTheme::font(TextStyle::bodyLarge));
            mais->setCursor(Qt::PointingHandCursor);
            mais->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 4px; padding: 8px 16px; color: %1;"
                                               " background: %2; } QPushButton:pressed { background: %3; }")
                                    .arg(azul.name(), azulClaro.name(), azulToque.name()));
            // clicked carries no position, so the filter notes where the press landed for the menu
            // to open there.
            mais->installEventFilter(this);
            connect(mais, &QPushButton::clicked, this, [this] { abrirMaisOpcoes(); });
            rodapeLinha_->addWidget(mais);
        }
    }
    rodapeLinha_->addStretch(1);
    if (m.proximo) {
        // Label and colour come from the status in m.proximo, so the button looks like the step it
        // leads to and not like the current one.
        auto *b = new DeliveryButtonWidget(delivery_status::descricao(m.proximo), getStatusPrimaryColor(m.proximo, m.cancelada),
                                           Qt::white, [this] { acoes().avancarStatus(); }, false, 160);
        b->setObjectName(QStringLiteral("btnProximoStatus"));
        rodapeLinha_->addWidget(b);
    }
}

// The button is recognised by the object name given in desenharRodape, so the two texts must
// change together. The event is passed on, so the button still handles its own press and emits
// clicked afterwards.
bool DeliveryPedidoWidget::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QStringLiteral("MAIS OPÇÕES"))
        tapPosition_ = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    return QWidget::eventFilter(watched, event);
}

// Offers the same options under the same conditions as the wide footer, so a change to one belongs
// in the other too.
void DeliveryPedidoWidget::abrirMaisOpcoes() {
    // Numbered from 1 because toInt() gives 0 for a value it cannot convert, which then falls to
    // the default case.
    enum Escolha { excluir = 1, editar, nfce };
    const Modelo &m = modelo_;
    QList<DefaultPopupMenuItem> itens;
    itens << DefaultPopupMenuItem{{}, QStringLiteral("EXCLUIR"), m.excluir.habilitada, [] { return QVariant(int(excluir)); },
                                  vermelho};
    itens << DefaultPopupMenuItem{{}, QStringLiteral("EDITAR"), m.editar.habilitada, [] { return QVariant(int(editar)); }};
    if (m.nfce.oferecida)
        itens << DefaultPopupMenuItem{{}, QStringLiteral("TRANSMITIR NFC-e"), m.nfce.habilitada, [] { return QVariant(int(nfce)); }};
    // Before any mouse press there is no position, as when the button is triggered from the
    // keyboard; the menu then opens at the view's bottom left corner.
    const QPoint onde = tapPosition_.value_or(mapToGlobal(rect().bottomLeft()));
    const QVariant r = showPopupMenu(this, itens, onde);
    // An invalid result means that no option was chosen, so nothing is done.
    if (!r.isValid()) return;
    switch (r.toInt()) {
    case excluir: return acoes().excluir();
    case editar: return acoes().editar();
    case nfce: return acoes().transmitirNFCe();
    default: return;
    }
}

// The sections adapt through their layouts; only the footer changes its make-up with the width.
void DeliveryPedidoWidget::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    desenharRodape();
}
