#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_item_dto.h"
#include "libs/marquel/src/i_comprovante.h"

#include <QHash>

#include <optional>
#include <set>

struct ComprovanteItemOpcoes {
    // Description on its own line, values on the next (paper under 48 columns).
    bool compacto = false;
    bool dobroAltura = false;
    QString numeroAtendimento{};
    bool exibirCabecalho = false;
    bool exibirValores = true;
    bool exibirAtendente = false;
    bool incluirCancelados = false;
    bool negrito = false;
    bool separarItens = false;
};

// The items of a sale: equal lines merged and sorted, or grouped by attendant.
class ComprovanteItemBloco {
public:
    ComprovanteItemBloco(IComprovante &c, const std::vector<VendaItemDto> &itens,
                         const std::vector<VendaItemComposicaoDto> &composicoes, ComprovanteItemOpcoes opcoes)
        : c_(c), itens_(itens), composicoes_(composicoes), o_(std::move(opcoes)) {}
    IComprovante &build();

private:
    void entrada(const VendaItemDto &item);
    void exibirAtendente();
    // One line (or two, compact) with its add-ons, observation and discount.
    void item(const QString &descricao, const QString &unidade, int casas, double qtd, double valorUnitario, double total,
              double desconto, const std::vector<VendaItemComplementoItemDto> &complementos = {},
              const std::optional<QString> &observacao = std::nullopt);
    void complementos(const std::vector<VendaItemComplementoItemDto> &complementos, double qtd);
    void observacao(const std::optional<QString> &observacao);
    // The composition of that id (the last one listed with it), none when unknown.
    const VendaItemComposicaoDto *composicaoDe(const QString &id);

    IComprovante &c_;
    const std::vector<VendaItemDto> &itens_;
    const std::vector<VendaItemComposicaoDto> &composicoes_;
    ComprovanteItemOpcoes o_;
    std::set<QString> composicoesImpressas_;
    // The compositions by id, made at the first lookup: a party order has one
    // per line, and a search through them all for each line grew as its square.
    std::optional<QHash<QString, const VendaItemComposicaoDto *>> composicoesPorId_;
};
