/*
 * Holds the state behind the printer settings: it loads the stored record into one shared store,
 * saves it back, lists paired Bluetooth devices and runs a test print. Load before saving, because
 * the creation date in the store decides whether the record counts as new. Loading and printing
 * each raise a flag while they run, lower it on failure too, and pass the exception on.
 */
#include "app/modules/administrativo/impressora_config/controllers/impressora_config_controller.h"

#include "app/shared/plugins/printer_plugin_base/printer_plugin_base.h"
#include "app/shared/services/coleta_dados_util.h"
#include "libs/drovik/src/bluetooth/printer_bluetooth.h"
#include "platform/observable/observable.h"

#include <QFileInfo>

namespace {
// Text made only of spaces counts as empty.
bool preenchido(const std::optional<QString> &v) { return v && !v->trimmed().isEmpty(); }

void relatarUso(const ImpressoraConfigDto &d) {
    ColetaDadosUtil::ImpressoraEvento e;
    e.habilitada = d.impressoraHabilitada.value_or(false);
    e.nome = d.nomeImpressora.value_or(QString());
    e.fonteAumentada = d.aumentarFonteImpressao.value_or(false);
    if (d.tipoComunicacaoImpressora) e.tipoComunicacao = EnumPrinterTypeInfo::descricao(*d.tipoComunicacaoImpressora);
    if (const auto t = EnumTamanhoBobinaImpressoraInfo::getByValue(d.tamanhoBobinaImpressora))
        e.bobina = EnumTamanhoBobinaImpressoraInfo::descricao(*t);
    e.numeroColunas = d.numeroColunas.value_or(0);
    if (d.configuracao) e.modoCompatibilidade = EnumPrinterModeInfo::descricao(*d.configuracao);
    e.gavetaDinheiroHabilitada = d.gavetaDinheiroHabilitado.value_or(false);
    e.gavetaComandoAbertura = d.gavetaComandoAbertura.value_or(QString());
    if (d.gavetaModeloImpressora) e.gavetaModelo = EnumGavetaDinheiroImpressoraInfo::descricao(*d.gavetaModeloImpressora);
    try {
        ColetaDadosUtil::impressoraConfig(e);
    } catch (...) {
        // A usage report never blocks the save.
    }
}
}  // namespace

ImpressoraConfigController::ImpressoraConfigController(std::shared_ptr<IImpressoraConfigService> service,
                                                       std::shared_ptr<IImpressaoTesteService> comprovanteService)
    : service_(std::move(service)), comprovanteService_(std::move(comprovanteService)) {}

void ImpressoraConfigController::load() {
    isLoading_ = true;
    try {
        impressora->fromDto(service_->getFirst());
        if (!impressora->impressoraHabilitada.value()) {
            // Nothing stored: a printer counts as on when it has somewhere to print.
            std::optional<QString> primeiro;
            // The first value present decides, even a blank one: an empty name followed by a
            // filled port still counts as off. With none present the printer is off as well.
            for (const auto &v : {impressora->nomeImpressora.value(), impressora->portaComunicacao.value(),
                                  impressora->ipComunicacao.value()})
                if (v) {
                    primeiro = v;
                    break;
                }
            impressora->setImpressoraHabilitada(preenchido(primeiro));
        }
        if (impressora->isBluetooth.value()) carregarDispositivosPareados();
    } catch (...) {
        isLoading_ = false;
        // The callback runs on failure too, with the flag already down and before the exception
        // reaches the caller.
        if (onAfterLoad_) onAfterLoad_();
        throw;
    }
    isLoading_ = false;
    if (onAfterLoad_) onAfterLoad_();
}

void ImpressoraConfigController::carregarDispositivosPareados() {
    // Emptied first so that devices from an earlier search do not stay listed if the plugin
    // throws. The new list is built aside and assigned once, so it is never seen half filled.
    dispositivosPareados = Dispositivos();
    auto plugin = PrinterPluginBase::instance().getPluginByPrinterType(impressora->tipoComunicacaoImpressora.value());
    Dispositivos lista;
    for (const PrinterDevice &d : plugin->getPrintersDevices()) {
        auto s = std::make_shared<ImpressoraConfigStore>();
        s->fromDto(PrinterPluginBase::parseFromPrinterDevice(d));
        lista << s;
    }
    dispositivosPareados = lista;
}

void ImpressoraConfigController::save() { gravacaoEmEtapas().executarAqui(); }

// The checks run on this call, before any step does. A printer that was never stored and is off
// yields an empty step, so nothing is written; a stored one that is off is still saved, which is
// how switching it off persists. Only an enabled printer needs a communication type.
GravacaoEmEtapas ImpressoraConfigController::gravacaoEmEtapas() {
    const bool novo = !impressora->base.dataHoraCriado.has_value();
    const bool habilitada = impressora->impressoraHabilitada.value().value_or(false);
    if (novo && !habilitada) return {[] {}};
    if (habilitada && !impressora->tipoComunicacaoImpressora.value())
        throw AppException(QStringLiteral("Selecione o tipo de comunicação com a impressora."));
    // toDto takes the settings now, so later edits are not part of this save. The service is kept
    // alive by its shared pointer, but the last step uses this, so the controller must still exist
    // when it runs.
    return gravacaoDe(
        impressora->toDto(), [s = service_](const ImpressoraConfigDto &i) { return s->saveOrUpdate(i); },
        [this](const ImpressoraConfigDto &salvo) {
            // Once these fields carry a creation date, the next save no longer counts the printer
            // as new.
            impressora->base = BaseStoreFields::fromBaseDtoFields(salvo.fields);
            relatarUso(salvo);
        });
}

void ImpressoraConfigController::imprimirTeste(const std::optional<QString> &command) {
    imprimindo = true;
    try {
        // One copy serves both calls, so the test print and the drawer use the same settings. The
        // drawer is opened only if printing did not throw.
        const ImpressoraConfigDto dto = impressora->toDto();
        comprovanteService_->imprimirTeste(dto);
        if (dto.gavetaDinheiroHabilitado.value_or(false)) comprovanteService_->abrirGaveta(dto, command);
    } catch (...) {
        imprimindo = false;
        throw;
    }
    imprimindo = false;
}

void ImpressoraConfigController::desconectarDispositivo() {
    if (impressora->isBluetooth.value()) PrinterBluetooth().disconnect();
}

// Shortens a device path for display: \\.\COM3 becomes COM3, and a name that matches no known form
// comes back unchanged.
QString ImpressoraConfigController::formatPrinterName(const QString &name) {
    const QString serial = QStringLiteral("\\\\.\\");
    const QString usb = QStringLiteral("\\??\\");
    if (name.contains(serial)) return QString(name).remove(serial);
    if (name.contains(usb)) {
        const QStringList partes = QString(name).remove(usb).split(QLatin1Char('#'));
        return QStringLiteral("USB - ") + (partes.size() > 3 ? partes.at(2) : name);
    }
    // Device files of this system show by their own name (lp0, ttyUSB0).
    if (name.startsWith(QLatin1Char('/'))) return QFileInfo(name).fileName();
    return name;
}

QString ImpressoraConfigController::toString() const {
    return observable::Describe(QStringLiteral("ImpressoraConfigController"))
        .field(QStringLiteral("isLoading"), isLoading_.value())
        .field(QStringLiteral("imprimindo"), imprimindo.value())
        .field(QStringLiteral("impressora"), impressora->toString())
        .field(QStringLiteral("dispositivosPareados"), int(dispositivosPareados.value().size()))
        .field(QStringLiteral("selectedIndex"), selectedIndex.value())
        .field(QStringLiteral("formChanged"), formChanged)
        .text();
}
