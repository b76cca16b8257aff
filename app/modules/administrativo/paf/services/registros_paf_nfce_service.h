#pragma once

#include "app/modules/administrativo/paf/repositories/i_registros_paf_nfce_repository.h"
#include "app/modules/administrativo/paf/services/i_registro_paf_nfce_service.h"
#include "libs/ostrel/src/certificate.h"

#include <QDir>

#include <functional>
#include <memory>
#include <optional>

class AppController;

// What the files take from the application: the company certificate, the
// clock and the folder they are written to.
struct ContextoRegistroPAFNFCeService {
    std::function<std::optional<ostrel::Certificate>()> certificado;
    std::function<QDateTime()> agora = &QDateTime::currentDateTime;
    std::function<QDir()> pasta;  // default: the application's temporary folder

    static ContextoRegistroPAFNFCeService doApp(std::weak_ptr<AppController> app);
};

// Writes each file as UTF-8 text and as the signed fiscal-menu XML holding
// it, both named with today's date and replacing those of an earlier export
// of the day. Nothing is written when a read fails.
class RegistroPAFNFCeService : public IRegistroPAFNFCeService {
public:
    RegistroPAFNFCeService(std::shared_ptr<IRegistrosPAFNFCeRepository> repository, ContextoRegistroPAFNFCeService contexto)
        : repository_(std::move(repository)), c_(std::move(contexto)) {}

    QList<QFileInfo> getArquivosRegistroPAFNFCe(const QDateTime &inicio, const QDateTime &fim, EnumFiltroOpcaoEstoque opcao,
                                                const std::vector<ProdutoDto> &produtos) override;
    QList<QFileInfo> getArquivosVendasIdentificadasPeloCpfCnpjPAFNFCe(int ano, int mes, const QString &cpfCnpj) override;
    std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> getRegistroS2MesaContaDeClienteAbertas() override {
        return repository_->getRegistroS2MesaContaDeClienteAbertas();
    }
    std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> getRegistroTransferenciasEntreMesas() override {
        return repository_->getRegistroTransferenciasEntreMesas();
    }
    RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto getRegistroZ2IdentificacaoEmpresaDesenvolvedora() override {
        return repository_->getRegistroZ2IdentificacaoEmpresaDesenvolvedora();
    }
    RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto getRegistroZ3IdentificacaoDoAplicativo() override {
        return repository_->getRegistroZ3IdentificacaoDoAplicativo();
    }

    static constexpr const char *kArqBD = "Banco de dados interno";
    static constexpr const char *kArqSist = "PAF-NFC-e Local";

private:
    ostrel::Certificate certificado() const;
    QList<QFileInfo> gravar(const QString &nome, const QString &texto, const QString &nroArquivo, const ostrel::Certificate &certificado);
    std::shared_ptr<IRegistrosPAFNFCeRepository> repository_;
    ContextoRegistroPAFNFCeService c_;
};
