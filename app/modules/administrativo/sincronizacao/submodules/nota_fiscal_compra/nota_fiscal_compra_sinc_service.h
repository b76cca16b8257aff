#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal_compra/nota_fiscal_compra_contract.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/services/nota_fiscal_compra_service.h"

// Purchase invoices through the engine in pages of 40, and the invoices a
// distribution query found, reported with the cursor in one request.
class NotaFiscalCompraSincService
    : public BaseSincService<NotaFiscalCompraDto, NotaFiscalCompraContract, NotaFiscalCompraRepositoryLocal>,
      public INotaFiscalCompraSincService {
public:
    explicit NotaFiscalCompraSincService(
        std::shared_ptr<NotaFiscalCompraRepositoryLocal> r = std::make_shared<NotaFiscalCompraRepositoryLocal>())
        : BaseSincService(std::move(r)) {}
    QString endPoint() const override { return QStringLiteral("notaFiscalCompra"); }
    QString getDescricaoEntidade() const override { return QStringLiteral("notas fiscais de compra"); }
    int dadosPorRequisicao() const override { return 40; }

    NotaFiscalCompraDto post(const NotaFiscalCompraDto &nota) override { return BaseSincService::post(nota); }
    NotaFiscalCompraDto put(const NotaFiscalCompraDto &nota) override { return BaseSincService::put(nota); }
    // PUT of the deleted invoice; the answer's "notaFiscalCompra" (none when
    // unreadable) and "ajustesEstoque".
    Exclusao excluir(const NotaFiscalCompraDto &nota) override;
    void patch(const JsonPatchDocument &documento) override { updatePatch(documento); }
    NotasConsultadas enviarNotasConsultadas(const NotasConsultadas &envio) override;
};
