#pragma once

#include "app/shared/exceptions/shared_exceptions.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class LoadingDialogController;
class IDadosEmpresaService;
namespace ostrel {
class Certificate;
}

class CertificadoEmpresaDivergenteException : public AppException {
public:
    CertificadoEmpresaDivergenteException()
        : AppException(QStringLiteral("O CNPJ deste certificado não confere com o da empresa cadastrada.")) {}
};

// Opening, checking and choosing the company's A1 certificate.
class CertificadoDigitalUtils {
public:
    // The fourteen digits after the first ":" of the certificate's DER bytes
    // (an e-CNPJ ends its common name with ":CNPJ"); none for a person's.
    static std::optional<QString> cnpjDoCertificado(const QString &pemBase64);

    // Refuses an expired certificate and one of another company. Only the
    // digits of the company's number count, so "12.345.678/0001-90" matches.
    static void verificar(const std::optional<QString> &expiracaoIso, const std::optional<QString> &pemBase64,
                          const std::optional<QString> &cpfCnpjEmpresa,
                          const QDateTime &agora = QDateTime::currentDateTime());

    // File picker, password dialog, opening and checks; errors are shown and
    // answer nothing. Defined in the app library (it opens dialogs).
    static std::optional<ostrel::Certificate> selecionarCertificadoDigital(QWidget *context,
                                                                           const IDadosEmpresaService *empresa,
                                                                           LoadingDialogController *loader = nullptr);

    // What the selection asks of the user, replaceable in tests.
    struct Interacao {
        std::function<std::optional<QString>(QWidget *)> escolherArquivo;
        std::function<std::optional<QString>(QWidget *)> pedirSenha;
        std::function<void(QWidget *, const QString &)> mostrarErro;
    };
    static void setInteracaoForTesting(std::optional<Interacao> interacao);
};
