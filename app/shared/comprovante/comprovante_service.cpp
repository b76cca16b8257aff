/*
 * Turns a print request into receipt documents: preparar() settles the printer and company
 * records, a temporary document is made from them, and its build() lays the receipt out and prints
 * it. Records handed in by the caller win over the stored ones, which is how a run of several
 * receipts can share one reading. A missing record raises an exception that reaches the caller.
 * The drawer, the closing PDF and the two test prints take shorter paths, as they need only part
 * of those records or are given them directly.
 */
#include "app/shared/comprovante/comprovante_service.h"

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_dto.h"
#include "app/shared/comprovante/documentos/comprovante_danfe.h"
#include "app/shared/comprovante/documentos/comprovante_fechamento_caixa.h"
#include "app/shared/comprovante/documentos/comprovante_mesas_abertas_paf_nfce.h"
#include "app/shared/comprovante/documentos/comprovante_pedido_atendimento.h"
#include "app/shared/comprovante/documentos/comprovante_pix.h"
#include "app/shared/comprovante/documentos/comprovante_teste.h"
#include "app/shared/comprovante/documentos/comprovante_venda_nao_fiscal.h"
#include "app/shared/comprovante/impressao_comprovante_service.h"
#include "app/shared/reports/pdf/receipt/receipt_caixa.h"
#include "libs/tessaly/src/nfe_builder/ret_env_nfe/ret_env_nfe.h"
#include "libs/tessaly/src/shared/xml.h"

ComprovanteService::ComprovanteService(std::shared_ptr<IDadosEmpresaService> dadosEmpresa,
                                       std::shared_ptr<IImpressoraConfigService> impressoraConfig,
                                       std::shared_ptr<IConfigComprovantesService> configComprovantes,
                                       std::shared_ptr<IPontoImpressaoConfigService> pontosImpressao, Contexto contexto)
    : dadosEmpresa_(std::move(dadosEmpresa)), impressoraConfig_(std::move(impressoraConfig)),
      configComprovantes_(std::move(configComprovantes)), pontosImpressao_(std::move(pontosImpressao)),
      contexto_(std::move(contexto)) {}

// A given record is used as it is, without touching the service. A null service and a service with
// no record both end in PrinterNotConfiguredException, so callers have one failure to handle.
ImpressoraConfigDto ComprovanteService::impressora(const std::optional<ImpressoraConfigDto> &dada) const {
    if (dada) return *dada;
    if (auto lida = impressoraConfig_ ? impressoraConfig_->getFirst() : std::nullopt) return *lida;
    throw PrinterNotConfiguredException();
}

// Works as impressora() does, but with a general AppException that carries its own message.
DadosEmpresaDto ComprovanteService::empresa(const std::optional<DadosEmpresaDto> &dada) const {
    if (dada) return *dada;
    if (auto lida = dadosEmpresa_ ? dadosEmpresa_->getFirst() : std::nullopt) return *lida;
    throw AppException(QStringLiteral("Dados da empresa não encontrados."));
}

std::pair<ImpressoraConfigDto, DadosEmpresaDto> ComprovanteService::preparar(const ComprovanteDadosImpressao &dados) const {
    // The printer settings are checked before the company record.
    ImpressoraConfigDto i = impressora(dados.impressoraConfig);
    // The printer is already settled in its own statement, so when neither record exists the
    // caller gets PrinterNotConfiguredException and not the company message.
    return {std::move(i), empresa(dados.dadosEmpresa)};
}

void ComprovanteService::imprimirVendaNaoFiscal(const VendaDto &venda, const std::optional<NotaFiscalDto> &nota,
                                                bool logo, const ComprovanteDadosImpressao &dados) {
    const auto [impressoraUsada, empresaUsada] = preparar(dados);
    ComprovanteVendaNaoFiscal(empresaUsada, impressoraUsada, logo, venda, nota).build();
}

void ComprovanteService::imprimirConferencia(const VendaDto &venda, const std::optional<NotaFiscalDto> &nota, bool logo) {
    // The kind of sale is checked before any settings are read, so a wrong sale is refused with
    // this message even when no printer is configured.
    if (!venda.isDelivery() && !venda.isAtendimento())
        throw AppException(QStringLiteral("A venda deve ser do tipo \"Delivery\" ou \"Atendimento\"."));
    const auto [impressoraUsada, empresaUsada] = preparar(ComprovanteDadosImpressao{});
    // isPAFNFCe is passed on as a function, uncalled, and it may be empty because Contexto gives
    // it no default behaviour.
    ComprovanteConferencia(empresaUsada, impressoraUsada, logo, venda, nota, contexto_.isPAFNFCe).build();
}

void ComprovanteService::imprimirCancelamento(const VendaDto &venda, const std::optional<NotaFiscalDto> &nota, bool logo) {
    {
        // The block limits these records to the cancellation receipt. The Pix receipt below reads
        // its own through preparar().
        const auto [impressoraUsada, empresaUsada] = preparar(ComprovanteDadosImpressao{});
        ComprovanteCancelamento(empresaUsada, impressoraUsada, logo, venda, nota).build();
    }
    const auto &formas = venda.pagamento.formasPagamento;
    // One Pix payment that is not deleted is enough to ask for the second receipt. The whole
    // payment list is then passed on, so a sale paid with cash and Pix sends both entries to
    // ComprovantePix.
    const bool pix = std::any_of(formas.begin(), formas.end(), [](const VendaFormaPagamentoDto &f) {
        return f.formaPagamento == EnumFormaPagamento::pix && !f.deletado();
    });
    if (pix) imprimirComprovantePix(venda, formas, logo);
}

// Rebuilds the printed note from the XML that was sent, not from the sale. A note in contingency
// gives two copies dated with its issue time; otherwise one copy is printed with the time found in
// the returned XML. Everything that can refuse the print is checked before the first copy goes
// out.
void ComprovanteService::imprimirDANFE(const NotaFiscalDto &nota, bool logo, const std::optional<int> &numeroAtendimento,
                                       const std::optional<QString> &observacao, const ComprovanteDadosImpressao &dados) {
    using namespace tessaly;
    const auto [impressoraUsada, empresaUsada] = preparar(dados);
    // An empty appConfig function counts the same as missing settings: both stop the print just
    // below.
    const std::optional<AppConfigDto> appConfig = contexto_.appConfig ? contexto_.appConfig() : std::nullopt;
    if (!appConfig) throw AppException(QStringLiteral("Configurações do aplicativo não encontradas."));
    const xml::Document enviado = xml::parse(nota.autorizacao.xmlEnviado.value_or(QByteArray()), "UTF-8");
    const EnviNFe envi = EnviNFe::parse(xml::root(enviado));
    // The sent envelope holds a list of notes. An empty list is refused here because front() on it
    // would be undefined behaviour; with several, only the first is printed.
    if (envi.nfe.empty()) throw AppException(QStringLiteral("Nota fiscal sem XML de envio."));
    const NFe &nfe = envi.nfe.front();
    const auto &cidade = empresaUsada.endereco.cidade;
    // The message is printed only for a company whose city is in the state MS. With another state,
    // or with no city on record, it is an empty string.
    const QString mensagem = cidade && cidade->siglaEstado == QStringLiteral("MS") ? nota.xMsg : QString();
    // The protocol may be absent, as the contingency path allows, and then prints as empty text
    // instead of a zero.
    const QString protocolo = nota.autorizacao.protocolo ? QString::number(*nota.autorizacao.protocolo) : QString();
    // The copies differ only in the consumer flag and the date. The lambda captures by reference,
    // so it must not outlive this call.
    auto imprimirVia = [&](bool viaConsumidor, const QDateTime &data) {
        ComprovanteDANFE(empresaUsada, impressoraUsada, logo, nfe, protocolo, data, *appConfig, viaConsumidor, mensagem,
                         observacao.value_or(QString()), numeroAtendimento)
            .build();
    };
    // A note without infNFe or ide counts as not being in contingency, and the order of the tests
    // keeps the missing parts from being dereferenced.
    const bool contingencia = nfe.infNFe && nfe.infNFe->ide && nfe.infNFe->ide->tpEmis == QStringLiteral("9");
    if (contingencia) {
        // The consumer copy comes first, then the other one. The returned XML is not consulted on
        // this path, so both copies carry dataHoraEmissao.
        imprimirVia(true, nota.dataHoraEmissao);
        imprimirVia(false, nota.dataHoraEmissao);
        return;
    }
    // Starts invalid and stays so unless a well-formed ISO date is read. That one state covers a
    // parse that throws, an answer without dhRecbto and a date Qt cannot read, and the last line
    // tests it with isValid().
    QDateTime recebimento;
    try {
        const xml::Document retorno = xml::parse(nota.autorizacao.xmlRetornado.value_or(QByteArray()));
        const RetEnviNFe ret = RetEnviNFe::parse(xml::root(retorno));
        if (ret.dhRecbto) recebimento = QDateTime::fromString(*ret.dhRecbto, Qt::ISODate);
    } catch (const std::exception &) {
        // An unreadable answer prints the current time.
    }
    imprimirVia(false, recebimento.isValid() ? recebimento : ComprovanteDocumento::agora());
}

// Prints one ticket for each line sold by itself, then hands over the compositions together. With
// three lines, one cancelled and one belonging to a composition, a single item ticket is printed
// before the call for compositions.
void ComprovanteService::imprimirTicket(const VendaDto &venda, bool logo, const ComprovanteDadosImpressao &dados) {
    const auto [impressoraUsada, empresaUsada] = preparar(dados);
    const QString codigo = venda.codigoVendaDisplay();
    // Lines that belong to a composition are skipped, since buildMultissabor() receives their
    // composition; otherwise they would get a ticket of their own as well.
    for (const auto &item : venda.itens)
        if (!item.cancelado && !item.idVendaItemComposicao)
            ComprovanteTicket(empresaUsada, impressoraUsada, logo, item, codigo).build();
    // This document has no item, only the sale code and the compositions. The call is made even
    // when the list of compositions is empty.
    ComprovanteTicket(empresaUsada, impressoraUsada, logo, std::nullopt, codigo)
        .buildMultissabor(venda.composicoesNaoCanceladas());
}

void ComprovanteService::imprimirNumeroAtendimento(const VendaDto &venda, bool logo, const ComprovanteDadosImpressao &dados) {
    // Checked before the settings are read, so this message comes first when several things are
    // missing.
    if (!venda.numeroAtendimento) throw AppException(QStringLiteral("A venda precisa ter número de atendimento."));
    const auto [impressoraUsada, empresaUsada] = preparar(dados);
    ComprovanteNumeroAtendimento(empresaUsada, impressoraUsada, logo, venda).build();
}

void ComprovanteService::imprimirCrediario(const VendaDto &venda, const std::vector<ContaPagarReceberDto> &contas, bool logo,
                                           const ComprovanteDadosImpressao &dados) {
    const auto [impressoraUsada, empresaUsada] = preparar(dados);
    ComprovanteCrediario(empresaUsada, impressoraUsada, logo, venda, contas).build();
}

void ComprovanteService::imprimirRecebimento(const VendaDto &venda, bool logo, const ComprovanteDadosImpressao &dados) {
    const auto [impressoraUsada, empresaUsada] = preparar(dados);
    ComprovanteRecebimento(empresaUsada, impressoraUsada, logo, venda).build();
}

// The payments come apart from the sale so that the caller decides which are passed: the
// cancellation sends the sale's full list, the automatic printing only the new Pix payments.
void ComprovanteService::imprimirComprovantePix(const VendaDto &venda, const std::vector<VendaFormaPagamentoDto> &formas,
                                                bool logo, const ComprovanteDadosImpressao &dados) {
    const auto [impressoraUsada, empresaUsada] = preparar(dados);
    ComprovantePix(empresaUsada, impressoraUsada, logo, venda, formas).build();
}

// Needs only the payment itself, so a sale with several such payments takes one call for each.
void ComprovanteService::imprimirComprovanteTransacaoPOS(const VendaFormaPagamentoDto &forma, bool logo) {
    const auto [impressoraUsada, empresaUsada] = preparar(ComprovanteDadosImpressao{});
    ComprovanteTransacaoPOS(empresaUsada, impressoraUsada, logo, forma).build();
}

void ComprovanteService::imprimirQrCodePix(const QString &conteudo, int total, int ordinal, const QString &texto, bool logo) {
    const auto [impressoraUsada, empresaUsada] = preparar(ComprovanteDadosImpressao{});
    ComprovanteQrCodePix(empresaUsada, impressoraUsada, logo, conteudo, total, ordinal, texto).build();
}

void ComprovanteService::imprimirSangriaSuprimento(double valor, const std::optional<QString> &observacao, bool logo) {
    const auto [impressoraUsada, empresaUsada] = preparar(ComprovanteDadosImpressao{});
    ComprovanteSangriaSuprimento(empresaUsada, impressoraUsada, logo, valor, observacao).build();
}

void ComprovanteService::imprimirCancelamentoSangriaSuprimento(double valor, const std::optional<QString> &motivo, bool logo) {
    const auto [impressoraUsada, empresaUsada] = preparar(ComprovanteDadosImpressao{});
    ComprovanteCancelamentoSangriaSuprimento(empresaUsada, impressoraUsada, logo, valor, motivo).build();
}

void ComprovanteService::imprimirFechamentoCaixa(const FechamentoCaixaDto &caixa, const std::optional<QString> &nome,
                                                 bool logo) {
    const auto [impressoraUsada, empresaUsada] = preparar(ComprovanteDadosImpressao{});
    ComprovanteFechamentoCaixa(empresaUsada, impressoraUsada, logo, caixa, nome).build();
}

void ComprovanteService::imprimirConferenciaDeCaixa(const FechamentoCaixaDto &caixa, EnumFormaPagamento forma,
                                                    const std::optional<QString> &nome, bool logo) {
    const auto [impressoraUsada, empresaUsada] = preparar(ComprovanteDadosImpressao{});
    ComprovanteConferenciaDeCaixa(empresaUsada, impressoraUsada, logo, caixa, forma, nome).build();
}

// A stored opening command is used only when the drawer model is personalizado. For other models
// it is withheld, even if the record still holds one, and ImpressaoComprovanteService receives
// nullopt.
void ComprovanteService::abrirGaveta(const ImpressoraConfigDto &i) {
    const bool personalizado = i.gavetaModeloImpressora == EnumGavetaDinheiroImpressora::personalizado;
    ImpressaoComprovanteService::abrirGaveta(i, personalizado ? i.gavetaComandoAbertura : std::nullopt);
}

// Needs no printer settings and reads nothing from the services: the company comes from the
// caller. A missing device name becomes an empty string.
QFileInfo ComprovanteService::gerarPdfFechamentoCaixa(const DadosEmpresaDto &empresa, const FechamentoCaixaDto &caixa,
                                                      const std::optional<QString> &nome) {
    return ReceiptFechamentoCaixa(empresa, caixa, nome.value_or(QString())).generate();
}

void ComprovanteService::imprimirMesasAbertasPAFNFCe(const std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> &r,
                                                     bool logo) {
    const auto [impressoraUsada, empresaUsada] = preparar(ComprovanteDadosImpressao{});
    ComprovanteMesasAbertasPAFNFCe(empresaUsada, impressoraUsada, logo, r).build();
}

void ComprovanteService::imprimirTransferenciasEntreMesasPAFNFCe(
    const std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> &r, bool logo) {
    const auto [impressoraUsada, empresaUsada] = preparar(ComprovanteDadosImpressao{});
    ComprovanteTransferenciasEntreMesasPAFNFCe(empresaUsada, impressoraUsada, logo, r).build();
}

// Prints with the settings given, whether or not they are stored, so they can be tried first. The
// company record must still exist, and the logo is always requested.
void ComprovanteService::imprimirTeste(const ImpressoraConfigDto &i) {
    ComprovanteTeste(empresa(std::nullopt), i, true).build();
}

// Makes up a sale with a single line in memory and sends it down the same document as a real
// order. Nothing is stored; only the company record is read, and its absence raises the usual
// exception.
void ComprovanteService::imprimirTestePontoImpressao(bool logo, const PontoImpressaoConfigDto &ponto) {
    BaseDtoFields base;
    base.id = generateUuidV1();
    base.dataHoraCriado = QDateTime::currentDateTime();
    VendaItemDto item;
    item.base.id = generateUuidV1();
    item.idProduto = generateUuidV1();
    item.idVenda = generateUuidV1();
    item.descricao = QStringLiteral("Produto para teste");
    item.unidade = QStringLiteral("UN");
    item.casasDecimaisUnidade = 0;
    item.qtd = 1;
    // Ties the sample line to the point under test, as a real line would be.
    item.idPontoImpressaoConfig = ponto.fields.id;
    VendaDto venda(base, {item}, 1);
    // The sale is given the attendance type and small fixed codes so that the order has an
    // attendance number, a device and a sale code to show.
    venda.tipoVenda = EnumTipoVenda::atendimento;
    venda.numeroAtendimento = 1;
    venda.codigoDispositivo = 1;
    venda.codigoVenda = 1;
    // The line goes in twice, inside the sale and as the list to print, because the document takes
    // the lines of one point apart from the sale. The printer record is left at its defaults, and
    // the point is passed beside it.
    ComprovantePedidoAtendimento(empresa(std::nullopt), ImpressoraConfigDto{}, logo, venda, {item}, {}, ponto).build();
}

// Answers false instead of raising when the service, the record or the flag is missing, so it can
// be asked before a print. That is the difference from impressora(), which ignores the flag and
// throws when no record exists.
bool ComprovanteService::temImpressoraHabilitada() {
    const auto i = impressoraConfig_ ? impressoraConfig_->getFirst() : std::nullopt;
    return i && i->impressoraHabilitada.value_or(false);
}

// A null service means no printing points.
bool ComprovanteService::temPontoImpressaoConfigurado() {
    return pontosImpressao_ && pontosImpressao_->temPontoImpressaoConfigurado();
}
