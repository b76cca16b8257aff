#pragma once

#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_builder.h"

class IVendaAtendimentoRepository;

struct OpcoesEmissaoNotaFiscal {
    std::optional<VendaClienteDto> cliente{};  // recipient instead of the sale's customer
    bool emitirNotaOffline = false;
    bool tentarNovamente = false;
};

// The fiscal note of a saved sale: issued, sent through the note lifecycle
// service and linked to the sale. Blocking: run it off the UI thread.
class IVendaNotaFiscalService {
public:
    virtual ~IVendaNotaFiscalService() = default;
    // The NFC-e of the sale. The sale's `idNotaFiscal` follows the note being
    // sent, also when sending fails, so that a retry finds it.
    virtual NotaFiscalDto emitirNotaFiscal(VendaDto &venda, const OpcoesEmissaoNotaFiscal &opcoes = {}) = 0;
    // An unsaved note carrying the batch to send.
    virtual NotaFiscalDto montarNotaFiscal(const VendaDto &venda, EnumModelo modelo, bool emitirNotaOffline,
                                           const std::optional<VendaClienteDto> &cliente = std::nullopt,
                                           const std::optional<NotaFiscalDto> &notaFiscalReferenciada = std::nullopt) = 0;
    virtual NotaFiscalDto transmitirNotaFiscal(NotaFiscalDto nota) = 0;
    // A new online note of the sale in that model, built and issued; a number
    // the authority already holds is passed over (INotaFiscalService::emitirNumerando).
    virtual NotaFiscalDto emitirNovaNotaFiscal(const VendaDto &venda, EnumModelo modelo,
                                               const std::optional<VendaClienteDto> &cliente = std::nullopt,
                                               const std::optional<NotaFiscalDto> &notaFiscalReferenciada = std::nullopt) = 0;
    virtual void validarEmissaoNotaFiscal(const NotaFiscalDto &nota) = 0;
    virtual NotaFiscalDto consultarLoteNFe(NotaFiscalDto nota) = 0;
    // Stores the sale's note link with a new version.
    virtual void updateIdNotaFiscal(VendaDto &venda) = 0;
};

class VendaNotaFiscalService : public IVendaNotaFiscalService {
public:
    VendaNotaFiscalService(VendaNotaFiscalDependencias d, std::shared_ptr<IVendaRepositoryLocal> vendas,
                           std::shared_ptr<IVendaAtendimentoRepository> atendimentos = nullptr);

    NotaFiscalDto emitirNotaFiscal(VendaDto &venda, const OpcoesEmissaoNotaFiscal &opcoes = {}) override;
    NotaFiscalDto montarNotaFiscal(const VendaDto &venda, EnumModelo modelo, bool emitirNotaOffline,
                                   const std::optional<VendaClienteDto> &cliente = std::nullopt,
                                   const std::optional<NotaFiscalDto> &notaFiscalReferenciada = std::nullopt) override;
    NotaFiscalDto transmitirNotaFiscal(NotaFiscalDto nota) override { return notas().emitir(std::move(nota)); }
    NotaFiscalDto emitirNovaNotaFiscal(const VendaDto &venda, EnumModelo modelo,
                                       const std::optional<VendaClienteDto> &cliente = std::nullopt,
                                       const std::optional<NotaFiscalDto> &notaFiscalReferenciada = std::nullopt) override;
    void validarEmissaoNotaFiscal(const NotaFiscalDto &nota) override { notas().validarEmissao(nota); }
    NotaFiscalDto consultarLoteNFe(NotaFiscalDto nota) override { return notas().consultarLoteNFe(nota); }
    void updateIdNotaFiscal(VendaDto &venda) override;

    const VendaNotaFiscalBuilder &builder() const { return builder_; }

    // The row update of the link, on an open transaction.
    static void updateIdNotaFiscalInTransaction(const VendaDto &venda, Transaction &txn);

private:
    INotaFiscalService &notas() const { return *builder_.dependencias().notaFiscal; }

    VendaNotaFiscalBuilder builder_;
    std::shared_ptr<IVendaRepositoryLocal> vendas_;
    std::shared_ptr<IVendaAtendimentoRepository> atendimentos_;
};
