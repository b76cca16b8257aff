// Sharing a sale's documents and printing its DANFE again.
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/reports/pdf/receipt/receipt_crediario.h"
#include "app/shared/reports/pdf/receipt/receipt_venda.h"
#include "app/shared/services/zip_utils.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

QString tituloNegociacao(const VendaDto &venda) { return QStringLiteral("Negociação ") + venda.codigoVendaDisplay(); }

// The generated file, moved in its folder to "<prefixo> <carimbo>.pdf".
QFileInfo gerarComNome(const Receipt &receipt, const QString &prefixo, const QString &carimbo) {
    const QFileInfo gerado = receipt.generate();
    const QString destino = gerado.absolutePath() + QStringLiteral("/") + prefixo + QStringLiteral(" ") + carimbo +
                            QStringLiteral(".pdf");
    // Without this early return, a file already bearing the wanted name would be removed by the
    // next step as if it were an old copy.
    if (gerado.absoluteFilePath() == destino) return QFileInfo(destino);
    // QFile::rename does not overwrite, so a file left by an earlier share of the same sale has to
    // be removed first.
    if (QFile::exists(destino) && !QFile::remove(destino))
        throw AppException(QStringLiteral("Não foi possível substituir o arquivo ") + destino + QStringLiteral("."));
    if (!QFile::rename(gerado.absoluteFilePath(), destino))
        throw AppException(QStringLiteral("Não foi possível renomear o arquivo ") + gerado.fileName() + QStringLiteral("."));
    return QFileInfo(destino);
}

void anexar(QList<QFileInfo> &arquivos, const ArquivosNotaFiscal &nota) {
    for (const auto &f : nota.files()) arquivos << QFileInfo(f);
}

}  // namespace

QString VendaService::carimboArquivo(const VendaDto &venda) {
    // Hyphens stand in for the colons of the time, which Windows does not allow in file names:
    // 14:05:07 becomes 14-05-07.
    return venda.base.dataHoraCriado.value_or(QDateTime::currentDateTime()).toString(QStringLiteral("dd-MM-yyyy HH-mm-ss"));
}

QList<QFileInfo> VendaService::_generateFiles(const VendaDto &venda, const DadosEmpresaDto &empresa,
                                              const std::vector<ContaPagarReceberDto> &parcelas,
                                              QList<QFileInfo> arquivos) const {
    // Taken once, so all files of one share carry the same stamp even for a sale without a
    // creation date, where the clock is used.
    const QString carimbo = carimboArquivo(venda);
    // A sale with a fiscal note gets no slip here; compartilharNFCeOuRecebimento passes the note's
    // own files in `arquivos`. Without a note, a delivery sale always gets its conference slip,
    // while others need at least one line that is not cancelled.
    if (!venda.idNotaFiscal) {
        if (venda.isDelivery()) {
            arquivos << gerarComNome(ReceiptConferencia(empresa, venda), QStringLiteral("Conferencia"), carimbo);
        } else if (std::any_of(venda.itens.begin(), venda.itens.end(), [](const VendaItemDto &i) { return !i.cancelado; })) {
            arquivos << gerarComNome(ReceiptComprovanteNaoFiscalVenda(empresa, venda), QStringLiteral("Comprovante nao fiscal"),
                                     carimbo);
        }
    }
    if (!venda.recebimentosPagamentos.empty())
        arquivos << gerarComNome(ReceiptRecebimento(empresa, venda), QStringLiteral("Recebimento"), carimbo);
    if (!parcelas.empty())
        arquivos << gerarComNome(ReceiptCarnePagamento(empresa, venda, parcelas), QStringLiteral("Carne"), carimbo);
    // Counts the files passed in as well as those made here. A single file is shared as it is; two
    // or more, such as a receipt and a payment booklet, become one zip named after the sale.
    if (arquivos.size() > 1) arquivos = {ZipUtils::create(tituloNegociacao(venda), arquivos)};
    return arquivos;
}

std::optional<SharePluginResponse> VendaService::_shareFiles(const QList<QFileInfo> &arquivos, const VendaDto &venda) const {
    // Nothing to share, for instance when all lines are cancelled and there are no payments or
    // instalments: the share dialog is not opened and the caller gets an empty result.
    if (arquivos.isEmpty()) return std::nullopt;
    // The configured plugin is a raw pointer that this service does not own, so it must outlive
    // the service.
    SharePlugin &plugin = d_.compartilhamento ? *d_.compartilhamento : SharePlugin::instance();
    return plugin.shareFiles(arquivos, tituloNegociacao(venda));
}

std::optional<SharePluginResponse> VendaService::compartilharVendaNaoFiscal(const DadosEmpresaDto &empresa,
                                                                            const std::vector<ContaPagarReceberDto> &parcelas,
                                                                            const VendaDto &venda) {
    return _shareFiles(_generateFiles(venda, empresa, parcelas, {}), venda);
}

std::optional<SharePluginResponse> VendaService::compartilharNFCeOuRecebimento(
    const VendaDto &venda, const DadosEmpresaDto &empresa, const std::vector<ContaPagarReceberDto> &parcelas) {
    QList<QFileInfo> fiscais;
    // With no note, or no note service, the fiscal list stays empty and the share goes on with the
    // receipts alone.
    if (venda.idNotaFiscal && d_.notaFiscal) {
        const auto atendimento =
            venda.numeroAtendimento ? std::optional<QString>(QString::number(*venda.numeroAtendimento)) : std::nullopt;
        anexar(fiscais, d_.notaFiscal->gerarArquivosDanfe(*venda.idNotaFiscal, venda.observacao, atendimento));
        // A second note that references this one adds its files after the first note's, under the
        // same remarks and service number. It is skipped when none is found or when it has no id.
        if (const auto nfe = d_.notaFiscal->getByIdNotaFiscalReferenciada(*venda.idNotaFiscal); nfe && nfe->fields.id)
            anexar(fiscais, d_.notaFiscal->gerarArquivosDanfe(*nfe->fields.id, venda.observacao, atendimento));
    }
    return _shareFiles(_generateFiles(venda, empresa, parcelas, std::move(fiscais)), venda);
}

void VendaService::reimprimirVenda(const VendaDto &venda) {
    if (!d_.comprovantes || !d_.configComprovantes)
        throw AppException(QStringLiteral("A impressão de comprovantes não está disponível."));
    const ConfigComprovantesDto config = d_.configComprovantes->getConfig();
    std::optional<NotaFiscalDto> nota;
    if (venda.idNotaFiscal && d_.notaFiscal) nota = d_.notaFiscal->getById(*venda.idNotaFiscal);
    // One message covers three cases: the sale has no note id, there is no note service, or the
    // note is not stored.
    if (!nota) throw AppException(QStringLiteral("Nota fiscal não encontrada."));
    d_.comprovantes->imprimirDANFE(*nota, config.habilitadoLogoEmpresa, venda.numeroAtendimento, venda.observacao);
}

// ---- online orders and payment orders ----------------------------------------------

void VendaService::cancelarPedidoCatalogoOnline(const VendaDto &venda) {
    // Comes before the service check, so a sale that did not come from the online catalogue passes
    // quietly even where that service is not configured.
    if (!venda.delivery || !venda.delivery->idCatalogoOnline) return;
    if (!d_.pedidosCatalogoOnline)
        throw AppException(QStringLiteral("O cancelamento de pedidos do catálogo online não está disponível."));
    d_.pedidosCatalogoOnline->cancelarPedido(venda);
}

void VendaService::atualizarVendaOrdemPagamento(const VendaOrdemPagamentoDto &ordem) {
    d_.ordensPagamento->atualizarVendaOrdemPagamento(ordem);
}
