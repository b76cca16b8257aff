/*
 * Offers the receipts that apply to one sale, lets the user tick some and prints them in list
 * order. comprovantesDaVenda() turns the sale and its dependencies into a list of stores, each a
 * name with a print function; the check boxes and those stores mirror each other through signals
 * and notifiers. With two or more receipts the IMPRIMIR button runs imprimir(); with exactly one,
 * the dialog shows a message and prints by itself once shown. preparar() has to run before the
 * base class is built, since the base needs the content made from the list.
 */
#include "app/modules/pdv/components/impressao_comprovantes/impressao_comprovantes_dialog.h"

#include "app/app_controller.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "app/shared/controller/verifica_permissoes.h"

#include <QCheckBox>
#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

bool temItemAtivo(const VendaDto &v) {
    for (const auto &i : v.itens)
        if (!i.cancelado) return true;
    return false;
}

DefaultDialogOptions opcoes(bool unico, ImpressaoComprovantesDialog *dialogo) {
    DefaultDialogOptions o;
    o.objectName = QStringLiteral("ImpressaoComprovantesDialog");
    if (unico) {
        o.showCancelButton = false;
        o.actions = QList<DialogAction>{};
    } else {
        o.title = QStringLiteral("Impressão de comprovantes");
        o.actions = QList<DialogAction>{DialogAction::text(
            QStringLiteral("IMPRIMIR"),
            [dialogo] {
                LoadingDialog::inProgressOnUi<void>(dialogo, QStringLiteral("Imprimindo..."),
                                                    [dialogo](LoadingDialogController &) { dialogo->imprimir(); });
                // imprimir() deals with a failed receipt itself, so the dialog closes here after a
                // failure as well.
                dialogo->closeWith(true);
            },
            QStringLiteral("Btn Imprimir"), false)};
    }
    return o;
}

QWidget *conteudoImprimindo() {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *t = new QLabel(QStringLiteral("Imprimindo..."), w);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    return w;
}

}  // namespace

std::vector<ImpressaoComprovantePtr> ImpressaoComprovantesDialog::comprovantesOferecidos(QWidget *ctx, const Dependencias &d) {
    return comprovantesDaVenda(ctx, d, d.venda ? std::make_shared<const VendaDto>(*d.venda) : nullptr);
}

// Each print function captures the shared sale and copies of the values it needs, not d, which may
// be gone when it runs. The order of the add() calls is the order shown and printed. A null sale
// gives an empty list.
std::vector<ImpressaoComprovantePtr> ImpressaoComprovantesDialog::comprovantesDaVenda(QWidget *ctx, const Dependencias &d,
                                                                                     std::shared_ptr<const VendaDto> venda) {
    std::vector<ImpressaoComprovantePtr> r;
    if (!venda) return r;
    // One copy of the sale for all the receipts offered (a party order's is large).
    const VendaDto &v = *venda;
    const bool logo = d.config.habilitadoLogoEmpresa;
    auto srv = d.comprovantes;
    auto add = [&r](const QString &nome, std::function<void()> f) {
        r.push_back(std::make_shared<ImpressaoComprovanteStore>(nome, std::move(f)));
    };
    const auto &formas = v.pagamento.formasPagamento;
    const auto nota = d.notaFiscal;
    const bool atendimentoOuDelivery =
        v.tipoVenda && (*v.tipoVenda == EnumTipoVenda::delivery || *v.tipoVenda == EnumTipoVenda::atendimento);
    const bool delivery = v.tipoVenda && *v.tipoVenda == EnumTipoVenda::delivery;

    if (!d.contas.empty()) {
        const auto contas = d.contas;
        add(QStringLiteral("Carnê de pagamento"), [srv, venda, contas, logo] { srv->imprimirCrediario(*venda, contas, logo); });
    }
    if (std::any_of(formas.begin(), formas.end(), [](const VendaFormaPagamentoDto &f) { return f.temFormaPagamentoPix(); }))
        add(QStringLiteral("Pix"), [srv, venda, logo] { srv->imprimirComprovantePix(*venda, venda->pagamento.formasPagamento, logo); });
    // A sale of these types whose items are all cancelled still gets this receipt when a service
    // fee remains on it.
    if (atendimentoOuDelivery && (temItemAtivo(v) || !v.taxasServico.empty()))
        add(QStringLiteral("Conferência"), [srv, venda, nota, logo] { srv->imprimirConferencia(*venda, nota, logo); });
    if (v.idNotaFiscal && !v.idNotaFiscal->isEmpty() && d.empresa && nota && nota->modelo == EnumModelo::NFCe) {
        auto reimprimir = d.reimprimirVenda;
        add(QStringLiteral("NFC-e"), [reimprimir, venda] {
            if (reimprimir) reimprimir(*venda);
        });
    }
    if (!v.recebimentosPagamentos.empty())
        add(QStringLiteral("Recebimento de crediário"), [srv, venda, logo] { srv->imprimirRecebimento(*venda, logo); });
    if (v.numeroAtendimento)
        add(QStringLiteral("Número de atendimento"), [srv, venda, logo] { srv->imprimirNumeroAtendimento(*venda, logo); });
    if (!delivery && temItemAtivo(v) && v.dataHoraFinalizada)
        add(QStringLiteral("Venda não fiscal"), [srv, venda, nota, logo] { srv->imprimirVendaNaoFiscal(*venda, nota, logo); });
    // One entry covers all the transactions: with two payments out of three carrying a transacao,
    // ticking it prints two slips.
    if (std::any_of(formas.begin(), formas.end(), [](const VendaFormaPagamentoDto &f) { return f.transacao.has_value(); }))
        add(QStringLiteral("Transação POS"), [srv, venda, logo] {
            for (const auto &f : venda->pagamento.formasPagamento)
                if (f.transacao) srv->imprimirComprovanteTransacaoPOS(f, logo);
        });
    if (d.config.habilitadoTicket) {
        auto app = d.app;
        auto autorizar = d.autorizarTicket;
        // The list may be kept longer than ctx lives; the QPointer turns null if the widget is
        // destroyed first.
        QPointer<QWidget> contexto(ctx);
        add(QStringLiteral("Ticket"), [srv, venda, logo, app, autorizar, contexto] {
            try {
                if (app) app->verificaReimpressaoTicket();
            } catch (const OperadorNaoPodeReimprimirTicket &) {
                // A refusal just returns: no error reaches imprimir(), which goes on to the next
                // receipt. Other exceptions from the check do reach it and count as a failed
                // print.
                if (!autorizar || !autorizar(contexto)) return;
            }
            srv->imprimirTicket(*venda, logo);
        });
    }
    return r;
}

QWidget *ImpressaoComprovantesDialog::conteudo(const std::vector<ImpressaoComprovantePtr> &lista) {
    if (lista.size() == 1) return conteudoImprimindo();
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    if (lista.size() > 1) {
        auto *todos = new QCheckBox(QStringLiteral("Selecionar todos"), w);
        todos->setObjectName(QStringLiteral("Selecionar todos"));
        l->addWidget(todos);
    }
    for (const auto &c : lista) {
        auto *m = new QCheckBox(c->nomeComprovante, w);
        m->setObjectName(QStringLiteral("Comprovante ") + c->nomeComprovante);
        l->addWidget(m);
    }
    return w;
}

ImpressaoComprovantesDialog::Preparo ImpressaoComprovantesDialog::preparar(QWidget *ctx, Dependencias d) {
    // The receipts hold the sale they print, moved out of what the dialog
    // keeps: a party order's sale is not copied on its way to the printer.
    std::shared_ptr<const VendaDto> venda;
    if (d.venda) venda = std::make_shared<const VendaDto>(std::move(*d.venda));
    // Moving the value out leaves the optional engaged, so it is reset to say that no sale is
    // held.
    d.venda.reset();
    // Built before d is moved into the result, because it reads d.
    auto lista = comprovantesDaVenda(ctx, d, std::move(venda));
    return {std::move(d), std::move(lista)};
}

ImpressaoComprovantesDialog::ImpressaoComprovantesDialog(Dependencias d, QWidget *parent)
    : ImpressaoComprovantesDialog(preparar(parent, std::move(d)), parent) {}

// The base is initialised first, so conteudo() and opcoes() read p.lista while it is still whole;
// the members take p apart afterwards. opcoes() gets this before the object is complete, only to
// store it for a later click.
ImpressaoComprovantesDialog::ImpressaoComprovantesDialog(Preparo p, QWidget *parent)
    : DefaultDialog(conteudo(p.lista), opcoes(p.lista.size() == 1, this), parent),
      d_(std::move(p.d)),
      comprovantes_(std::move(p.lista)) {
    todos_ = findChild<QCheckBox *>(QStringLiteral("Selecionar todos"));
    // Found in list order, so marcadores_[i] belongs to comprovantes_[i].
    for (const auto &c : comprovantes_) marcadores_.push_back(findChild<QCheckBox *>(QStringLiteral("Comprovante ") + c->nomeComprovante));
    unico_ = comprovantes_.size() == 1;
    if (unico_) {
        LoadingDialog::marcarComoProgresso(this);
        // imprimir() skips unselected receipts, and here there is no box to tick.
        comprovantes_[0]->setSelecionado(true);
        return;
    }
    for (size_t i = 0; i < comprovantes_.size(); ++i) {
        auto c = comprovantes_[i];
        QCheckBox *m = marcadores_[i];
        // Box and store update each other. The loop ends because toggled and the property's
        // notifier fire only on a real change of value.
        connect(m, &QCheckBox::toggled, this, [c](bool v) { c->setSelecionado(v); });
        notificadores_.push_back(c->selecionado.addNotifier([this, c, m] {
            m->setChecked(c->selecionado.value());
            atualizarAcoes();
        }));
    }
    // clicked comes from the user and not from setChecked(), so the update in atualizarAcoes()
    // does not write back to the stores.
    if (todos_)
        connect(todos_, &QCheckBox::clicked, this, [this](bool v) {
            for (const auto &c : comprovantes_) c->setSelecionado(v);
        });
    atualizarAcoes();
}

QCheckBox *ImpressaoComprovantesDialog::marcador(const QString &nome) const {
    for (auto *m : marcadores_)
        if (m->text() == nome) return m;
    return nullptr;
}

void ImpressaoComprovantesDialog::atualizarAcoes() {
    if (unico_) return;
    const bool algum = std::any_of(comprovantes_.begin(), comprovantes_.end(), [](const auto &c) { return c->selecionado.value(); });
    const bool todos = !comprovantes_.empty() &&
                       std::all_of(comprovantes_.begin(), comprovantes_.end(), [](const auto &c) { return c->selecionado.value(); });
    if (todos_) {
        const QSignalBlocker b(todos_);
        todos_->setChecked(todos);
    }
    if (auto *b = findChild<QWidget *>(QStringLiteral("Btn Imprimir"))) b->setEnabled(algum);
}

void ImpressaoComprovantesDialog::imprimir() {
    for (const auto &c : comprovantes_) {
        if (!c->selecionado.value()) continue;
        try {
            c->imprimir();
        } catch (...) {
            const auto erro = std::current_exception();
            // Copied, so the retry can outlive this loop; it repeats the failed receipt alone.
            auto repetir = c->imprimir;
            if (d_.falha) d_.falha(this, erro, repetir);
            else PrinterErrorDialog::show(this, erro, repetir);
            return;  // the receipts after a failure are not printed
        }
    }
}

void ImpressaoComprovantesDialog::showEvent(QShowEvent *e) {
    DefaultDialog::showEvent(e);
    // iniciado_ keeps a second show event from starting the timer again.
    if (unico_ && !iniciado_) {
        iniciado_ = true;
        // The single receipt prints once "Imprimindo..." is on screen (a
        // party order's receipt takes long to lay out), or in a moment where
        // no frame comes.
        QTimer::singleShot(kEsperaPrimeiroQuadroMs, this, [this] { imprimirUnico(); });
    }
}

bool ImpressaoComprovantesDialog::event(QEvent *e) {
    // The base handles the paint first. Both this and the timer in showEvent() lead to
    // imprimirUnico(), and several paints may queue several calls; impresso_ lets the first one
    // through.
    const bool r = DefaultDialog::event(e);
    // The frame painted is put on screen before the next turn of the loop.
    if (e->type() == QEvent::Paint && iniciado_ && !impresso_) QTimer::singleShot(0, this, [this] { imprimirUnico(); });
    return r;
}

void ImpressaoComprovantesDialog::imprimirUnico() {
    if (impresso_) return;
    // Set before printing, so a queued call that arrives while imprimir() is still running returns
    // at once.
    impresso_ = true;
    imprimir();
    closeWith(true);
}

void ImpressaoComprovantesDialog::keyPressEvent(QKeyEvent *e) {
    // The single receipt's printing cannot be left with the back key.
    if (unico_ && e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    DefaultDialog::keyPressEvent(e);
}

void ImpressaoComprovantesDialog::show(QWidget *ctx, Dependencias d) {
    ImpressaoComprovantesDialog dialog(std::move(d), hostFor(ctx));
    dialog.execAnswer();
}
