#pragma once

// The counter's entry dialogs in the shape the counter controller calls them
// (its dialog seam): each opens the real dialog and answers what it closed with.
#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/pdv/components/complementos/complementos_contexto.h"
#include "app/modules/pdv/components/desconto/desconto_dto.h"
#include "app/modules/pdv/components/multissabor/informar_produtos_multissabor_controller.h"

#include <memory>
#include <optional>

class AppController;
class IOperadorService;
class ProdComposicaoService;

namespace pdv_entrada {
// A quantity above 999 typed before "*" (no decimals there).
std::optional<double> confirmarQuantidade(QWidget *ctx, double quantidade);
// The unit price of a product sold at zero, typed on the new item itself.
std::optional<double> informarPrecoVenda(QWidget *ctx, const VendaItemPtr &item);
// True when the add-ons were confirmed and written to the item.
bool informarComplementos(QWidget *ctx, const VendaItemPtr &item, const QList<ComplementoItemPtr> &complementos,
                          ComplementosContexto contexto);
// The flavours of a multi-flavour product; the chosen ones join the sale.
void informarMultissabor(QWidget *ctx, const ProdutoDto &produto, const QList<VendaItemPtr> &sabores,
                         std::shared_ptr<ProdComposicaoService> composicao, InformarProdutosMultissaborController::Pdv pdv);
// The attendant of the new items (the logged operator when there is only one operator).
std::optional<OperadorDto> selecionarAtendente(QWidget *ctx, std::shared_ptr<IOperadorService> operadores,
                                               const AppController &app);
// The discount typed over the record's base, or none when cancelled.
std::optional<DescontoDto> desconto(QWidget *ctx, const DescontoDto &inicial, const AppController *app = nullptr);
// The observation as typed (trim it), or none when cancelled.
std::optional<QString> observacao(QWidget *ctx, const QString &titulo, const std::optional<QString> &inicial);
}  // namespace pdv_entrada
