#include "app/shared/services/coleta_dados_util.h"

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "libs/sondril/src/coleta_dados.h"

using Json = nlohmann::ordered_json;

Json ColetaDadosUtil::defaultDetalhes() {
    Json d = Json::object();
    d["nome"] = "Zantrel";
    std::optional<OperadorRemoto> operador;
    if (auto &hook = RemoteContext::instance().operador) operador = hook();
    d["usuario"] = operador ? Json(operador->login.toStdString()) : Json(nullptr);
    d["funcaoUsuario"] = operador ? Json(operador->funcao.toStdString()) : Json(nullptr);
    return d;
}

QString ColetaDadosUtil::idCliente() {
    auto id = RemoteContext::idCliente();
    return id ? QString::number(*id) : QStringLiteral("0");
}

void ColetaDadosUtil::enviar(const QString &evento, const Json &detalhes, std::optional<QString> id) {
    Json d = defaultDetalhes();
    for (auto it = detalhes.begin(); it != detalhes.end(); ++it) d[it.key()] = it.value();
    sondril::DadosEvento dados;
    dados.evento = evento;
    dados.idCliente = id.value_or(idCliente());
    dados.aplicativo = sondril::EnumAplicativo::queltoVendas;
    dados.detalhe = d;
    try {
        sondril::ColetaDados::event(dados);
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace(), true);
    }
}

void ColetaDadosUtil::realizouLogin() {
    try {
        sondril::ColetaDados::realizouLogin(defaultDetalhes(), idCliente());
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace(), true);
    }
}

void ColetaDadosUtil::consultaDFe(int quantidadeNotas) {
    enviar(QStringLiteral("Consulta DFe"), Json{{"quantidadeNotas", quantidadeNotas}});
}

void ColetaDadosUtil::catalogoOnlineDuplicado(const QString &id) {
    enviar(QStringLiteral("Pedido do Catálogo Online duplicado"), Json{{"idCatalogoOnline", id.toStdString()}});
}

void ColetaDadosUtil::menuFiscalPAFNFCe(const QString &registro) {
    enviar(QStringLiteral("Menu fiscal PAF-NFC-e"), Json{{"registro", registro.toStdString()}});
}

void ColetaDadosUtil::balancoEstoqueSemContagemPularOuContinuar(bool zerouTodos, bool editouAlgumItem,
                                                                bool editouTodos, bool pular) {
    enviar(pular ? QStringLiteral("Balanco estoque - Pulou sem contagem")
                 : QStringLiteral("Balanco estoque - Continuou sem contagem"),
           Json{{"zerouTodos", zerouTodos}, {"editouAlgumItem", editouAlgumItem},
                {"editouTodosItensManualmente", editouTodos}});
}

void ColetaDadosUtil::balancoEstoqueZerarTodos(const QString &grupos, int quantidadeItens) {
    enviar(QStringLiteral("Balanco estoque - Zerou todos"),
           Json{{"quantidadeItens", quantidadeItens}, {"grupos", grupos.toStdString()}});
}

namespace {
std::string descricaoTipoVenda(const VendaDto &venda) {
    return venda.tipoVenda ? enumDescricao(*venda.tipoVenda).toStdString() : std::string();
}
}  // namespace

void ColetaDadosUtil::venda(bool exibirProdutosEmGrid, const VendaDto &venda) {
    Json d = Json::object();
    d["valorTotal"] = venda.valorTotal;
    d["tipoVenda"] = descricaoTipoVenda(venda);
    d["finalizada"] = venda.dataHoraFinalizada.has_value();
    d["idVenda"] = venda.base.id.value_or(QString()).toStdString();
    d["modoVisualizacao"] = exibirProdutosEmGrid ? "Grid" : "Lista";
    if (!venda.pagamento.formasPagamento.empty()) {
        Json formas = Json::array();
        for (const auto &f : venda.pagamento.formasPagamento)
            formas.push_back(Json{{"formaPagamento", enumDescricao(f.formaPagamento).toStdString()}});
        d["formasPagamento"] = formas;
    }
    enviar(QStringLiteral("Venda"), d);
}

void ColetaDadosUtil::vendaCopiada(const VendaDto &venda) {
    enviar(QStringLiteral("Venda copiada"), Json{{"valorTotal", ext::toRound(venda.valorTotal, 2)},
                                                 {"tipoVenda", descricaoTipoVenda(venda)},
                                                 {"idVenda", venda.base.id.value_or(QString()).toStdString()},
                                                 {"qtdItens", venda.itens.size()}});
}
