/*
 * Puts single receipts, the cash drawer, the closing PDF and the automatic prints behind
 * IComprovanteService. The single prints settle their records through the private helpers; the
 * automatic ones use the receipt settings to decide which of those prints to call. The query
 * methods answer beforehand whether something would print, so a change to the rules of
 * impressoesAutomaticas() has to be weighed against temImpressoesAutomaticas() too. No sale or
 * receipt is kept between calls: the object holds only the shared services and the Contexto
 * functions.
 */
#pragma once

#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/modules/administrativo/ponto_impressao_config/services/ponto_impressao_config_service.h"
#include "app/modules/app_config/dtos/app_config_dto.h"
#include "app/shared/comprovante/i_comprovante_service.h"

#include <functional>
#include <memory>

// Prints every receipt: reads the company, printer, receipt settings and
// printing points afresh on each call, lays the document out and prints it.
class ComprovanteService : public IComprovanteService {
public:
    // What the receipts read of the application state.
    struct Contexto {
        // Handed on to the conference receipt without being called in this class.
        std::function<bool()> isPAFNFCe{};
        // Called once for each DANFE. An empty function or an empty answer stops that print with
        // an exception.
        std::function<std::optional<AppConfigDto>()> appConfig{};
    };

    // Null services are accepted. Without the company or printer service the stored record counts
    // as missing, without the receipt settings a default ConfigComprovantesDto is used, and
    // without the points service orders go to the main printer.
    ComprovanteService(std::shared_ptr<IDadosEmpresaService> dadosEmpresa,
                       std::shared_ptr<IImpressoraConfigService> impressoraConfig,
                       std::shared_ptr<IConfigComprovantesService> configComprovantes,
                       std::shared_ptr<IPontoImpressaoConfigService> pontosImpressao, Contexto contexto);

    // With the default dados, both records are read from the services. impressoesAutomaticas()
    // passes the ones it has already read to avoid further lookups.
    void imprimirVendaNaoFiscal(const VendaDto &venda, const std::optional<NotaFiscalDto> &nota, bool imprimirLogo,
                                const ComprovanteDadosImpressao &dados = {}) override;
    // Takes no dados, so the stored printer and company are read on each call, even from within
    // the automatic printing.
    void imprimirConferencia(const VendaDto &venda, const std::optional<NotaFiscalDto> &nota, bool imprimirLogo) override;
    void imprimirCancelamento(const VendaDto &venda, const std::optional<NotaFiscalDto> &nota, bool imprimirLogo) override;
    // The attendance number and the observation are separate arguments because this method
    // receives the note and no sale.
    void imprimirDANFE(const NotaFiscalDto &nota, bool imprimirLogo, const std::optional<int> &numeroAtendimento,
                       const std::optional<QString> &observacao, const ComprovanteDadosImpressao &dados = {}) override;
    void imprimirTicket(const VendaDto &venda, bool imprimirLogo, const ComprovanteDadosImpressao &dados = {}) override;
    void imprimirNumeroAtendimento(const VendaDto &venda, bool imprimirLogo,
                                   const ComprovanteDadosImpressao &dados = {}) override;
    // By default only the lines and compositions new to the sale are printed; imprimirTodosOsItens
    // asks for all of them again. Cancelled ones are left out in both cases.
    void imprimirPedidoAtendimento(const VendaDto &venda, bool imprimirLogo, bool imprimirTodosOsItens = false) override;
    void imprimirCrediario(const VendaDto &venda, const std::vector<ContaPagarReceberDto> &contas, bool imprimirLogo,
                           const ComprovanteDadosImpressao &dados = {}) override;
    void imprimirRecebimento(const VendaDto &venda, bool imprimirLogo, const ComprovanteDadosImpressao &dados = {}) override;
    void imprimirComprovantePix(const VendaDto &venda, const std::vector<VendaFormaPagamentoDto> &formas, bool imprimirLogo,
                                const ComprovanteDadosImpressao &dados = {}) override;
    void imprimirComprovanteTransacaoPOS(const VendaFormaPagamentoDto &forma, bool imprimirLogo) override;
    void imprimirQrCodePix(const QString &conteudo, int total, int ordinal, const QString &texto, bool imprimirLogo) override;
    void imprimirSangriaSuprimento(double valor, const std::optional<QString> &observacao, bool imprimirLogo) override;
    void imprimirCancelamentoSangriaSuprimento(double valor, const std::optional<QString> &motivo, bool imprimirLogo) override;
    void imprimirFechamentoCaixa(const FechamentoCaixaDto &caixa, const std::optional<QString> &nomeDispositivo,
                                 bool imprimirLogo) override;
    void imprimirConferenciaDeCaixa(const FechamentoCaixaDto &caixa, EnumFormaPagamento formaPagamento,
                                    const std::optional<QString> &nomeDispositivo, bool imprimirLogo) override;
    // Acts on the settings given and never falls back to the stored ones.
    void abrirGaveta(const ImpressoraConfigDto &impressora) override;
    QFileInfo gerarPdfFechamentoCaixa(const DadosEmpresaDto &empresa, const FechamentoCaixaDto &caixa,
                                      const std::optional<QString> &nomeDispositivo) override;
    void imprimirMesasAbertasPAFNFCe(const std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> &registros,
                                     bool imprimirLogo) override;
    void imprimirTransferenciasEntreMesasPAFNFCe(const std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> &registros,
                                                 bool imprimirLogo) override;
    void imprimirTeste(const ImpressoraConfigDto &impressora) override;
    void imprimirTestePontoImpressao(bool imprimirLogo, const PontoImpressaoConfigDto &ponto) override;
    bool temImpressoraHabilitada() override;
    bool temPontoImpressaoConfigurado() override;

    // venda decides the receipts of a finished sale, while vendaNovos supplies the payments and
    // lines not yet saved. Swapping the two would miss new Pix payments or count old ones.
    bool temImpressoesAutomaticas(bool emitiuNotaFiscal, const VendaDto &venda, const VendaDto &vendaNovos) override;
    // vendaSalva is the sale after saving and vendaAnterior the same sale before it. The latter
    // must still hold its new payments without a creation date, because that is how they are
    // recognised as new.
    void impressoesAutomaticas(const std::optional<NfeConfigDto> &nfeConfig, const std::optional<NotaFiscalDto> &notaFiscal,
                               const std::vector<ContaPagarReceberDto> &contasPagarReceber, const VendaDto &vendaSalva,
                               const VendaDto &vendaAnterior) override;
    // Expects the sale as it was before saving, since it looks at the new lines only.
    bool temImpressaoAutomaticaDoPedidoParaRealizar(bool habilitadoPedidoAtendimento, const VendaDto &venda) override;

private:
    // The given record, else the stored one; none raises "Impressora não
    // configurada." / "Dados da empresa não encontrados.".
    ImpressoraConfigDto impressora(const std::optional<ImpressoraConfigDto> &dada) const;
    // Unlike the printer, the company is needed by the test prints and by orders sent to printing
    // points, so it can be settled alone.
    DadosEmpresaDto empresa(const std::optional<DadosEmpresaDto> &dada) const;
    // Answers the printer first and the company second; callers unpack the pair in that order.
    std::pair<ImpressoraConfigDto, DadosEmpresaDto> preparar(const ComprovanteDadosImpressao &dados) const;

    std::shared_ptr<IDadosEmpresaService> dadosEmpresa_;
    std::shared_ptr<IImpressoraConfigService> impressoraConfig_;
    // Consulted only by the automatic printing and its query. Prints asked for directly do not
    // depend on these switches.
    std::shared_ptr<IConfigComprovantesService> configComprovantes_;
    std::shared_ptr<IPontoImpressaoConfigService> pontosImpressao_;
    Contexto contexto_;
};
