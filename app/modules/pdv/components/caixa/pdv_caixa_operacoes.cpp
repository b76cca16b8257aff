/*
 * Carries out the till dialogs' requests by passing them to the services held in d_. Storing a
 * movement turns failures into false, while opening the till lets them through. The receipt
 * settings live as a copy in config_ under mutex_, since a print on a worker can replace them
 * while another thread reads the flags.
 */
#include "app/modules/pdv/components/caixa/pdv_caixa_operacoes.h"

#include "app/shared/comprovante/abrir_gaveta.h"
#include "app/shared/exceptions/app_exception.h"

PdvCaixaOperacoes::PdvCaixaOperacoes(Dependencias d) : d_(std::move(d)) {
    // Loaded here so the flags can answer before the first print; without the service config_
    // keeps its defaults.
    if (d_.configComprovantesService) config_ = d_.configComprovantesService->getConfig();
}

QString PdvCaixaOperacoes::idDispositivo() const { return d_.idDispositivo ? d_.idDispositivo() : QString(); }

void PdvCaixaOperacoes::abrirCaixa(const QString &idDispositivo, double valor, const QDateTime &dataHora) {
    // Runs first: if it throws, the drawer is not asked to open.
    d_.fechamentoCaixaService->abrirCaixa(idDispositivo, valor, dataHora);
    abrirGavetaSemExibirErro();
}

template <class Dto>
Dto PdvCaixaOperacoes::movimento(double valor, const std::optional<QString> &observacao) const {
    Dto dto;
    dto.valor = valor;
    dto.idDispositivo = idDispositivo();
    dto.idOperador = d_.idOperador ? d_.idOperador() : std::nullopt;
    dto.observacao = observacao;
    return dto;
}

bool PdvCaixaOperacoes::realizarSangria(double valor, const std::optional<QString> &observacao) {
    try {
        d_.sangriaService->saveOrUpdate(movimento<SangriaDto>(valor, observacao));
        return true;
    } catch (...) {
        return false;
    }
}

bool PdvCaixaOperacoes::realizarSuprimento(double valor, const std::optional<QString> &observacao) {
    try {
        d_.suprimentoService->saveOrUpdate(movimento<SuprimentoDto>(valor, observacao));
        return true;
    } catch (...) {
        return false;
    }
}

bool PdvCaixaOperacoes::verificaImpressora() const {
    if (!d_.impressoraConfigService) return false;
    const auto impressora = d_.impressoraConfigService->getFirst();
    // Missing settings and an unset flag both count as disabled.
    return impressora && impressora->impressoraHabilitada.value_or(false);
}

ConfigComprovantesDto PdvCaixaOperacoes::configComprovantes() const {
    QMutexLocker lock(&mutex_);
    return config_;
}

void PdvCaixaOperacoes::recarregarConfigComprovantes() {
    // The service is queried before the lock is taken, so readers of the flags don't wait for it.
    const auto config = d_.configComprovantesService ? d_.configComprovantesService->getConfig() : ConfigComprovantesDto{};
    QMutexLocker lock(&mutex_);
    config_ = config;
}

bool PdvCaixaOperacoes::habilitadoSangria() const { return configComprovantes().habilitadoSangria; }
bool PdvCaixaOperacoes::habilitadoSuprimento() const { return configComprovantes().habilitadoSuprimento; }

void PdvCaixaOperacoes::imprimirSangriaSuprimento(bool isSangria, const std::optional<QString> &observacao, double valor) {
    recarregarConfigComprovantes();
    // One copy serves both the flag test and the logo option, so they come from the same settings.
    const auto config = configComprovantes();
    if (isSangria ? !config.habilitadoSangria : !config.habilitadoSuprimento) return;
    d_.comprovanteService->imprimirSangriaSuprimento(valor, observacao, config.habilitadoLogoEmpresa);
}

void PdvCaixaOperacoes::abrirGavetaSemExibirErro() {
    ::abrirGavetaSemExibirErro(d_.impressoraConfigService.get(), d_.comprovanteService.get());
}
