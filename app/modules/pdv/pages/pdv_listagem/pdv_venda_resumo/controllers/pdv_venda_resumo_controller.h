#pragma once

#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"

#include <QProperty>

#include <functional>
#include <memory>

class QWidget;

// The summary of one saved sale: the sale, its NFC-e, the NF-e that
// references that NFC-e and the fiscal settings, the flags that decide what
// the page offers, and the deletion of the sale.
class PdvVendaResumoController {
public:
    struct Dependencias {
        std::shared_ptr<IVendaService> vendaService;
        std::shared_ptr<INotaFiscalService> notaFiscalService;
        std::shared_ptr<INfeConfigService> nfeConfigService;
        // The counter's deletion: asks, deletes in its step dialog and
        // answers the record, flagged cancelled when it went through.
        std::function<VendaDto(QWidget *ctx, const VendaDto &venda)> excluirNegociacao;
    };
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

    QString toString() const;

private:
    static std::optional<EnumSituacaoNotaFiscal> situacao(const std::optional<NotaFiscalDto> &n) {
        return n ? n->situacao : std::nullopt;
    }
    bool vendaNaoDeletada() const;
    template <class F>
    void tarefa(const QString &mensagem, F &&trabalho);

    Dependencias d_;
};
