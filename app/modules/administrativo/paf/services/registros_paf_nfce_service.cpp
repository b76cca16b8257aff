/*
 * Produces the two fiscal exports, each as a text file and a signed XML carrying the same text.
 * Both exports take one path: the certificate is fetched, the repository reads fill a DTO, the DTO
 * lays out its text, and gravar writes the pair and returns it. Because gravar comes last, an
 * exception from the certificate or from a read leaves the files of an earlier export untouched.
 */
#include "app/modules/administrativo/paf/services/registros_paf_nfce_service.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/paf/dto/registro_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/vendas_identificadas_pelo_cpf_cnpj_paf_nfce_dto.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "libs/tessaly/src/nfe_builder/paf_nfce/menu_fiscal/menu_fiscal.h"

#include <QFile>

namespace {

// Replaces the whole file or throws with its name, leaving out the folder. The QFile destructor
// closes the handle on the error paths too.
void escrever(const QString &caminho, const QByteArray &conteudo) {
    QFile arquivo(caminho);
    // The write is tried only after a successful open. It reports -1 on error and a smaller count
    // when cut short, so comparing with the full size catches both.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(conteudo) != conteudo.size())
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QFileInfo(caminho).fileName(), arquivo.errorString()));
    // QFile buffers what it is given, so a full disk may show up only here. Without this check the
    // destructor would flush and the error would be lost.
    if (!arquivo.flush()) throw AppException(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QFileInfo(caminho).fileName()));
}

}  // namespace

ContextoRegistroPAFNFCeService ContextoRegistroPAFNFCeService::doApp(std::weak_ptr<AppController> app) {
    ContextoRegistroPAFNFCeService c;
    // The lambda holds a weak_ptr and locks it per call, so once the controller is gone the answer
    // is an empty optional, handled like a missing certificate. The clock keeps its default, and
    // the folder stays unset so that gravar picks the temporary one.
    c.certificado = [app]() -> std::optional<ostrel::Certificate> {
        auto a = app.lock();
        return a ? a->certificadoDigital() : std::nullopt;
    };
    return c;
}

ostrel::Certificate RegistroPAFNFCeService::certificado() const {
    // An unset callback and a callback without a certificate end in the same exception.
    const auto cert = c_.certificado ? c_.certificado() : std::nullopt;
    if (!cert) throw AppException(QStringLiteral("Certificado digital não encontrado."));
    return *cert;
}

QList<QFileInfo> RegistroPAFNFCeService::getArquivosRegistroPAFNFCe(const QDateTime &inicio, const QDateTime &fim,
                                                                   EnumFiltroOpcaoEstoque opcao, const std::vector<ProdutoDto> &produtos) {
    // Asked for first, so that a missing certificate stops the export before the database is
    // queried.
    const ostrel::Certificate cert = certificado();
    RegistroPAFNFCeDto registro;
    registro.registroU1 = repository_->getRegistroU1IdentificacaoEstabelecimento();
    // The same period bounds A2, J1 and J2, while the other registers are read without it.
    registro.registrosA2 = repository_->getRegistroA2TotalDiarioDeMeiosDePagamento(inicio, fim);
    registro.registrosP2 = repository_->getRegistroP2RelacaoMercadoriasServicos();
    registro.registrosE2 = repository_->getRegistroE2RelacaoMercadoriasEmEstoque(opcao, produtos);
    registro.registrosS2 = repository_->getRegistroS2MesaContaDeClienteAbertas();
    registro.registrosS3 = repository_->getRegistroS3ItensMesaContaDeClienteAbertas();
    registro.registrosJ1 = repository_->getRegistroJ1NFCeEmitidas(inicio, fim);
    registro.registrosJ2 = repository_->getRegistroJ2DetalhesDaNFCeEmitidasEmContingencia(inicio, fim);
    repository_->getRegistroZ3IdentificacaoDoAplicativo();
    return gravar(QStringLiteral("Registro PAF-NFC-e "), registro.montarArquivo(), QStringLiteral("II"), cert);
}

QList<QFileInfo> RegistroPAFNFCeService::getArquivosVendasIdentificadasPeloCpfCnpjPAFNFCe(int ano, int mes, const QString &cpfCnpj) {
    const ostrel::Certificate cert = certificado();
    VendasIdentificadasPeloCpfCnpjPAFNFCeDto vendas;
    vendas.registroZ1 = repository_->getRegistroZ1IdentificacaoUsuario();
    vendas.registroZ2 = repository_->getRegistroZ2IdentificacaoEmpresaDesenvolvedora();
    vendas.registroZ3 = repository_->getRegistroZ3IdentificacaoDoAplicativo();
    vendas.registrosZ4 = repository_->getRegistroZ4TotalizacaoSaidasAoCpfCnpj(ano, mes, cpfCnpj);
    return gravar(QStringLiteral("Vendas identificadas pelo CPF CNPJ PAF-NFC-e "), vendas.montarArquivo(), QStringLiteral("III"), cert);
}

QList<QFileInfo> RegistroPAFNFCeService::gravar(const QString &nome, const QString &texto, const QString &nroArquivo,
                                                const ostrel::Certificate &cert) {
    const QDir pasta = c_.pasta ? c_.pasta() : getCustomTemporaryDirectory();
    // The day and month are padded to two digits, so the fifth of March puts 0503 before the
    // four-digit year. The extension is appended later, giving both files the same base name.
    const QString base = pasta.filePath(nome + (c_.agora ? c_.agora() : QDateTime::currentDateTime()).toString(QStringLiteral("ddMMyyyy")));
    escrever(base + QStringLiteral(".txt"), texto.toUtf8());
    const QDateTime geracao = c_.agora ? c_.agora() : QDateTime::currentDateTime();
    // The menu gets the text itself and not the file just written. fromLatin1 suits the two
    // constants because they are plain ASCII; an accented letter in a UTF-8 source would come out
    // garbled.
    const tessaly::MenuFiscal menu(texto, nroArquivo, geracao, QString::fromLatin1(kArqBD), QString::fromLatin1(kArqSist),
                                   glavin::SignatureHelper(QStringLiteral("menuFiscal"), cert, false));
    escrever(base + QStringLiteral(".xml"), tessaly::xml::toBytes(menu.build().get()));
    return {QFileInfo(base + QStringLiteral(".txt")), QFileInfo(base + QStringLiteral(".xml"))};
}
