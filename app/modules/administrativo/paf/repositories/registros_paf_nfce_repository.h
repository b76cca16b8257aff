/*
 * Declares the database side of the PAF registers: a context of three callbacks and the repository
 * that keeps a copy of it. The application state arrives through those callbacks instead of being
 * stored, so a repository built early still sees a company or version set later. Callers work
 * through the interface, where a register holding one record comes back as a single DTO and a list
 * register as a vector. Some list registers are bounded by a period, others by a month or a stock
 * filter, and the rest take no argument.
 */
#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/administrativo/paf/repositories/i_registros_paf_nfce_repository.h"

#include <functional>
#include <memory>
#include <optional>

// A forward declaration is enough, because this header names the controller only inside a
// weak_ptr.
class AppController;

// What the registers take from the application state, read at each call.
struct ContextoRegistrosPAFNFCe {
    // The optional lets the callback report that there is no company data. That differs from
    // leaving the callback itself unset, since calling an empty std::function throws
    // std::bad_function_call.
    std::function<std::optional<DadosEmpresaDto>()> dadosEmpresa;
    std::function<QString()> versaoApp;
    std::function<QDateTime()> agora;

    // Taking a weak_ptr means that the context need not keep the controller alive.
    static ContextoRegistrosPAFNFCe doApp(std::weak_ptr<AppController> app);
};

// One statement per operation on the shared connection, every value bound.
class RegistroPAFNFCeRepository : public IRegistrosPAFNFCeRepository {
public:
    // The context is taken by value and moved into c_, so a caller passing a temporary pays for no
    // copy of the callbacks.
    explicit RegistroPAFNFCeRepository(ContextoRegistrosPAFNFCe contexto) : c_(std::move(contexto)) {}

    RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto getRegistroU1IdentificacaoEstabelecimento() override;
    RegistroZ1IdentificacaoUsuarioPAFNFCeDto getRegistroZ1IdentificacaoUsuario() override;
    RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto getRegistroZ2IdentificacaoEmpresaDesenvolvedora() override;
    RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto getRegistroZ3IdentificacaoDoAplicativo() override;
    std::vector<RegistroA2TotalDiarioDeMeiosDePagamentoPAFNFCeDto> getRegistroA2TotalDiarioDeMeiosDePagamento(
        const QDateTime &inicio, const QDateTime &fim) override;
    std::vector<RegistroP2RelacaoMercadoriasServicosPAFNFCeDto> getRegistroP2RelacaoMercadoriasServicos() override;
    std::vector<RegistroE2RelacaoMercadoriasEmEstoquePAFNFCeDto> getRegistroE2RelacaoMercadoriasEmEstoque(
        EnumFiltroOpcaoEstoque opcao, const std::vector<ProdutoDto> &produtos) override;
    std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> getRegistroS2MesaContaDeClienteAbertas() override;
    std::vector<RegistroS3ItensMesaContaDeClienteAbertasPAFNFCeDto> getRegistroS3ItensMesaContaDeClienteAbertas() override;
    std::vector<RegistroJ1NFCeEmitidaPeloPAFNFCeDto> getRegistroJ1NFCeEmitidas(const QDateTime &inicio, const QDateTime &fim) override;
    std::vector<RegistroJ2DetalhesDaNFCeEmitidasEmContingenciaPAFNFCeDto> getRegistroJ2DetalhesDaNFCeEmitidasEmContingencia(
        const QDateTime &inicio, const QDateTime &fim) override;
    std::vector<RegistroZ4TotalizacaoSaidasAoCpfCnpjPAFNFCeDto> getRegistroZ4TotalizacaoSaidasAoCpfCnpj(int ano, int mes,
                                                                                                     const QString &cpfCnpj) override;
    std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> getRegistroTransferenciasEntreMesas() override;

    // The installation settings that identify the developer company.
    static constexpr const char *kChaveCnpj = "paf_desenvolvedora_cnpj";
    // These texts are lookup keys, so changing one here would miss a value already stored under
    // the old text.
    static constexpr const char *kChaveInscricaoEstadual = "paf_desenvolvedora_inscricao_estadual";
    static constexpr const char *kChaveInscricaoMunicipal = "paf_desenvolvedora_inscricao_municipal";
    static constexpr const char *kChaveRazaoSocial = "paf_desenvolvedora_razao_social";
    static constexpr const char *kChaveEndereco = "paf_desenvolvedora_endereco";
    static constexpr const char *kChaveContato = "paf_desenvolvedora_contato";
    static constexpr const char *kChaveTelefone = "paf_desenvolvedora_telefone";

private:
    QString cnpjEstabelecimento() const;
    ContextoRegistrosPAFNFCe c_;
};
