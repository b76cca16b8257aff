#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// Error reports to the maker, fire-and-forget like the usage events.
struct VendaDto;

class ColetaErrosUtil {
public:
    static void vendaComFormasPagamentoIndevidas(const QString &mensagem, const std::optional<QString> &stackTrace,
                                                 const VendaDto &vendaASalvar, const VendaDto &vendaSalva);
    static nlohmann::ordered_json montarDetalhesVenda(const VendaDto &venda);
    // A closing refused because another register is open on this device; the
    // one "valorTotal" reported is the open register's.
    static void fechamentoCaixa(const QString &idFechamentoCaixa, const std::optional<QDateTime> &dataAbertura,
                                const std::optional<QDateTime> &dataFechamento, const QString &idCaixaAberto,
                                const std::optional<QDateTime> &dataAberturaCaixaAberto, double valorTotalCaixaAberto,
                                const std::optional<QString> &stackTrace);
    static void consultaDfe(const QString &falha, const QString &log, const std::optional<QString> &stackTrace);
    static void manifestacaoDfe(int cStat, const QString &chaveAcesso, int tipoManifestacao);
    static void aceitacaoAutomaticaIfood(const QString &falha, const QString &orderId, const QString &orderCodigo,
                                         const std::optional<QString> &stackTrace);
    static void enviaErroInicializacao(const QString &cpfCnpj, const QString &email, const QString &falha,
                                       bool sincronizacao, const std::optional<QString> &stackTrace);

    // Reports the pending payment-terminal transactions (each in its JSON form)
    // and answers true only once the service accepted them, so that the caller
    // deletes only what was really sent. An empty list answers true at once.
    // Blocking: call off the UI thread.
    static bool enviarTransacoesPendentes(const std::vector<nlohmann::ordered_json> &transacoes);

    static void enviar(const QString &evento, const QString &erro, const nlohmann::ordered_json &detalhes,
                       const std::optional<QString> &stackTrace);
};
