/*
 * Turns the fiscal documents of a period into folders of XML files and packs those folders into
 * one ZIP. createZipFileExportarXml queries notes and voided number ranges, empties the folders it
 * will need, has the two add methods write into them, and zips the result. The temporary folders
 * on disk are the state shared between these steps, so they must be prepared before the first file
 * is written. A document that fails becomes a line in erros and the rest go on; failures outside
 * those two loops reach the caller.
 */
#include "app/modules/relatorios/submodules/exportar_xml/services/exportar_xml_service.h"

#include "app/modules/nota_fiscal/services/nota_processada.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/services/zip_utils.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "libs/tessaly/src/inut/inut_nfe.h"
#include "libs/tessaly/src/nfe_builder/env_evento/env_evento.h"
#include "libs/tessaly/src/nfe_builder/proc_evento_nfe/proc_evento_nfe.h"
#include "libs/tessaly/src/nfe_builder/ret_env_evento/ret_env_evento.h"

#include <QFile>

using namespace tessaly;

// The name is the last part of the folder's path. The add methods and the preparation step must
// use the same constant for a kind, because only prepared folders are zipped.
const DirExportarXmlType DirExportarXmlType::autorizados{QStringLiteral("DocumentosAutorizados")};
const DirExportarXmlType DirExportarXmlType::denegados{QStringLiteral("DocumentosDenegados")};
const DirExportarXmlType DirExportarXmlType::cancelados{QStringLiteral("DocumentosCancelados")};
const DirExportarXmlType DirExportarXmlType::inutilizados{QStringLiteral("DocumentosInutilizados")};

namespace {

// Throws when the file cannot be opened or the write reports another size than the content's,
// which the caller's loop then records against that document.
void gravar(const QString &caminho, const QByteArray &conteudo) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo: ") + caminho);
}

QString dia(const QDateTime &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

QString DirExportarXmlType::baseDirectory() const { return getCustomTemporaryDirectory().path() + QLatin1Char('/') + nome_; }

// Deletes the whole tree and makes it again, so it must run before the files of an export are
// written, never between them. If old content cannot be removed it throws, since stale XML would
// otherwise be packed with the new.
void DirExportarXmlType::createDirectory() const {
    QDir base(baseDirectory());
    if (base.exists() && !base.removeRecursively())
        throw AppException(QStringLiteral("Não foi possível limpar a pasta: ") + base.path());
    if (!QDir().mkpath(base.path())) throw AppException(QStringLiteral("Não foi possível criar a pasta: ") + base.path());
}

// Drops the hyphen from the model's description to name the subfolder. Unlike createDirectory it
// keeps what is there, so it can be called once per document.
QString DirExportarXmlType::getDirectory(EnumModelo modelo) const {
    const QString pasta = baseDirectory() + QLatin1Char('/') + modeloDescricao(modelo).remove(QLatin1Char('-'));
    if (!QDir().mkpath(pasta)) throw AppException(QStringLiteral("Não foi possível criar a pasta: ") + pasta);
    return pasta;
}

QString ExportarXmlService::buildFileName(const QString &pasta, const QString &nome) {
    return pasta + QLatin1Char('/') + nome + QStringLiteral(".xml");
}

// These three situations are the ones addNotaFiscalZip knows. Another one added here without a
// branch there would end as an error line for each such note.
std::vector<NotaFiscalDto> ExportarXmlService::getNotaFiscalPeriodo(const QDateTime &inicio, const QDateTime &fim) const {
    return notas_->getByFilters(inicio, fim,
                                {EnumSituacaoNotaFiscal::autorizada, EnumSituacaoNotaFiscal::cancelada, EnumSituacaoNotaFiscal::denegada},
                                false);
}

std::vector<NotaFiscalInutilizacaoDto> ExportarXmlService::getNotaFiscalInutilizacaoPeriodo(const QDateTime &inicio,
                                                                                            const QDateTime &fim) const {
    return inutilizacoes_->getByFilters(inicio, fim);
}

// Writes the files of one note into the folder of its situation and model. An authorized note
// gives one file, its sent XML joined with the protocol; a cancelled one also gets the
// cancellation event. Throwing is how it reports a note that cannot be exported, as the caller
// catches per note.
void ExportarXmlService::addNotaFiscalZip(const NotaFiscalDto &nota) {
    const auto situacao = nota.situacao;
    // A denied note writes no file and adds no error line.
    if (situacao == EnumSituacaoNotaFiscal::denegada) return;
    if (situacao != EnumSituacaoNotaFiscal::autorizada && situacao != EnumSituacaoNotaFiscal::cancelada)
        throw AppException(QStringLiteral("Situação da nota fiscal não implementada na exportação."));
    // The key names the files: checked before anything is read or written.
    const QString arquivo = nota_processada::nomeArquivo(nota.chaveAcesso);
    if (situacao == EnumSituacaoNotaFiscal::autorizada) {
        // The accountant must see a note that cannot go in, not miss it.
        if (!nota.autorizacao.xmlEnviado || !nota.autorizacao.xmlRetornado)
            throw AppException(QStringLiteral("XML da nota fiscal não encontrado."));
        const QString pasta = DirExportarXmlType::autorizados.getDirectory(nota.modelo);
        const NFe nfe = nota_processada::nfeEnviada(nota.autorizacao.xmlEnviado);
        const ProtNFe prot = nota_processada::protocolo(nota.autorizacao.xmlRetornado);
        gravar(pasta + QLatin1Char('/') + arquivo, nota_processada::nfeProc(nfe, prot));
        return;
    }
    // Only cancelled notes get this far: the other situations have returned or thrown above.
    const QString pasta = DirExportarXmlType::cancelados.getDirectory(nota.modelo);
    const xml::Document enviado = xml::parse(nota.cancelamento.xmlEnviado.value_or(QByteArray()));
    const EnvEvento env = EnvEvento::parse(xml::root(enviado));
    const xml::Document retornado = xml::parse(nota.cancelamento.xmlRetornado.value_or(QByteArray()));
    const RetEnvEvento ret = RetEnvEvento::parse(xml::root(retornado));
    // Must come before front() below, which is undefined on an empty vector.
    if (ret.retEvento.empty()) throw AppException(QStringLiteral("Retorno do evento de cancelamento não encontrado."));
    if (!env.evento.empty()) {
        const xml::Node proc = ProcEventoNFe(QStringLiteral("1.00"), env.evento.front(), ret.retEvento.front()).build();
        // The suffix keeps the event apart from the note, as both files go into the same folder.
        gravar(pasta + QLatin1Char('/') + nota_processada::nomeArquivo(nota.chaveAcesso, QStringLiteral("-can")),
               xml::toBytes(proc.get()));
    }
    // The cancelled note itself is exported too, built from its authorization data just like an
    // authorized one.
    const NFe nfe = nota_processada::nfeEnviada(nota.autorizacao.xmlEnviado.value_or(QByteArray()));
    const ProtNFe prot = nota_processada::protocolo(nota.autorizacao.xmlRetornado.value_or(QByteArray()));
    gravar(pasta + QLatin1Char('/') + arquivo, nota_processada::nfeProc(nfe, prot));
}

// Writes one voided range as a single file that joins the request sent with the answer received.
void ExportarXmlService::addInutilizadaZip(const NotaFiscalInutilizacaoDto &inutilizacao) {
    const QString pasta = DirExportarXmlType::inutilizados.getDirectory(inutilizacao.modelo);
    // Numbers are padded to nine digits, so files of a series sort by number: series 1, numbers 5
    // to 12, gives "1_000000005a000000012".
    const QString nome = QStringLiteral("%1_%2a%3")
                             .arg(inutilizacao.serie)
                             .arg(inutilizacao.numeracaoInicial, 9, 10, QLatin1Char('0'))
                             .arg(inutilizacao.numeracaoFinal, 9, 10, QLatin1Char('0'));
    // A range without authorization data is treated like one whose two XMLs are absent: empty
    // bytes go to the parser.
    const auto troca = inutilizacao.autorizacao.value_or(DadosEnvioNotaFiscal{});
    const xml::Document enviado = xml::parse(troca.xmlEnviado.value_or(QByteArray()));
    const InutNFe inut = InutNFe::parse(xml::root(enviado));
    const xml::Document retornado = xml::parse(troca.xmlRetornado.value_or(QByteArray()));
    const RetInutNFe ret = RetInutNFe::parse(xml::root(retornado));
    const xml::Node proc = ProcInutNFe(QStringLiteral("4.00"), inut, ret).build();
    gravar(buildFileName(pasta, nome), QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + xml::toBytes(proc.get()));
}

// Queries first, then prepares folders, then writes, then zips. The ZIP is made even when some
// documents failed, so the caller has to look at erros as well as arquivo.
ExportarXmlResponse ExportarXmlService::createZipFileExportarXml(const QDateTime &inicio, const QDateTime &fim) const {
    const std::vector<NotaFiscalDto> notas = getNotaFiscalPeriodo(inicio, fim);
    const std::vector<NotaFiscalInutilizacaoDto> inutilizacoes = getNotaFiscalInutilizacaoPeriodo(inicio, fim);
    // Thrown before a folder is touched, so an empty period leaves the previous export's folders
    // as they were.
    if (notas.empty() && inutilizacoes.empty()) throw AppException(QStringLiteral("Nenhuma nota fiscal encontrada neste período."));
    // Slashes would split the file name into folders, so they are removed: 01/03/2024 to
    // 31/03/2024 gives "documentos_fiscais_01032024_31032024".
    const QString nomeZip = QStringLiteral("documentos_fiscais_") + dia(inicio).remove(QLatin1Char('/')) + QLatin1Char('_') +
                            dia(fim).remove(QLatin1Char('/'));
    auto alguma = [&](EnumSituacaoNotaFiscal s) {
        return std::any_of(notas.begin(), notas.end(), [s](const NotaFiscalDto &n) { return n.situacao == s; });
    };
    // Lists the folders to pack. A kind with no document in this period is neither emptied nor
    // listed, so what an earlier export left in its folder stays out of this ZIP.
    QStringList pastas;
    auto preparar = [&](const DirExportarXmlType &tipo) {
        tipo.createDirectory();
        pastas << tipo.baseDirectory();
    };
    if (alguma(EnumSituacaoNotaFiscal::autorizada)) preparar(DirExportarXmlType::autorizados);
    if (alguma(EnumSituacaoNotaFiscal::denegada)) preparar(DirExportarXmlType::denegados);
    if (alguma(EnumSituacaoNotaFiscal::cancelada)) preparar(DirExportarXmlType::cancelados);
    if (!inutilizacoes.empty()) preparar(DirExportarXmlType::inutilizados);

    ExportarXmlResponse r;
    // The try is inside the loop so that one bad document does not stop the others.
    for (const NotaFiscalInutilizacaoDto &i : inutilizacoes) {
        try {
            addInutilizadaZip(i);
        } catch (...) {
            // The exception text is appended after the arg() calls, so a percent sign in it is not
            // taken for a placeholder. Range 5 to 12 of series 1 reads "Inutilização
            // Série/Números: 1/5 à 12 - " and then the reason.
            r.erros << QStringLiteral("Inutilização Série/Números: %1/%2 à %3 - ").arg(i.serie).arg(i.numeracaoInicial).arg(i.numeracaoFinal) +
                           currentExceptionText(std::current_exception());
        }
    }
    for (const NotaFiscalDto &n : notas) {
        try {
            addNotaFiscalZip(n);
        } catch (...) {
            r.erros << modeloDescricao(n.modelo) + QStringLiteral(" Série/Número: %1/%2 - ").arg(n.serie).arg(n.numero) +
                           currentExceptionText(std::current_exception());
        }
    }
    // Runs after both loops, when the listed folders hold everything that could be written. A
    // failure here is not caught and becomes the failure of the whole export.
    r.arquivo = ZipUtils::createWithDirectory(pastas, nomeZip);
    return r;
}
