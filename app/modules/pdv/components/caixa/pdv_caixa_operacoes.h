/*
 * Declares the implementation of the till operations on top of the shared services. Apart from the
 * service pointers and the two id callbacks, its only state is the cached receipt settings, which
 * are read as copies and replaced as a whole under the mutex.
 */
#pragma once

#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/modules/pdv/components/caixa/i_pdv_caixa_operacoes.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/sangria/services/sangria_service.h"
#include "app/modules/pdv/submodules/suprimento/services/suprimento_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"

#include <QMutex>

#include <functional>
#include <memory>

// The counter's till operations over the till, movement, printer and receipt
// services. The counter controller holds one and hands it to its dialogs.
class PdvCaixaOperacoes : public IPdvCaixaOperacoes {
public:
    // The printer settings service, the receipt settings service and both callbacks are checked
    // before use. The till, withdrawal and supply services are used directly and must be set
    // before their operations are called.
    struct Dependencias {
        std::shared_ptr<IFechamentoCaixaService> fechamentoCaixaService;
        std::shared_ptr<ISangriaService> sangriaService;
        std::shared_ptr<ISuprimentoService> suprimentoService;
        std::shared_ptr<IImpressoraConfigService> impressoraConfigService;
        std::shared_ptr<IConfigComprovantesService> configComprovantesService;
        std::shared_ptr<IComprovanteService> comprovanteService;
        // This device's id and the logged operator's id (none when nobody is logged in).
        std::function<QString()> idDispositivo;
        std::function<std::optional<QString>()> idOperador;
    };
    explicit PdvCaixaOperacoes(Dependencias d);

    QString idDispositivo() const override;
    void abrirCaixa(const QString &idDispositivo, double valor, const QDateTime &dataHora) override;
    bool realizarSangria(double valor, const std::optional<QString> &observacao) override;
    bool realizarSuprimento(double valor, const std::optional<QString> &observacao) override;
    bool verificaImpressora() const override;
    bool habilitadoSangria() const override;
    bool habilitadoSuprimento() const override;
    void imprimirSangriaSuprimento(bool isSangria, const std::optional<QString> &observacao, double valor) override;
    void abrirGavetaSemExibirErro() override;

    ConfigComprovantesDto configComprovantes() const;
    void recarregarConfigComprovantes();

private:
    // Fills either movement type with the same four fields, keeping the sign of the value as
    // given. The body is in the .cpp, so only code there can instantiate it.
    template <class Dto>
    Dto movimento(double valor, const std::optional<QString> &observacao) const;

    Dependencias d_;
    // Guards config_ only; mutable because the const readers lock it too.
    mutable QMutex mutex_;
    ConfigComprovantesDto config_;
};
