/*
 * Reports usage events of the program as JSON details handed to the sondril collection library.
 * The event methods gather their own fields and pass them to enviar, which lays them over the
 * default details, adds the client id and makes the call; realizouLogin alone calls the library
 * directly, with nothing but the defaults. A standard exception from the library is logged and
 * goes no further, so a failed report does not interrupt the sale, count or entry being reported.
 */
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
    // Two cases leave the operator empty: no hook is set, or the hook answers none. Both user keys
    // are then sent as null rather than left out.
    if (auto &hook = RemoteContext::instance().operador) operador = hook();
    d["usuario"] = operador ? Json(operador->login.toStdString()) : Json(nullptr);
    d["funcaoUsuario"] = operador ? Json(operador->funcao.toStdString()) : Json(nullptr);
    return d;
}

QString ColetaDadosUtil::idCliente() {
    auto id = RemoteContext::idCliente();
    // "0" stands for a client id that is not known.
    return id ? QString::number(*id) : QStringLiteral("0");
}

void ColetaDadosUtil::enviar(const QString &evento, const Json &detalhes, std::optional<QString> id) {
    Json d = defaultDetalhes();
    // The event's own keys win: a detail called "usuario" would replace the operator's login. Only
    // the top level is merged, so a nested object replaces the whole value under its key.
    for (auto it = detalhes.begin(); it != detalhes.end(); ++it) d[it.key()] = it.value();
    sondril::DadosEvento dados;
    dados.evento = evento;
    dados.idCliente = id.value_or(idCliente());
    dados.aplicativo = sondril::EnumAplicativo::queltoVendas;
    dados.detalhe = d;
    // Only the library call is guarded here. What throws earlier, while the details are put
    // together, reaches the caller; balancoEstoqueFinalizarOuSalvar covers that part with a try of
    // its own.
    try {
        sondril::ColetaDados::event(dados);
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace(), true);
    }
}

void ColetaDadosUtil::realizouLogin() {
    try {
        // The arguments are built inside the try, so an exception from the operator hook is logged
        // too.
        sondril::ColetaDados::realizouLogin(defaultDetalhes(), idCliente());
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace(), true);
    }
}

void ColetaDadosUtil::consultaDFe(int quantidadeNotas) {
    // The JSON library reads a list of pairs that each begin with a string as an object, so the
    // double braces give {"quantidadeNotas": 5} for 5 notes, not an array. The other events rely
    // on the same reading.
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
// A sale without a type gives an empty text, not null, so "tipoVenda" is a string in both events
// that use it.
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
    // Without payments the key "formasPagamento" is left out instead of being sent as an empty
    // array. Otherwise there is one object per payment, so two payments of the same form give two
    // equal entries; their amounts are not sent.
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

void ColetaDadosUtil::nfc(const QString &descricaoModelo, double valorTotal, bool producao, bool offline) {
    // The model's description is itself the event name, so each model is reported as a separate
    // event.
    enviar(descricaoModelo, Json{{"valorTotal", valorTotal},
                                 {"ambiente", producao ? "produção" : "homologação"},
                                 {"offline", offline}});
}

void ColetaDadosUtil::notaFiscalCompraImportada(const QString &chaveAcesso, double valorTotal,
                                                const std::optional<QDateTime> &dataEmissao) {
    // A missing issue date is sent as null, which keeps the key present; a given one goes as ISO
    // text with milliseconds.
    enviar(QStringLiteral("NF importada"),
           Json{{"chaveAcesso", chaveAcesso.toStdString()},
                {"valorTotal", ext::toRound(valorTotal, 2)},
                {"dataEmissao", dataEmissao ? Json(dataEmissao->toString(Qt::ISODateWithMs).toStdString()) : Json(nullptr)}});
}

// Works out the stock differences of a count. Each difference is the counted quantity less the
// earlier stock, so 10 that became 7 gives -3. Differences of -3, 5 and 1 give maiorQuebra 5,
// menorQuebra -3 and mediaQuebra 3 / 3 = 1.
Json ColetaDadosUtil::figurasBalanco(const std::vector<BalancoItem> &itens) {
    Json d = Json::object();
    std::optional<double> maior, menor;
    double soma = 0;
    int n = 0;
    for (const auto &item : itens) {
        // Deleted items count neither in the sum nor in n, so the mean is over live items alone.
        if (item.deletado) continue;
        const double diferenca = item.qtdEstoque - item.estoqueAnterior;
        // The comparison is by signed value, and the first live item sets both limits. Starting
        // from 0 instead would be wrong when all differences are negative: for -3 and -5 the
        // highest is -3, not 0.
        if (!maior || diferenca >= *maior) maior = diferenca;
        if (!menor || diferenca <= *menor) menor = diferenca;
        soma += diferenca;
        ++n;
    }
    // A count without live items has no figures: they go as null.
    d["maiorQuebra"] = maior ? Json(ext::toRound(*maior, 2)) : Json(nullptr);
    d["menorQuebra"] = menor ? Json(ext::toRound(*menor, 2)) : Json(nullptr);
    // The test on n avoids 0.0 / 0, which would give NaN instead of null.
    d["mediaQuebra"] = n > 0 ? Json(ext::toRound(soma / n, 2)) : Json(nullptr);
    d["quantidadeItens"] = n;
    return d;
}

void ColetaDadosUtil::balancoEstoqueFinalizarOuSalvar(bool finalizado, const std::vector<BalancoItem> &itens,
                                                      const std::optional<QDateTime> &dataHoraCriado,
                                                      const QString &gruposDisplay) {
    try {
        Json d = figurasBalanco(itens);
        d["dataHoraCriado"] =
            dataHoraCriado ? Json(dataHoraCriado->toString(Qt::ISODateWithMs).toStdString()) : Json(nullptr);
        d["grupos"] = gruposDisplay.toStdString();
        enviar(finalizado ? QStringLiteral("Balanco estoque - Finalizou") : QStringLiteral("Balanco estoque - Salvou"), d);
    } catch (const std::exception &e) {
        // The report never stops the saving of the count.
        Logger::saveLogFile(e, captureStackTrace(), true);
    }
}

// An id given by the caller takes the place of the current client's in this report; when it is
// empty, enviar falls back to idCliente().
void ColetaDadosUtil::impressoraConfig(const ImpressoraEvento &i, std::optional<QString> id) {
    Json d = Json::object();
    d["impressora"] = Json{{"habilitada", i.habilitada},
                           {"nome", i.nome.toStdString()},
                           {"fonteAumentada", i.fonteAumentada},
                           {"tipoComunicacao", i.tipoComunicacao.toStdString()},
                           {"bobina", i.bobina.toStdString()},
                           {"numeroColunas", i.numeroColunas},
                           {"modoCompatibilidade", i.modoCompatibilidade.toStdString()}};
    d["gaveta"] = Json{{"gavetaDinheiroHabilitada", i.gavetaDinheiroHabilitada},
                       {"gavetaComandoAbertura", i.gavetaComandoAbertura.toStdString()},
                       {"gavetaModelo", i.gavetaModelo.toStdString()}};
    enviar(QStringLiteral("Impressora"), d, std::move(id));
}

void ColetaDadosUtil::pontoImpressao(const PontoImpressaoEvento &p, int quantidadeProdutos) {
    // The communication type is a fixed text here, since PontoImpressaoEvento is reported as a
    // network printer in every case.
    enviar(QStringLiteral("Ponto de impressão"), Json{{"descricao", p.descricao.toStdString()},
                                                      {"servidor", p.servidor.toStdString()},
                                                      {"porta", p.porta},
                                                      {"fonteAumentada", p.fonteAumentada},
                                                      {"tipoComunicacao", "Impressão via rede"},
                                                      {"bobina", p.bobina.toStdString()},
                                                      {"numeroColunas", p.numeroColunas},
                                                      {"quantidadeProdutos", quantidadeProdutos}});
}

void ColetaDadosUtil::finalizacaoEntrada(const EntradaEvento &e) {
    double media = 0;
    // The mean stays 0 when there are no items or no margins; the second test also keeps the
    // division below from being by zero.
    if (e.quantidadeItens > 0 && !e.margens.empty()) {
        double soma = 0;
        for (double m : e.margens) soma += m;
        // Divides by the number of margins, not of items: margins 10, 20 and 30 in an entry of 5
        // items give 60 / 3 = 20.
        media = ext::toRound(soma / double(e.margens.size()), 2);
    }
    // With no items, the three counters that use this flag are sent as 0 whatever the event
    // carries in them.
    const bool semItens = e.quantidadeItens == 0;
    enviar(QStringLiteral("Entrada"),
           Json{{"quantidadeItens", e.quantidadeItens},
                {"itensCadastrado", semItens ? 0 : e.itensCadastrado},
                {"itensVinculadoAutomaticamente", semItens ? 0 : e.itensVinculadoAutomaticamente},
                {"itensVinculadoManualmente", semItens ? 0 : e.itensVinculadoManualmente},
                {"itensSemCodigoBarras", e.itensSemCodigoBarras},
                {"mediaMargem", media},
                {"tipoEntrada", e.tipoEntrada.toStdString()},
                {"idEntrada", e.idEntrada.toStdString()},
                {"idNotaFiscal", e.idNotaFiscal ? Json(e.idNotaFiscal->toStdString()) : Json(nullptr)}});
}
