// The conversion of a catalogue order into a sale: the private steps of the
// import service (PedidoCatalogoOnlineMenuDigitalService).
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/id_venda_pedido.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/limites_pedido.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/modules/pdv/submodules/venda/stores/venda_item_multissabor.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "app/shared/stores/cidade_store.h"
#include "app/shared/stores/endereco_store.h"
#include "app/shared/utils/uf.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using P = ImportarPedidoCatalogoDto;

namespace {

// "FormaEntrega"."Codigo" 0 is delivery to the address; anything else, pick-up.
EnumDeliveryTipoEntrega _getDeliveryTipoEntrega(const std::optional<P::FormaEntrega> &f) {
    return f && f->codigo == 0 ? EnumDeliveryTipoEntrega::entregaNoEndereco : EnumDeliveryTipoEntrega::retiradaNoLocal;
}

// "FormaPagamento"."Codigo" 0 card, 2 Pix, anything else cash.
EnumDeliveryFormaPagamentoEntrega _getFormaPagamento(const std::optional<P::FormaPagamento> &f) {
    if (f && f->codigo == 0) return EnumDeliveryFormaPagamentoEntrega::cartao;
    if (f && f->codigo == 2) return EnumDeliveryFormaPagamentoEntrega::pix;
    return EnumDeliveryFormaPagamentoEntrega::dinheiro;
}

bool vazio(const std::optional<QString> &t) { return !t || t->trimmed().isEmpty(); }

// One add-on item per chosen option of each group, for the given sale item.
QList<ComplementoItemPtr> _getSubItens(const std::optional<std::vector<P::SubItens>> &grupos, const VendaItemStore &item,
                                      const std::function<QString()> &novoId) {
    QList<ComplementoItemPtr> out;
    if (!grupos) return out;
    for (const auto &g : *grupos) {
        if (!g.itens) continue;
        for (const auto &opcao : *g.itens) {
            auto c = std::make_shared<VendaItemComplementoItemStore>();
            c->base = BaseStoreFields(novoId());
            c->idVendaItem = item.base.value().id;
            c->idComplemento = g.complemento ? g.complemento->id : std::nullopt;
            c->descricao = opcao.nome.value_or(QString());
            c->descricaoComplemento = g.complemento ? g.complemento->nome : std::nullopt;
            c->limiteMinimo = g.complemento ? g.complemento->quantidadeMinima : 0.0;
            c->limiteMaximo = g.complemento ? g.complemento->quantidadeMaxima : 0.0;
            c->preco = opcao.valor;
            c->selecionado = true;
            out << c;
        }
    }
    return out;
}

// The share of unit `u` in the line's total, in whole cents: the cents the
// even split leaves go one to each of the first units, so that the shares
// add up to the total and differ by a cent at most.
double parteDaUnidade(double total, int unidades, int u) {
    const long long centavos = std::llround(total * 100);
    long long parte = centavos / unidades, resto = centavos % unidades;
    if (resto < 0) {
        resto += unidades;
        --parte;
    }
    return static_cast<double>(parte + (u < resto ? 1 : 0)) / 100;
}

// Splits the price of one multi-flavour unit among its flavours so that the
// copies add up to `alvo`, the unit's share of the line's total: the line's
// Total is what the customer was charged, by whichever rule the catalogue
// priced the pizza.
void _calcularComposicao(double alvo, QList<VendaItemPtr> copias) {
    if (copias.isEmpty()) return;
    double soma = 0;
    for (const auto &c : copias) soma += c->valorUnitario.value();
    const double media = toRound(soma / copias.size(), 2);
    // Nearest the average first: the cent a tie leaves goes to it.
    std::stable_sort(copias.begin(), copias.end(), [media](const VendaItemPtr &a, const VendaItemPtr &b) {
        return std::abs(a->valorUnitario.value() - media) < std::abs(b->valorUnitario.value() - media);
    });
    // Add-ons are charged per flavour share: together they make one set.
    acertarComplementosMultissabor(copias);
    levarMultissaborAoTotal(copias, alvo);
}

QString entreAspas(const QString &t) { return QStringLiteral("\"") + t + QStringLiteral("\""); }

// The number of options chosen on a line, over all its groups.
double opcoesDaLinha(const P::Itens &linha) {
    double n = 0;
    if (linha.subItens)
        for (const auto &g : *linha.subItens)
            if (g.itens) n += static_cast<double>(g.itens->size());
    return n;
}

// The sale items and add-ons the order would build, from the order alone:
// a line is its item and options; a pizza line, per whole unit, one copy of
// every flavour, each with the options.
double itensQueOPedidoMonta(const P &pedido) {
    double n = 0;
    if (!pedido.itens) return n;
    for (const auto &linha : *pedido.itens) {
        const double porItem = 1 + opcoesDaLinha(linha);
        if (linha.produto && linha.produto->tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor) {
            const double sabores = linha.composicoes ? static_cast<double>(linha.composicoes->size()) : 0;
            n += std::max(1.0, std::trunc(linha.quantidade)) * std::max(1.0, sabores) * porItem;
        } else {
            n += porItem;
        }
    }
    return n;
}

}  // namespace

VendaDto PedidoCatalogoOnlineMenuDigitalService::_transform(const ImportarPedidoCatalogoDto &pedido,
                                                            EnumTipoVenda tipoVenda) const {
    // Refused before anything is looked up or built.
    limites_pedido::itensDoPedido(itensQueOPedidoMonta(pedido));

    const QDateTime criado = dateTimeFromIso(pedido.dataHoraCriadoTz).value_or(QDateTime::currentDateTime());
    const bool delivery = tipoVenda == EnumTipoVenda::delivery;
    const bool menuDigital = tipoVenda == EnumTipoVenda::atendimento;
    const EnumDeliveryTipoEntrega tipoEntrega = _getDeliveryTipoEntrega(pedido.formaEntrega);
    const bool noEndereco = tipoEntrega == EnumDeliveryTipoEntrega::entregaNoEndereco;
    const P::Cliente cliente = pedido.cliente.value_or(P::Cliente{});

    // The customer: registered when its CPF or CNPJ is found as received.
    const std::optional<QString> cpfCnpj = vazio(cliente.cpfCnpj) ? std::nullopt : cliente.cpfCnpj;
    const bool cpf = cpfCnpj && ext::extractNumbers(*cpfCnpj).size() == 11;
    std::optional<ClienteDto> registrado;
    if (cpfCnpj && d_.clientes) registrado = d_.clientes->getByCpfCnpj(*cpfCnpj);

    // The city: by its IBGE code, else by name and state, else the order's own.
    std::optional<CidadeDto> cidade;
    if (d_.cidades) {
        if (cliente.codigoCidade) cidade = d_.cidades->getByCodigoCidade(*cliente.codigoCidade);
        else cidade = d_.cidades->getByDescription(cliente.cidade.value_or(QString()), cliente.uf.value_or(QString()).toUpper());
    }
    // A city of the order's own has no key: it is no record of the register.
    auto cidadeStore = cidade ? CidadeStore::fromDto(*cidade)
                              : std::make_shared<CidadeStore>(BaseStoreFields::fromBaseDtoFields(std::nullopt),
                                                              cliente.codigoCidade, cliente.cidade,
                                                              UF::getBySigla(cliente.uf.value_or(QString())));
    auto endereco = std::make_shared<EnderecoStore>(cliente.logradouro, cliente.numero, cliente.cep, cliente.complemento,
                                                    cliente.bairro, cidadeStore, cliente.pontoReferencia);

    std::shared_ptr<VendaClienteStore> clienteVenda;
    if (registrado) {
        clienteVenda = VendaClienteStoreFactory::fromClienteDto(*registrado);
        if (noEndereco) clienteVenda->setEndereco(endereco, clienteVenda->idEnderecoSelecionado.value());
    } else {
        clienteVenda = std::make_shared<VendaClienteStore>();
        clienteVenda->nome = vazio(cliente.nome) ? QStringLiteral("Cliente não informado") : *cliente.nome;
        clienteVenda->fone = cliente.telefone;
        if (cpfCnpj) (cpf ? clienteVenda->cpf : clienteVenda->cnpj) = *cpfCnpj;
        if (noEndereco) clienteVenda->endereco = endereco;
    }

    const Dispositivo disp = dispositivo();
    VendaStore::Dados dados;
    // Every part of the sale has an id derived from the order's (the delivery
    // sale the order's own): built again, the order gives the same records.
    const char *origem = delivery ? "catalogoOnline" : "menuDigital";
    const QString idPedido = QString::number(pedido.id);
    const std::function<QString()> novoId = [origem, idPedido, n = 0]() mutable {
        return idVendaDoPedido(origem, idPedido + QStringLiteral(":parte:") + QString::number(++n));
    };
    dados.base = BaseStoreFields(delivery ? idVendaDoPedido(origem, idPedido) : novoId(), criado);
    dados.dataHoraCriado = criado;
    dados.idDispositivo = disp.id;
    dados.codigoDispositivo = disp.codigo;
    dados.tipoVenda = tipoVenda;
    dados.cliente = clienteVenda;
    dados.observacao = pedido.observacao;
    dados.pagamento = std::make_shared<VendaPagamentoStore>();

    std::optional<EnumDeliveryMomentoCobranca> momento;
    std::optional<EnumDeliveryFormaPagamentoEntrega> forma;
    if (delivery) {
        VendaDeliveryStore::Dados dd;
        dd.status = EnumDeliveryPedidoStatus::aguardandoConfirmacao;
        dd.statusDataHora = criado;
        dd.idCatalogoOnline = QString::number(pedido.id);
        dd.codigoCatalogoOnline = pedido.codigo;
        dd.tipoEntrega = tipoEntrega;
        momento = pedido.cobrancaAntecipada.value_or(false) ? EnumDeliveryMomentoCobranca::cobrancaAntecipada
                                                            : EnumDeliveryMomentoCobranca::cobrancaNaEntrega;
        forma = _getFormaPagamento(pedido.formaPagamento);
        auto pagamentoEntrega = std::make_shared<VendaDeliveryPagamentoStore>();
        pagamentoEntrega->setMomentoCobranca(momento);
        pagamentoEntrega->setFormaPagamentoEntrega(forma);
        pagamentoEntrega->setTroco(pedido.troco);
        dd.pagamento = pagamentoEntrega;
        if (pedido.taxaDelivery) {
            if (vazio(pedido.taxaDelivery->nome)) throw AppException(QStringLiteral("Taxa de entrega sem nome no pedido."));
            dd.taxaEntrega = std::make_shared<VendaDeliveryTaxaEntregaStore>(*pedido.taxaDelivery->nome, pedido.taxaDelivery->valor);
        }
        dados.delivery = std::make_shared<VendaDeliveryStore>(std::move(dd));
    }
    auto venda = std::make_shared<VendaStore>(false, 1, std::move(dados));
    const auto idVenda = venda->base.value().id;

    // Paid in advance online: one payment form for the total.
    if (delivery && momento == EnumDeliveryMomentoCobranca::cobrancaAntecipada) {
        if (!forma) throw AppException(QStringLiteral("Forma de pagamento não informada."));
        auto f = std::make_shared<VendaFormaPagamentoStore>();
        f->base = BaseStoreFields(novoId());
        f->formaPagamento = toEnumFormaPagamento(*forma);
        f->valor = pedido.total;
        f->valorVenda = pedido.total;
        f->valorRecebimento = 0;
        f->idVenda = idVenda;
        f->idDispositivo = disp.id;
        const auto &transacao = pedido.formaPagamento ? pedido.formaPagamento->transacao : std::nullopt;
        if (transacao) {
            f->nomeInstituicaoFinanceira = transacao->nomeInstituicaoFinanceira;
            f->cnpjInstituicaoFinanceira = transacao->cnpjInstituicaoFinanceira;
            if (*forma == EnumDeliveryFormaPagamentoEntrega::cartao) {
                bool ok = false;
                const int codigo = transacao->cartaoTBand.value_or(QString()).trimmed().toInt(&ok);
                f->bandeiraCartao = enumGetByValue<EnumBandeiraCartao>(ok ? codigo : 99).value_or(EnumBandeiraCartao::outros);
            }
            auto t = std::make_shared<VendaFormaPagamentoTransacaoStore>();
            t->base = BaseStoreFields(novoId());
            t->codigoAutorizacao = transacao->cartaoCodigoAutorizacao.value_or(QString());
            t->nsuTransacao = transacao->cartaoNsu ? *transacao->cartaoNsu : transacao->pixEndToEndId.value_or(QString());
            t->idTransacao = QString();
            t->dataHoraTransacao = criado;
            t->idVendaFormaPagamento = f->base.value().id;
            f->transacao = t;
        }
        venda->pagamento.value()->adicionarPagamento(f);
        venda->setDataHoraFinalizada(QDateTime::currentDateTime());
    }

    const auto marcarMenu = [&](VendaItemStore &item) {
        if (!menuDigital) return;
        item.idPedidoMenuDigital = QString::number(pedido.id);
        item.codigoPedidoMenuDigital = pedido.codigo;
    };
    // Each product read once, however many lines name it: a read is a query
    // of the product with all it holds.
    std::map<QString, std::optional<ProdutoDto>> lidos;
    const auto produtoPorId = [this, &lidos](const std::optional<QString> &id) -> const std::optional<ProdutoDto> & {
        const QString chave = vazio(id) || !d_.produtos ? QString() : *id;
        auto it = lidos.find(chave);
        if (it == lidos.end())
            it = lidos.emplace(chave, chave.isEmpty() ? std::nullopt : d_.produtos->getById(chave, true)).first;
        return it->second;
    };

    if (pedido.itens) {
        for (const auto &linha : *pedido.itens) {
            if (!linha.produto) continue;
            const auto &produto = produtoPorId(linha.produto->id);
            if (!produto) continue;
            if (linha.produto->tipoProdutoComposicao == EnumTipoProdutoComposicao::normal) {
                auto item = VendaItemStoreFactory::novo(*produto, linha.quantidade, idVenda);
                item->base = BaseStoreFields(novoId());
                item->setValorUnitario(linha.produto->preco);
                item->setComplementoItens(_getSubItens(linha.subItens, *item, novoId));
                item->setObservacao(linha.observacao);
                marcarMenu(*item);
                venda->adicionarItem(item);
                continue;
            }
            // Multi-flavour: one composition per whole unit, each with a copy of every flavour.
            const QString semSabor =
                QStringLiteral("Nenhum sabor informado para o produto ") + entreAspas(produto->descricao) + QLatin1Char('.');
            if (!linha.composicoes || linha.composicoes->empty()) throw AppException(semSabor);
            if (produto->tipoProdutoComposicao != EnumTipoProdutoComposicao::multissabor)
                throw AppException(QStringLiteral("O produto ") + entreAspas(produto->descricao) +
                                   QStringLiteral(" não é mais do tipo multissabor."));
            QList<VendaItemPtr> sabores;
            for (const auto &s : *linha.composicoes) {
                const auto &sabor = produtoPorId(s.idProduto);
                if (!sabor) continue;
                auto item = VendaItemStoreFactory::novo(*sabor, s.quantidade, idVenda);
                item->base = BaseStoreFields(novoId());
                item->setValorUnitario(s.preco);
                marcarMenu(*item);
                sabores << item;
            }
            if (sabores.isEmpty()) throw AppException(semSabor);
            // One composition per pizza: half a pizza would leave no item at all.
            if (linha.quantidade != std::trunc(linha.quantidade))
                throw AppException(QStringLiteral("A quantidade da pizza ") + entreAspas(produto->descricao) +
                                   QStringLiteral(" deve ser um número inteiro: ") + limites_pedido::numero(linha.quantidade) +
                                   QLatin1Char('.'));
            const int unidades = static_cast<int>(linha.quantidade);
            for (int u = 0; u < unidades; ++u) {
                QList<VendaItemPtr> copias;
                for (const auto &s : sabores) {
                    auto copia = s->clone();
                    copia->base = BaseStoreFields(novoId());
                    copia->idPedidoMenuDigital = s->idPedidoMenuDigital;
                    copia->codigoPedidoMenuDigital = s->codigoPedidoMenuDigital;
                    copia->setComplementoItens(_getSubItens(linha.subItens, *copia, novoId));
                    copias << copia;
                }
                auto composicao = std::make_shared<VendaItemComposicaoStore>();
                composicao->base = BaseStoreFields(novoId());
                composicao->idProduto = produto->fields.id;
                composicao->descricao = produto->descricao;
                composicao->descricaoUnidade = produto->prodUnidade.descricao;
                composicao->casasDecimaisUnidade = produto->prodUnidade.numeroCasasDecimais.value_or(0);
                composicao->idPontoImpressaoConfig = produto->pontoImpressao ? produto->pontoImpressao->base().id : std::nullopt;
                composicao->idVenda = idVenda;
                composicao->observacao = linha.observacao;
                composicao->qtd = 1;
                composicao->tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
                QList<VendaItemStore *> partes;
                for (const auto &c : copias) partes << c.get();
                composicao->itens = partes;
                _calcularComposicao(parteDaUnidade(linha.total, unidades, u), copias);
                for (const auto &c : copias) {
                    c->composicao = composicao;
                    venda->adicionarItem(c);
                }
            }
        }
    }
    return venda->toDto();
}

void PedidoCatalogoOnlineMenuDigitalService::conferir(const VendaDto &venda, const ImportarPedidoCatalogoDto &pedido) {
    // Nothing of the order that the shop cannot see: an order without items, or
    // whose lines do not add up to its own total, is refused with the reason.
    if (venda.itens.empty()) throw AppException(QStringLiteral("Nenhum produto do pedido foi encontrado no cadastro."));
    const double calculado = toRound(venda.valorTotal, 2);
    if (std::abs(calculado - toRound(pedido.total, 2)) > 0.01 + 1e-9)
        throw AppException(QStringLiteral("O total do pedido (") + ext::money(pedido.total).trimmed() +
                           QStringLiteral(") difere do total calculado dos itens (") + ext::money(calculado).trimmed() +
                           QStringLiteral(")."));
}
