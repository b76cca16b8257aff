// The interactive half of CertificadoDigitalUtils (dialogs live in the app library).
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/nfe_config/widgets/senha_certificado_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/file_dialogs.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/utils/certificado_digital_utils.h"
#include "libs/ostrel/src/certificate.h"

#include <QFile>

namespace {

std::optional<CertificadoDigitalUtils::Interacao> &interacaoTeste() {
    static std::optional<CertificadoDigitalUtils::Interacao> i;
    return i;
}

std::optional<QString> escolherArquivo(QWidget *ctx) {
    if (interacaoTeste() && interacaoTeste()->escolherArquivo) return interacaoTeste()->escolherArquivo(ctx);
    const QString path = file_dialogs::openFileName(DefaultDialog::hostFor(ctx), QStringLiteral("Selecione o arquivo"),
                                                    QStringLiteral("Certificado (*.pfx)"));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> pedirSenha(QWidget *ctx) {
    if (interacaoTeste() && interacaoTeste()->pedirSenha) return interacaoTeste()->pedirSenha(ctx);
    return SenhaCertificadoDialog::show(ctx);
}

void mostrarErro(QWidget *ctx, const QString &texto) {
    if (interacaoTeste() && interacaoTeste()->mostrarErro) return interacaoTeste()->mostrarErro(ctx, texto);
    ErrorDialog::show(ctx, texto);
}

class ErroArquivo : public AppException {
public:
    using AppException::AppException;
};

}  // namespace

void CertificadoDigitalUtils::setInteracaoForTesting(std::optional<Interacao> interacao) {
    interacaoTeste() = std::move(interacao);
}

std::optional<ostrel::Certificate> CertificadoDigitalUtils::selecionarCertificadoDigital(
    QWidget *context, const IDadosEmpresaService *empresa, LoadingDialogController *loader) {
    try {
        if (loader) loader->setMessage(QStringLiteral("Buscando certificado digital..."));
        const auto path = escolherArquivo(context);
        if (!path || path->isEmpty()) return std::nullopt;
        if (loader) loader->setMessage(QStringLiteral("Aguardando senha..."));
        const auto senha = pedirSenha(context);
        if (!senha) return std::nullopt;
        if (loader) loader->setMessage(QStringLiteral("Carregando certificado digital..."));
        QFile f(*path);
        if (!f.open(QIODevice::ReadOnly))
            throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(*path, f.errorString()));
        const QByteArray bytes = f.readAll();
        ostrel::Certificate cert = ostrel::Certificate::load(bytes, *senha);
        std::optional<QString> cpfCnpj;
        if (empresa) {
            if (const auto e = empresa->getFirst()) cpfCnpj = e->cpfCnpj;
        }
        verificar(cert.expirationTime(), cert.rootCertBase64(), cpfCnpj);
        return cert;
    } catch (const std::exception &e) {
        try {
            mostrarErro(context, exceptionText(e));
        } catch (...) {
        }
        return std::nullopt;
    }
}
