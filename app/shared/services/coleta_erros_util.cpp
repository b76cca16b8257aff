/*
 * Turns failures into error reports. Each reporting method puts its arguments into a JSON object
 * under a fixed event name and calls enviar, where build lays them over the common details of
 * ColetaDadosUtil and sondril takes the finished record. The pending-transactions report uses
 * build directly and sends with sendNow, because its caller needs to know the outcome. Exceptions
 * raised while a record is built or handed over go to the log file, so a failed report does not
 * disturb the code that was already dealing with an error.
 */
#include "app/shared/services/coleta_erros_util.h"

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/services/coleta_dados_util.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "libs/sondril/src/coleta_dados.h"

using Json = nlohmann::ordered_json;

namespace {
// The defaults go in first and the event's own details are written over them, so on a shared key
// the event's value wins: defaults {a:1, b:2} with details {b:3, c:4} give {a:1, b:3, c:4}. The
// details must be a JSON object (a null one adds nothing), because key() throws on the elements of
// an array.
sondril::DadosErro build(const QString &evento, const QString &erro, const Json &detalhes,
                         const std::optional<QString> &stackTrace) {
    Json d = ColetaDadosUtil::defaultDetalhes();
    for (auto it = detalhes.begin(); it != detalhes.end(); ++it) d[it.key()] = it.value();
    sondril::DadosErro dados;
    dados.evento = evento;
    dados.idCliente = ColetaDadosUtil::idCliente();
    dados.aplicativo = sondril::EnumAplicativo::queltoVendas;
    dados.detalhe = d;
    dados.erro = erro;
    dados.notificar = false;
    dados.stackTrace = stackTrace;
    return dados;
}
}  // namespace

void ColetaErrosUtil::enviar(const QString &evento, const QString &erro, const Json &detalhes,
                             const std::optional<QString> &stackTrace) {
    // build runs inside the try as well, so a failure while gathering the operator or company data
    // is logged just like a failure of the sending.
    try {
        sondril::ColetaErros::event(build(evento, erro, detalhes, stackTrace));
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace(), true);
    }
}

void ColetaErrosUtil::consultaDfe(const QString &falha, const QString &log, const std::optional<QString> &stack) {
    // The inner pair starts with a string, which makes nlohmann read the braces as an object and
    // not as an array; build depends on that for its keys.
    enviar(QStringLiteral("Consulta DFe"), falha, Json{{"log", log.toStdString()}}, stack);
}

// Takes its own stack trace, as there is no exception to bring one. The error text is the same for
// each status, so the number that tells the cases apart travels in the details.
void ColetaErrosUtil::manifestacaoDfe(int cStat, const QString &chaveAcesso, int tipoManifestacao) {
    enviar(QStringLiteral("Manifestação DFe"), QStringLiteral("cStat não tratado em Manifestação DFe"),
           Json{{"chaveAcesso", chaveAcesso.toStdString()}, {"tipoManifestacao", tipoManifestacao}, {"cStat", cStat}},
           captureStackTrace());
}

void ColetaErrosUtil::aceitacaoAutomaticaIfood(const QString &falha, const QString &orderId,
                                               const QString &orderCodigo, const std::optional<QString> &stack) {
    enviar(QStringLiteral("Aceitação Automática Ifood"), falha,
           Json{{"orderId", orderId.toStdString()}, {"orderCodigo", orderCodigo.toStdString()}}, stack);
}

void ColetaErrosUtil::enviaErroInicializacao(const QString &cpfCnpj, const QString &email, const QString &falha,
                                             bool sincronizacao, const std::optional<QString> &stack) {
    enviar(QStringLiteral("Erro Inicialização App"), falha,
           Json{{"cpfCnpj", cpfCnpj.toStdString()}, {"email", email.toStdString()}, {"sincronizacao", sincronizacao}},
           stack);
}

// Does not go through enviar, which returns nothing and swallows failures; here the answer of
// sendNow is passed on to the caller.
bool ColetaErrosUtil::enviarTransacoesPendentes(const std::vector<Json> &transacoes) {
    if (transacoes.empty()) return true;
    try {
        Json lista = Json::array();
        for (const auto &t : transacoes) lista.push_back(t);
        // The transactions stay one nested list under a single key, with their count beside it, so
        // one call covers them all: they are accepted or refused together.
        auto dados = build(QStringLiteral("Transações pendentes TEF"),
                           QStringLiteral("Transações pendentes do terminal de pagamento"),
                           Json{{"quantidade", transacoes.size()}, {"transacoes", lista}}, std::nullopt);
        return sondril::ColetaErros::sendNow(dados);
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, captureStackTrace(), true);
        // An exception counts as not sent, so the caller keeps its records and can try again.
        return false;
    }
}

// Flattens a sale into the figures needed to judge its payment. Absent values are not all shown
// alike: a missing sale id or sale type becomes an empty string, a missing client a fixed text,
// and a missing invoice id or payment id a JSON null.
Json ColetaErrosUtil::montarDetalhesVenda(const VendaDto &venda) {
    Json d = Json::object();
    d["idVenda"] = venda.base.id.value_or(QString()).toStdString();
    d["tipoVenda"] = venda.tipoVenda ? enumDescricao(*venda.tipoVenda).toStdString() : std::string();
    d["finalizada"] = venda.dataHoraFinalizada.has_value();
    d["cliente"] = venda.cliente ? venda.cliente->nomeCliente.toStdString() : std::string("Não selecionado");
    // Both branches are wrapped in Json because the conditional operator needs one common type for
    // the string and the null.
    d["idNotaFiscal"] = venda.idNotaFiscal ? Json(venda.idNotaFiscal->toStdString()) : Json(nullptr);
    // The && is evaluated before the ?:, so a sale without delivery and a delivery without a fee
    // both report 0.0; a zero here does not tell which of the two it was.
    d["taxaEntrega"] = venda.delivery && venda.delivery->taxaEntrega ? venda.delivery->taxaEntrega->valor : 0.0;
    d["valorTotalBrutoItens"] = venda.valorTotalBrutoItens;
    d["valorTotalLiquido"] = venda.valorTotalLiquido;
    d["valorTotal"] = venda.valorTotal;
    d["valorPago"] = venda.valorPago;
    d["valorTroco"] = venda.valorTroco;
    d["isIFood"] = venda.isIFood();
    d["isCatalogoOnline"] = venda.delivery && venda.delivery->idCatalogoOnline.has_value();
    Json formas = Json::array();
    for (const auto &f : venda.pagamento.formasPagamento)
        formas.push_back(Json{{"idFormaPagamento", f.base.id ? Json(f.base.id->toStdString()) : Json(nullptr)},
                              {"formaPagamento", enumDescricao(f.formaPagamento).toStdString()},
                              {"valor", f.valor},
                              {"valorVenda", f.valorVenda}});
    d["formasPagamento"] = formas;
    return d;
}

// Both sales pass through the same builder, so their details have the same keys in the same order
// and can be compared field by field.
void ColetaErrosUtil::vendaComFormasPagamentoIndevidas(const QString &mensagem, const std::optional<QString> &stackTrace,
                                                       const VendaDto &vendaASalvar, const VendaDto &vendaSalva) {
    enviar(QStringLiteral("Venda"), mensagem,
           Json{{"vendaASalvar", montarDetalhesVenda(vendaASalvar)}, {"vendaSalva", montarDetalhesVenda(vendaSalva)}},
           stackTrace);
}

void ColetaErrosUtil::fechamentoCaixa(const QString &idFechamentoCaixa, const std::optional<QDateTime> &dataAbertura,
                                      const std::optional<QDateTime> &dataFechamento, const QString &idCaixaAberto,
                                      const std::optional<QDateTime> &dataAberturaCaixaAberto,
                                      double valorTotalCaixaAberto, const std::optional<QString> &stackTrace) {
    // An absent date becomes JSON null, while a present but invalid one becomes an empty string. A
    // local time is written without an offset, for example 2024-03-05T14:07:09.250.
    auto iso = [](const std::optional<QDateTime> &d) {
        return d ? Json(d->toString(Qt::ISODateWithMs).toStdString()) : Json(nullptr);
    };
    Json d = Json::object();
    d["idFechamentoCaixa"] = idFechamentoCaixa.toStdString();
    d["dataAbertura"] = iso(dataAbertura);
    d["dataFechamento"] = iso(dataFechamento);
    d["idCaixaAberto"] = idCaixaAberto.toStdString();
    d["dataAberturaCaixaAberto"] = iso(dataAberturaCaixaAberto);
    d["valorTotal"] = valorTotalCaixaAberto;
    enviar(QStringLiteral("Fechamento de Caixa"), QStringLiteral("Já existe um caixa aberto para este dispositivo."), d,
           stackTrace);
}
