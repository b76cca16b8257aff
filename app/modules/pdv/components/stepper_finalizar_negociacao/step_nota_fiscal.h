#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/components/dialogs/stepper_loading/step_store.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class ExcEmissaoNotaFiscal;
class ICidadeService;
class IClienteService;
class ExcRejeicao;
class INfeConfigRepositoryLocal;
class IProdutoService;
class IVendaService;
class QWidget;
struct ProdutoDto;

// The error a fiscal step decides on: the one a failed emission wraps, else the step's own.
std::exception_ptr erroSubjacente(std::exception_ptr erro);

// Small pieces the fiscal steps build their buttons with.
class StepNotaFiscalHelper {
public:
    // A text button whose action is dropped when not enabled.
    static QWidget *button(bool enabled, std::function<void()> action, const QString &text, const QString &objectName = {});
    static void compartilharXml(const ExcRejeicao &rejeicao);
};

// The repairs offered by a failed fiscal step. Each catches its own failure
// and shows it in the error dialog; `depois` runs when the repair ended.
class StepNotaFiscalTrail {
public:
    struct Servicos {
        std::shared_ptr<IProdutoService> produtos;
        std::shared_ptr<IVendaService> vendas;
        std::shared_ptr<IClienteService> clientes;
        std::shared_ptr<ICidadeService> cidades;
    };
    // What the repairs open elsewhere in the application. Defaults go through
    // the application's navigator and the product and customer screens.
    struct Telas {
        // Opens a route and calls back with its answer when it closes.
        std::function<void(const QString &rota, std::function<void(const QVariant &)>)> abrirRota;
        std::function<std::optional<QString>(QWidget *, const std::optional<QString> &)> editarNcm;
        std::function<std::optional<QString>(QWidget *, const std::optional<QString> &)> editarCest;
        // The customer panel in note mode; answers the sale's new customer or none.
        std::function<void(QWidget *, const VendaDto &, std::function<void(std::optional<VendaClienteDto>)>)> editarCliente;
        std::function<void(const QString &xml)> compartilharXml;
    };

    StepNotaFiscalTrail(QWidget *context, Servicos servicos, Telas telas = {});

    void dadosEmpresa(std::function<void()> depois = {});
    void noNcmProducts();
    // `depois` runs when the user chose or saved a customer (or the repair
    // failed); backing out of the page writes nothing and leaves the step as
    // it was.
    void buscarCliente(const VendaDto &venda, std::function<void()> depois = {});
    void editarCliente(const VendaDto &venda, std::function<void()> depois = {});
    void compartilharXml(const ExcRejeicao &rejeicao);
    void editarProdutoNcm(const QString &idProduto, std::function<void()> depois = {});
    void editarProdutoCest(const QString &idProduto, std::function<void()> depois = {});
    void configNfce(std::function<void()> depois);

    // Hears every sale the repairs stored, so that the caller issues the note of that record.
    std::function<void(const VendaDto &)> onVendaSalva;

private:
    void mostrarErro(const std::exception &e) const;
    void salvarVenda(VendaDto venda);
    void editarProduto(const QString &idProduto, bool ncm, std::function<void()> depois);

    QPointer<QWidget> context_;
    Servicos servicos_;
    Telas telas_;
};

// The NFC-e step: its repair menu and the offline-issue button.
class StepNotaFiscal : public StepStore {
public:
    using Emitir = std::function<void(StepStore &step, bool tentarNovamente)>;
    StepNotaFiscal(std::function<void()> emitirNotaOffline, StepNotaFiscalHelper helper, Emitir emitir,
                   std::shared_ptr<StepNotaFiscalTrail> trail,
                   std::shared_ptr<INfeConfigRepositoryLocal> nfeConfigRepositoryLocal = nullptr);

    static bool podeHabilitarEmissaoOffline(const ExcEmissaoNotaFiscal &erro);

    QWidget *errorDetails() override;
    QWidget *trailOptions() override;
    // A note issued on a retry leaves no old error beside it.
    void succeeded() override { setException(); }

    // Whether a failure offers the offline issue, and the repair entries that fit it.
    bool ofereceEmissaoOffline() const;
    QStringList opcoes() const;

    void emitirOffline();
    void escolher(const QString &opcao);

    // Asked after the fiscal settings closed when there is no settings
    // repository: whether NFC-e issuing is still on (the counter reloads them).
    std::function<bool()> nfcHabilitadaAposConfig;

private:
    // Runs the steps again from this one, without the retry flag.
    void executarNovamente();
    std::function<void()> emitirNotaOffline_;
    StepNotaFiscalHelper helper_;
    std::shared_ptr<StepNotaFiscalTrail> trail_;
    std::shared_ptr<INfeConfigRepositoryLocal> nfeConfig_;
};

// The NF-e step of the sale summary.
class StepNFe : public StepStore {
public:
    // Opens the customer page and waits for it; true when the user saved a
    // customer there, and only then does the step run again.
    using EditarCliente = std::function<bool()>;
    StepNFe(EditarCliente editarCliente, StepNotaFiscalHelper helper, Action emitir);
    QWidget *errorDetails() override;
    void succeeded() override { setException(); }

private:
    EditarCliente editarCliente_;
    StepNotaFiscalHelper helper_;
};
