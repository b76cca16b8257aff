/*
 * Stands in for the receipt printer: a print request becomes a short label in a list, or an
 * exception when the test has scheduled a failure for that label. The labelled overrides ignore
 * their arguments and go through one helper, so recording and failing follow the same rule for
 * them. Overrides with an empty body leave no trace, and the yes/no queries give fixed answers,
 * apart from one that a test can switch. A test sets failures and answers before the action and
 * reads the list afterwards.
 */
#pragma once

// A receipt service that records what it printed, for the counter's print tests.

#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/exceptions/app_exception.h"

#include <QStringList>

#include <map>

// Records every print; a print named in `falhar` fails that many times.
class ComprovantesFalsos : public IComprovanteService {
public:
    QStringList impressos;
    // Keyed by the label given to registrar, not by the method name. With {"pix", 2} the first two
    // pix prints throw and the third is recorded.
    std::map<QString, int> falhar;
    // Uses find, so asking about a label adds no entry to the map. The count drops before the
    // throw, which lets a retry get through once it reaches zero.
    void registrar(const QString &nome) {
        auto it = falhar.find(nome);
        if (it != falhar.end() && it->second > 0) {
            --it->second;
            throw AppException(QStringLiteral("Impressora desligada"));
        }
        // Reached when no failure is due, so the list holds successful prints in call order,
        // repeats included.
        impressos << nome;
    }
    void imprimirVendaNaoFiscal(const VendaDto &, const std::optional<NotaFiscalDto> &, bool, const ComprovanteDadosImpressao &) override {
        registrar(QStringLiteral("venda"));
    }
    void imprimirConferencia(const VendaDto &, const std::optional<NotaFiscalDto> &, bool) override { registrar(QStringLiteral("conferencia")); }
    void imprimirCancelamento(const VendaDto &, const std::optional<NotaFiscalDto> &, bool) override {
        registrar(QStringLiteral("cancelamento"));
    }
    void imprimirDANFE(const NotaFiscalDto &, bool, const std::optional<int> &, const std::optional<QString> &,
                       const ComprovanteDadosImpressao &) override {
        registrar(QStringLiteral("danfe"));
    }
    void imprimirTicket(const VendaDto &, bool, const ComprovanteDadosImpressao &) override { registrar(QStringLiteral("ticket")); }
    void imprimirNumeroAtendimento(const VendaDto &, bool, const ComprovanteDadosImpressao &) override {
        registrar(QStringLiteral("numero"));
    }
    // Leaves impressos untouched, so a test cannot tell from the list that this was called.
    void imprimirPedidoAtendimento(const VendaDto &, bool, bool) override {}
    void imprimirCrediario(const VendaDto &, const std::vector<ContaPagarReceberDto> &, bool, const ComprovanteDadosImpressao &) override {
        registrar(QStringLiteral("carne"));
    }
    void imprimirRecebimento(const VendaDto &, bool, const ComprovanteDadosImpressao &) override { registrar(QStringLiteral("recebimento")); }
    void imprimirComprovantePix(const VendaDto &, const std::vector<VendaFormaPagamentoDto> &, bool,
                                const ComprovanteDadosImpressao &) override {
        registrar(QStringLiteral("pix"));
    }
    void imprimirComprovanteTransacaoPOS(const VendaFormaPagamentoDto &, bool) override { registrar(QStringLiteral("pos")); }
    void imprimirQrCodePix(const QString &, int, int, const QString &, bool) override {}
    void imprimirSangriaSuprimento(double, const std::optional<QString> &, bool) override {}
    void imprimirCancelamentoSangriaSuprimento(double, const std::optional<QString> &, bool) override {}
    void imprimirFechamentoCaixa(const FechamentoCaixaDto &, const std::optional<QString> &, bool) override {}
    void imprimirConferenciaDeCaixa(const FechamentoCaixaDto &, EnumFormaPagamento, const std::optional<QString> &, bool) override {}
    void abrirGaveta(const ImpressoraConfigDto &) override {}
    // Gives back a QFileInfo that refers to no file; no PDF is written.
    QFileInfo gerarPdfFechamentoCaixa(const DadosEmpresaDto &, const FechamentoCaixaDto &, const std::optional<QString> &) override {
        return {};
    }
    void imprimirMesasAbertasPAFNFCe(const std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> &, bool) override {}
    void imprimirTransferenciasEntreMesasPAFNFCe(const std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> &, bool) override {}
    void imprimirTeste(const ImpressoraConfigDto &) override {}
    void imprimirTestePontoImpressao(bool, const PontoImpressaoConfigDto &) override {}
    // Set to false to have the counter told that no printer is enabled.
    bool impressora = true;
    bool temImpressoraHabilitada() override { return impressora; }
    bool temPontoImpressaoConfigurado() override { return false; }
    bool temImpressoesAutomaticas(bool, const VendaDto &, const VendaDto &) override { return false; }
    void impressoesAutomaticas(const std::optional<NfeConfigDto> &, const std::optional<NotaFiscalDto> &,
                               const std::vector<ContaPagarReceberDto> &, const VendaDto &, const VendaDto &) override {}
    bool temImpressaoAutomaticaDoPedidoParaRealizar(bool, const VendaDto &) override { return false; }
};

