/*
 * Thin functions that open one input dialog each and hand its answer back to the caller. They turn
 * item pointers into the references the dialogs take, and copy or convert values where the dialog
 * and the caller need different things. Nothing is kept between calls.
 */
#include "app/modules/pdv/components/dialogs_item/pdv_dialogos_entrada.h"

#include "app/modules/pdv/components/complementos/informar_complemento_dialog.h"
#include "app/modules/pdv/components/desconto/desconto_dialog.h"
#include "app/modules/pdv/components/dialogs_item/confirmar_quantidade_dialog.h"
#include "app/modules/pdv/components/dialogs_item/informar_preco_venda_dialog.h"
#include "app/modules/pdv/components/dialogs_item/observacao_venda_dialog.h"
#include "app/modules/pdv/components/multissabor/informar_produtos_multissabor.h"
#include "app/modules/pdv/components/operador/adicionar_operador_venda_item_dialog.h"

std::optional<double> pdv_entrada::confirmarQuantidade(QWidget *ctx, double quantidade) {
    return ConfirmarQuantidadeDialog::show(ctx, 0, quantidade);
}

// item is dereferenced at once and must not be null; the same holds in informarComplementos().
std::optional<double> pdv_entrada::informarPrecoVenda(QWidget *ctx, const VendaItemPtr &item) {
    return InformarPrecoVendaDialog::show(ctx, *item);
}

bool pdv_entrada::informarComplementos(QWidget *ctx, const VendaItemPtr &item, const QList<ComplementoItemPtr> &complementos,
                                       ComplementosContexto contexto) {
    // The caller's list stays as it was whatever the dialog does to this copy; the pointers in it
    // still lead to the same options.
    QList<ComplementoItemPtr> opcoes = complementos;
    return InformarComplementoDialog::show(ctx, *item, opcoes, std::move(contexto));
}

void pdv_entrada::informarMultissabor(QWidget *ctx, const ProdutoDto &produto, const QList<VendaItemPtr> &sabores,
                                      std::shared_ptr<ProdComposicaoService> composicao,
                                      InformarProdutosMultissaborController::Pdv pdv) {
    InformarProdutosMultissabor::show(ctx, produto, sabores, std::move(composicao), std::move(pdv));
}

std::optional<OperadorDto> pdv_entrada::selecionarAtendente(QWidget *ctx, std::shared_ptr<IOperadorService> operadores,
                                                            const AppController &app) {
    const auto op = AdicionarOperadorVendaItemDialog::show(ctx, std::move(operadores), app);
    if (!op) return std::nullopt;
    // The dialog answers with an object whose fields are properties; their present values are read
    // out here into a plain DTO.
    return OperadorDto(op->base.toBaseDtoFields(), op->nome.value(), op->login.value(), op->senha.value(),
                       op->funcao.value(), op->comissaoPercentual.value());
}

std::optional<DescontoDto> pdv_entrada::desconto(QWidget *ctx, const DescontoDto &inicial, const AppController *app) {
    DescontoDto registro = inicial;
    // The copy drops the callback, so type changes made in the dialog do not reach the one the
    // caller set on inicial.
    registro.aoAlterarTipoDesconto = nullptr;
    return DescontoDialog::show(ctx, registro, app);
}

std::optional<QString> pdv_entrada::observacao(QWidget *ctx, const QString &titulo, const std::optional<QString> &inicial) {
    std::optional<QString> texto;
    // Capturing by reference works because show() returns only after the dialog has closed.
    // Cancelled, texto stays unset; confirmed with a blank field, it holds an empty string, so the
    // caller can tell the two apart.
    ObservacaoVendaDialog::show(ctx, titulo, inicial, [&texto](const QString &t) { texto = t; });
    return texto;
}
