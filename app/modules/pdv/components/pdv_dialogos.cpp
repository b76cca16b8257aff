/*
 * Opens the counter's dialogs and turns how each one closed into a plain answer: a value or none,
 * true or false, or an enum. The middle group of methods has two sets of bodies, picked at compile
 * time by whether the entry dialogs' header is found. With it, calls go on to `pdv_entrada`, fed
 * with the services and the current sale of the bound controller; without it, quantity and price
 * use the shared dialogs and the others answer as if closed. `vincular` has to run before the
 * methods that need the counter, and the controller must outlive any dialog they open, since the
 * callbacks hold it as a raw pointer.
 */
#include "app/modules/pdv/components/pdv_dialogos.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/operadores/components/dialogs/solicitar_permissao_admin_dialog.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/informar_quantidade_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

// The counter's entry dialogs plug in here when they are part of the build;
// until then plain stand-ins answer (or answer as closed).
#if __has_include("app/modules/pdv/components/dialogs_item/pdv_dialogos_entrada.h")
#define PDV_DIALOGOS_DE_ENTRADA 1
#include "app/modules/administrativo/operadores/services/i_operador_service.h"
#include "app/modules/pdv/components/dialogs_item/pdv_dialogos_entrada.h"
#include "app/modules/produto/services/prod_complemento_item_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "platform/modular/modular.h"
#endif

void PdvDialogosPadrao::erro(QWidget *ctx, const QString &mensagem) { ErrorDialog::show(ctx, mensagem); }

std::optional<double> PdvDialogosPadrao::informarQuantidade(QWidget *ctx, double inicial, int casasDecimais, QWidget *conteudo,
                                                            std::function<void(double)> aoAlterar,
                                                            std::function<void(double)> validar) {
    InformarQuantidadeDialog::Options o;
    o.child = conteudo;
    o.onChanged = std::move(aoAlterar);
    o.onValidate = std::move(validar);
    return InformarQuantidadeDialog::show(ctx, inicial, 1, casasDecimais, std::move(o));
}

#ifdef PDV_DIALOGOS_DE_ENTRADA

std::optional<double> PdvDialogosPadrao::confirmarQuantidade(QWidget *ctx, double quantidade) {
    return pdv_entrada::confirmarQuantidade(ctx, quantidade);
}

std::optional<double> PdvDialogosPadrao::informarPrecoVenda(QWidget *ctx, const VendaItemPtr &item) {
    return pdv_entrada::informarPrecoVenda(ctx, item);
}

// The dialog knows nothing of the counter: what it needs from there travels in `contexto` as
// callbacks. With no controller bound the dialog still opens, with a context left at its defaults.
bool PdvDialogosPadrao::informarComplementos(QWidget *ctx, const VendaItemPtr &item, const QList<ComplementoItemPtr> &complementos) {
    ComplementosContexto contexto;
    if (PdvController *c = controller_) {
        const auto &d = c->dependencias();
        contexto.app = d.appController;
        contexto.complementoItemService = modular::Modular::tryGet<IProdComplementoItemService>();
        contexto.subtitulo = [](double minimo, double maximo) { return PdvController::setSubtitulo(minimo, maximo); };
        // The dialog hands over a bare reference while the controller wants the pointer the items
        // hold, so the sale is searched for the item whose composition sits at that same address.
        // One match is enough, as the flavours of a composition share it; a composition with no
        // item in the sale is not recalculated.
        contexto.recalcularItensMultissabor = [c](VendaItemComposicaoStore &composicao) {
            for (const auto &i : c->venda.value()->itens.value())
                if (i->composicao.get() == &composicao) {
                    c->recalcularItensMultissabor(i->composicao);
                    return;
                }
        };
        // Set only when there is a product service; otherwise the callback stays empty. The lookup
        // is a list query with a single id, so an unknown product comes back as an empty list and
        // is answered as none.
        if (auto produtos = d.produtoService)
            contexto.buscarProduto = [produtos](const QString &id) -> std::optional<ProdutoDto> {
                const auto lista = produtos->getByListIds(QStringList{id});
                if (lista.empty()) return std::nullopt;
                return lista.front();
            };
        if (auto app = d.appController) contexto.verificaPodeCadastrar = [app] { app->verificaOperadorPodeCadastrarItemComplemento(); };
        // The kind of authorisation is fixed here, so the dialog supplies just the texts and the
        // request goes through the same method as the counter's other permissions.
        contexto.solicitarPermissao = [this](QWidget *w, const QString &detalhe, const QString &mensagem) {
            return solicitarPermissaoAdmin(w, detalhe, mensagem, EnumTipoAutenticacao::cadastrarItemComplemento);
        };
    }
    return pdv_entrada::informarComplementos(ctx, item, complementos, std::move(contexto));
}

void PdvDialogosPadrao::informarMultissabor(QWidget *ctx, const ProdutoDto &produto, const QList<VendaItemPtr> &sabores) {
    PdvController *c = controller_;
    // Unlike the add-on dialog, this one does not open without a controller, as the sale and the
    // composition service both come from it.
    if (!c) return;
    InformarProdutosMultissaborController::Pdv pdv;
    // The sale is read at each call instead of being captured, so a sale replaced meanwhile is the
    // one the dialog sees.
    pdv.venda = [c] { return c->venda.value().get(); };
    // The dialog passes an item by reference, but the controller takes the shared handle. The
    // owner is looked for by address, first among the offered flavours, which may not be in the
    // sale yet, then among the sale's items. A null `w` falls back to the widget the dialog was
    // opened from.
    pdv.showDialogInformarComplementos = [c, ctx, sabores](QWidget *w, VendaItemStore &item, QList<ComplementoItemPtr> &opcoes) {
        QList<VendaItemPtr> candidatos = sabores;
        candidatos += c->venda.value()->itens.value();
        for (const auto &i : candidatos)
            if (i.get() == &item) return c->showDialogInformarComplementos(w ? w : ctx, i, opcoes);
        // A line of neither list: a handle that does not own it, for the length of the dialog.
        return c->showDialogInformarComplementos(w ? w : ctx, VendaItemPtr(VendaItemPtr(), &item), opcoes);
    };
    pdv_entrada::informarMultissabor(ctx, produto, sabores, c->dependencias().prodComposicaoService, std::move(pdv));
}

std::optional<OperadorDto> PdvDialogosPadrao::selecionarAtendente(QWidget *ctx) {
    PdvController *c = controller_;
    auto operadores = modular::Modular::tryGet<IOperadorService>();
    // The app controller is dereferenced just below, so it is checked here together with the
    // service; lacking either, the answer is the same as when no one was chosen.
    if (!c || !c->dependencias().appController || !operadores) return std::nullopt;
    return pdv_entrada::selecionarAtendente(ctx, operadores, *c->dependencias().appController);
}

// The app controller goes as a plain pointer and is null when no counter is bound.
std::optional<DescontoDto> PdvDialogosPadrao::desconto(QWidget *ctx, const DescontoDto &inicial) {
    return pdv_entrada::desconto(ctx, inicial, controller_ ? controller_->dependencias().appController.get() : nullptr);
}

std::optional<QString> PdvDialogosPadrao::observacao(QWidget *ctx, const QString &titulo, const std::optional<QString> &inicial) {
    return pdv_entrada::observacao(ctx, titulo, inicial);
}

#else

// The text shows the quantity rounded to a whole number in Brazilian format, while the answer is
// the value received: 1500.4 is shown as 1.500 and returned as 1500.4.
std::optional<double> PdvDialogosPadrao::confirmarQuantidade(QWidget *ctx, double quantidade) {
    const QString texto = QStringLiteral("Confirme a quantidade do item: ") +
                          QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quantidade, 'f', 0);
    if (ConfirmDialog::confirm(ctx, QStringLiteral("Quantidade"), texto, QStringLiteral("CONFIRMAR"))) return quantidade;
    return std::nullopt;
}

std::optional<double> PdvDialogosPadrao::informarPrecoVenda(QWidget *ctx, const VendaItemPtr &item) {
    // The shared keypad with two decimals, with the price dialog's own checks.
    InformarQuantidadeDialog::Options o;
    // The one-cent floor is on price times quantity: 0.01 for half a unit gives 0.005 and is
    // refused, 0.02 gives 0.01 and passes. The second test is written as a negation so that a NaN,
    // for which the first comparison is false, is refused too.
    o.onValidate = [item](double v) {
        if (v * item->qtd.value() < 0.01) throw AppException(QStringLiteral("Valor unitário deve ser maior que um centavo."));
        if (!(v > 0)) throw AppException(QStringLiteral("O valor do item deve ser maior que R$ 0,00."));
    };
    const auto v = InformarQuantidadeDialog::show(ctx, item->valorUnitario.value(), 0, 2, std::move(o));
    // The item is written after the dialog has accepted the value, so closing it leaves the old
    // price in place.
    if (v) item->setValorUnitario(*v);
    return v;
}

// False is what an unconfirmed dialog answers, so callers need no special case for this build.
bool PdvDialogosPadrao::informarComplementos(QWidget *, const VendaItemPtr &, const QList<ComplementoItemPtr> &) { return false; }

void PdvDialogosPadrao::informarMultissabor(QWidget *, const ProdutoDto &, const QList<VendaItemPtr> &) {}

std::optional<OperadorDto> PdvDialogosPadrao::selecionarAtendente(QWidget *) { return std::nullopt; }

std::optional<DescontoDto> PdvDialogosPadrao::desconto(QWidget *, const DescontoDto &) { return std::nullopt; }

std::optional<QString> PdvDialogosPadrao::observacao(QWidget *, const QString &, const std::optional<QString> &) {
    return std::nullopt;
}

#endif

bool PdvDialogosPadrao::solicitarPermissaoAdmin(QWidget *ctx, const QString &descricao, const QString &mensagem,
                                                EnumTipoAutenticacao tipo) {
    return SolicitarPermissaoAdminDialog::show(ctx, descricao, mensagem, tipo);
}

// The work reports no progress of its own, so the dialog's controller is ignored; only the result
// passes through.
double PdvDialogosPadrao::progresso(QWidget *ctx, const QString &mensagem, std::function<double()> trabalho) {
    return LoadingDialog::inProgress<double>(ctx, mensagem, [trabalho](LoadingDialogController &) { return trabalho(); });
}

RespostaFalhaBalanca PdvDialogosPadrao::falhaBalanca(QWidget *ctx, const QString &mensagem) {
    // Starts as closed and is changed by the two buttons alone, so leaving the dialog in another
    // way needs no handling.
    auto resposta = RespostaFalhaBalanca::fechado;
    auto *conteudo = new QLabel(mensagem);
    conteudo->setWordWrap(true);
    DefaultDialogOptions o;
    o.title = QStringLiteral("Ops!");
    o.showCancelButton = false;
    o.objectName = QStringLiteral("falha balanca dialog");
    // The actions must exist before the dialog they close, so they reach it through this pointer,
    // filled in once the dialog is built. They capture the locals by reference, which holds
    // because `runModal` returns before this function does.
    DefaultDialog *dialogo = nullptr;
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("PREENCHER MANUALMENTE"),
                           [&] {
                               resposta = RespostaFalhaBalanca::preencherManualmente;
                               dialogo->closeWith(true);
                           },
                           QStringLiteral("Btn Preencher Manualmente")),
        DialogAction::text(QStringLiteral("LER NOVAMENTE"),
                           [&] {
                               resposta = RespostaFalhaBalanca::lerNovamente;
                               dialogo->closeWith(true);
                           },
                           QStringLiteral("Btn Ler Novamente"))};
    DefaultDialog d(conteudo, std::move(o), DefaultDialog::hostFor(ctx));
    dialogo = &d;
    DefaultDialog::runModal(&d);
    return resposta;
}
