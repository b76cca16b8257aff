#pragma once

#include "app/modules/administrativo/ponto_impressao_config/dtos/ponto_impressao_config_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/comprovante/comprovante_documento.h"

// The kitchen or bar order of the items one printing point prepares (all of
// them without points): by attendant, in bold, without prices.
class ComprovantePedidoAtendimento : public ComprovanteDocumento {
public:
    // With a point, the receipt prints on the point's printer.
    ComprovantePedidoAtendimento(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada,
                                 VendaDto venda, std::vector<VendaItemDto> itens,
                                 std::vector<VendaItemComposicaoDto> composicoes,
                                 std::optional<PontoImpressaoConfigDto> ponto);
    IComprovante &build() override;

private:
    VendaDto venda_;
    std::vector<VendaItemDto> itens_;
    std::vector<VendaItemComposicaoDto> composicoes_;
    std::optional<PontoImpressaoConfigDto> ponto_;
};

// Production tickets: one per unit of an item, or one per multi-flavour
// composition.
class ComprovanteTicket : public ComprovanteDocumento {
public:
    // Jobs of at most this many tickets.
    static constexpr int ticketsPorImpressao = 10;

    ComprovanteTicket(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada,
                      std::optional<VendaItemDto> item, QString codigoVenda)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), item_(std::move(item)),
          codigoVenda_(std::move(codigoVenda)) {}
    IComprovante &build() override;
    // One ticket per distinct composition, all in one job; nothing for none.
    IComprovante &buildMultissabor(const std::vector<VendaItemComposicaoDto> &composicoes);

private:
    void cabecalho(IComprovante &c);
    void rodape(IComprovante &c);
    void destaque(IComprovante &c, const QString &texto);
    std::optional<VendaItemDto> item_;
    QString codigoVenda_;
};

// The sale's service number in large print, for calling the customer.
class ComprovanteNumeroAtendimento : public ComprovanteDocumento {
public:
    ComprovanteNumeroAtendimento(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada,
                                 VendaDto venda)
        : ComprovanteDocumento(std::move(dadosEmpresa), std::move(impressora), logoHabilitada), venda_(std::move(venda)) {}
    IComprovante &build() override;

private:
    VendaDto venda_;
};
