#pragma once

#include "app/modules/estoque/submodules/nota_fiscal_compra/repositories/nota_fiscal_compra_repository_local.h"
#include "app/shared/repositories/base_service.h"

#include <memory>

// The cloud side of purchase invoices (resource "notaFiscalCompra"): while
// cloud sync is on an invoice is written to the central base first and the
// base's copy is stored here. Every call throws on any failure.
class INotaFiscalCompraSincService {
public:
    virtual ~INotaFiscalCompraSincService() = default;
    virtual NotaFiscalCompraDto post(const NotaFiscalCompraDto &nota) = 0;
    virtual NotaFiscalCompraDto put(const NotaFiscalCompraDto &nota) = 0;
};

// Stand-in until the wire records of the invoices exist: with cloud sync on
// nothing is written and nothing passes as written.
class NotaFiscalCompraSincServiceAusente : public INotaFiscalCompraSincService {
public:
    NotaFiscalCompraDto post(const NotaFiscalCompraDto &) override { throw GravacaoNuvemIndisponivelException(); }
    NotaFiscalCompraDto put(const NotaFiscalCompraDto &) override { throw GravacaoNuvemIndisponivelException(); }
};

class INotaFiscalCompraService {
public:
    virtual ~INotaFiscalCompraService() = default;
    virtual std::vector<NotaFiscalCompraSimpleDto> filtrar(const std::optional<QDateTime> &dataHoraInicial,
                                                           const std::optional<QDateTime> &dataHoraFinal,
                                                           const std::vector<EnumSituacaoNotaFiscalCompra> &situacoes) const = 0;
    virtual std::optional<NotaFiscalCompraDto> getByChaveAcesso(const QString &chaveAcesso) const = 0;
    virtual std::optional<NotaFiscalCompraDto> getById(const std::optional<QString> &id, bool deleted = false) const = 0;
    // The list row of one invoice, deleted or not.
    virtual std::optional<NotaFiscalCompraSimpleDto> getSimpleById(const QString &id) const = 0;
    // Turns the record's document bytes into the stored archive, in place.
    virtual void compactarXML(NotaFiscalCompraDto &nota) const = 0;
    virtual NotaFiscalCompraDto saveOrUpdate(NotaFiscalCompraDto nota) = 0;
};

// Listing, lookup and saving of purchase invoices, cloud first while sync is on.
class NotaFiscalCompraService : public BaseService<NotaFiscalCompraDto, NotaFiscalCompraRepositoryLocal>,
                                public INotaFiscalCompraService {
    using Base = BaseService<NotaFiscalCompraDto, NotaFiscalCompraRepositoryLocal>;

public:
    explicit NotaFiscalCompraService(std::shared_ptr<NotaFiscalCompraRepositoryLocal> repository,
                                     std::shared_ptr<INotaFiscalCompraSincService> sinc =
                                         std::make_shared<NotaFiscalCompraSincServiceAusente>())
        : Base(std::move(repository)), sinc_(std::move(sinc)) {}

    std::vector<NotaFiscalCompraSimpleDto> filtrar(const std::optional<QDateTime> &dataHoraInicial,
                                                   const std::optional<QDateTime> &dataHoraFinal,
                                                   const std::vector<EnumSituacaoNotaFiscalCompra> &situacoes) const override {
        return repository().filtrar(dataHoraInicial, dataHoraFinal, situacoes);
    }
    std::optional<NotaFiscalCompraDto> getByChaveAcesso(const QString &chaveAcesso) const override {
        return repository().getByChaveAcesso(chaveAcesso);
    }
    std::optional<NotaFiscalCompraDto> getById(const std::optional<QString> &id, bool deleted = false) const override {
        return Base::getById(id, deleted);
    }
    std::optional<NotaFiscalCompraSimpleDto> getSimpleById(const QString &id) const override;
    void compactarXML(NotaFiscalCompraDto &nota) const override;
    NotaFiscalCompraDto saveOrUpdate(NotaFiscalCompraDto nota) override { return Base::saveOrUpdate(std::move(nota)); }

protected:
    NotaFiscalCompraDto onPostBaseCentralizada(NotaFiscalCompraDto nota) override { return sinc().post(nota); }
    NotaFiscalCompraDto onPutBaseCentralizada(NotaFiscalCompraDto nota) override { return sinc().put(nota); }
    NotaFiscalCompraDto onDeleteBaseCentralizada(NotaFiscalCompraDto nota) override { return sinc().put(nota); }

    INotaFiscalCompraSincService &sinc() const {
        if (!sinc_) throw GravacaoNuvemIndisponivelException();
        return *sinc_;
    }

private:
    std::shared_ptr<INotaFiscalCompraSincService> sinc_;
};
