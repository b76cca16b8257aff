#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/administrativo/dfe_config/services/dfe_config_service.h"
#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"
#include "app/modules/estoque/submodules/entrada/repositories/entrada_repository_local.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/repositories/documento_dfe_nao_lido_repository_local.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/repositories/nota_fiscal_compra_repository_local.h"
#include "app/modules/nfe_web_service_configuration/service/nfe_web_service_configuration_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_ambiente.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_exceptions.h"
#include "app/modules/produto/repositories/prod_ajuste_estoque_repository_local.h"
#include "app/shared/repositories/base_service.h"
#include "libs/tessaly/src/nfe_builder/ret_dist_dfe_int/ret_dist_dfe_int.h"

#include <functional>
#include <memory>

// The cloud side of purchase invoices (resource "notaFiscalCompra"): while
// cloud sync is on an invoice is written to the central base first and the
// base's copy is stored here. Every call throws on any failure.
class INotaFiscalCompraSincService {
public:
    virtual ~INotaFiscalCompraSincService() = default;
    virtual NotaFiscalCompraDto post(const NotaFiscalCompraDto &nota) = 0;
    virtual NotaFiscalCompraDto put(const NotaFiscalCompraDto &nota) = 0;
    // PUT of a deleted invoice: the cloud's copy (none when the answer holds
    // no readable invoice) and the adjustments that reverse its entry.
    struct Exclusao {
        std::optional<NotaFiscalCompraDto> nota;
        std::vector<ProdAjusteEstoqueDto> ajustesEstoque;
    };
    virtual Exclusao excluir(const NotaFiscalCompraDto &nota) = 0;
    // Partial update of invoices (the manifestation flags).
    virtual void patch(const JsonPatchDocument &documento) = 0;
    // The invoices of one distribution answer with the cursor; the cloud
    // answers what to store of both.
    struct NotasConsultadas {
        std::vector<NotaFiscalCompraDto> notasFiscais;
        DfeConfigDto dfeConfig;
    };
    virtual NotasConsultadas enviarNotasConsultadas(const NotasConsultadas &envio) = 0;
};

// Stand-in until the wire records of the invoices exist: with cloud sync on
// nothing is written and nothing passes as written.
class NotaFiscalCompraSincServiceAusente : public INotaFiscalCompraSincService {
public:
    NotaFiscalCompraDto post(const NotaFiscalCompraDto &) override { throw GravacaoNuvemIndisponivelException(); }
    NotaFiscalCompraDto put(const NotaFiscalCompraDto &) override { throw GravacaoNuvemIndisponivelException(); }
    Exclusao excluir(const NotaFiscalCompraDto &) override { throw GravacaoNuvemIndisponivelException(); }
    void patch(const JsonPatchDocument &) override { throw GravacaoNuvemIndisponivelException(); }
    NotasConsultadas enviarNotasConsultadas(const NotasConsultadas &) override { throw GravacaoNuvemIndisponivelException(); }
};

// An answer of the distribution service that ends a query run: its message
// is "cStat - xMotivo", its details the NSU lines.
class DFeError : public AppException {
public:
    DFeError(const QString &cStat, const QString &xMotivo, qlonglong ultNSUConsultado, qlonglong maxNSU, qlonglong ultNSU)
        : AppException(cStat + QStringLiteral(" - ") + xMotivo),
          cStat(cStat),
          detalhes(QStringLiteral("UltNSU consultado: %1\nMaxNSU: %2\nUltNSU: %3").arg(ultNSUConsultado).arg(maxNSU).arg(ultNSU)) {}
    QString toString() const override { return QStringLiteral("DFeError: ") + message() + QStringLiteral("\n") + detalhes; }

    QString cStat;
    QString detalhes;
};

// What the distribution query, the manifestation and the deletion use besides
// the invoice table. The company, the opened certificate come from the
// application state in the program; tests give their own.
struct NotaFiscalCompraDependencias {
    std::shared_ptr<INfeConfigRepositoryLocal> nfeConfig;
    std::shared_ptr<INFeWebServiceConfigurationService> enderecos;
    std::shared_ptr<IDfeConfigService> dfeConfig;
    std::shared_ptr<IEntradaRepositoryLocal> entradas;
    std::shared_ptr<ProdAjusteEstoqueRepositoryLocal> ajustes;
    // Where the documents a query could not read are kept (its own when none).
    std::shared_ptr<DocumentoDfeNaoLidoRepositoryLocal> naoLidos;
    // The web-service client and the event signer.
    std::shared_ptr<INotaFiscalAmbiente> ambiente;
    std::function<std::optional<DadosEmpresaDto>()> empresa;
    std::function<std::optional<ostrel::Certificate>()> certificado;
};

// What a query run that ended normally leaves for the screen.
struct ResultadoConsultaDFe {
    // The documents of this run that could not be read, as kept.
    std::vector<DocumentoDfeNaoLidoDto> naoLidos;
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
    // Soft-deletes the invoice with its stock entry and reverses the entry's stock.
    virtual void deleteNota(NotaFiscalCompraDto nota) = 0;
    // One run of the distribution query, then the manifestation of what waits for it.
    virtual ResultadoConsultaDFe consultarDFe() = 0;
    virtual void manifestarDFe(const std::vector<NotaFiscalCompraDto> &notas) = 0;
    // The documents earlier queries could not read, newest first, until cleared.
    virtual std::vector<DocumentoDfeNaoLidoDto> documentosNaoLidos() const = 0;
    virtual void descartarDocumentosNaoLidos() = 0;
};

// Listing, lookup and saving of purchase invoices, cloud first while sync is on.
class NotaFiscalCompraService : public BaseService<NotaFiscalCompraDto, NotaFiscalCompraRepositoryLocal>,
                                public INotaFiscalCompraService {
    using Base = BaseService<NotaFiscalCompraDto, NotaFiscalCompraRepositoryLocal>;

public:
    explicit NotaFiscalCompraService(std::shared_ptr<NotaFiscalCompraRepositoryLocal> repository,
                                     std::shared_ptr<INotaFiscalCompraSincService> sinc =
                                         std::make_shared<NotaFiscalCompraSincServiceAusente>(),
                                     NotaFiscalCompraDependencias dependencias = {})
        : Base(std::move(repository)), sinc_(std::move(sinc)), d_(std::move(dependencias)) {
        if (!d_.naoLidos) d_.naoLidos = std::make_shared<DocumentoDfeNaoLidoRepositoryLocal>();
    }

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
    void deleteNota(NotaFiscalCompraDto nota) override;
    ResultadoConsultaDFe consultarDFe() override;
    void manifestarDFe(const std::vector<NotaFiscalCompraDto> &notas) override;
    std::vector<DocumentoDfeNaoLidoDto> documentosNaoLidos() const override { return d_.naoLidos->listar(); }
    void descartarDocumentosNaoLidos() override { d_.naoLidos->descartarTodos(); }

protected:
    NotaFiscalCompraDto onPostBaseCentralizada(NotaFiscalCompraDto nota) override { return sinc().post(nota); }
    NotaFiscalCompraDto onPutBaseCentralizada(NotaFiscalCompraDto nota) override { return sinc().put(nota); }
    NotaFiscalCompraDto onDeleteBaseCentralizada(NotaFiscalCompraDto nota) override { return sinc().put(nota); }
    // The manifestation flags: without it every manifestation would be
    // refused after the tax authority registered it.
    void onPatchBaseCentralizada(const JsonPatchDocument &documento) override { sinc().patch(documento); }

    INotaFiscalCompraSincService &sinc() const {
        if (!sinc_) throw GravacaoNuvemIndisponivelException();
        return *sinc_;
    }

private:
    struct Contexto;
    Contexto contexto() const;
    // The documents of a "138" answer stored with the cursor in one transaction,
    // with those that could not be read (added to `naoLidos`).
    void documentosLocalizados(const tessaly::RetDistDFeInt &ret, DfeConfigDto &cursor, QString &log,
                               std::vector<DocumentoDfeNaoLidoDto> &naoLidos);
    void salvarCursor(DfeConfigDto &cursor, qlonglong ultNSU, qlonglong maxNSU);

    std::shared_ptr<INotaFiscalCompraSincService> sinc_;
    NotaFiscalCompraDependencias d_;
};
