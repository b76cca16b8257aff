#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

// Usage events of the application, fire-and-forget: each builder adds the
// common details (program, operator, role), starts the sending and returns.
// A failed sending only reaches the day's message file.
struct VendaDto;

class ColetaDadosUtil {
public:
    static void venda(bool exibirProdutosEmGrid, const VendaDto &venda);
    static void vendaCopiada(const VendaDto &venda);
    static void realizouLogin();
    static void consultaDFe(int quantidadeNotas);
    static void catalogoOnlineDuplicado(const QString &idCatalogoOnline);
    static void menuFiscalPAFNFCe(const QString &registro);
    static void balancoEstoqueSemContagemPularOuContinuar(bool zerouTodos, bool editouAlgumItem,
                                                          bool editouTodosItensManualmente, bool pular);
    static void balancoEstoqueZerarTodos(const QString &grupos, int quantidadeItens);
    // One item of a stock count: counted quantity and the stock before the count.
    struct BalancoItem {
        double qtdEstoque = 0;
        double estoqueAnterior = 0;
        bool deletado = false;
    };
    static void balancoEstoqueFinalizarOuSalvar(bool finalizado, const std::vector<BalancoItem> &itens,
                                                const std::optional<QDateTime> &dataHoraCriado,
                                                const QString &gruposDisplay);
    // "maiorQuebra", "menorQuebra", "mediaQuebra" (null without live items), "quantidadeItens".
    static nlohmann::ordered_json figurasBalanco(const std::vector<BalancoItem> &itens);
    // The issued note's model description is the event name.
    static void nfc(const QString &descricaoModelo, double valorTotal, bool producao, bool offline);
    static void notaFiscalCompraImportada(const QString &chaveAcesso, double valorTotal,
                                          const std::optional<QDateTime> &dataEmissao);

    // The printer settings as reported (descriptions already resolved by the caller).
    struct ImpressoraEvento {
        bool habilitada = false;
        QString nome;
        bool fonteAumentada = false;
        QString tipoComunicacao;
        QString bobina;
        int numeroColunas = 0;
        QString modoCompatibilidade;
        bool gavetaDinheiroHabilitada = false;
        QString gavetaComandoAbertura;
        QString gavetaModelo;
    };
    static void impressoraConfig(const ImpressoraEvento &impressora, std::optional<QString> idCliente = std::nullopt);
    struct PontoImpressaoEvento {
        QString descricao;
        QString servidor;
        int porta = 0;
        bool fonteAumentada = false;
        QString bobina;
        int numeroColunas = 0;
    };
    static void pontoImpressao(const PontoImpressaoEvento &ponto, int quantidadeProdutos);
    // A finished stock entry's figures, counted by the caller over its items.
    struct EntradaEvento {
        int quantidadeItens = 0;
        int itensCadastrado = 0;
        int itensVinculadoAutomaticamente = 0;
        int itensVinculadoManualmente = 0;
        int itensSemCodigoBarras = 0;
        std::vector<double> margens;  // of the cost-review records produced
        QString tipoEntrada;
        QString idEntrada;
        std::optional<QString> idNotaFiscal;
    };
    static void finalizacaoEntrada(const EntradaEvento &entrada);

    // Shared by the builders here and in the other modules' builders.
    static nlohmann::ordered_json defaultDetalhes();
    static QString idCliente();  // "0" when the company has none
    static void enviar(const QString &evento, const nlohmann::ordered_json &detalhes,
                       std::optional<QString> idCliente = std::nullopt);
};
