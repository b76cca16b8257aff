#pragma once

#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"
#include "app/modules/nfe_web_service_configuration/service/nfe_web_service_configuration_service.h"
#include "app/modules/nota_fiscal/dtos/arquivos_nota_fiscal.h"
#include "app/modules/nota_fiscal/exceptions/nota_fiscal_exceptions.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_numero_usado_repository_local.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_ambiente.h"
#include "app/modules/nota_fiscal_inutilizacao/services/nota_fiscal_inutilizacao_service.h"
#include "libs/tessaly/src/danfe/danfe.h"
#include "libs/tessaly/src/nfe_builder/ret_cons_sit_nfe/ret_cons_sit_nfe.h"

#include <functional>
#include <memory>

class IAppConfigService;

// The protocol query's answer and the status it stands for.
struct ResultadoConsultaNotaFiscal {
    EnumSituacaoNotaFiscal situacao;
    tessaly::RetConsSitNFe retorno;
};

// A note's life with the tax authority. Blocking: screens run these calls
// off the UI thread. The operations that take the note by reference change
// it in place, so the caller sees the new state also when they fail.
class INotaFiscalService {
public:
    virtual ~INotaFiscalService() = default;
    virtual NotaFiscalDto emitir(NotaFiscalDto nota) = 0;
    virtual NotaFiscalDto transmitir(NotaFiscalDto &nota) = 0;
    virtual NotaFiscalDto consultarLoteNFe(NotaFiscalDto &nota) = 0;
    virtual void validarEmissao(const NotaFiscalDto &nota) const = 0;
    virtual void validarXmlNcmCest(const NotaFiscalDto &nota) const = 0;
    virtual NotaFiscalDto verificaCStat(NotaFiscalDto &nota) const = 0;

    virtual ResultadoConsultaNotaFiscal consultar(const NotaFiscalDto &nota) const = 0;
    virtual NotaFiscalDto atualizarSituacaoBySefaz(NotaFiscalDto &nota) = 0;
    virtual NotaFiscalDto cancelar(NotaFiscalDto &nota) = 0;
    // The refreshed note, or none when its number was voided and it was deleted.
    virtual std::optional<NotaFiscalDto> tratarNotaFiscalIndefinida(NotaFiscalDto nota) = 0;
    virtual void vincularNotaSubstituta(const QString &idNotaFiscal, const QString &idNotaFiscalSubstituta) = 0;
    virtual std::optional<NotaFiscalDto> getById(const QString &id) const = 0;
    virtual std::optional<NotaFiscalDto> getByIdNotaFiscalReferenciada(const QString &idNotaFiscal) const = 0;
    virtual int getUltimoNumeroBySerieModelo(int serie, EnumModelo modelo) const = 0;

    virtual ArquivosNotaFiscal gerarArquivosDanfe(const QString &idNotaFiscal, const std::optional<QString> &observacao,
                                                  const std::optional<QString> &numeroAtendimento) = 0;
    virtual void exportarDanfe(const NotaFiscalDto &nota, const std::optional<QString> &observacao,
                               const std::optional<QString> &numeroAtendimento) = 0;

    // How many numbers the authority already holds that one issue passes by
    // itself before it asks to be tried again.
    static constexpr int kNumerosJaUsados = 20;
    // Issues a sale's note of any model and series: `nota` is sent (emitir).
    // A number the authority already holds for another note or voided (539,
    // 206; notes issued from another copy of the shop's data, as a backup
    // restored after them) is passed over: the counter went past it and
    // `montar` builds the note again, numbered after the counter, up to
    // kNumerosJaUsados numbers. `nota` is the last note tried, also on failure.
    NotaFiscalDto emitirNumerando(NotaFiscalDto &nota, const std::function<NotaFiscalDto()> &montar);
    // The number a new note of the model and series takes: after the last one
    // this file knows of, among its notes and the settings' counter of that series.
    int proximoNumero(const NfeConfigDto &config, EnumModelo modelo, int serie) const;
};

class NotaFiscalService : public INotaFiscalService {
public:
    struct Dependencias {
        std::shared_ptr<NotaFiscalRepositoryLocal> notaFiscalRepository;
        std::shared_ptr<NfeConfigRepositoryLocal> nfeConfigRepository;
        std::shared_ptr<INFeWebServiceConfigurationService> webServiceConfigurationService;
        std::shared_ptr<IDadosEmpresaService> dadosEmpresaService;
        std::shared_ptr<INotaFiscalInutilizacaoService> inutilizacaoService;
        std::shared_ptr<INotaFiscalAmbiente> ambiente;
        std::shared_ptr<IAppConfigService> appConfigService;
        std::shared_ptr<tessaly::IDanfe> danfe = std::make_shared<tessaly::DanfePdf>();
        std::shared_ptr<INotaFiscalNumeroUsadoRepository> numerosUsados = std::make_shared<NotaFiscalNumeroUsadoRepositoryLocal>();
    };
    explicit NotaFiscalService(Dependencias d) : d_(std::move(d)) {}

    NotaFiscalDto emitir(NotaFiscalDto nota) override;
    NotaFiscalDto transmitir(NotaFiscalDto &nota) override;
    NotaFiscalDto consultarLoteNFe(NotaFiscalDto &nota) override;
    void validarEmissao(const NotaFiscalDto &nota) const override;
    void validarXmlNcmCest(const NotaFiscalDto &nota) const override;
    NotaFiscalDto verificaCStat(NotaFiscalDto &nota) const override;

    ResultadoConsultaNotaFiscal consultar(const NotaFiscalDto &nota) const override;
    NotaFiscalDto atualizarSituacaoBySefaz(NotaFiscalDto &nota) override;
    NotaFiscalDto cancelar(NotaFiscalDto &nota) override;
    std::optional<NotaFiscalDto> tratarNotaFiscalIndefinida(NotaFiscalDto nota) override;
    void vincularNotaSubstituta(const QString &idNotaFiscal, const QString &idNotaFiscalSubstituta) override {
        d_.notaFiscalRepository->vincularNotaSubstituta(idNotaFiscal, idNotaFiscalSubstituta);
    }
    std::optional<NotaFiscalDto> getById(const QString &id) const override { return d_.notaFiscalRepository->getById(id); }
    std::optional<NotaFiscalDto> getByIdNotaFiscalReferenciada(const QString &idNotaFiscal) const override {
        return d_.notaFiscalRepository->getByIdNotaFiscalReferenciada(idNotaFiscal);
    }
    int getUltimoNumeroBySerieModelo(int serie, EnumModelo modelo) const override {
        return d_.notaFiscalRepository->getUltimoNumeroBySerieModelo(serie, modelo);
    }

    ArquivosNotaFiscal gerarArquivosDanfe(const QString &idNotaFiscal, const std::optional<QString> &observacao,
                                          const std::optional<QString> &numeroAtendimento) override;
    void exportarDanfe(const NotaFiscalDto &nota, const std::optional<QString> &observacao,
                       const std::optional<QString> &numeroAtendimento) override;

    // The motive without the authority's "Rejeição:" prefixes, trimmed.
    static QString trataMotivo(const std::optional<QString> &motivo);

private:
    struct Contexto;
    Contexto contexto(EnumModelo modelo) const;
    NfeConfigDto configuracao() const;
    // Refuses an NFC-e whose address row lacks the QR-code or key-consultation address.
    void exigirEnderecosConsulta(const NfeConfigDto &config) const;
    NotaFiscalDto saveOrUpdateNotaFiscal(NotaFiscalDto &nota);
    NotaFiscalInutilizacaoDto inutilizarNumeracao(const NotaFiscalDto &nota);
    // atualizarSituacaoBySefaz; a key query that found the note's number held
    // for another key (613) leaves that answer in `chaveDiferente`.
    NotaFiscalDto atualizarSituacao(NotaFiscalDto &nota, std::optional<ExcRejeicao> *chaveDiferente);
    // Status after an exchange ended without a usable answer.
    static void marcarSemResposta(NotaFiscalDto &nota);
    // Stores the note as open and raises the communication failure.
    [[noreturn]] void semResposta(NotaFiscalDto &nota, const std::exception &erro, bool registrar);
    // A refused or lost batch's note is deleted. A number the authority
    // holds (`tomado`, its refusal) is kept for the shop and the counter goes
    // past it; any other is given back to the counter only while no number
    // was given after it.
    void descartarNota(NotaFiscalDto &nota, const ExcRejeicao *tomado);
    // A stored contingency note whose batch was refused (`recusa`) or never
    // found (none) is kept as never sent; false for any other note.
    bool manterContingencia(NotaFiscalDto &nota, const ExcRejeicao *recusa);
    // The note's number, which the authority holds (`recusa`), is kept for
    // the shop and the counter of the note's model goes past it.
    void passarDoNumero(const NotaFiscalDto &nota, const ExcRejeicao &recusa);
    // The settings' counter the note's number belongs to, none when the note
    // is of a series other than the one set for its model.
    static std::optional<int> *contadorDaSerie(NfeConfigDto &config, const NotaFiscalDto &nota);
    // A note the authority says it already received: asked by its key,
    // whether it is authorised there (then stored so).
    bool autorizadaNaSefaz(NotaFiscalDto &nota);
    // The note as the authority's answer to a query by its key has it.
    static void aplicarConsulta(NotaFiscalDto &nota, const ResultadoConsultaNotaFiscal &r);
    static void trace(const QString &palavra, const NotaFiscalDto &nota, bool comChave = true);

    Dependencias d_;
};
