#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/administrativo/impressora_config/dtos/impressora_config_dto.h"
#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"
#include "app/modules/administrativo/ponto_impressao_config/dtos/ponto_impressao_config_dto.h"
#include "app/modules/nota_fiscal/dtos/nota_fiscal_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_s2_mesa_conta_de_cliente_abertas_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_transferencias_entre_mesas_paf_nfce_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"

#include <QFileInfo>
#include <QString>

#include <optional>
#include <vector>

struct FechamentoCaixaDto;

// A company record or printer settings the caller already holds; what is
// missing is read from its service.
struct ComprovanteDadosImpressao {
    std::optional<DadosEmpresaDto> dadosEmpresa{};
    std::optional<ImpressoraConfigDto> impressoraConfig{};
};

// The one place that prints receipts. Every call blocks until its receipts
// reached the printer (the job itself runs off the UI thread) and throws the
// first failure (AppException with the user's message) after the receipts
// already printed. `imprimirLogo` is the receipt settings' logo flag.
class IComprovanteService {
public:
    virtual ~IComprovanteService() = default;

    // ---- sales
    virtual void imprimirVendaNaoFiscal(const VendaDto &venda, const std::optional<NotaFiscalDto> &nota, bool imprimirLogo,
                                        const ComprovanteDadosImpressao &dados = {}) = 0;
    virtual void imprimirConferencia(const VendaDto &venda, const std::optional<NotaFiscalDto> &nota, bool imprimirLogo) = 0;
    virtual void imprimirCancelamento(const VendaDto &venda, const std::optional<NotaFiscalDto> &nota, bool imprimirLogo) = 0;
    virtual void imprimirDANFE(const NotaFiscalDto &nota, bool imprimirLogo, const std::optional<int> &numeroAtendimento,
                               const std::optional<QString> &observacao, const ComprovanteDadosImpressao &dados = {}) = 0;

    // ---- orders and tickets
    virtual void imprimirTicket(const VendaDto &venda, bool imprimirLogo, const ComprovanteDadosImpressao &dados = {}) = 0;
    virtual void imprimirNumeroAtendimento(const VendaDto &venda, bool imprimirLogo,
                                           const ComprovanteDadosImpressao &dados = {}) = 0;
    virtual void imprimirPedidoAtendimento(const VendaDto &venda, bool imprimirLogo, bool imprimirTodosOsItens = false) = 0;

    // ---- payments
    virtual void imprimirCrediario(const VendaDto &venda, const std::vector<ContaPagarReceberDto> &contas, bool imprimirLogo,
                                   const ComprovanteDadosImpressao &dados = {}) = 0;
    virtual void imprimirRecebimento(const VendaDto &venda, bool imprimirLogo, const ComprovanteDadosImpressao &dados = {}) = 0;
    virtual void imprimirComprovantePix(const VendaDto &venda, const std::vector<VendaFormaPagamentoDto> &formas,
                                        bool imprimirLogo, const ComprovanteDadosImpressao &dados = {}) = 0;
    virtual void imprimirComprovanteTransacaoPOS(const VendaFormaPagamentoDto &forma, bool imprimirLogo) = 0;
    virtual void imprimirQrCodePix(const QString &conteudo, int total, int ordinal, const QString &texto,
                                   bool imprimirLogo) = 0;

    // ---- till
    virtual void imprimirSangriaSuprimento(double valor, const std::optional<QString> &observacao, bool imprimirLogo) = 0;
    virtual void imprimirCancelamentoSangriaSuprimento(double valor, const std::optional<QString> &motivo,
                                                       bool imprimirLogo) = 0;
    virtual void imprimirFechamentoCaixa(const FechamentoCaixaDto &caixa, const std::optional<QString> &nomeDispositivo,
                                         bool imprimirLogo) = 0;
    virtual void imprimirConferenciaDeCaixa(const FechamentoCaixaDto &caixa, EnumFormaPagamento formaPagamento,
                                            const std::optional<QString> &nomeDispositivo, bool imprimirLogo) = 0;
    virtual void abrirGaveta(const ImpressoraConfigDto &impressora) = 0;
    // The closing receipt as a PDF file.
    virtual QFileInfo gerarPdfFechamentoCaixa(const DadosEmpresaDto &empresa, const FechamentoCaixaDto &caixa,
                                              const std::optional<QString> &nomeDispositivo) = 0;

    // ---- PAF-NFC-e menu
    virtual void imprimirMesasAbertasPAFNFCe(const std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> &registros,
                                             bool imprimirLogo) = 0;
    virtual void imprimirTransferenciasEntreMesasPAFNFCe(
        const std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> &registros, bool imprimirLogo) = 0;

    // ---- settings screens
    // The settings being edited, stored or not.
    virtual void imprimirTeste(const ImpressoraConfigDto &impressora) = 0;
    virtual void imprimirTestePontoImpressao(bool imprimirLogo, const PontoImpressaoConfigDto &ponto) = 0;
    virtual bool temImpressoraHabilitada() = 0;
    virtual bool temPontoImpressaoConfigurado() = 0;

    // ---- automatic prints after a sale
    // Whether finishing `venda` has anything to print; `vendaNovos` is the
    // sale whose records not yet stored count as new.
    virtual bool temImpressoesAutomaticas(bool emitiuNotaFiscal, const VendaDto &venda, const VendaDto &vendaNovos) = 0;
    virtual void impressoesAutomaticas(const std::optional<NfeConfigDto> &nfeConfig,
                                       const std::optional<NotaFiscalDto> &notaFiscal,
                                       const std::vector<ContaPagarReceberDto> &contasPagarReceber, const VendaDto &vendaSalva,
                                       const VendaDto &vendaAnterior) = 0;
    virtual bool temImpressaoAutomaticaDoPedidoParaRealizar(bool habilitadoPedidoAtendimento,
                                                            const VendaDto &venda) = 0;
};
