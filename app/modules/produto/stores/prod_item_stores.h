/*
 * Each store carries one child row through an edit: fromDto loads it from its record, the form
 * reads and writes the properties, and toDto builds a record from the result. Values in a
 * QProperty can drive bindings, while plain members such as idEntrada or idComplemento travel
 * along without notifying. The identity and base fields sit in a BaseStoreFields, held by value
 * except in the platform price, which shares it. A complement holds its items as shared stores, so
 * one complement store leads to a small tree.
 */
#pragma once

// Observable stores of the product's child rows as the product form edits
// them: barcodes, stock adjustments, platform prices, photos, complements.
#include "app/modules/produto/dtos/prod_ajuste_estoque_dto.h"
#include "app/modules/produto/dtos/prod_cod_barras_dto.h"
#include "app/modules/produto/dtos/prod_complemento_dto.h"
#include "app/modules/produto/dtos/prod_foto_dto.h"
#include "app/modules/produto/dtos/prod_preco_plataforma_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

// Deleting the copy operations also suppresses the implicit moves, so a store stays at one address
// and is passed on by shared_ptr or reference. The last line has no semicolon, which is why each
// use supplies it.
#define PRODUTO_STORE_NAO_COPIAVEL(T) \
    T(const T &) = delete;            \
    T &operator=(const T &) = delete

class ProdCodBarrasStore {
public:
    PRODUTO_STORE_NAO_COPIAVEL(ProdCodBarrasStore);
    explicit ProdCodBarrasStore(BaseStoreFields base = BaseStoreFields(), QString codigoBarra = {},
                                std::optional<QString> idProduto = {});
    // Fills this existing object, unlike the static fromDto of the photo, price and complement
    // stores, which return a new one.
    void fromDto(const ProdCodBarrasDto &dto);
    // Writes the deletion mark into its base fields first.
    ProdCodBarrasDto toDto();
    QString setCodigoBarra(QString v) {
        codigoBarra = v;
        return v;
    }

    BaseStoreFields base;
    QProperty<QString> codigoBarra;
    QProperty<std::optional<QString>> idProduto;
    // Observable counterpart of the deletion mark in base. The two can differ while editing, and
    // toDto brings them together, which is why it is not const.
    QProperty<std::optional<QDateTime>> dataHoraDeletado;
};

class ProdAjusteEstoqueStore {
public:
    PRODUTO_STORE_NAO_COPIAVEL(ProdAjusteEstoqueStore);
    explicit ProdAjusteEstoqueStore(BaseStoreFields base = BaseStoreFields()) : base(std::move(base)) {}
    void fromDto(const ProdAjusteEstoqueDto &dto);
    ProdAjusteEstoqueDto toDto() const;
    QString setIdProduto(QString v) {
        idProduto = v;
        return v;
    }
    QString setIdDispositivo(QString v) {
        idDispositivo = v;
        return v;
    }
    double setQtdAjuste(double v) {
        qtdAjuste = v;
        return v;
    }

    BaseStoreFields base;
    QProperty<QString> idProduto;
    QProperty<QString> idDispositivo;
    QProperty<double> qtdAjuste{0};
    // Not a QProperty: a binding that reads it is not re-evaluated when it changes.
    std::optional<QString> idEntrada;
};

class ProdPrecoPlataformaStore {
public:
    PRODUTO_STORE_NAO_COPIAVEL(ProdPrecoPlataformaStore);
    ProdPrecoPlataformaStore(std::shared_ptr<BaseStoreFields> base, std::optional<QString> idProduto,
                             EnumPlataformaVenda plataforma, double preco);
    static std::shared_ptr<ProdPrecoPlataformaStore> fromDto(const ProdPrecoPlataformaDto &dto);
    ProdPrecoPlataformaDto toDto() const;
    // Same base-fields object, product, platform and price; the switch off.
    std::shared_ptr<ProdPrecoPlataformaStore> clone() const;

    bool usarPrecoDiferente() const { return usarPrecoDiferente_.value(); }
    void setUsarPrecoDiferente(bool v) { usarPrecoDiferente_ = v; }
    // These tests read the property through value(), so a binding that calls them is re-evaluated
    // when the platform changes.
    bool isCatalogo() const { return plataformaVenda.value() == EnumPlataformaVenda::catalogoOnline; }
    bool isMenuDigital() const { return plataformaVenda.value() == EnumPlataformaVenda::menuDigital; }
    bool isIFood() const { return plataformaVenda.value() == EnumPlataformaVenda::iFood; }

    // Shared because clone() hands on the same object: a change made to the base fields through
    // one store is seen by the other. Copy the fields first if a clone must become a separate row.
    std::shared_ptr<BaseStoreFields> base;
    QProperty<EnumPlataformaVenda> plataformaVenda;
    QProperty<double> precoVenda{0};
    std::optional<QString> idProduto;

private:
    // Private, so outside code goes through the accessor pair. It starts off, and the constructor
    // takes no value for it.
    QProperty<bool> usarPrecoDiferente_{false};
};

class ProdFotoStore {
public:
    PRODUTO_STORE_NAO_COPIAVEL(ProdFotoStore);
    ProdFotoStore(BaseStoreFields base, QByteArray foto, QString idProduto, bool principal);
    static std::shared_ptr<ProdFotoStore> fromDto(const ProdFotoDto &dto);
    ProdFotoDto toDto() const;
    // Takes the bytes by value and moves them in, so a caller that passes a temporary pays for no
    // extra copy of the image.
    void setFoto(QByteArray v) { foto = std::move(v); }
    void setPrincipal(bool v) { principal = v; }
    // Marks the photo removed; the product's save then clears its bytes.
    void deletar();

    BaseStoreFields base;
    QProperty<QString> idProduto;
    QProperty<bool> principal{false};
    QProperty<QByteArray> foto;
    QProperty<std::optional<QDateTime>> dataHoraDeletado;
};

class ProdComplementoItemStore {
public:
    PRODUTO_STORE_NAO_COPIAVEL(ProdComplementoItemStore);
    explicit ProdComplementoItemStore(BaseStoreFields base = BaseStoreFields()) : base(std::move(base)) {}
    static std::shared_ptr<ProdComplementoItemStore> fromDto(const ProdComplementoItemDto &dto);
    ProdComplementoItemDto toDto() const;

    BaseStoreFields base;
    std::optional<QString> idComplemento;
    QProperty<std::optional<QString>> descricao;
    // Optional, so that an item with no price stays distinct from one priced at 0.
    QProperty<std::optional<double>> preco;
    QProperty<std::optional<QString>> idProdComplementoItemIFood;
};

class ProdComplementoStore {
public:
    PRODUTO_STORE_NAO_COPIAVEL(ProdComplementoStore);
    explicit ProdComplementoStore(BaseStoreFields base = BaseStoreFields()) : base(std::move(base)) {}
    static std::shared_ptr<ProdComplementoStore> fromDto(const ProdComplementoDto &dto);
    ProdComplementoDto toDto() const;
    bool setSelecionado(bool v) {
        selecionado = v;
        return v;
    }
    EnumTipoComplemento setTipoComplemento(EnumTipoComplemento v) {
        tipoComplemento = v;
        return v;
    }

    BaseStoreFields base;
    std::optional<QString> idProdSubgrupo;
    QProperty<bool> selecionado{false};
    QProperty<std::optional<QString>> nome;
    // Both limits start at 1, so an untouched complement asks for exactly one choice; nothing here
    // keeps limiteMinimo at or below limiteMaximo.
    QProperty<double> limiteMinimo{1};
    QProperty<double> limiteMaximo{1};
    QProperty<std::optional<QString>> idProdComplementoIFood;
    QProperty<EnumTipoComplemento> tipoComplemento{EnumTipoComplemento::outro};
    // Notifies when the list itself is replaced. Editing an item changes that item's own
    // properties, so to add or remove one, copy the list, alter the copy and assign it back.
    QProperty<QList<std::shared_ptr<ProdComplementoItemStore>>> itens;
};
