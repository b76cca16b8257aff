#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// What the start-up error page reads from a database that may not open
// normally (plain queries, defaults on any failure), and the e-mailed code
// that guards a restore or a reset.
class ErroInicializacaoAppService {
public:
    struct CpfCnpjEmail {
        std::optional<QString> cpfCnpj;
        std::optional<QString> email;
    };
    struct InfoReenvio {
        std::optional<QDateTime> dataHoraUltimoReenvio;
        int qtdReenvio = 0;
    };
    virtual ~ErroInicializacaoAppService() = default;

    virtual int getDadosSincronizacao() const;
    virtual CpfCnpjEmail getCpfCnpjEmail() const;
    virtual InfoReenvio getInfoReenvioEmailRestauracaoBackup() const;
    virtual void updateInfoReenvioEmailRestauracaoBackup(const std::optional<QDateTime> &quando, int qtd);
    // The verification code the account service e-mailed to the company (none when it sent none).
    virtual std::optional<QString> enviarEmail(const QString &cpfCnpj, const QString &assunto);

private:
    void gerarToken();
    std::optional<QString> token_;
};

// The page's side of the code: the resend limit (three e-mails, then 60
// minutes after the last), counted in the configuration row.
class ErroInicializacaoAppController {
public:
    static constexpr const char *kCnpjIsentoSetting = "CNPJ_ISENTO_LIMITE_EMAIL";
    explicit ErroInicializacaoAppController(std::shared_ptr<ErroInicializacaoAppService> service,
                                            std::function<QDateTime()> agora = {});
    void load();
    QString enviarEmail(const QString &assunto);

    int qtdPendentes = 0;
    ErroInicializacaoAppService::CpfCnpjEmail empresa;
    std::optional<QString> codigo;
    bool codigoConfirmado = false;

private:
    std::shared_ptr<ErroInicializacaoAppService> service_;
    std::function<QDateTime()> agora_;
    ErroInicializacaoAppService::InfoReenvio reenvio_;
};
