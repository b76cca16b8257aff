// The import of a new iFood order into a delivery sale, its automatic
// acceptance and the confirmation sent to iFood.
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/config_taxa_servico/services/taxa_servico_service.h"
#include "app/modules/app_config/dtos/customizacao_app.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/id_venda_pedido.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/limites_pedido.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/enums/enum_order_type_ifood.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/enums/enum_payment_method_ifood.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/venda/preco/preco_utils.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/stores/venda_item_multissabor.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "app/shared/stores/cidade_store.h"
#include "app/shared/stores/endereco_store.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/uf.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

using ifood::Texto;

// Absent, empty and whitespace-only text count alike, so a caller may dereference the text once
// this has returned false.
bool branco(const Texto &t) { return !t || t->trimmed().isEmpty(); }
QString aspas(const QString &t) { return QLatin1Char('"') + t + QLatin1Char('"'); }
QString dinheiro(double v) { return ext::money(v).trimmed(); }
QString dinheiroOuNull(const std::optional<double> &v) { return v ? dinheiro(*v) : QStringLiteral("null"); }
// Drops the first character, whichever letter it is: "C123" gives "123". An absent code gives an
// empty text, which the lookups below treat as no id.
QString semLetra(const Texto &codigo) { return codigo ? codigo->mid(1) : QString(); }

// Case and outer spaces are ignored. An absent deliveredBy is not the merchant, so entregaDoIFood
// then takes the delivery as iFood's.
bool entregaPropria(const ifood::Delivery &d) {
    return d.deliveredBy && d.deliveredBy->trimmed().toUpper() == QLatin1String("MERCHANT");
}
// iFood brings the order: its fee and any discount on that fee stay iFood's.
bool entregaDoIFood(const Order &o) { return o.delivery && !entregaPropria(*o.delivery); }

QString naoSincronizado(const QString &nome, const QString &app) {
    return aspas(nome) + QStringLiteral(" não sincronizado pelo aplicativo ") + aspas(app);
}

// Each call gives the add-on a new id and marks it selected. idVendaItem may still be none,
// because the add-ons are built before the line they belong to; the caller fills it in once that
// line exists.
ComplementoItemPtr novoComplemento(const std::optional<QString> &idVendaItem, const QString &descricao,
                                   std::optional<double> preco) {
    auto c = std::make_shared<VendaItemComplementoItemStore>();
    c->base = BaseStoreFields(generateUuidV1());
    c->idVendaItem = idVendaItem;
    c->descricao = descricao;
    c->preco = preco;
    c->selecionado = true;
    return c;
}

// What one order may build, as for the catalogue's orders.
using limites_pedido::kItensMaximosPedido;

// The sale items and add-ons one line builds. An ordinary line: itself and
// one add-on per unit of each option. A pizza: per unit its composition and,
// per flavour, a line with its crust or edge (each option counted as a flavour).
double itensDaLinha(const ifood::Items &item, bool pizza) {
    // Summed as double, so huge quantities cannot overflow an integer before the limit is tested.
    // An option without quantity counts as 1 on a pizza and 0 elsewhere, the same defaults the
    // building loops use.
    double opcoes = 0;
    if (item.options)
        for (const auto &op : *item.options) opcoes += static_cast<double>(op.quantity.value_or(pizza ? 1 : 0));
    if (!pizza) return 1 + opcoes;
    // Two pizzas with three flavours each count 2 * (1 + 2 * 3) = 14; an ordinary line with
    // options of quantity 3 and 1 counts 1 + 4 = 5.
    return static_cast<double>(item.quantity.value_or(1)) * (1 + 2 * opcoes);
}

// The limit itself still passes. The message spells the figure out as text, so it has to change
// together with kItensMaximosPedido.
void limitarItensDoPedido(double n) {
    if (n > kItensMaximosPedido)
        throw AppException(
            QStringLiteral("O pedido do iFood é grande demais: resultaria em mais de 9.999 itens e complementos na venda."));
}

// The payment, discount and charging steps work on these texts and stores.
struct Montagem {
    // References to what placed is building: each step writes straight into the same sale,
    // delivery payment and note text. The struct must therefore not outlive placed's own
    // variables.
    VendaStore &venda;
    VendaDeliveryPagamentoStore &entrega;
    QString &observacao;
    QString idDispositivo;

    // Records money as received on the sale, under a new id and the importing device. The sale
    // must already hold its payment store, which placed creates empty.
    void pagar(EnumFormaPagamento forma, double valor) {
        auto f = std::make_shared<VendaFormaPagamentoStore>();
        f->base = BaseStoreFields(generateUuidV1());
        f->formaPagamento = forma;
        f->idDispositivo = idDispositivo;
        f->idVenda = venda.base.value().id;
        f->valor = valor;
        venda.pagamento.value()->adicionarPagamento(f);
    }
    // The sale keeps its discount as a percentage, so the amount is worked out in reais, lowered
    // by x and turned back into a percentage of the same base. On a base of 100,00 with 10 %,
    // taking off 4,00 leaves 6,00, that is 6 %. The discount must have been set before.
    void reduzirDesconto(double x) {
        const double base = venda.preco.baseCalculoDesconto();
        const double d = PrecoUtils::calcularDescontoReais(base, venda.descontoPercentual.value());
        venda.setDescontoPercentual(PrecoUtils::calcularDescontoPercentual(base, toRound(d - x, 2)));
    }
};

// What the order says the customer pays: its payment methods (online or on
// delivery), or without them its amount; none when it says neither.
std::optional<double> valorPago(const Order &o) {
    // A filled list of methods wins over orderAmount even when its values are missing: they add 0,
    // so the result is then 0,00 and not none. An empty list counts as no list.
    if (o.payments && o.payments->methods && !o.payments->methods->empty()) {
        double soma = 0;
        for (const auto &m : *o.payments->methods) soma += m.value.value_or(0);
        return toRound(soma, 2);
    }
    if (o.total && o.total->orderAmount) return *o.total->orderAmount;
    return std::nullopt;
}

// Writes every method into the note, but records only the online ones as payments of the sale. The
// methods are taken in list order, because what is left of the withheld delivery fee passes from
// one online method to the next.
void _pagamentos(const Order &o, Montagem &m) {
    if (!o.payments || !o.payments->methods || o.payments->methods->empty()) return;
    // Stays 0 when the shop delivers: the fee is then part of the sale and nothing is held back
    // from the payments.
    double taxa = entregaDoIFood(o) && o.total ? o.total->deliveryFee.value_or(0) : 0;
    if (taxa > 0) {
        m.observacao += QStringLiteral("Entrega intermediada pelo iFood (Plano Entrega): ") + dinheiro(taxa) +
                        QStringLiteral("\n\n");
        // Sponsored discounts on the fee lower what is held back, whoever sponsors them, since the
        // customer paid only the rest. A fee of 8,00 with 5,00 sponsored leaves 3,00 to take out
        // of the online payments.
        for (const auto &b : o.benefits.value_or(std::vector<ifood::Benefits>{})) {
            if (b.target.value_or(QString()).trimmed().toUpper() != QLatin1String("DELIVERY_FEE")) continue;
            for (const auto &s : b.sponsorshipValues.value_or(std::vector<ifood::SponsorshipValues>{})) {
                if (s.value.value_or(0) <= 0) continue;
                taxa = toRound(taxa - *s.value, 2);
                // A discount larger than the fee stops at zero; a negative rest would be no fee to
                // hold back.
                if (taxa <= 0) taxa = 0;
            }
        }
    }
    m.observacao += QStringLiteral("Pagamento: \n");
    for (const auto &metodo : *o.payments->methods) {
        const QString texto = metodo.method.value_or(QString());
        // The text must match exactly, case included. An unknown method stops the whole import,
        // and as the sale is saved only after this step, nothing of it has been stored by then.
        const auto tipo = enumGetByNome<EnumPaymentMethodIFood>(texto);
        if (!tipo)
            throw AppException(QStringLiteral("Método de pagamento não implementado. Método: ") + aspas(texto) +
                               QLatin1Char('.'));
        const EnumFormaPagamento forma = formaPagamentoVenda(*tipo);
        // An absent type is not online: the method is noted as "Não pago" and adds no payment to
        // the sale.
        const bool online = metodo.type == QStringLiteral("ONLINE");
        QStringList partes{enumDescricao(forma), online ? QStringLiteral("Pago") : QStringLiteral("Não pago"),
                           QStringLiteral("Valor: ") + (metodo.value ? dinheiro(*metodo.value) : QString())};
        // Only the first detail found is written, in the order change, card brand, wallet.
        if (metodo.cash && metodo.cash->changeFor)
            partes << QStringLiteral("Troco para: ") + dinheiro(*metodo.cash->changeFor);
        else if (metodo.card && metodo.card->brand)
            partes << QStringLiteral("Bandeira: ") + *metodo.card->brand;
        else if (metodo.wallet && metodo.wallet->name)
            partes << QStringLiteral("Carteira digital: ") + *metodo.wallet->name;
        m.observacao += QStringLiteral("* ") + partes.join(QStringLiteral(" | ")) + QStringLiteral("\n\n");

        if (online) {
            // iFood keeps its delivery fee out of what it pays the shop.
            double v = metodo.value.value_or(0);
            // With 50,00 paid and a fee of 8,00 the sale receives 42,00 and the fee is settled.
            // With 5,00 paid and the same fee, 0,01 is recorded so that the payment keeps a
            // positive value, and 8,00 - 4,99 = 3,01 passes to the next online method.
            if (v > 0 && taxa > 0) {
                if (taxa < v) {
                    v = toRound(v - taxa, 2);
                    taxa = 0;
                } else {
                    taxa = toRound(taxa - (v - 0.01), 2);
                    v = 0.01;
                }
            }
            m.pagar(forma, v);
        }
        // Runs for online methods too, not just for those collected at the door. With several
        // methods, a later one that sets the form overwrites the earlier one. The change stays at
        // the 0 given by placed unless changeFor is present.
        if (forma == EnumFormaPagamento::dinheiro) {
            m.entrega.setFormaPagamentoEntrega(EnumDeliveryFormaPagamentoEntrega::dinheiro);
            if (metodo.cash && metodo.cash->changeFor) m.entrega.setTroco(*metodo.cash->changeFor);
        } else if (forma == EnumFormaPagamento::pix) {
            m.entrega.setFormaPagamentoEntrega(EnumDeliveryFormaPagamentoEntrega::pix);
        } else if (isCartao(forma)) {
            m.entrega.setFormaPagamentoEntrega(EnumDeliveryFormaPagamentoEntrega::cartao);
            if (metodo.card && metodo.card->brand) m.entrega.setBandeiraCartao(metodo.card->brand);
        }
    }
}

// Sets iFood's whole discount on the sale first, then takes back each share the shop does not
// bear. Of a 10,00 discount on the items with 6,00 from iFood and 4,00 from the shop, the sale
// keeps a discount of 4,00 and gains a payment of 6,00. The parts therefore depend on this order.
void _descontos(const Order &o, Montagem &m) {
    // Only an absent list returns here; an empty one still writes the heading and sets the total
    // discount.
    if (!o.benefits) return;
    m.observacao += QStringLiteral("Desconto:\n");
    const double total = o.total ? o.total->benefits.value_or(0) : 0;
    // A sale without value has nothing to discount.
    if (total > 0 || m.venda.preco.baseCalculoDesconto() != 0) m.venda.preco.setDescontoReaisTotal(total);
    // Gathers the shares of iFood and of partners, so that they become one payment at the end
    // instead of one for each sponsor.
    double patrocinado = 0;
    for (const auto &b : *o.benefits) {
        const QString alvo = b.target.value_or(QString());
        if (alvo == QLatin1String("CART"))
            m.observacao += QStringLiteral("* Desconto é aplicado sobre o subtotal do carrinho (somatório dos itens do pedido).\n");
        else if (alvo == QLatin1String("DELIVERY_FEE"))
            m.observacao += QStringLiteral("* Desconto é aplicado sobre a taxa de entrega.\n");
        else if (alvo == QLatin1String("ITEM"))
            m.observacao += QStringLiteral(
                "* Desconto é aplicado sobre um item específico do carrinho. O campo targetId especifica sobre qual item o "
                "desconto foi aplicado. Essa especificação é feita na configuração da campanha.\n");
        else if (alvo == QLatin1String("PROGRESSIVE_DISCOUNT_ITEM"))
            m.observacao += QStringLiteral("* Desconto progressivo em itens iguais do pedido, formando um combo.\n");
        for (const auto &s : b.sponsorshipValues.value_or(std::vector<ifood::SponsorshipValues>{})) {
            const double valor = s.value.value_or(0);
            // Sponsors with no value or zero take no part: they change no amount and get no line
            // in the note.
            if (valor <= 0) continue;
            const QString nome = s.name.value_or(QString());
            // Tested before the sponsor's name: a fee discount paid by iFood on iFood's own
            // delivery would otherwise also be added to the money the shop receives.
            if (alvo == QLatin1String("DELIVERY_FEE") && entregaDoIFood(o)) {
                // The discounted fee never was part of the sale.
                m.reduzirDesconto(valor);
            } else if (nome == QLatin1String("IFOOD") || nome == QLatin1String("EXTERNAL")) {
                m.reduzirDesconto(valor);
                patrocinado = toRound(patrocinado + valor, 2);
            }
            // Any name other than these two, EXTERNAL and an absent one included, is shown as an
            // external partner.
            const QString rotulo = nome == QLatin1String("IFOOD")      ? QStringLiteral("IFOOD")
                                   : nome == QLatin1String("MERCHANT") ? QStringLiteral("RESTAURANTE")
                                                                       : QStringLiteral("PARCEIRO EXT");
            m.observacao += QStringLiteral("  - ") + rotulo + QStringLiteral(" | ") + dinheiro(valor) + QLatin1Char('\n');
        }
    }
    // What iFood or a partner pays of the discount is money the shop receives.
    if (patrocinado > 0) m.pagar(EnumFormaPagamento::outros, patrocinado);
}

// Decides whether the sale is already settled or is charged on delivery. It compares what was paid
// with the total, so the fees, payments and discounts must all be in the sale before it runs.
void _cobranca(const Order &o, Montagem &m, IFechamentoCaixaService *caixas) {
    // Without the till service or a current till there is no opening time to compare with, and a
    // paid order keeps its own creation time as its finish.
    const auto caixa = caixas ? caixas->getCurrent(m.idDispositivo) : std::nullopt;
    if (branco(o.createdAt)) throw AppException(QStringLiteral("Data de criação do pedido do iFood não informada."));
    auto fim = DateTimeUtils::parseIfNotNull(*o.createdAt);
    // Text that is present but cannot be read as a time is refused with the same message as blank
    // text. Both refusals apply to unpaid orders as well.
    if (!fim) throw AppException(QStringLiteral("Data de criação do pedido do iFood não informada."));
    fim = fim->toLocalTime();
    // Both sides are rounded to cents, so a binary residue such as 29,999999 against 30,00 does
    // not make a paid order look open. An exact match or more counts as paid.
    if (toRound(m.venda.valorPago(), 2) >= toRound(m.venda.valorTotal(), 2)) {
        m.entrega.setMomentoCobranca(EnumDeliveryMomentoCobranca::cobrancaAntecipada);
        // Finished before this till opened would land in a closed till.
        if (caixa && caixa->dataAbertura && *caixa->dataAbertura > *fim) fim = QDateTime::currentDateTime();
        // With a till opened at 09:00, an order created at 08:55 is finished at the current time,
        // while one created at 09:05 keeps 09:05.
        m.venda.setDataHoraFinalizada(fim);
    } else {
        // No finish time is set on this path, as the money is still to be collected.
        m.entrega.setMomentoCobranca(EnumDeliveryMomentoCobranca::cobrancaNaEntrega);
    }
}

}  // namespace

QString OrderIFoodService::nomeApp() const {
    // The white-label name is fixed for the run.
    return d_.nomeApp ? d_.nomeApp() : CustomizacaoApp::padrao().appName;
}

// The injected function wins. Without it the number is 1 and the id is the current device's, or a
// fixed text when no device is known, so the sale and its payments carry an id in either case.
std::pair<QString, int> OrderIFoodService::dispositivo() const {
    if (d_.dispositivo) return d_.dispositivo();
    return {BaseDtoFields::currentDeviceId().value_or(QStringLiteral("00000000-0000-0000-0000-000000000000")), 1};
}

// Splits one pizza among its flavour lines, so that their quantities add up to exactly 1 and their
// amounts are adjusted towards alvo, the price of the whole pizza. It changes the lines in place
// and must run on the lines of a single pizza.
void OrderIFoodService::_tratarDiferencasItensMultissabor(const QList<VendaItemPtr> &itens, double alvo) {
    if (itens.isEmpty()) return;
    const int n = static_cast<int>(itens.size());
    // Truncated and not rounded, so the shares cannot exceed one unit; the first line takes the
    // rest. Three flavours give 0,33 each, and the first becomes 1 - 0,66 = 0,34.
    const double q = ext::truncateFractionalDigits(1.0 / n, 2);
    for (const auto &i : itens) {
        i->setQtd(q);
        // The quantity is now a fraction such as 0,33, whatever number of decimals the product's
        // own unit has.
        i->casasDecimaisUnidade = 2;
    }
    itens.first()->setQtd(toRound(1 - q * (n - 1), 2));

    acertarComplementosMultissabor(itens);
    // Offers the unit price one cent lower or higher as the step of the correction, rounded so
    // that repeated steps leave no binary residue.
    acertarCentavosMultissabor(itens, alvo, [](const VendaItemStore &i, bool baixar) {
        return toRound(i.valorUnitario.value() + (baixar ? -0.01 : 0.01), 2);
    });
}

// Turns an order into a stored sale: it refuses repeats and oversized orders, builds customer,
// lines and delivery in memory, compares the totals with iFood's figures, applies payments and
// discounts, and then saves. The sale is written only at the end, so a refusal on the way leaves
// no partial sale. The stored sale it returns is the kind autoAccept takes.
VendaDto OrderIFoodService::placed(const Order &order) {
    // The id is needed both to recognise a repeated order and to derive the sale's own id, so
    // nothing can start without it.
    if (branco(order.id)) throw AppException(QStringLiteral("Pedido do iFood sem identificação."));
    const QString idPedido = *order.id;
    // A second PLACED of the same order (a lost acknowledgment, a retry) never makes a second sale.
    if (d_.vendas->getByIdIFood(idPedido))
        throw PedidoIFoodJaImportadoException(QStringLiteral("Pedido nº %1 do iFood já importado.")
                                                  .arg(order.displayId.value_or(idPedido)));
    // Its sale deleted: the row keeps the order's sale id, and a cancelled or
    // removed order is never brought back as a new sale. iFood's cancellation
    // marks the row, or, through the open board, leaves it without a reason;
    // the operator's deletion always gives one.
    const auto excluidas = SQFLiteHelper::getDb()->query(
        QStringLiteral("SELECT delivery_ifood_cancelado_pelo_ifood = 1 OR delivery_ifood_motivo_cancelamento IS NULL AS "
                       "pelo_ifood FROM venda WHERE (delivery_ifood_id = ? OR id_venda = ?) AND data_hora_deletado IS NOT NULL "
                       "ORDER BY data_hora_deletado DESC LIMIT 1"),
        {idPedido, idVendaDoPedido("iFood", idPedido)});
    // The most recently deleted row decides the message. When the flag is null and a reason was
    // given, the SQL expression is null and reads as 0, so the row counts as deleted by the shop.
    if (!excluidas.isEmpty())
        throw PedidoIFoodJaImportadoException(
            excluidas.first().value(QStringLiteral("pelo_ifood")).toInt() == 1
                ? QStringLiteral("Este pedido foi cancelado pelo iFood e não será importado novamente.")
                : QStringLiteral("Este pedido foi excluído na loja e não será importado novamente."));

    // The order's size, refused before anything is built: first as ordinary
    // lines, which needs no product read, then with each line's product.
    std::map<QString, std::optional<ProdutoDto>> produtosLidos;
    // Reads each product once for both the size check and the item loop below. Misses are kept as
    // well, and blank codes share the empty id without any read. The returned reference stays
    // valid while more products are added, because std::map does not move its elements.
    const auto produtoDe = [&](const Texto &codigo) -> const std::optional<ProdutoDto> & {
        const QString id = branco(codigo) ? QString() : semLetra(codigo);
        auto it = produtosLidos.find(id);
        if (it == produtosLidos.end())
            it = produtosLidos.emplace(id, !id.isEmpty() && d_.produtos ? d_.produtos->getById(id) : std::nullopt).first;
        return it->second;
    };
    if (order.items) {
        double n = 0;
        for (const auto &item : *order.items) n += itensDaLinha(item, false);
        limitarItensDoPedido(n);
        n = 0;
        for (const auto &item : *order.items) {
            const auto &produto = produtoDe(item.externalCode);
            // A line whose product is not found counts as an ordinary one here; the item loop
            // below refuses it with its name.
            n += itensDaLinha(item, produto && produto->tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor);
        }
        limitarItensDoPedido(n);
    }

    const QString app = nomeApp();
    const ifood::Customer consumidor = order.customer.value_or(ifood::Customer{});
    const auto endereco = order.delivery ? order.delivery->deliveryAddress : std::nullopt;

    std::optional<CidadeDto> cidade;
    if (endereco && d_.cidades) {
        // The state is upper-cased for the search, and the first city found is taken.
        const auto cidades = d_.cidades->getByFilters(endereco->city.value_or(QString()),
                                                      endereco->state.value_or(QString()).toUpper());
        if (!cidades.empty()) cidade = cidades.front();
    }

    const QString documento = consumidor.documentNumber.value_or(QString());
    // The count of digits, not the text's length, tells a CPF from a CNPJ further down, so dots
    // and dashes do not matter.
    const int digitos = static_cast<int>(ext::extractNumbers(documento).size());
    const QString documentoFormatado = ext::formatCpfCnpj(documento);
    std::optional<ClienteDto> registrado;
    // Only a document that is not blank is looked up, in the same formatted form that is given to
    // a new customer below.
    if (!documento.trimmed().isEmpty() && d_.clientes) registrado = d_.clientes->getByCpfCnpj(documentoFormatado);

    std::shared_ptr<EnderecoStore> enderecoPedido;
    if (endereco) {
        // When no local city matches, the store is made from the order's own city name and state,
        // so the address is not lost.
        auto cidadeStore = cidade ? CidadeStore::fromDto(*cidade)
                                  : std::make_shared<CidadeStore>(BaseStoreFields::fromBaseDtoFields(std::nullopt),
                                                                  std::nullopt, endereco->city,
                                                                  UF::getBySigla(endereco->state.value_or(QString()).toUpper()));
        std::optional<QString> complemento;
        // The reference joins the complement in parentheses, as in "Apto 12 (portão azul)".
        // Without a complement it is kept only in the address's own reference field.
        if (endereco->complement) {
            complemento = *endereco->complement;
            if (!branco(endereco->reference)) *complemento += QStringLiteral(" (") + *endereco->reference + QLatin1Char(')');
        }
        enderecoPedido = std::make_shared<EnderecoStore>(endereco->streetName, endereco->streetNumber, endereco->postalCode,
                                                         complemento, endereco->neighborhood, cidadeStore,
                                                         endereco->reference);
    }

    std::shared_ptr<VendaClienteStore> cliente;
    if (registrado) {
        cliente = VendaClienteStoreFactory::fromClienteDto(*registrado);
        // The order's address replaces the registered one, while the id of the selected address
        // stays as it was. If neither side has an address, an empty one is set so that the
        // customer has one in every case.
        if (enderecoPedido) cliente->setEndereco(enderecoPedido, cliente->idEnderecoSelecionado.value());
        else if (!cliente->endereco.value()) cliente->endereco = std::make_shared<EnderecoStore>();
    } else {
        cliente = std::make_shared<VendaClienteStore>();
        cliente->nome = consumidor.name.value_or(QString());
        // Eleven digits make a CPF and fourteen a CNPJ. Any other length leaves both fields unset,
        // and the order is still imported with the customer's name.
        if (digitos == 11) cliente->cpf = documentoFormatado;
        if (digitos == 14) cliente->cnpj = documentoFormatado;
        cliente->endereco = enderecoPedido ? enderecoPedido : std::make_shared<EnderecoStore>();
        const auto fone = consumidor.phone.value_or(ifood::Phone{});
        QStringList partes;
        // The number comes first and the localizer follows in parentheses. If one is blank the
        // other stands alone, and if both are, the phone stays unset.
        if (!branco(fone.number)) partes << *fone.number;
        if (!branco(fone.localizer)) partes << QStringLiteral("(") + *fone.localizer + QLatin1Char(')');
        if (!partes.isEmpty()) cliente->fone = partes.join(QLatin1Char(' '));
    }

    // May be none at this point; _cobranca is the step that refuses an order without a usable
    // creation time.
    const auto criado = dateTimeFromIso(order.createdAt);
    // Grows through the whole method and through the Montagem steps, and is put into the sale only
    // near the end. The order of the statements is thus the order of the paragraphs in the note.
    QString observacao;
    if (!branco(order.extraInfo))
        observacao = QStringLiteral("Informações adicionais sobre o pedido:\n") + aspas(*order.extraInfo) + QStringLiteral("\n\n");

    // An absent timing counts as not scheduled, so the flag is stored as a definite false, which
    // is what autoAccept requires.
    const bool agendado = order.orderTiming == QStringLiteral("SCHEDULED");
    auto iFood = std::make_shared<VendaDeliveryIFoodStore>();
    iFood->id = idPedido;
    iFood->codigo = order.displayId.value_or(QString());
    iFood->agendado = agendado;
    if (agendado && order.schedule) {
        iFood->dataHoraInicioAgendamento = dateTimeFromIso(order.schedule->deliveryDateTimeStart);
        iFood->dataHoraFinalAgendamento = dateTimeFromIso(order.schedule->deliveryDateTimeEnd);
    }
    iFood->canceladoPeloIFood = false;
    iFood->consumidorSolicitouCancelamento = false;

    // This pointer is kept beside the delivery store that receives it, so what _pagamentos and
    // _cobranca set later reaches the sale's delivery.
    auto pagamentoEntrega = std::make_shared<VendaDeliveryPagamentoStore>();
    pagamentoEntrega->setTroco(0);
    VendaDeliveryStore::Dados dd;
    // The order starts as awaiting confirmation; autoAccept is the step that moves it to aberto.
    dd.status = EnumDeliveryPedidoStatus::aguardandoConfirmacao;
    dd.statusDataHora = criado;
    dd.pagamento = pagamentoEntrega;
    dd.iFood = iFood;
    auto delivery = std::make_shared<VendaDeliveryStore>(std::move(dd));

    const auto [idDispositivo, codigoDispositivo] = dispositivo();
    VendaStore::Dados dados;
    // The record is new to the sale service; the order's time is its status time. Its id
    // derives from the order's: a save repeated after a stop is the same cloud record.
    dados.base = BaseStoreFields(idVendaDoPedido("iFood", idPedido));
    dados.dataHoraCriado = criado;
    dados.tipoVenda = EnumTipoVenda::delivery;
    dados.cliente = cliente;
    dados.delivery = delivery;
    // Empty but present, because Montagem::pagar adds to it without testing for null.
    dados.pagamento = std::make_shared<VendaPagamentoStore>();
    dados.idDispositivo = idDispositivo;
    dados.codigoDispositivo = codigoDispositivo;
    auto venda = std::make_shared<VendaStore>(false, 1, std::move(dados));
    const auto idVenda = venda->base.value().id;

    // The recommended start is noted only for scheduled orders, and only when its time can be
    // read.
    if (agendado) {
        if (const auto inicio = dateTimeFromIso(order.preparationStartDateTime))
            observacao += QStringLiteral("Horário recomendado para início do preparo do pedido: ") + ext::formatted(*inicio) +
                          QStringLiteral(".\n\n");
    }

    // An order with nothing to prepare is no sale: it would be stored as 0,00 against its payment.
    if (!order.items || order.items->empty()) throw AppException(QStringLiteral("Pedido do iFood sem itens."));
    for (const auto &item : *order.items) {
        const QString nome = item.name.value_or(QString());
        // An absent quantity is checked as 0. This comes before the line's quantity is used to
        // build anything.
        limites_pedido::quantidade(static_cast<double>(item.quantity.value_or(0)), "quantity");
        if (branco(item.externalCode))
            throw AppException(QStringLiteral("Produto ") + aspas(nome) + QStringLiteral(" não sincronizado pelo aplicativo ") +
                               aspas(app) + QLatin1Char('.'));
        // Builds the exception and leaves the throw to the caller. An absent price appears as
        // "null" in the message.
        const auto precoInvalido = [&](const std::optional<double> &preco) {
            return AppException(QStringLiteral("Produto ") + aspas(nome) +
                                QStringLiteral(" deve ter o preço de venda maior que zero.\nPreço no IFood: ") +
                                dinheiroOuNull(preco) + QLatin1Char('.'));
        };
        // Only the presence of the total counts here: an ordinary line is priced from unitPrice
        // and a pizza from its flavours.
        if (!item.totalPrice) throw precoInvalido(std::nullopt);
        const auto &produto = produtoDe(item.externalCode);
        if (!produto) throw AppException(QStringLiteral("Produto ") + aspas(nome) + QStringLiteral(" não encontrado."));

        // A pizza takes its own path, since it becomes several lines joined by a composition, and
        // skips the ordinary building below.
        if (produto->tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor) {
            _itensMultissabor(item, *produto, *venda);
            continue;
        }

        QList<ComplementoItemPtr> complementos;
        double adicionais = 0;
        // The add-ons are totalled and checked before the loop creates the first one, so an
        // excessive quantity is refused without building them.
        for (const auto &opcao : item.options.value_or(std::vector<ifood::Options>{})) adicionais += opcao.quantity.value_or(0);
        limites_pedido::itensDaLinha(adicionais, nome);
        for (const auto &opcao : item.options.value_or(std::vector<ifood::Options>{})) {
            const int64_t vezes = opcao.quantity.value_or(0);
            if (vezes <= 0) continue;
            std::optional<std::pair<ProdComplementoItemDto, ProdComplementoDto>> local;
            // Only codes that begin with C are looked up among the local add-ons. Others are still
            // imported, with iFood's name and price but without a link to a local group.
            if (opcao.externalCode && opcao.externalCode->startsWith(QLatin1Char('C')))
                local = _complementoItem(semLetra(opcao.externalCode));
            const QString descricao =
                local && !branco(local->first.descricao) ? *local->first.descricao : opcao.name.value_or(QString());
            // One add-on for each unit, as the store holds no quantity here: three units give
            // "Bacon", "Bacon (2)" and "Bacon (3)", each at the option's unit price.
            for (int64_t n = 1; n <= vezes; ++n) {
                auto c = novoComplemento(std::nullopt, n == 1 ? descricao : descricao + QStringLiteral(" (%1)").arg(n),
                                         opcao.unitPrice);
                if (local) {
                    // Links the add-on to its local group and copies the group's limits as they
                    // are at the moment of the import.
                    c->idComplemento = local->second.fields.id;
                    c->limiteMinimo = local->second.limiteMinimo;
                    c->limiteMaximo = local->second.limiteMaximo;
                }
                complementos << c;
            }
        }
        // Zero, negative and absent unit prices are all refused, with the price iFood sent shown
        // in the message.
        if (!item.unitPrice || *item.unitPrice <= 0) throw precoInvalido(item.unitPrice);
        auto linha = VendaItemStoreFactory::novo(*produto, static_cast<double>(*item.quantity), idVenda);
        // The line has its id only now, so the add-ons built before it are tied to it here, ahead
        // of being handed over.
        for (const auto &c : complementos) c->idVendaItem = linha->base.value().id;
        // The price the customer saw on iFood is set over whatever the product itself brought to
        // the line.
        linha->setValorUnitario(*item.unitPrice);
        linha->setComplementoItens(complementos);
        linha->setObservacao(item.observations ? std::optional<QString>(item.observations->trimmed()) : std::nullopt);
        venda->adicionarItem(linha);
    }

    const QString tipoTexto = order.orderType.value_or(QString());
    const auto tipo = enumGetByNome<EnumOrderTypeIFood>(tipoTexto);
    // A type that is not known exactly is refused, because the delivery kind and the notes below
    // depend on it.
    if (!tipo) throw AppException(QStringLiteral("Tipo de entrega não implementada: ") + aspas(tipoTexto) + QLatin1Char('.'));
    const auto observacoes = [&](const QString &titulo, const Texto &texto) {
        if (!branco(texto)) observacao += titulo + aspas(*texto) + QStringLiteral(".\n\n");
    };
    switch (*tipo) {
    case EnumOrderTypeIFood::DELIVERY:
        delivery->setTipoEntrega(EnumDeliveryTipoEntrega::entregaNoEndereco);
        observacoes(QStringLiteral("Observações na entrega: "), order.delivery ? order.delivery->observations : std::nullopt);
        break;
    case EnumOrderTypeIFood::TAKEOUT:
        delivery->setTipoEntrega(EnumDeliveryTipoEntrega::retiradaNoLocal);
        if (order.takeout && order.takeout->mode == QStringLiteral("PICKUP_AREA"))
            observacao += QStringLiteral(
                "Cliente receberá o pedido em uma vaga especial no estabelecimento (estacionamento / drive-thru).\n\n");
        observacoes(QStringLiteral("Observações sobre a retirada: "), order.takeout ? order.takeout->observations : std::nullopt);
        break;
    // Stored as pickup at the shop, unlike DINE_IN, which is stored as consumption there. The
    // table is kept only in the note.
    case EnumOrderTypeIFood::INDOOR:
        delivery->setTipoEntrega(EnumDeliveryTipoEntrega::retiradaNoLocal);
        if (order.indoor && order.indoor->mode == QStringLiteral("TABLE"))
            observacao += QStringLiteral("O pedido será entregue na mesa.\nIdentificação: ") +
                          order.indoor->table.value_or(QString()) + QStringLiteral(".\n\n");
        observacoes(QStringLiteral("Observações sobre a retirada: "), order.indoor ? order.indoor->observations : std::nullopt);
        break;
    case EnumOrderTypeIFood::DINE_IN:
        delivery->setTipoEntrega(EnumDeliveryTipoEntrega::consumirNoLocal);
        observacoes(QStringLiteral("Observações sobre o pedido: "), order.indoor ? order.indoor->observations : std::nullopt);
        break;
    }

    // The fee enters the sale only when the shop delivers. On iFood's own delivery it stays out,
    // and _pagamentos takes it off the online payments instead, so the two sides still match.
    const double taxaEntrega = order.total ? order.total->deliveryFee.value_or(0) : 0;
    if (order.delivery && entregaPropria(*order.delivery) && taxaEntrega > 0)
        delivery->setTaxaEntrega(std::make_shared<VendaDeliveryTaxaEntregaStore>(QStringLiteral("Taxa de entrega"), taxaEntrega));

    // What iFood totals for the items is what the sale's items must come to;
    // and what the customer pays, subtotal given or not, is the items with the
    // fees less the discounts. An order that does not add up is refused.
    const double calculado = toRound(venda->valorTotalBrutoItens() + venda->valorTotalComplementosItens(), 2);
    // Accepts a difference of one cent between the rounded amounts; the tiny extra term keeps
    // binary error from refusing exactly 0,01. So 30,00 against 30,01 passes and 30,02 does not.
    const auto difere = [](double a, double b) { return std::abs(toRound(a, 2) - toRound(b, 2)) > 0.01 + 1e-9; };
    if (order.total && order.total->subTotal && difere(calculado, *order.total->subTotal))
        throw AppException(QStringLiteral("O subtotal do pedido do iFood (") + dinheiro(*order.total->subTotal) +
                           QStringLiteral(") difere do total calculado dos itens (") + dinheiro(calculado) + QStringLiteral(")."));
    // An order that states neither payment methods nor an amount skips this comparison.
    if (const auto pago = valorPago(order)) {
        const ifood::Total t = order.total.value_or(ifood::Total{});
        // Uses the full delivery fee even when iFood delivers, since the customer pays it either
        // way. Items of 50,00, a fee of 8,00, additional fees of 1,00 and benefits of 5,00 make
        // 54,00 due.
        const double devido = toRound(calculado + t.deliveryFee.value_or(0) + t.additionalFees.value_or(0) - t.benefits.value_or(0), 2);
        if (difere(*pago, devido))
            throw AppException(QStringLiteral("O valor pago do pedido do iFood (") + dinheiro(*pago) +
                               QStringLiteral(") difere do total calculado do pedido (") + dinheiro(devido) +
                               QStringLiteral(": itens, taxas e descontos)."));
    }

    // The fee must be in the sale before _cobranca compares paid with total. gravarTaxa stays
    // empty when there is no additional fee, and otherwise holds a write that has not run yet.
    const double adicionais = order.total ? order.total->additionalFees.value_or(0) : 0;
    std::function<void(Transaction &)> gravarTaxa;
    if (adicionais > 0) venda->setTaxasServico({_taxaAdicional(adicionais, idVenda, gravarTaxa)});

    Montagem m{*venda, *pagamentoEntrega, observacao, idDispositivo};
    // The order of the three steps matters: _descontos may add a sponsored payment to those
    // recorded by _pagamentos, and _cobranca needs them all to judge whether the sale is paid.
    _pagamentos(order, m);
    _descontos(order, m);
    _cobranca(order, m, d_.caixas.get());
    // Taken only now, after the last step that appends to the text; an empty text is stored as no
    // note.
    venda->observacao = observacao.isEmpty() ? std::nullopt : std::optional<QString>(observacao);
    venda->calcularValorFormasPagamentoOperacao();

    // Wrapped in a function called on the spot, so the failure can be logged while salva is still
    // initialised once. The same exception goes on to the caller.
    VendaDto salva = [&] {
        try {
            // The hidden fee definition and the sale: one local transaction.
            return d_.vendaService()->saveOrUpdateJunto(venda->toDto(), gravarTaxa);
        } catch (const std::exception &e) {
            Logger::saveLogFile(e, captureStackTrace(), true);
            throw;
        }
    }();
    // Only now that the sale is stored: a failed save keeps the order's failed-order record.
    try {
        deleteOrderErrorByOrderId(idPedido);
    } catch (const std::exception &e) {
        // Logged and not rethrown: the sale is already stored, and an exception here would report
        // the import as failed.
        Logger::saveLogFile(e, captureStackTrace(), true);
    }
    return salva;
}

// Finds an add-on option by id together with its group, which carries the limits the sale copies.
// None means an empty id, no repository, or no live option with that id.
std::optional<std::pair<ProdComplementoItemDto, ProdComplementoDto>> OrderIFoodService::_complementoItem(
    const QString &id) const {
    if (id.isEmpty() || !d_.complementos) return std::nullopt;
    // The group that holds the live option, with its options.
    const auto grupos = d_.complementos->getFull(QueryOptions<ProdComplementoDto>().withWhere(
        QStringLiteral("id_prod_complemento IN (SELECT id_prod_complemento FROM prod_complemento_item "
                       "WHERE id_prod_complemento_item = ? AND data_hora_deletado IS NULL)"),
        {id}));
    // The query selects groups, and each may hold other options too, so the wanted one is searched
    // for again and deleted ones are passed over.
    for (const auto &g : grupos)
        for (const auto &i : g.itens)
            if (i.fields.id == id && !i.fields.dataHoraDeletado) return std::make_pair(i, g);
    return std::nullopt;
}

// Builds the sale's line for iFood's additional fees and leaves in gravar the write of the fee
// definition it refers to. Nothing is stored here; the caller has to run gravar in the same
// transaction as the sale.
std::shared_ptr<VendaTaxaServicoStore> OrderIFoodService::_taxaAdicional(double valor, const std::optional<QString> &idVenda,
                                                                         std::function<void(Transaction &)> &gravar) {
    if (!d_.taxas) throw AppException(QStringLiteral("Taxas de serviço indisponíveis para o pedido do iFood."));
    const QString nome = QStringLiteral("Taxas adicionais iFood");
    // The definition is found again by its name, so later orders reuse one record instead of
    // adding another each time.
    TaxaServicoDto taxa = d_.taxas->getByDescription(nome, true).value_or(TaxaServicoDto{});
    if (!taxa.fields.id) {
        // The id is chosen here and not on saving, because the sale's line has to name the
        // definition before it is stored.
        taxa.fields.id = generateUuidV1();
        taxa.nome = nome;
        taxa.tipo = EnumTipoTaxaServico::valor;
        taxa.obrigatoria = false;
    }
    // A reused definition still carries the deletion mark of the import before; it is cleared for
    // the save, and gravar then deletes the record again.
    taxa.fields.dataHoraDeletado.reset();
    // The definition takes the amount of the latest order, while each sale keeps its own amount in
    // its line.
    taxa.valor = valor;
    // Stored and at once deleted: the sale can name it, the fee lists never show it.
    auto taxas = d_.taxas;
    // Captures copies, because it runs after this method has returned and its local variables are
    // gone.
    gravar = [taxas, taxa](Transaction &txn) {
        const TaxaServicoDto salva = taxas->saveOrUpdateInTransaction(taxa, txn);
        taxas->deleteInTransaction(salva, txn);
    };
    auto t = std::make_shared<VendaTaxaServicoStore>();
    t->base = BaseStoreFields(generateUuidV1());
    t->idTaxaServico = taxa.fields.id;
    t->idVenda = idVenda;
    t->nome = nome;
    t->obrigatoria = taxa.obrigatoria;
    t->tipo = taxa.tipo;
    t->selecionada = true;
    t->valor = valor;
    return t;
}

// Builds the lines of a pizza: the options are sorted into flavours and at most one crust, then
// each unit becomes a composition with one line per flavour. The product is taken by value since
// its flavour list is filled in here, which leaves the cached product of placed unchanged.
void OrderIFoodService::_itensMultissabor(const ifood::Items &item, ProdutoDto produto, VendaStore &venda) {
    const QString app = nomeApp();
    const auto idVenda = venda.base.value().id;
    // The flavours are read again from the repository when there is one; without it, those the
    // product already carries are used.
    if (d_.composicaoItens) {
        if (!produto.multissabor) produto.multissabor = ProdMultissaborDto{};
        produto.multissabor->idProduto = produto.fields.id.value_or(QString());
        produto.multissabor->produtosComposicao = d_.composicaoItens->getByProdutoComposicao(produto.multissabor->idProduto);
    }
    if (!item.options || item.options->empty())
        throw AppException(QStringLiteral("Nenhum sabor informado pedido para o produto ") + aspas(produto.descricao));

    QList<VendaItemPtr> sabores;
    ComplementoItemPtr complemento;
    for (const auto &opcao : *item.options) {
        const QString nome = opcao.name.value_or(QString());
        if (branco(opcao.externalCode)) throw AppException(naoSincronizado(nome, app));
        const QString id = semLetra(opcao.externalCode);
        // Points into the product's flavour list, which must not change while the pointer is in
        // use. Null after the search means the option is not a flavour.
        const ProdComposicaoItemDto *linha = nullptr;
        if (produto.multissabor)
            for (const auto &s : produto.multissabor->produtosComposicao)
                if (s.fields.id == id) {
                    linha = &s;
                    break;
                }
        if (linha) {
            if (!opcao.price || *opcao.price == 0)
                throw AppException(QStringLiteral("Sabor ") + aspas(nome) +
                                   QStringLiteral(" deve ter o preço de venda maior que zero.\nPreço no IFood: ") +
                                   dinheiroOuNull(opcao.price) + QLatin1Char('.'));
            if (!linha->produtoItem) throw AppException(QStringLiteral("Sabor ") + aspas(nome) + QStringLiteral(" não encontrado."));
            // Unit price plus surcharge, cut to cents and not rounded: 20,50 + 1,259 = 21,759
            // gives 21,75.
            const double preco = ext::truncateFractionalDigits(opcao.unitPrice.value_or(0) + opcao.addition.value_or(0), 2);
            const int64_t vezes = opcao.quantity.value_or(1);
            // Counts the flavours gathered so far plus these, before the loop creates them.
            limites_pedido::itensDaLinha(static_cast<double>(sabores.size() + vezes), produto.descricao);
            // A flavour asked for twice becomes two lines, so in a pizza of three parts it takes
            // two of the three shares.
            for (int64_t n = 0; n < vezes; ++n) {
                auto sabor = VendaItemStoreFactory::novo(*linha->produtoItem, 1, idVenda);
                sabor->setValorUnitario(preco);
                sabores << sabor;
            }
            continue;
        }
        // Not a flavour: the pizza's one crust or edge.
        if (complemento || !_complementoItem(id))
            throw AppException(naoSincronizado(nome, app));
        // Serves as a pattern: each flavour line gets its own clone below. The local record only
        // proves that the option exists; name and price come from iFood.
        complemento = novoComplemento(std::nullopt, nome, opcao.price);
    }

    // The sum of the flavour prices is the price of the whole pizza, and each line later carries
    // it as unit price with a fractional quantity. Flavours of 20,00 and 25,00 give 45,00, and two
    // lines of 0,5 * 45,00 make 45,00 again.
    double p = 0;
    for (const auto &s : sabores) p += s->valorUnitario.value();
    p = toRound(p, 2);
    const int64_t unidades = item.quantity.value_or(1);
    // Units times flavours is checked before anything is copied: three pizzas of four flavours
    // count as 12 lines.
    limites_pedido::itensDaLinha(static_cast<double>(unidades) * std::max<double>(1, sabores.size()), produto.descricao);
    for (int64_t u = 0; u < unidades; ++u) {
        QList<VendaItemPtr> copias;
        for (const auto &s : sabores) {
            auto copia = s->clone();
            // A clone is a separate line in the sale, so it needs an id of its own, and its crust
            // below is tied to that new id.
            copia->base = BaseStoreFields(generateUuidV1());
            if (complemento) {
                auto c = complemento->clone();
                c->base = BaseStoreFields(generateUuidV1());
                c->idVendaItem = copia->base.value().id;
                copia->setComplementoItens({c});
            }
            copias << copia;
        }
        auto composicao = std::make_shared<VendaItemComposicaoStore>();
        composicao->base = BaseStoreFields(generateUuidV1());
        composicao->idProduto = produto.fields.id;
        composicao->descricao = produto.descricao;
        composicao->descricaoUnidade = produto.prodUnidade.descricao;
        composicao->casasDecimaisUnidade = produto.prodUnidade.numeroCasasDecimais.value_or(0);
        composicao->idPontoImpressaoConfig = produto.pontoImpressao ? produto.pontoImpressao->base().id : std::nullopt;
        composicao->idVenda = idVenda;
        composicao->observacao = item.observations;
        // One, whatever the quantity ordered, because each unit has its own composition.
        composicao->qtd = 1;
        composicao->tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
        // Plain pointers back to the lines: each line shares ownership of the composition, and
        // owning pointers in both directions would keep the two alive forever. The lines
        // themselves are held by copias and then by the sale.
        QList<VendaItemStore *> partes;
        for (const auto &c : copias) {
            c->composicao = composicao;
            c->setValorUnitario(p);
            partes << c.get();
        }
        composicao->itens = partes;
        // Taken before the split, while the first line still has quantity 1 and the full crust
        // price, so the crust is counted once: 45,00 plus a crust of 8,00 gives 53,00.
        const double alvo = copias.isEmpty() ? p : toRound(p + copias.first()->valorComplementosTotal(), 2);
        _tratarDiferencasItensMultissabor(copias, alvo);
        for (const auto &c : copias) venda.adicionarItem(c);
    }
}

// A blank id is refused before any request is made, because the id has to fill the place in the
// path.
void OrderIFoodService::confirm(const std::optional<QString> &id) {
    if (branco(id)) throw AppException(QStringLiteral("Must not be null"));
    acao("/order/v1.0/orders/:id/confirm", id);
}

// Confirms with iFood first and changes the local status only afterwards, so a confirmation that
// throws leaves the sale awaiting confirmation. Scheduled orders are left alone, as are those
// whose scheduled flag is anything but false.
void OrderIFoodService::autoAccept(const VendaDto &salva) {
    const ConfiguracaoIFoodDto config = getAuthConfig();
    const auto &iFood = salva.delivery ? salva.delivery->iFood : std::nullopt;
    if (!config.aceitarPedidoAutomaticamente || !iFood || iFood->agendado != false) return;
    confirm(iFood->id);

    // Works on a copy, as the stored sale is received read-only. The status time is the moment of
    // acceptance, not that of the order.
    VendaDto venda = salva;
    venda.delivery->status = EnumDeliveryPedidoStatus::aberto;
    venda.delivery->statusDataHora = QDateTime::currentDateTime();
    venda = d_.vendaService()->updateStatusPedidoDelivery(std::move(venda));

    if (!d_.comprovantes) return;
    // Either an enabled printer or a configured print point is enough to go on; with neither, the
    // acceptance ends here without a receipt.
    if (!d_.comprovantes->temImpressoraHabilitada() && !d_.comprovantes->temPontoImpressaoConfigurado()) return;
    if (!d_.configComprovantes) return;
    const auto comprovantes = d_.configComprovantes->getConfig();
    // Prints the sale returned by the status update, so the receipt is built from the accepted
    // state and not from the one first imported.
    if (comprovantes.habilitadoPedidoAtendimento)
        d_.comprovantes->imprimirPedidoAtendimento(venda, comprovantes.habilitadoLogoEmpresa, true);
}
