#pragma once

#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/modules/pdv/components/i_abertura_caixa_dialog.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/fechamento_caixa/stores/fechamento_caixa_store.h"
#include "app/shared/comprovante/i_comprovante_service.h"

#include <QProperty>

#include <memory>

class QWidget;

// State of the till screen: the till shown and its neighbours of the device.
class FechamentoCaixaController {
public:
    struct Dependencias {
        std::shared_ptr<IFechamentoCaixaService> fechamentoCaixaService;
        std::shared_ptr<IDadosEmpresaService> dadosEmpresaService;
        std::shared_ptr<IComprovanteService> comprovanteService;
        std::shared_ptr<IImpressoraConfigService> impressoraConfigService;
        std::shared_ptr<IConfigComprovantesService> configComprovantesService;
        std::shared_ptr<IAberturaCaixaDialog> aberturaCaixaDialog;
    };
    explicit FechamentoCaixaController(Dependencias dependencias);
    FechamentoCaixaController(const FechamentoCaixaController &) = delete;
    FechamentoCaixaController &operator=(const FechamentoCaixaController &) = delete;

    QProperty<bool> isLoading{true};
    QProperty<FechamentoCaixaStorePtr> current;
    QProperty<std::shared_ptr<FechamentoCaixaDto>> previous;
    QProperty<std::shared_ptr<FechamentoCaixaDto>> next;
    QString idDispositivo;
    QString nomeDispositivo;

    bool hasPrevious() const { return previous.value() != nullptr; }
    bool hasNext() const { return next.value() != nullptr; }
    bool caixaAberto() const;

    // Failures are AppException with the user's message; isLoading is
    // cleared in every case.
    void load();
    void sendToPrevious();
    void sendToNext();
    void abrirCaixaAction(QWidget *ctx);
    void fecharCaixa(const QString &idDispositivo);
    // Prints the shown till behind "Imprimindo fechamento"; the print runs on a worker.
    void imprimirFechamento(QWidget *ctx);
    // Prints a just closed till when closing receipts are enabled. Touches
    // no store, so the printing step may run it on a worker.
    void imprimirFechamentoAutomaticamente(const ConfigComprovantesDto &config, const FechamentoCaixaDto &caixa);
    void compartilharFechamento();
    // Opens the check of one payment kind of the shown till.
    void visualizarConferenciaFormaPagamento(EnumFormaPagamento formaPagamento);
    ConfigComprovantesDto getConfigComprovantes() const;
    std::optional<ImpressoraConfigDto> getImpressoraConfig() const;

    QString toString() const;

private:
    template <class F>
    void carregando(F &&trabalho);
    void mostrarUltimo();
    static std::shared_ptr<FechamentoCaixaDto> ptr(std::optional<FechamentoCaixaDto> dto);
    void imprimir(const FechamentoCaixaDto &caixa, const QString &nomeDispositivo);

    Dependencias d_;
};
