#pragma once

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/i_integracoes_pedido.h"
#include "app/modules/pdv/submodules/venda/enums/enum_composicao.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// One order of the online catalogue or the digital menu as the catalogue
// service sends it. Keys are matched exactly; an absent key reads as null; a
// value of the wrong JSON type fails the whole read (AppException). The
// written form reads back to the same order: it is what a failed import
// keeps and what its retry reads again.
struct PedidoCatalogoRecebido;

struct ImportarPedidoCatalogoDto : IIntegracoesPedido {
    using Json = nlohmann::ordered_json;

    struct MesaComanda {
        std::optional<QString> id;
        std::optional<int> numero;
        std::optional<bool> isMesa;
        static MesaComanda fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const MesaComanda &) const = default;
    };

    struct TaxaDelivery {
        std::optional<QString> nome;
        double valor = 0;
        static TaxaDelivery fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const TaxaDelivery &) const = default;
    };

    struct Cliente {
        std::optional<QString> nome, telefone, cpfCnpj, logradouro, numero, complemento, bairro, cidade, cep,
            pontoReferencia;
        std::optional<int> codigoCidade;
        std::optional<QString> uf;
        static Cliente fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const Cliente &) const = default;
    };

    struct FormaEntrega {
        std::optional<int> codigo;  // 0: delivery to the address; anything else: pick-up
        std::optional<QString> nome;
        static FormaEntrega fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const FormaEntrega &) const = default;
    };

    // The online payment's proof. The card's tid and brand name are read
    // (type-checked) but not kept.
    struct Transacao {
        std::optional<QString> pixEndToEndId, cartaoNsu, cartaoCodigoAutorizacao, cartaoTBand,
            nomeInstituicaoFinanceira, cnpjInstituicaoFinanceira;
        static Transacao fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const Transacao &) const = default;
    };

    struct FormaPagamento {
        std::optional<int> codigo;  // 0 card, 2 Pix, anything else cash
        std::optional<QString> nome;
        std::optional<Transacao> transacao;  // only when the key is there
        static FormaPagamento fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const FormaPagamento &) const = default;
    };

    struct Unidade {
        std::optional<QString> nome;
        std::optional<int> numeroCasasDecimais;
        static Unidade fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const Unidade &) const = default;
    };

    struct Produto {
        std::optional<QString> id, codigo, nome, descricaoCompleta, idCategoria;
        std::optional<Unidade> unidade;
        double preco = 0;
        EnumTipoProdutoComposicao tipoProdutoComposicao = EnumTipoProdutoComposicao::normal;
        static Produto fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const Produto &) const = default;
    };

    struct Composicao {
        std::optional<QString> idProduto, nome;
        double preco = 0;
        double quantidade = 0;  // the flavour's share of one unit
        static Composicao fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const Composicao &) const = default;
    };

    struct ComplementoItens {
        std::optional<QString> id, nome;
        double valor = 0;
        static ComplementoItens fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const ComplementoItens &) const = default;
    };

    struct Complemento {
        std::optional<QString> id, nome;
        std::optional<std::vector<ComplementoItens>> itens;
        double quantidadeMinima = 0;
        double quantidadeMaxima = 0;
        static Complemento fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const Complemento &) const = default;
    };

    struct SubItens {
        std::optional<Complemento> complemento;
        std::optional<std::vector<ComplementoItens>> itens;
        static SubItens fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const SubItens &) const = default;
    };

    struct Itens {
        std::optional<QString> idCarrinhoItem;
        std::optional<Produto> produto;
        double quantidade = 0;
        std::optional<QString> observacao;
        double total = 0;
        std::optional<std::vector<SubItens>> subItens;
        std::optional<std::vector<Composicao>> composicoes;
        static Itens fromJson(const Json &j);
        Json toJson() const;
        bool operator==(const Itens &) const = default;
    };

    std::optional<QString> codigo;
    std::optional<MesaComanda> mesaComanda;
    QString dataHoraCriadoTz;  // local time, ISO-8601 without offset
    std::optional<QString> status;
    std::optional<std::vector<Itens>> itens;
    std::optional<Cliente> cliente;
    std::optional<FormaEntrega> formaEntrega;
    std::optional<FormaPagamento> formaPagamento;
    std::optional<bool> cobrancaAntecipada;
    double total = 0;
    double troco = 0;
    qint64 id = 0;
    std::optional<TaxaDelivery> taxaDelivery;
    std::optional<QString> observacao;

    // `agora` stands for the moment of reading when the order has no creation time.
    static ImportarPedidoCatalogoDto fromJson(const Json &j, const QDateTime &agora = QDateTime::currentDateTime());
    Json toJson() const override;
    bool operator==(const ImportarPedidoCatalogoDto &o) const {
        return codigo == o.codigo && mesaComanda == o.mesaComanda && dataHoraCriadoTz == o.dataHoraCriadoTz &&
               status == o.status && itens == o.itens && cliente == o.cliente && formaEntrega == o.formaEntrega &&
               formaPagamento == o.formaPagamento && cobrancaAntecipada == o.cobrancaAntecipada && total == o.total &&
               troco == o.troco && id == o.id && taxaDelivery == o.taxaDelivery && observacao == o.observacao;
    }

    // The reply of the new-orders request: every element's "Pedido" text
    // (skipped when absent or null) decoded and read, in reply order. An
    // element that does not read comes with its text and the reason; only a
    // reply that is no list fails as a whole. (LeitorNovosPedidos reads the
    // reply as it arrives; this is the same reading of a decoded one.)
    static std::vector<PedidoCatalogoRecebido> lerEnvelope(const Json &reply);
    // One element of the reply; none when it has no "Pedido".
    static std::optional<PedidoCatalogoRecebido> lerElemento(const Json &elemento, const QDateTime &agora);

    // Texts longer than this are cut, ending in "…".
    static constexpr int kMaxTexto = 4000;

    // IIntegracoesPedido
    QString codigoDisplay() const override { return codigo.value_or(QString()); }
    QString descricao() const override;
    QString dataHoraCriadoTexto() const override { return dataHoraCriadoTz; }
    int qtdItens() const override { return itens ? static_cast<int>(itens->size()) : 0; }
};

// One element of a new-orders reply: the order, or the text received and why
// it does not read (with its id and its table when those still read).
struct PedidoCatalogoRecebido {
    std::optional<ImportarPedidoCatalogoDto> pedido;
    std::string texto;
    QString erro;
    std::optional<qint64> id;
    // The id as it came when it is no number (cut, without control characters).
    std::optional<QString> idTexto;
    // A short digest of the whole text received.
    QString resumo;
    bool menuDigital = false;

    // The order id a failed import of it is kept under: the catalogue's id,
    // else what came as the id (or "Não especificado") with the digest of the
    // text, so that two unreadable orders are two records and the same one
    // received again is the same record.
    QString idPedido() const;
    // The digest of a text received.
    static QString resumoDe(const QByteArray &sha1);
};
