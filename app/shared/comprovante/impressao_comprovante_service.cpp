/*
 * Sends a finished receipt's bytes to the configured printer and opens the cash drawer. imprimir()
 * checks that the printer is enabled, gets a plugin for its connection type and runs executar()
 * through waitOffUi; executar() prints and then waits as long as smartDelay() says. That wait goes
 * through a replaceable sleeper shared by the whole process and guarded by a mutex. Loading the
 * file also registers which errors the printer error dialog treats as settings errors.
 */
#include "app/shared/comprovante/impressao_comprovante_service.h"

#include "app/modules/administrativo/impressora_config/utils/converte_comando_gaveta.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "app/shared/plugins/printer_plugin_base/printer_plugin_base.h"
#include "app/shared/services/wait_off_ui.h"
#include "libs/caspero/src/printer_elgin.h"

#include "platform/modular/modular.h"

#include <QCoreApplication>
#include <QThread>
#include <QtConcurrent>

#include <mutex>
#include <thread>

namespace {

// Guards the sleeper, which setSleeper() may replace while a print job on another thread reads it.
std::mutex sleeperMutex;
ImpressaoComprovanteService::Sleeper &sleeper() {
    static ImpressaoComprovanteService::Sleeper s;
    return s;
}

// Tells how to wait: a thread with a Qt event dispatcher has events to keep processing, one
// without can simply sleep.
bool hasEventLoop() { return QThread::currentThread()->eventDispatcher() != nullptr; }

// Waits without freezing a thread that paints.
void defaultSleep(std::chrono::milliseconds ms) {
    if (!hasEventLoop()) {
        std::this_thread::sleep_for(ms);
        return;
    }
    // Events such as repaints are still handled during the pause, but user input is held back, so
    // a click cannot start another action in the middle of it.
    modular::Modular::pause(int(ms.count()), QEventLoop::ExcludeUserInputEvents);
}

void dormir(std::chrono::milliseconds ms) {
    ImpressaoComprovanteService::Sleeper s;
    {
        // The sleeper is copied under the lock and called after its release, so a long wait never
        // blocks setSleeper(). An empty one means defaultSleep().
        std::lock_guard lock(sleeperMutex);
        s = sleeper();
    }
    if (s) s(ms);
    else defaultSleep(ms);
}


// Runs once during static initialisation. An exception_ptr can't be inspected directly, so the
// test rethrows it and sorts it by type: printer disabled, printer not configured and drawer not
// enabled count as settings errors.
const bool registrado = [] {
    PrinterErrorDialog::setSettingsErrorTest([](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const PrinterDisabledException &) {
            return true;
        } catch (const PrinterNotConfiguredException &) {
            return true;
        } catch (const GavetaDinheiroNaoHabilitadaException &) {
            return true;
        } catch (...) {
            return false;
        }
    });
    return true;
}();

}  // namespace

ImpressaoComprovanteService::ImpressaoComprovanteService(std::shared_ptr<IComprovante> comprovante,
                                                         ImpressoraConfigDto impressora, ImpressoraConfig impressoraConfig)
    : comprovante_(std::move(comprovante)), impressora_(std::move(impressora)),
      impressoraConfig_(std::move(impressoraConfig)) {
    (void)registrado;
}

void ImpressaoComprovanteService::setSleeper(Sleeper s) {
    std::lock_guard lock(sleeperMutex);
    sleeper() = std::move(s);
}

// Picks the address field that fits the connection type. An sdk printer, or one with no type set,
// has no address and gives nullopt.
std::optional<QString> ImpressaoComprovanteService::getStringConnectionImpressora(const ImpressoraConfigDto &i) {
    if (!i.tipoComunicacaoImpressora) return std::nullopt;
    switch (*i.tipoComunicacaoImpressora) {
    case EnumPrinterType::network:
        return i.ipComunicacao;
    case EnumPrinterType::usbSerial:
        return i.portaComunicacao;
    case EnumPrinterType::bluetooth:
        return i.serialImpressora;
    case EnumPrinterType::sdk:
        break;
    }
    return std::nullopt;
}

// Estimates how long to wait after a print, in milliseconds. It is zero outside modo1 or without a
// line-feed command; that check also protects the at(0) below. Otherwise it is 140 per occurrence
// of the command's first byte, plus 700, plus 600 above 5000 bytes. So 30 feeds in 2000 bytes give
// 4900, and 100 feeds in 6000 bytes give 15300.
std::chrono::milliseconds ImpressaoComprovanteService::smartDelay(const QByteArray &bytes, const ImpressoraConfigDto &i,
                                                                  const IImpressoraConfig &config) {
    if (i.configuracao != EnumPrinterMode::modo1 || config.comandoAvancoLinha.isEmpty()) return {};
    const auto linhas = bytes.count(config.comandoAvancoLinha.at(0));
    const bool longo = bytes.size() > 5000;
    return std::chrono::milliseconds(140 * linhas + 700 + (longo ? 600 : 0));
}

// The bytes are fetched once, so the delay is computed from exactly what was printed. The wait
// belongs to the job and runs on the same thread.
void ImpressaoComprovanteService::executar(IPrinterPlugin &plugin) {
    const QByteArray bytes = comprovante_->getBytes();
    plugin.print({getStringConnectionImpressora(impressora_), bytes, impressoraConfig_.envioRapido});
    if (const auto wait = smartDelay(bytes, impressora_, impressoraConfig_); wait.count() > 0) dormir(wait);
}

void ImpressaoComprovanteService::imprimir() {
    // An unset flag counts as disabled, and the check comes before any plugin is requested.
    if (!impressora_.impressoraHabilitada.value_or(false)) throw PrinterDisabledException();
    std::unique_ptr<IPrinterPlugin> plugin =
        PrinterPluginBase::instance().getPluginByPrinterType(impressora_.tipoComunicacaoImpressora);
    // Every link blocks (a network connect may take its whole time-out), so
    // no job of any type holds the UI thread.
    waitOffUi(QStringLiteral("Imprimindo..."), [&] { executar(*plugin); });
}

// Checks the printer, then the drawer, then the command, so the first missing setting decides
// which exception the user sees.
void ImpressaoComprovanteService::abrirGaveta(const ImpressoraConfigDto &i, const std::optional<QString> &command) {
    if (!i.impressoraHabilitada.value_or(false)) throw PrinterDisabledException();
    if (!i.gavetaDinheiroHabilitado.value_or(false)) throw GavetaDinheiroNaoHabilitadaException();
    std::unique_ptr<IPrinterPlugin> plugin = PrinterPluginBase::instance().getPluginByPrinterType(i.tipoComunicacaoImpressora);
    std::optional<QString> texto = command;
    // A command passed by the caller wins over the one belonging to the drawer model.
    if (!texto && i.gavetaModeloImpressora) texto = EnumGavetaDinheiroImpressoraInfo::comando(*i.gavetaModeloImpressora);
    if (!texto) throw GavetaDinheiroException(QStringLiteral("Comando de abertura da gaveta não informado."));
    const QByteArray bytes = converteComandoAbrirGavetaEmBytes(*texto);
    // This device opens its drawer through the Elgin library on the calling thread and bypasses
    // the plugin. The command checks above still apply to it.
    if (i.isElginMiniPdv && i.gavetaModeloImpressora == EnumGavetaDinheiroImpressora::elgin) {
        Elgin::elginCashier();
        return;
    }
    // The lambda borrows the local plugin and bytes by reference, so it relies on waitOffUi
    // returning only after the job has ended.
    waitOffUi(QStringLiteral("Abrindo gaveta..."), [&] { plugin->print({getStringConnectionImpressora(i), bytes, false}); });
}
