#pragma once

#include "app/modules/administrativo/config_comprovantes/dtos/config_comprovantes_dto.h"
#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/pdv/components/cliente/informar_cpf_cnpj_cliente_nota_dialog.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/components/dialogs/stepper_loading/step_store.h"

#include <QProperty>

#include <mutex>

#include <functional>
#include <memory>

class QWidget;
class ICidadeService;
class IClienteService;
class IComprovanteService;
class IContaPagarReceberService;
class IDadosEmpresaService;
class IProdutoService;
struct ImpressaoComprovantesDados;

// The summary of one saved sale: the sale, its NFC-e, the NF-e that
// references that NFC-e and the fiscal settings, the flags that decide what
// the page offers, and the deletion of the sale.
// The sale's registered customer was deleted from the register: only the NF-e,
// which needs the register's data, is refused.
class ClienteVendaExcluidoException : public AppException {
public:
    ClienteVendaExcluidoException()
        : AppException(QStringLiteral("Não é possível emitir a NF-e: o cliente vinculado a esta venda foi excluído.")) {}
};

class PdvVendaResumoController {
public:
    struct Dependencias {
        std::shared_ptr<IVendaService> vendaService;
        std::shared_ptr<INotaFiscalService> notaFiscalService;
        std::shared_ptr<INfeConfigService> nfeConfigService;
        // The counter's deletion: asks, deletes in its step dialog and
        // answers the record, flagged cancelled when it went through.
        std::function<VendaDto(QWidget *ctx, const VendaDto &venda)> excluirNegociacao;
        // Notes, reprint and sharing.
        std::shared_ptr<IVendaNotaFiscalService> vendaNotaFiscalService{};
        std::shared_ptr<IClienteService> clienteService{};
        std::shared_ptr<ICidadeService> cidadeService{};
        std::shared_ptr<IProdutoService> produtoService{};
        std::shared_ptr<IDadosEmpresaService> dadosEmpresaService{};
        std::shared_ptr<IContaPagarReceberService> contaPagarReceberService{};
        std::shared_ptr<IComprovanteService> comprovanteService{};
        // What the counter holds at the moment of asking.
        std::function<ConfigComprovantesDto()> configComprovantes{};
        std::function<bool()> solicitarCpf{};
        // The application's homologation mode.
        std::function<bool()> modoHomologacao{};
    };

    // The questions and screens the actions open; empty ones are the application's.
    enum class PerguntaCliente { vendaSemCliente, dadosIncompletos, clienteInformado };
    struct Telas {
        std::function<bool(QWidget *, const QString &mensagem, const QString &confirmar)> confirmar{};
        std::function<std::optional<DocumentoClienteResponse>(QWidget *)> informarCpfCnpj{};
        // "Venda sem cliente", "Dados incompletos", "Cliente informado": true
        // for INSERIR/EDITAR, false for CONTINUAR, none when closed otherwise.
        std::function<std::optional<bool>(QWidget *, PerguntaCliente, const VendaClienteDto &)> perguntarCliente{};
        // The counter's customer page in note mode; none when left without one.
        std::function<std::optional<VendaClienteDto>(QWidget *, const VendaClienteDto &)> paginaCliente{};
        std::function<bool(QWidget *)> confirmarHomologacao{};
        // Runs the steps in their dialog and returns when it closes.
        std::function<void(QWidget *, QList<StepPtr>, bool notaConsumidor)> passos{};
        std::function<void(QWidget *, const QString &mensagem)> erro{};
        std::function<void(QWidget *, ImpressaoComprovantesDados)> reimprimir{};
    };
    void setTelas(Telas telas);
    explicit PdvVendaResumoController(Dependencias dependencias);
    PdvVendaResumoController(const PdvVendaResumoController &) = delete;
    PdvVendaResumoController &operator=(const PdvVendaResumoController &) = delete;

    QProperty<std::optional<NfeConfigDto>> nfeConfigDto;
    QProperty<bool> loading{false};
    QProperty<QString> loadingMensagem{QStringLiteral("Aguarde...")};
    QProperty<VendaDto> venda{vendaVazia()};
    // The record that stands for no sale: no base fields, no items.
    static VendaDto vendaVazia() { return VendaDto(BaseDtoFields{}, {}, 1); }
    QProperty<std::optional<NotaFiscalDto>> nfce;
    QProperty<std::optional<NotaFiscalDto>> nfe;

    bool temNFCe() const { return nfce.value().has_value(); }
    bool nfceCancelada() const { return situacao(nfce.value()) == EnumSituacaoNotaFiscal::cancelada; }
    bool temNFe() const { return nfe.value().has_value(); }
    bool nfeCancelada() const { return situacao(nfe.value()) == EnumSituacaoNotaFiscal::cancelada; }
    bool nfeLoteEmProcessamento() const { return situacao(nfe.value()) == EnumSituacaoNotaFiscal::loteEmProcessamento; }
    bool podeCancelarNFe() const { return situacao(nfe.value()) == EnumSituacaoNotaFiscal::autorizada; }
    bool podeImprimirDanfeNFe() const { return podeCancelarNFe(); }
    bool mostraOpcaoNFCe() const;
    bool mostraOpcoesNFe() const { return temNFCe() || mostraOpcaoNFCe(); }
    bool podeEmitirNFCe() const;
    bool podeEmitirNFe() const;
    // Loose items (cancelled ones included) plus compositions.
    int qtdItens() const;

    // Reads the settings, the sale (deleted ones too) and its notes; an
    // unknown id leaves the empty sale.
    void load(const QString &idVenda);
    std::optional<NfeConfigDto> carregarNfeConfig();
    // The DANFE of the NF-e referencing the sale's note, read again.
    void exportarDanfe();
    // Refuses with the first check that applies, else the counter deletes.
    VendaDto excluir(QWidget *ctx);
    // The first refusal of a deletion, empty when it may go on.
    QString motivoRecusaExclusao() const;

    // Reprints through the reprint dialog (payment lines removed are left out).
    void imprimir(QWidget *ctx);
    std::optional<SharePluginResponse> compartilhar();

    // ---- fiscal notes ----
    void emitirNFCe(QWidget *ctx);
    std::optional<VendaClienteDto> informarCnpjCpfNotaAntesDeFinalizar(QWidget *ctx);
    void emitirNFe(QWidget *ctx);
    // The sale's registered customer as the register holds it now.
    void carregarClienteDoCadastro();
    void consultarLoteNFe(QWidget *ctx);
    void cancelarNFe();
    NotaFiscalDto setNFe(const NotaFiscalDto &nota);

    void validarEmissaoNFe() const;
    void validarCliente() const;
    void validarConsultaLoteNFe() const;
    std::optional<VendaClienteDto> inserirOuEditarClienteNFe(QWidget *ctx, const std::optional<VendaClienteDto> &cliente,
                                                             bool jaEscolhido);
    // The customer chosen for the NF-e, kept while the controller lives.
    std::optional<VendaClienteDto> clienteNFe;

    QString toString() const;

private:
    struct EstadoNota;
    StepPtr stepNFe(QWidget *ctx, std::shared_ptr<EstadoNota> estado, bool somenteConsulta);
    std::shared_ptr<EstadoNota> novoEstadoNota() const;
    // The customer page of "EDITAR CLIENTE"; true when it answered a customer.
    bool editarClienteNFe(QWidget *ctx, EstadoNota &estado);
    void verificarAmbiente() const;

    static std::optional<EnumSituacaoNotaFiscal> situacao(const std::optional<NotaFiscalDto> &n) {
        return n ? n->situacao : std::nullopt;
    }
    bool vendaNaoDeletada() const;
    template <class F>
    void tarefa(const QString &mensagem, F &&trabalho);

    Dependencias d_;
    Telas telas_;
};

template <class F>
inline void PdvVendaResumoController::tarefa(const QString &mensagem, F &&trabalho) {
    loadingMensagem = mensagem;
    loading = true;
    try {
        trabalho();
    } catch (...) {
        loading = false;
        loadingMensagem = QStringLiteral("Aguarde...");
        throw;
    }
    loading = false;
    loadingMensagem = QStringLiteral("Aguarde...");
}

// What the reprint dialog is opened with.
struct ImpressaoComprovantesDados {
    std::shared_ptr<IComprovanteService> comprovantes{};
    ConfigComprovantesDto config{};
    std::optional<DadosEmpresaDto> empresa{};
    std::vector<ContaPagarReceberDto> contas{};
    VendaDto venda{BaseDtoFields{}, {}, 1};
    std::optional<NotaFiscalDto> notaFiscal{};
};
