/*
 * Carries out the cashier's actions on a sale's payment forms: adding one, removing one, and
 * adjusting the amounts when service fees or the discount change. Each action runs inside
 * executar, which turns exceptions into an error dialog or a silent end. The action takes the open
 * sale from c_, refuses if a payment order or another rule forbids the change, and asks its
 * questions through the callbacks in d_. Dialogs can let the sale change underneath, so conferir
 * is called after they return and before any form is touched. Amounts are then split among the
 * forms that ajustaveis selects, with the rounding remainder going to a single form.
 */
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_formas.h"

#include "app/modules/administrativo/operadores/services/i_solicitar_permissao_admin.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/cancelar_pagamentos_dialog.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/informar_valor_forma_pagamento_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/controller/verifica_permissoes.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/number_extensions.h"

namespace {
// Rounds to two decimals, so that splits and differences are worked out in whole cents.
double r2(double x) { return ext::toRound(x, 2); }

// Null entries in the order list are skipped, so the tests may dereference what they are given. A
// sale without orders yields false.
bool algumaOrdem(const VendaStore &venda, const std::function<bool(const VendaOrdemPagamentoStore &)> &teste) {
    for (const auto &o : venda.ordensPagamento.value())
        if (o && teste(*o)) return true;
    return false;
}

// Guards the adding of a form. Changes to fees and discount use the separate test in
// ordemBloqueiaVenda, which asks each order whether the sale may be altered.
bool ordemPendente(const VendaStore &venda) {
    return algumaOrdem(venda, [](const VendaOrdemPagamentoStore &o) { return o.pendente.value(); });
}

bool ordemBloqueiaVenda(const VendaStore &venda) {
    return algumaOrdem(venda, [](const VendaOrdemPagamentoStore &o) { return !o.podeAlterarVenda(); });
}

// True when the sale has a single form, not pinned, whose amount differs from the total. Unlike
// ajustaveis this accepts cash too, so a lone cash form also follows a change of fee or discount.
bool unicaFormaAjustavelDiferenteDoTotal(const VendaStore &venda, const QList<FormaPagamentoPtr> &lista) {
    return lista.size() == 1 && !lista.first()->fixada() && lista.first()->valor.value() != venda.valorTotal();
}
}  // namespace

// Builds the callbacks on the real dialogs. The desconto, destacar and aposAdicionar callbacks are
// not assigned here; the actions test each of them before use, and with no desconto the discount
// action ends without changes.
PdvPagamentoFormasDialogos PdvPagamentoFormasDialogos::padrao(std::shared_ptr<ISolicitarPermissaoAdmin> permissao) {
    PdvPagamentoFormasDialogos d;
    // A dismissed dialog becomes 0, which adicionarFormaPagamento treats as "nothing entered" and
    // so leaves the forms alone.
    d.informarValor = [](QWidget *ctx, double falta, double inicial, bool rapidos) {
        return InformarValorFormaPagamentoDialog::show(ctx, falta, inicial, rapidos).value_or(0);
    };
    d.confirmar = [](QWidget *ctx, const QString &titulo, const QString &texto, const QString &botao) {
        return ConfirmDialog::confirm(ctx, titulo, texto, botao);
    };
    d.cancelarPagamentos = [](QWidget *ctx, const std::optional<QString> &m) { return CancelarPagamentosDialog::show(ctx, m); };
    // The lambda holds its own shared pointer to the permission service. Without a service the
    // answer is false, so permission counts as refused.
    d.permissaoAdmin = [permissao](QWidget *ctx, const QString &mensagem, const QString &detalhes, EnumTipoAutenticacao tipo) {
        return permissao && permissao->show(ctx, QString(), mensagem, detalhes, tipo);
    };
    // The leading :: selects the free function; inside this member function the plain name would
    // find the callback field of the same name.
    d.verificaOperadorPodeCancelar = [] { ::verificaOperadorPodeCancelar(); };
    d.carregando = [](QWidget *ctx, const QString &texto,
                      const std::function<void(const std::shared_ptr<LoadingDialogController> &)> &trabalho) {
        // The work receives a shared pointer, so the controller must already be owned by one:
        // shared_from_this throws std::bad_weak_ptr otherwise.
        LoadingDialog::inProgressOnUi<void>(ctx, texto, [trabalho](LoadingDialogController &c) {
            trabalho(c.shared_from_this());
        });
    };
    d.erro = [](QWidget *ctx, const QString &texto) { ErrorDialog::show(ctx, texto); };
    d.hoje = [] { return QDate::currentDate(); };
    return d;
}

PdvPagamentoFormas::PdvPagamentoFormas(IPdvPagamentoControlador &controlador, PdvPagamentoFormasDialogos dialogos)
    : c_(controlador), d_(std::move(dialogos)) {}

// Common frame of every action. A cancelled operation ends quietly, which is how conferir abandons
// an action whose sale has changed; other standard exceptions are shown through d_.erro. Changes
// made before the throw are not undone, so actions do their checks before they alter forms.
template <class F>
void PdvPagamentoFormas::executar(QWidget *ctx, F &&trabalho) {
    try {
        trabalho();
    } catch (const OperationCanceledException &) {
    } catch (const std::exception &e) {
        if (d_.erro) d_.erro(ctx, exceptionText(e));
    }
}

// A sale with no payment object yet gives an empty list. The list returned is the caller's own,
// but its pointers lead to the sale's forms, so setValor on an entry changes the sale.
QList<FormaPagamentoPtr> PdvPagamentoFormas::formas(const VendaStore &venda) {
    const auto p = venda.pagamento.value();
    return p ? p->formasPagamentos() : QList<FormaPagamentoPtr>{};
}

// Compares pointers, not contents: the controller must still hold this same sale object and, if a
// form is given, the sale must still contain it. A null form skips the second test.
bool PdvPagamentoFormas::ainda(const VendaPtr &venda, const FormaPagamentoPtr &forma) const {
    return venda && c_.venda() == venda && (!forma || formas(*venda).contains(forma));
}

void PdvPagamentoFormas::conferir(const VendaPtr &venda, const FormaPagamentoPtr &forma) const {
    if (!ainda(venda, forma)) throw OperationCanceledException();
}

// The forms whose amounts may be recalculated. Cash is left out because its amount is typed in by
// the cashier, and pinned forms keep theirs.
QList<FormaPagamentoPtr> PdvPagamentoFormas::ajustaveis(const VendaStore &venda) {
    QList<FormaPagamentoPtr> r;
    for (const auto &f : formas(venda))
        if (f->formaPagamento.value() != EnumFormaPagamento::dinheiro && !f->fixada()) r << f;
    return r;
}

// Gives a new crediario form a due date one month after the latest one already in the sale, at
// midnight. With forms due 10 March and 10 April the result is 10 May; with none, it is one month
// from hoje. Later forms without a date are ignored.
QDateTime PdvPagamentoFormas::vencimentoCrediario(const VendaStore &venda, const QDate &hoje) {
    std::optional<QDateTime> base;
    bool primeiro = true;
    for (const auto &f : formas(venda)) {
        if (f->formaPagamento.value() != EnumFormaPagamento::crediario) continue;
        const auto v = f->vencimento.value();
        if (primeiro) {
            base = v;
            primeiro = false;
            if (!base) break;  // a first form without due date gives none
        } else if (v && *v > *base) {
            base = v;
        }
    }
    const QDate inicio = base ? base->date() : hoje;
    // QDate::addMonths keeps the day when it exists, else takes the month's last day.
    return QDateTime(inicio.addMonths(1), QTime(0, 0));
}

// What the sale would lack if the given form did not count, used when its amount is about to be
// retyped. With a total of 100, 80 paid and 30 of that in this form, the result is 50. A null form
// adds nothing.
double PdvPagamentoFormas::faltaSemValor(const VendaStore &venda, const FormaPagamentoPtr &forma) {
    return r2(venda.valorTotal() - venda.valorPago() + (forma ? forma->valor.value() : 0));
}

// Divides total equally and puts the rounding difference on the last form, so the sum still
// matches. For 100 among three, v is 33.33, the three make 99.99, and the last becomes 33.34; for
// 200, v is 66.67 and the last drops to 66.66. With restoSempre false the last form is not set a
// second time when there is no difference.
void PdvPagamentoFormas::espalhar(const QList<FormaPagamentoPtr> &alvo, double total, bool restoSempre) {
    if (alvo.isEmpty()) return;
    const int n = static_cast<int>(alvo.size());
    const double v = r2(total / n);
    for (const auto &f : alvo) f->setValor(v);
    const double resto = r2(total - v * n);
    if (restoSempre || resto != 0) alvo.last()->setValor(v + resto);
}

void PdvPagamentoFormas::adicionarFormaPagamento(QWidget *ctx, EnumFormaPagamento k) {
    executar(ctx, [&] {
        auto venda = c_.venda();
        if (ordemPendente(*venda))
            throw AppException(
                QStringLiteral("Não é permitido adicionar uma forma de pagamento com ordem de pagamento pendente."));
        c_.validarCaixaAberto();
        if (k == EnumFormaPagamento::crediario && venda->isAtendimento())
            throw AppException(QStringLiteral("Não é possível realizar o pagamento de um atendimento com crediário."));
        // Other kinds carry no due date, so converting a crediario form below also clears its old
        // one.
        const std::optional<QDateTime> vencimento =
            k == EnumFormaPagamento::crediario
                ? std::optional(vencimentoCrediario(*venda, d_.hoje ? d_.hoje() : QDate::currentDate()))
                : std::nullopt;

        const auto lista = formas(*venda);
        bool concluido = true;
        // A lone unpinned form of another kind is converted and keeps its amount, instead of a
        // second form being added. A lone form of the same kind falls through to the branches
        // below.
        if (lista.size() == 1 && !lista.first()->fixada() && lista.first()->formaPagamento.value() != k) {
            const auto forma = lista.first();
            if (isCartao(k) && c_.verificaInformacoesPosHabilitado()) {
                // The extra card data is collected on a copy. If that step throws, or the sale
                // changes during it, the original form is still in place and unchanged; the swap
                // comes only after conferir.
                auto copia = forma->clone();
                copia->setFormaPagamento(k);
                copia->setVencimento(vencimento);
                c_.informarDadosAdicionaisPos(ctx, copia);
                conferir(venda, forma);
                if (d_.destacar) d_.destacar();
                venda->pagamento.value()->removerPagamento(forma);
                venda->pagamento.value()->adicionarPagamento(copia);
            } else {
                if (d_.destacar) d_.destacar();
                forma->setFormaPagamento(k);
                forma->setVencimento(vencimento);
            }
        } else if (k == EnumFormaPagamento::dinheiro) {
            // Cash is kept in one unpinned form: if there is one, the dialog opens with its amount
            // and edits it; otherwise it starts from the amount remaining.
            FormaPagamentoPtr existente;
            for (const auto &f : lista)
                if (f->formaPagamento.value() == EnumFormaPagamento::dinheiro && !f->fixada()) {
                    existente = f;
                    break;
                }
            const double falta = venda->valorRestante();
            const double valor =
                d_.informarValor(ctx, faltaSemValor(*venda, existente), existente ? existente->valor.value() : falta, true);
            // The dialog's loop may have finished or left the sale meanwhile:
            // its answer is not for the sale the counter holds now.
            conferir(venda, existente);
            if (valor <= 0) {
                concluido = false;
            } else if (!existente) {
                // The flag is true when the typed amount differs from the remainder read before
                // the dialog: with 50 remaining, typing 50 gives false and 70 gives true.
                c_.adicionarFormaPagamento(ctx, k, valor, valor != falta);
            } else if (valor != existente->valor.value()) {
                if (d_.destacar) d_.destacar();
                existente->setModificado(true);
                existente->setValor(valor);
            }
        } else {
            const auto adj = ajustaveis(*venda);
            if (adj.isEmpty()) {
                c_.adicionarFormaPagamento(ctx, k, venda->valorRestante(), false, vencimento);
            } else {
                // Checked for all forms before any amount is set, so a refusal leaves the split as
                // it was.
                for (const auto &f : adj)
                    if (f->valor.value() == 0)
                        throw AppException(QStringLiteral("Já existe uma forma de pagamento inserida no valor de R$ 0,00"));
                const int n = static_cast<int>(adj.size());
                double soma = 0;
                for (const auto &f : adj) soma += f->valor.value();
                // The amount to share is what the adjustable forms hold plus what the sale still
                // lacks. Two forms of 50 with nothing lacking give t = 100 and v = 33.33 for
                // three; both are lowered to 33.33 and the new form takes 33.34, remainder
                // included.
                const double t = r2(soma + venda->valorRestante());
                const double v = r2(t / (n + 1));
                for (const auto &f : adj) f->setValor(v);
                const double resto = r2(t - v * (n + 1));
                c_.adicionarFormaPagamento(ctx, k, r2(v + resto), false, vencimento);
            }
        }
        // Skipped when no cash amount was entered; a thrown exception leaves before reaching it.
        if (concluido && d_.aposAdicionar) d_.aposAdicionar();
    });
}

void PdvPagamentoFormas::removerPagamento(QWidget *ctx, const FormaPagamentoPtr &forma) {
    // The form is captured by value so that it stays alive after leaving the sale, even if the
    // caller's reference pointed into a list that changes.
    executar(ctx, [&, forma] {
        const VendaPtr aberta = c_.venda();
        if (forma->fechadoEmCaixa) return;
        if (!forma->serialOrdemPagamentoAplicativo.value().value_or(QString()).trimmed().isEmpty())
            throw AppException(
                QStringLiteral("Não é permitido remover uma forma de pagamento vinculada a uma ordem de pagamento."));
        if (forma->pagamentoSalvo()) {
            if (forma->idDispositivo != c_.idDispositivo())
                throw AppException(
                    QStringLiteral("Não é permitido remover uma forma de pagamento realizada por outro dispositivo."));
            if (!d_.confirmar(ctx, QStringLiteral("Forma de pagamento"),
                              QStringLiteral("Remover forma de pagamento realizada anteriormente?"), QStringLiteral("Remover")))
                return;
            conferir(aberta, forma);
            // Reached only for saved forms. An operator who is not an administrator needs the
            // right to cancel or, failing that, an administrator's permission, whose record names
            // the form and its amount.
            if (!c_.operadorAdmin()) {
                try {
                    if (d_.verificaOperadorPodeCancelar) d_.verificaOperadorPodeCancelar();
                } catch (const OperadorNaoPodeCancelarException &) {
                    const QString detalhes = QStringLiteral("Permissão concedida para remover a forma de pagamento em ") +
                                             enumDescricao(forma->formaPagamento.value()) +
                                             QStringLiteral(" com valor total de ") + ext::money(forma->valor.value());
                    if (!d_.permissaoAdmin(ctx, QStringLiteral("Usuário sem permissão para remover a forma de pagamento."),
                                           detalhes, EnumTipoAutenticacao::cancelamentoFormaPagamento))
                        return;
                    conferir(aberta, forma);
                }
            }
        }
        // Applies to saved and unsaved forms alike. The transaction is cancelled while the form is
        // still in the sale, and declining the question keeps both.
        if (forma->transacaoAtiva()) {
            if (!d_.cancelarPagamentos(ctx, QStringLiteral("Deseja cancelar o pagamento?"))) return;
            conferir(aberta, forma);
            d_.carregando(ctx, QStringLiteral("Cancelando pagamento..."),
                          [&](const std::shared_ptr<LoadingDialogController> &loader) {
                              c_.cancelarTransacoesPOS(ctx, forma, loader);
                          });
        }
        conferir(aberta, forma);
        // Read before the removal, since the new split depends on what the form was and held.
        const bool eraFixada = forma->fixada();
        const double valorRemovido = forma->valor.value();
        c_.removerFormaPagamento(forma);
        const auto &venda = aberta;
        const auto adj = ajustaveis(*venda);
        if (adj.isEmpty()) return;
        double soma = 0;
        for (const auto &f : adj) soma += f->valor.value();
        // An unpinned form hands its amount to the remaining adjustable ones, or the sale's
        // remainder if that is larger; for a pinned form only the remainder counts. Removing an
        // unpinned 40 beside two forms of 30, with 40 now lacking, spreads 100 as 50 each.
        const double x = std::max(eraFixada ? 0.0 : valorRemovido, venda->valorRestante());
        espalhar(adj, soma + x);
    });
}

void PdvPagamentoFormas::onTaxaPressed(QWidget *ctx) {
    executar(ctx, [&] {
        auto venda = c_.venda();
        if (ordemBloqueiaVenda(*venda))
            throw AppException(QStringLiteral("Não é permitido alterar as taxas com ordem de pagamento pendente."));
        // The menu changes the sale itself, so the fee total is taken before and after to learn
        // the difference.
        const double f0 = venda->valorTotalTaxasServico();
        c_.taxasServicoOptionMenu(ctx);
        conferir(venda);
        const double f1 = venda->valorTotalTaxasServico();
        const auto lista = formas(*venda);
        if (unicaFormaAjustavelDiferenteDoTotal(*venda, lista)) {
            lista.first()->setValor(venda->valorTotal());
            return;
        }
        const auto adj = ajustaveis(*venda);
        if (f1 == f0 || adj.isEmpty()) return;
        double soma = 0;
        for (const auto &f : adj) soma += f->valor.value();
        // Only the change in fees is passed on: a fee rising from 0 to 10 over two forms of 50
        // gives 110, or 55 each. Cash and pinned forms stay as they are.
        espalhar(adj, f1 - f0 + soma, false);
    });
}

void PdvPagamentoFormas::onDescontoPressed(QWidget *ctx) {
    executar(ctx, [&] {
        auto venda = c_.venda();
        if (venda->idNotaFiscal.value())
            throw AppException(QStringLiteral(
                "Nota fiscal já emitida para está venda. Não é permitido alterar o valor da negociação."));
        if (ordemBloqueiaVenda(*venda))
            throw AppException(QStringLiteral("Não é permitido alterar o desconto com ordem de pagamento pendente."));
        // Snapshot of the discount before the dialog, both its starting values and the base for
        // the difference below.
        DescontoVendaValores atual{venda->preco.baseCalculoDesconto(), venda->preco.descontoReaisTotal(),
                                   venda->descontoPercentual.value()};
        if (!d_.desconto) return;
        auto resposta = d_.desconto(ctx, atual);
        if (!resposta) return;
        conferir(venda);
        // Positive when the discount shrinks, so the forms grow, and negative when it grows. Going
        // from 5 to 15 gives -10, and forms adding up to 95 are spread again over 85.
        const double diferenca = atual.descontoReais - resposta->descontoReais;
        bool aplicado = false;
        try {
            // A discount over the limit is applied only with an administrator's permission. That
            // dialog may also outlast the sale, hence the second conferir.
            if (c_.verificaDescontoVenda(*resposta)) {
                c_.setDescontoGlobal(*resposta);
                aplicado = true;
            } else if (d_.permissaoAdmin(ctx, QStringLiteral("Desconto máximo excedido."),
                                         QStringLiteral("Desconto máximo excedido."), EnumTipoAutenticacao::descontoVenda)) {
                conferir(venda);
                c_.setDescontoGlobal(*resposta);
                aplicado = true;
            }
        } catch (const OperationCanceledException &) {
            // Passed on to executar to end the action; if it were absorbed here, the code below
            // would go on to adjust forms of a sale that is no longer the open one.
            throw;
        } catch (const std::exception &e) {
            if (d_.erro) d_.erro(ctx, exceptionText(e));
        }
        const auto lista = formas(*venda);
        if (unicaFormaAjustavelDiferenteDoTotal(*venda, lista)) {
            lista.first()->setValor(venda->valorTotal());
            return;
        }
        // A discount that was not applied leaves the forms as they are.
        const auto adj = ajustaveis(*venda);
        if (!aplicado || diferenca == 0 || adj.isEmpty()) return;
        double soma = 0;
        for (const auto &f : adj) soma += f->valor.value();
        espalhar(adj, soma + diferenca);
    });
}
