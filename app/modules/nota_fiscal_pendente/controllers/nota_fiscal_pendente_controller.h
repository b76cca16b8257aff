#pragma once

#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"
#include "app/modules/nota_fiscal_pendente/services/i_nota_fiscal_venda_nfe_builder.h"
#include "app/modules/nota_fiscal_pendente/stores/nota_fiscal_store.h"
#include "app/shared/components/filtros/filtro_opcoes.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"
#include "platform/observable/observable.h"

#include <QObject>
#include <QProperty>

#include <functional>
#include <memory>
#include <vector>

enum class FiltroExibicaoNotas { Todas, SomenteArquivadas, SomenteNaoArquivadas };

// Prints a note's DANFE on the shop's printer (blocking: off the UI thread).
using ImprimirDanfe = std::function<void(const NotaFiscalDto &nota)>;

QString filtroExibicaoNotasLabel(FiltroExibicaoNotas filtro);

// The pending-notes page: this device's pending notes by the panel's filters,
// one store per note (only the offline ones are shown), the treatment of the
// indefinite online notes after the first load, and the bulk actions.
class NotaFiscalPendenteController : public QObject {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<INotaFiscalPendenteService> service;
        std::shared_ptr<INfeConfigRepositoryLocal> nfeConfigRepository;
        std::function<QString()> idDispositivo;
        std::shared_ptr<INotaFiscalVendaNFeBuilder> nfeBuilder;
        // None: the program has no printing (a note that changed number is told, not printed).
        ImprimirDanfe imprimirDanfe;
    };
    using Falha = std::function<void(std::exception_ptr erro)>;
    using Resultado = std::function<void(bool ok, std::exception_ptr erro)>;

    explicit NotaFiscalPendenteController(Dependencias d);

    QProperty<bool> isLoading{false};
    QProperty<QString> loadingMessage;
    QProperty<std::vector<NotaFiscalStorePtr>> notasFiscaisPendentes;
    QProperty<FiltroExibicaoNotas> filtro{FiltroExibicaoNotas::SomenteNaoArquivadas};
    QProperty<bool> notaFiscalFiltrada{false};

    QProperty<std::vector<NotaFiscalStorePtr>> notasFiscaisOfflines;
    QProperty<bool> nenhumRegistroEncontrado;
    QProperty<bool> temItensSelecionados;
    QProperty<bool> todosItensSelecionados;
    QProperty<bool> temItensArquivadosSelecionados;
    QProperty<bool> mostrarTodas;
    QProperty<bool> mostrarSomenteArquivadas;
    QProperty<bool> mostrarSomenteNaoArquivadas;
    bool temItensNaoArquivadosSelecionados() const;

    FiltroPeriodoController filtroPeriodo;
    FiltroNumericoController filtroSerie;

    void setLoading(bool loading, const QString &mensagem = {});
    void setFiltro(FiltroExibicaoNotas value) { filtro = value; }
    void selecionarDesselecionarTodos();

    // Each reports on the UI thread when done (erro set when it failed).
    void carregarNotasFiscais(Falha concluido = {});
    void tratarSituacaoIndefinidaNotasNaoOfflines(std::function<void()> concluido = {});
    void transmitirNotaFiscal(const NotaFiscalStorePtr &store, Resultado concluido = {});
    // `renumerar`: the note takes the next free number of its series (the
    // authority holds its own for another note).
    void gerarNovoXml(const NotaFiscalStorePtr &store, Falha concluido = {}, bool renumerar = false);
    void transmitirNotasSelecionadas(Resultado concluido = {});
    void consultarNotasSelecionadas();
    void arquivarDesarquivarNotasSelecionadas();

    bool primeiroCarregamento() const { return primeiroCarregamento_; }
    const ImprimirDanfe &imprimirDanfe() const { return d_.imprimirDanfe; }
    QString toString() const;

    // The note's sent batch rebuilt from its sale (blocking, any thread).
    static NotaFiscalDto remontarXml(NotaFiscalDto nota, const INfeConfigRepositoryLocal &config,
                                     const INotaFiscalVendaNFeBuilder *builder, INotaFiscalPendenteService &service,
                                     bool renumerar = false);

private:
    std::vector<NotaFiscalStorePtr> selecionadas() const;
    void tratarProxima(std::shared_ptr<std::vector<NotaFiscalStorePtr>> fila, size_t i, std::function<void()> concluido);
    void transmitirProxima(std::shared_ptr<std::vector<NotaFiscalStorePtr>> fila, size_t i, bool ok, Resultado concluido);

    Dependencias d_;
    NotaFiscalStoreStoreFactory factory_;
    bool primeiroCarregamento_ = true;
    observable::Reactions derivados_;
};
