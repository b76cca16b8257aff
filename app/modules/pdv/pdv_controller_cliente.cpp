// The counter's customer: choosing and clearing it, the count of its earlier
// sales, copying an earlier order's items, and registering a customer typed
// for the sale.
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/cliente/stores/cliente_store.h"
#include "app/modules/pdv/components/cliente/cliente_buscar_cadastrar_dialog.h"
#include "app/modules/pdv/components/cliente_delivery/pdv_cliente_delivery_widget.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/modular/modular.h"

#include <QMenu>

namespace {

// A search page closed without a choice gives a QVariant of another type or an invalid one; both
// become none, so callers need a single test.
std::optional<ClienteDto> clienteDe(const QVariant &v) {
    if (v.metaType() != QMetaType::fromType<ClienteDto>()) return std::nullopt;
    return v.value<ClienteDto>();
}

}  // namespace

// A delivery sale uses the delivery form, which can also return a typed customer; other sales use
// the search page. Closing either without a choice keeps the current customer.
void PdvController::selecionarCliente(QWidget *) {
    auto v = venda.value();
    const auto anterior = v->cliente.value();
    if (v->isDelivery()) {
        PdvClienteDeliveryWidget::Params p;
        p.cidadeService = d_.cidadeService;
        p.clienteService = d_.clienteService;
        p.clienteVenda = anterior;
        const auto delivery = v->delivery.value();
        // The address becomes a required field only when the order is delivered to one.
        if (delivery && delivery->tipoEntrega.value() == EnumDeliveryTipoEntrega::entregaNoEndereco)
            p.camposRequeridos = {CampoRequerido::endereco};
        // The answer is handed on by callback instead of being awaited here, since the form asks
        // for the search while it is itself still open.
        p.buscarCadastrado = [this](std::function<void(std::optional<ClienteDto>)> resposta) {
            ganchos().navegar(QStringLiteral("/cliente/buscar"), {}, [resposta](const QVariant &r) { resposta(clienteDe(r)); });
        };
        if (auto escolhido = PdvClienteDeliveryWidget::escolher(std::move(p))) v->setCliente(escolhido);
    } else if (const auto escolhido = clienteDe(pdv_pagamento::esperarRota(ganchos(), QStringLiteral("/cliente/buscar")))) {
        const std::optional<QString> idAnterior = anterior ? anterior->id : std::nullopt;
        const auto recebimentos = v->recebimentos.value();
        // Payments are dropped only when the customer's id really changes: picking customer A
        // again keeps them, going from A to B clears them. The old id has to be read before
        // setCliente.
        if (escolhido->fields.id != idAnterior && recebimentos && !recebimentos->isEmpty()) v->setRecebimentos(std::nullopt);
        v->setCliente(VendaClienteStoreFactory::fromClienteDto(*escolhido));
        v->setCpfCnpjNotaFiscal(std::nullopt);
    }
    // Compares store pointers, not ids. The search branch always builds a new store, so picking
    // the same customer again also refreshes the count.
    if (v->cliente.value() != anterior) _buscarVendasPorCliente();
    emit vendaAlterada();
}

// Asks for the count only for a registered customer and only when the hook is set. Otherwise
// qtdVendasCliente is left as it was; clearing the customer resets it separately.
void PdvController::_buscarVendasPorCliente() {
    const auto c = venda.value()->cliente.value();
    if (!c || !c->id || !ganchos().qtdVendasPorCliente) return;
    qtdVendasCliente = ganchos().qtdVendasPorCliente(*c->id);
}

void PdvController::clienteOptionMenu(QWidget *ctx, const QPoint &posicao) {
    onShowError(ctx, [&] {
        validarCaixaAberto();
        auto v = venda.value();
        const auto cliente = v->cliente.value();
        if (!cliente) {
            selecionarCliente(ctx);
            return;
        }
        // The flag is true for a registered customer on a sale that is not a delivery, the same
        // condition that "Abrir cadastro" tests again below. The answers are matched by text, so
        // the hook must return exactly these labels.
        const auto escolha = ganchos().menuCliente(ctx, posicao, !v->isDelivery() && cliente->id.has_value());
        if (!escolha) return;
        if (*escolha == QLatin1String("Buscar")) {
            selecionarCliente(ctx);
        } else if (*escolha == QLatin1String("Abrir cadastro")) {
            if (v->isDelivery() || !cliente->id || !d_.clienteService) return;
            const auto registro = d_.clienteService->getById(cliente->id);
            if (!registro) throw AppException(QStringLiteral("Cliente não encontrado."));
            // What the page answers is ignored; the record is read again instead, which shows
            // edits and deletions alike.
            pdv_pagamento::esperarRota(ganchos(), QStringLiteral("/cliente/atualizar"), QVariant::fromValue(*registro));
            const auto relido = d_.clienteService->getById(cliente->id);
            if (!relido) {
                // When the record is gone after editing, the sale gets a customer with an empty
                // name and no id instead of a null one.
                auto vazio = std::make_shared<VendaClienteStore>();
                vazio->nome = QString();
                v->setCliente(vazio);
            } else {
                v->setCliente(VendaClienteStoreFactory::fromClienteDto(*relido, cliente->idEnderecoSelecionado.value()));
            }
            emit vendaAlterada();
        } else if (*escolha == QLatin1String("Limpar")) {
            // Payments go together with the customer they were entered for, as when another
            // customer is picked.
            const auto recebimentos = v->recebimentos.value();
            if (recebimentos && !recebimentos->isEmpty()) v->setRecebimentos(std::nullopt);
            v->setCliente(nullptr);
            qtdVendasCliente = std::nullopt;
            emit vendaAlterada();
        }
    });
}

// Returns the stored record, which carries the id the sale needs. Addresses that come back with a
// city id but a blank description get the full city by that id; one that already has a
// description, or whose city is not found, stays as returned.
ClienteDto PdvController::salvarCliente(const ClienteDto &cliente) {
    if (!d_.clienteService) throw AppException(QStringLiteral("Cadastro de clientes indisponível neste caixa."));
    ClienteDto salvo = d_.clienteService->saveOrUpdate(cliente);
    for (auto &e : salvo.clienteEnderecos) {
        if (!e.cidade || !e.cidade->fields.id || !e.cidade->descricao.value_or(QString()).trimmed().isEmpty() || !d_.cidadeService) continue;
        if (const auto c = d_.cidadeService->getById(e.cidade->fields.id)) e.cidade = std::make_shared<CidadeDto>(*c);
    }
    return salvo;
}

void PdvController::ultimasNegociacoesOptionMenu(QWidget *ctx) {
    onShowError(ctx, [&] {
        validarCaixaAberto();
        // Without a customer the operator picks one first. The sale is then read again, and still
        // having none means that the choice was cancelled.
        if (!venda.value()->cliente.value()) selecionarCliente(ctx);
        const auto cliente = venda.value()->cliente.value();
        if (!cliente) return;
        const QVariant r = pdv_pagamento::esperarRota(ganchos(), QStringLiteral("./buscar/pedidos_cliente"), cliente->id.value_or(QString()));
        // Two ways of having no order: an answer of another type, or a null pointer of the right
        // type.
        if (r.metaType() != QMetaType::fromType<VendaPtr>() || !r.value<VendaPtr>()) return;
        // The orders page closed itself with the sale; the counter stays.
        validarAlteracaoVenda();
        _preencherComPedidoCliente(r.value<VendaPtr>());
    });
}

void PdvController::_preencherComPedidoCliente(const VendaPtr &pedido) {
    if (!pedido) return;
    setPageViewItemActive(1);
    auto v = venda.value();
    // Called before the loop because the loop hands the order's own item objects to the current
    // sale. They are added to the lines already there, not put in their place.
    pedido->recriarIds(v->base.value());
    for (const auto &item : pedido->itens.value()) v->adicionarItem(item);
    emit vendaAlterada();
}

namespace pdv_pagamento {

// Turns the navigation's callback into a plain return value: the call comes back only once the
// route has answered, so callers can go on in the next line. Objects passed to the page by pointer
// must live until then.
QVariant esperarRota(PdvPagamentoGanchos &g, const QString &rota, const QVariant &argumentos) {
    return modular::Modular::awaitAnswer([&](modular::ResultCallback resposta) { g.navegar(rota, argumentos, std::move(resposta)); });
}

// Acts only on a customer typed for the sale, that is, one without an id. The operator either
// links an existing customer through `selecionar` or has the typed one registered; in both cases
// the typed address wins over the registered one.
void registrarClienteDaVenda(PdvController &c, QWidget *ctx, const std::function<void(QWidget *)> &selecionar) {
    auto v = c.venda.value();
    const auto cliente = v->cliente.value();
    if (!cliente || cliente->id) return;
    // Taken before the selection, which replaces the sale's customer and would lose the typed
    // address.
    const auto endereco = cliente->endereco.value();
    PdvPagamentoGanchos &g = c.ganchos();
    const bool buscar = g.clienteNaoCadastrado ? g.clienteNaoCadastrado(ctx, *cliente) : ClienteBuscarCadastrarDialog::show(ctx, *cliente);
    if (buscar) {
        selecionar(ctx);
        // Read again because `selecionar` may have put another store in the sale. If nothing was
        // picked, this is still the typed customer, simply given its own address back.
        const auto novo = v->cliente.value();
        if (novo && endereco) novo->setEndereco(endereco, novo->idEnderecoSelecionado.value());
        return;
    }
    ClienteStore store;
    store.fromNovoVendaClienteStore(cliente.get());
    ClienteDto registro = store.toDto();
    // A city counts only when it has an id. Without one, all addresses of the new record take the
    // company's city; if the company has none either, they are saved as they are.
    const bool semCidade = !endereco || !endereco->cidade.value() || !endereco->cidade.value()->base.id;
    if (semCidade) {
        const auto empresa = c.dependencias().dadosEmpresaService ? c.dependencias().dadosEmpresaService->getFirst() : std::nullopt;
        if (empresa && empresa->endereco.cidade)
            for (auto &e : registro.clienteEnderecos) e.cidade = empresa->endereco.cidade;
    }
    std::optional<ClienteDto> salvo;
    // The step writes its result into `salvo` outside; an empty one afterwards leaves the sale's
    // customer untouched.
    c.dialogos().progresso(ctx, QStringLiteral("Salvando cliente..."), [&] {
        salvo = c.salvarCliente(registro);
        return 0.0;
    });
    if (!salvo) return;
    auto novo = VendaClienteStoreFactory::fromClienteDto(*salvo, cliente->idEnderecoSelecionado.value());
    // Puts the typed address back over the one built from the stored record, so the sale keeps
    // what was entered for it.
    if (endereco) novo->setEndereco(endereco, cliente->idEnderecoSelecionado.value());
    v->setCliente(novo);
}

}  // namespace pdv_pagamento
