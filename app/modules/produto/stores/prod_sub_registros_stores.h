/*
 * These classes keep editable state apart from the records: a factory or static fromDto creates
 * the store, setters and properties change it, and toDto produces a record. ProdGrupoStore owns
 * its ProdSubgrupoStore objects through shared pointers, so a screen can hold and edit one
 * subgroup while the group still sees the change. Derived answers such as the live subgroups or
 * whether weighing applies are computed on request from the properties, so they have no stored
 * copy to fall out of step.
 */
#pragma once

// Observable stores of the unit, the group with its subgroups and the
// multi-flavour settings, as the product screens edit them.
#include "app/modules/produto/dtos/prod_composicao_dto.h"
#include "app/modules/produto/dtos/prod_grupo_dto.h"
#include "app/modules/produto/dtos/prod_unidade_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

class ProdUnidadeStore {
public:
    explicit ProdUnidadeStore(BaseStoreFields base = BaseStoreFields()) : base(std::move(base)) {}
    ProdUnidadeStore(const ProdUnidadeStore &) = delete;
    ProdUnidadeStore &operator=(const ProdUnidadeStore &) = delete;

    // Any positive number of decimals allows weighing: 0 gives false, 3 gives true.
    bool habilitarPesadaNoCaixa() const { return numeroCasasDecimais.value() > 0; }
    QString numeroCasasDecimaisDisplay() const { return ProdUnidadeDto::numeroCasasDecimaisDisplayOf(numeroCasasDecimais.value()); }

    QString setDescricao(QString v) {
        descricao = v;
        return v;
    }
    // Until the user touches the weighing switch it follows the decimals;
    // afterwards only 0 decimals turns it off.
    void setNumeroCasasDecimais(int n);
    // Changes the value alone. For a user's choice to survive later changes of the decimals,
    // setPesadaNoCaixaAlteradoPeloUsuario() must be called as well.
    bool setPesadaNoCaixa(bool v) {
        pesadaNoCaixa = v;
        return v;
    }
    // One-way: this class has no method that clears the mark, so it lasts as long as the store
    // unless the property is written directly.
    void setPesadaNoCaixaAlteradoPeloUsuario() { pesadaNoCaixaAlteradoPeloUsuario = true; }
    ProdUnidadeDto toDto() const;
    QString toString() const;

    BaseStoreFields base;
    QProperty<std::optional<QString>> descricao;
    QProperty<int> numeroCasasDecimais{0};
    // Empty until a factory or setter gives it a value; a store made by the bare constructor would
    // pass the empty value on to its record.
    QProperty<std::optional<bool>> pesadaNoCaixa;
    QProperty<bool> pesadaNoCaixaAlteradoPeloUsuario{false};
};

struct ProdUnidadeStoreFactory {
    static std::shared_ptr<ProdUnidadeStore> novo();
    static std::shared_ptr<ProdUnidadeStore> fromDto(const ProdUnidadeDto &dto);
};

class ProdSubgrupoStore {
public:
    explicit ProdSubgrupoStore(BaseStoreFields base = BaseStoreFields()) : base(std::move(base)) {}
    ProdSubgrupoStore(const ProdSubgrupoStore &) = delete;
    ProdSubgrupoStore &operator=(const ProdSubgrupoStore &) = delete;

    std::optional<QString> setDescricao(std::optional<QString> v) {
        descricao = v;
        return v;
    }
    // Marks the subgroup as deleted, or restores it when given an empty value. The object stays in
    // its group's list either way.
    std::optional<QDateTime> setDataHoraDeletado(std::optional<QDateTime> v) {
        dataHoraDeletado = v;
        return v;
    }
    // Writes the deletion mark into its base fields first.
    ProdSubgrupoDto toDto();

    BaseStoreFields base;
    // Starting point of toDto, so whatever that method does not overwrite leaves as it stands
    // here. Editing descricao or fields in it has no effect on the result.
    ProdSubgrupoDto ids;  // group id and the iFood ids, carried unchanged
    QProperty<std::optional<QString>> descricao;
    QProperty<std::optional<QDateTime>> dataHoraDeletado;
};

struct ProdSubgrupoStoreFactory {
    static std::shared_ptr<ProdSubgrupoStore> novo();
    static std::shared_ptr<ProdSubgrupoStore> fromDto(const ProdSubgrupoDto &dto);
};

class ProdGrupoStore {
public:
    using Subgrupos = QList<std::shared_ptr<ProdSubgrupoStore>>;
    // Leaves the list of subgroups empty; fromDto in the factory fills it.
    explicit ProdGrupoStore(BaseStoreFields base = BaseStoreFields()) : base(std::move(base)) {}
    ProdGrupoStore(const ProdGrupoStore &) = delete;
    ProdGrupoStore &operator=(const ProdGrupoStore &) = delete;

    // The live subgroups, in order; deleted ones stay in subgruposOriginal
    // so that storing the group soft-deletes them.
    Subgrupos subgrupos() const;
    QString prodSubgruposDisplay() const;
    QString setDescricao(QString v) {
        descricao = v;
        return v;
    }
    ProdGrupoDto toDto() const;

    BaseStoreFields base;
    QProperty<std::optional<QString>> descricao;
    std::optional<QString> idProdGrupoIFood;
    // Every subgroup, deleted ones included. Screens should list subgrupos() instead, and
    // additions replace the whole value so that observers are told.
    QProperty<Subgrupos> subgruposOriginal;
};

struct ProdGrupoStoreFactory {
    static std::shared_ptr<ProdGrupoStore> novo();
    static std::shared_ptr<ProdGrupoStore> fromDto(const ProdGrupoDto &dto);
};

class ProdMultissaborStore {
public:
    // Giving a limit also switches limitarSabores on; leaving the default keeps it off.
    ProdMultissaborStore(QString idProduto, std::vector<ProdComposicaoItemDto> itens, std::optional<int> limiteSabores = {},
                         EnumFormaCalculoMultissabor forma = EnumFormaCalculoMultissabor::proporcional);
    ProdMultissaborStore(const ProdMultissaborStore &) = delete;
    ProdMultissaborStore &operator=(const ProdMultissaborStore &) = delete;

    // Does not touch limitarSabores, so a caller that introduces a limit here sets the switch
    // separately.
    void setLimiteSabores(std::optional<int> v) { limiteSabores = v; }
    void setFormaCalculoMultissabor(EnumFormaCalculoMultissabor v) { formaCalculoMultissabor = v; }
    // Turning the limit off also clears it.
    void setLimitarSabores(bool v);
    ProdMultissaborDto toDto() const;
    static std::shared_ptr<ProdMultissaborStore> fromDto(const std::optional<ProdMultissaborDto> &dto);

    QProperty<QString> idProduto;
    QProperty<std::vector<ProdComposicaoItemDto>> produtosComposicao;
    QProperty<std::optional<int>> limiteSabores;
    QProperty<bool> limitarSabores{false};
    QProperty<EnumFormaCalculoMultissabor> formaCalculoMultissabor{EnumFormaCalculoMultissabor::proporcional};
};
