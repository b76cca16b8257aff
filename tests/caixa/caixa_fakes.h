/*
 * Stands in for the services and dialogs around a till screen, so that a test can drive the screen
 * without a printer, a drawer or an administrator. A test sets public fields first (a canned
 * answer, a failure text, a callback), passes the fake in through its interface, acts, and then
 * reads back what was recorded. Tills and reports are recorded as copies, in call order. Nothing
 * is cleared between calls, so records pile up for as long as the fake lives, and a test that acts
 * twice sees both entries.
 */
#pragma once

// Fakes of the till screens' neighbours: receipts and drawer, receipt and
// printer settings, company record, opening dialog, administrator's grant,
// report export. Each records what it was asked.
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/modules/administrativo/operadores/services/i_solicitar_permissao_admin.h"
#include "app/modules/pdv/components/i_abertura_caixa_dialog.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/reports/report.h"

#include <QStringList>

// Keeps two parallel traces: chamadas has one tag per recorded call, while caixas has the till
// handed to the closing and conference receipts. The two lists can differ in length, since drawer,
// PDF and cancellation calls add a tag but no till.
struct FakeComprovante : IComprovanteService {
    QStringList chamadas;
    // While this holds a text, abrirGaveta throws it as an AppException; nullopt lets the drawer
    // open.
    std::optional<QString> falhaGaveta;
    std::optional<QString> falhaImpressao;
    std::vector<FechamentoCaixaDto> caixas;
    void imprimirFechamentoCaixa(const FechamentoCaixaDto &caixa, const std::optional<QString> &, bool) override {
        // Throws before recording, so a failed print leaves both chamadas and caixas untouched and
        // a test can tell an attempt from a finished receipt.
        if (falhaImpressao) throw AppException(*falhaImpressao);
        chamadas << QStringLiteral("fechamento");
        caixas.push_back(caixa);
    }
    void imprimirConferenciaDeCaixa(const FechamentoCaixaDto &caixa, EnumFormaPagamento, const std::optional<QString> &,
                                    bool) override {
        // Does not consult falhaImpressao, which affects the closing receipt alone. The payment
        // kind is dropped too; a test judges the kind by the operations left in the recorded till.
        chamadas << QStringLiteral("conferencia");
        caixas.push_back(caixa);
    }
    void imprimirCancelamentoSangriaSuprimento(double valor, const std::optional<QString> &motivo, bool) override {
        // A value of 12.5 with the reason "erro" is recorded as "cancelamento 12.5 erro". Without
        // a reason the entry keeps its trailing space, "cancelamento 12.5 ", and an expected
        // string must include it.
        chamadas << QStringLiteral("cancelamento %1 %2").arg(valor).arg(motivo.value_or(QString()));
    }
    void abrirGaveta(const ImpressoraConfigDto &) override {
        // As with the closing receipt, the failure comes first and no "gaveta" entry is left
        // behind.
        if (falhaGaveta) throw AppException(*falhaGaveta);
        chamadas << QStringLiteral("gaveta");
    }
    QFileInfo gerarPdfFechamentoCaixa(const DadosEmpresaDto &, const FechamentoCaixaDto &, const std::optional<QString> &) override {
        chamadas << QStringLiteral("pdf");
        // An empty QFileInfo names no file, so a caller gets a result it can hold but nothing it
        // could open.
        return {};
    }
    // Receipts the till screens never ask for.
    void imprimirVendaNaoFiscal(const VendaDto &, const std::optional<NotaFiscalDto> &, bool,
                                const ComprovanteDadosImpressao &) override {}
    void imprimirConferencia(const VendaDto &, const std::optional<NotaFiscalDto> &, bool) override {}
    void imprimirCancelamento(const VendaDto &, const std::optional<NotaFiscalDto> &, bool) override {}
    void imprimirDANFE(const NotaFiscalDto &, bool, const std::optional<int> &, const std::optional<QString> &,
                       const ComprovanteDadosImpressao &) override {}
    void imprimirTicket(const VendaDto &, bool, const ComprovanteDadosImpressao &) override {}
    void imprimirNumeroAtendimento(const VendaDto &, bool, const ComprovanteDadosImpressao &) override {}
    void imprimirPedidoAtendimento(const VendaDto &, bool, bool) override {}
    void imprimirCrediario(const VendaDto &, const std::vector<ContaPagarReceberDto> &, bool,
                           const ComprovanteDadosImpressao &) override {}
    void imprimirRecebimento(const VendaDto &, bool, const ComprovanteDadosImpressao &) override {}
    void imprimirComprovantePix(const VendaDto &, const std::vector<VendaFormaPagamentoDto> &, bool,
                                const ComprovanteDadosImpressao &) override {}
    void imprimirComprovanteTransacaoPOS(const VendaFormaPagamentoDto &, bool) override {}
    void imprimirQrCodePix(const QString &, int, int, const QString &, bool) override {}
    void imprimirSangriaSuprimento(double, const std::optional<QString> &, bool) override {}
    void imprimirMesasAbertasPAFNFCe(const std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> &, bool) override {}
    void imprimirTransferenciasEntreMesasPAFNFCe(const std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> &,
                                                 bool) override {}
    void imprimirTeste(const ImpressoraConfigDto &) override {}
    void imprimirTestePontoImpressao(bool, const PontoImpressaoConfigDto &) override {}
    // The queries from here on answer false, which presents a terminal with no printer and no
    // automatic receipts. habilitar() in FakeImpressoraConfig does not change these answers.
    bool temImpressoraHabilitada() override { return false; }
    bool temPontoImpressaoConfigurado() override { return false; }
    bool temImpressoesAutomaticas(bool, const VendaDto &, const VendaDto &) override { return false; }
    void impressoesAutomaticas(const std::optional<NfeConfigDto> &, const std::optional<NotaFiscalDto> &,
                               const std::vector<ContaPagarReceberDto> &, const VendaDto &, const VendaDto &) override {}
    bool temImpressaoAutomaticaDoPedidoParaRealizar(bool, const VendaDto &) override { return false; }
};

struct FakeConfigComprovantes : IConfigComprovantesService {
    ConfigComprovantesDto config;
    // Reads the field at call time, so a test may edit config after the fake has been handed over.
    ConfigComprovantesDto getConfig() const override { return config; }
};

struct FakeImpressoraConfig : IImpressoraConfigService {
    // Empty until a test fills it or calls habilitar(), which stands for a terminal without
    // printer settings. saveOrUpdate returns its argument and leaves this field as it was.
    std::optional<ImpressoraConfigDto> impressora;
    std::optional<ImpressoraConfigDto> getFirst() const override { return impressora; }
    ImpressoraConfigDto saveOrUpdate(ImpressoraConfigDto r) override { return r; }
    void habilitar() {
        // Starts from a default record, so any settings a test placed here earlier are lost;
        // change other fields after this call, not before.
        impressora = ImpressoraConfigDto{};
        impressora->impressoraHabilitada = true;
        impressora->gavetaDinheiroHabilitado = true;
    }
};

struct FakeDadosEmpresa : IDadosEmpresaService {
    std::optional<DadosEmpresaDto> empresa;
    std::optional<DadosEmpresaDto> getFirst() const override { return empresa; }
    // Ignores the id and gives the same record as getFirst, or nullopt when empresa is empty.
    std::optional<DadosEmpresaDto> getById(const std::optional<QString> &, bool) const override { return empresa; }
    DadosEmpresaDto saveOrUpdate(DadosEmpresaDto r) override { return r; }
};

struct FakeAbertura : IAberturaCaixaDialog {
    // Plays the user's part in the dialog, for example by opening a till. It runs inside show(),
    // so its effects are in place when show() returns.
    std::function<void()> aoAbrir;
    int vezes = 0;
    void show(QWidget *) override {
        // Counted before the callback, so aoAbrir already sees the current opening in vezes. An
        // unset callback acts like a dialog closed without doing anything.
        ++vezes;
        if (aoAbrir) aoAbrir();
    }
};

struct FakePermissaoAdmin : ISolicitarPermissaoAdmin {
    // Refuses by default; a test that needs the grant has to set it to true.
    bool resposta = false;
    QStringList pedidos;
    bool show(QWidget *, const QString &titulo, const QString &mensagem, const QString &detalhes, EnumTipoAutenticacao) override {
        // One entry per request, as "titulo|mensagem|detalhes". The authentication type is not
        // recorded.
        pedidos << titulo + QStringLiteral("|") + mensagem + QStringLiteral("|") + detalhes;
        return resposta;
    }
};

struct FakeReportExporter : IReportExporter {
    // The two formats are kept apart, so a test can check which export was chosen as well as what
    // it contained. No file is written.
    std::vector<Report> pdfs;
    std::vector<Report> csvs;
    void exportarParaPdf(const Report &r) override { pdfs.push_back(r); }
    void exportarParaCsv(QWidget *, const Report &r) override { csvs.push_back(r); }
};
