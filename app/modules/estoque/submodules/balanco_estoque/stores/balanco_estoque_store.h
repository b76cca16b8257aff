#pragma once

#include "app/modules/estoque/submodules/balanco_estoque/dto/balanco_estoque_dto.h"
#include "app/modules/produto/stores/produto_store.h"
#include "app/shared/stores/base_store_fields.h"

#include <QList>
#include <QMetaType>
#include <QProperty>

#include <memory>

// A product group of a count while it is edited.
class GrupoBalancoEstoqueStore {
public:
    GrupoBalancoEstoqueStore(QString id, QString descricao, bool selecionado);
    GrupoBalancoEstoqueStore(const GrupoBalancoEstoqueStore &) = delete;
    GrupoBalancoEstoqueStore &operator=(const GrupoBalancoEstoqueStore &) = delete;

    GrupoBalancoEstoqueDto toDto() const { return {id, descricao}; }
    std::shared_ptr<GrupoBalancoEstoqueStore> clone() const;
    // What the group picker receives: only the id and the description.
    ProdGrupoDto toProdGrupoDto() const;
    QString toString() const;

    QString id;
    QString descricao;
    QProperty<bool> selecionado{false};
};

// One counted line while it is edited.
class BalancoEstoqueItemStore {
public:
    // A base that already carries a deletion time starts deleted.
    BalancoEstoqueItemStore(BaseStoreFields base, QString idBalancoEstoque, std::shared_ptr<ProdutoStore> produto,
                            double qtdEstoque, double estoqueAnterior);
    BalancoEstoqueItemStore(const BalancoEstoqueItemStore &) = delete;
    BalancoEstoqueItemStore &operator=(const BalancoEstoqueItemStore &) = delete;

    // Counted minus the stock before the count, as decimals: no binary noise
    // of the subtraction turns "no difference" into a loss or a gain.
    double quebraEstoque() const;
    // Decimal places of the product's unit.
    int casasUnidade() const;
    bool isDeleted() const { return deleted_.value(); }

    void setQtdEstoque(double valor) { qtdEstoque = valor; }
    // Marks the line deleted; a deletion time already set is kept.
    void delete_();

    std::shared_ptr<BalancoEstoqueItemStore> clone() const;
    BalancoEstoqueItemDto toDto() const;
    QString toString() const;

    BaseStoreFields base;
    QString idBalancoEstoque;
    std::shared_ptr<ProdutoStore> produto;
    QProperty<double> qtdEstoque{0};
    QProperty<double> estoqueAnterior{0};

private:
    QProperty<bool> deleted_{false};
};

using BalancoEstoqueItemPtr = std::shared_ptr<BalancoEstoqueItemStore>;
using GrupoBalancoEstoquePtr = std::shared_ptr<GrupoBalancoEstoqueStore>;

// A stock count while the screens edit it. It owns its lines and groups.
class BalancoEstoqueStore {
public:
    BalancoEstoqueStore(BaseStoreFields base, EnumStatusBalancoEstoque status, QList<BalancoEstoqueItemPtr> itens,
                        QList<GrupoBalancoEstoquePtr> grupos);
    BalancoEstoqueStore(const BalancoEstoqueStore &) = delete;
    BalancoEstoqueStore &operator=(const BalancoEstoqueStore &) = delete;

    // The creation time, or now while the count was never stored.
    QDateTime dataCriacao() const;
    // The selected groups' descriptions joined by ", "; the text for all
    // groups when the count has none.
    QString gruposDisplay() const;
    // The live lines merged per product (copies: changing one never touches
    // the lines), losses first from the largest, then gains from the
    // largest, then lines without difference.
    QList<BalancoEstoqueItemPtr> itensAgrupados() const;
    // The live lines, in entry order.
    QList<BalancoEstoqueItemPtr> itensAtivos() const;

    BalancoEstoqueDto toDto() const;
    std::unique_ptr<BalancoEstoqueStore> clone() const;
    // Reloads this same object from a record, so that screens watching it follow.
    void atualizarInstanciaByDto(const BalancoEstoqueDto &dto);
    QString toString() const;

    BaseStoreFields base;
    QProperty<EnumStatusBalancoEstoque> status{EnumStatusBalancoEstoque::pendente};
    QProperty<QList<BalancoEstoqueItemPtr>> itens;
    QProperty<QList<GrupoBalancoEstoquePtr>> grupos;
};

using BalancoEstoqueStorePtr = std::shared_ptr<BalancoEstoqueStore>;
Q_DECLARE_METATYPE(BalancoEstoqueStorePtr)

struct GrupoBalancoEstoqueStoreFactory {
    static GrupoBalancoEstoquePtr fromDto(const GrupoBalancoEstoqueDto &dto);
};

struct BalancoEstoqueItemStoreFactory {
    static BalancoEstoqueItemPtr fromDto(const BalancoEstoqueItemDto &dto);
};

struct BalancoEstoqueStoreFactory {
    // A new pending count without lines or groups.
    static std::unique_ptr<BalancoEstoqueStore> novo();
    static std::unique_ptr<BalancoEstoqueStore> fromDto(const BalancoEstoqueDto &dto);
};
