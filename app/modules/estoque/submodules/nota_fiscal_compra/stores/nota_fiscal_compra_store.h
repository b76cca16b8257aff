#pragma once

#include "app/modules/estoque/submodules/nota_fiscal_compra/dtos/nota_fiscal_compra_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

// A purchase invoice while a screen shows it; `xml` holds the stored archive.
class NotaFiscalCompraStore {
public:
    NotaFiscalCompraStore() = default;
    NotaFiscalCompraStore(const NotaFiscalCompraStore &) = delete;
    NotaFiscalCompraStore &operator=(const NotaFiscalCompraStore &) = delete;

    NotaFiscalCompraDto toDto() const;
    // The archive's bytes are never listed.
    QString toString() const;

    BaseStoreFields base;
    QProperty<QString> nomeFornecedor;
    QProperty<QString> cpfCnpjFornecedor;
    QProperty<QString> chaveAcesso;
    QProperty<int> serie{0};
    QProperty<int> numero{0};
    QProperty<QDateTime> dataHoraEmissao;
    QProperty<std::optional<QByteArray>> xml;
    QProperty<EnumSituacaoNotaFiscalCompra> situacao{EnumSituacaoNotaFiscalCompra::aguardandoXml};
    QProperty<double> valorTotal{0};
    QProperty<bool> manifestacaoRealizada{false};
};

struct NotaFiscalCompraFactory {
    static std::shared_ptr<NotaFiscalCompraStore> fromDto(const NotaFiscalCompraDto &dto);
};

// A row of the invoice list; a row on screen is refreshed in place.
class NotaFiscalCompraSimpleStore {
public:
    NotaFiscalCompraSimpleStore() = default;
    NotaFiscalCompraSimpleStore(const NotaFiscalCompraSimpleStore &) = delete;
    NotaFiscalCompraSimpleStore &operator=(const NotaFiscalCompraSimpleStore &) = delete;

    NotaFiscalCompraSimpleDto toDto() const;
    void atualizarInstancia(const NotaFiscalCompraSimpleStore &outra);
    QString toString() const;

    QProperty<BaseStoreFields> base;
    QProperty<QString> nomeFornecedor;
    QProperty<double> valorTotal{0};
    QProperty<EnumSituacaoNotaFiscalCompra> situacao{EnumSituacaoNotaFiscalCompra::aguardandoXml};
    QProperty<int> serie{0};
    QProperty<int> numero{0};
    QProperty<QDateTime> dataHoraEmissao;
};

struct NotaFiscalCompraSimpleStoreFactory {
    static std::shared_ptr<NotaFiscalCompraSimpleStore> fromDto(const NotaFiscalCompraSimpleDto &dto);
};
