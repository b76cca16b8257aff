#pragma once

#include "app/modules/administrativo/impressora_config/dtos/impressora_config_dto.h"
#include "app/shared/comprovante/impressao_comprovante_exceptions.h"
#include "libs/drovik/src/i_printer_plugin.h"
#include "libs/marquel/src/i_comprovante.h"

#include <chrono>
#include <functional>
#include <memory>

// The last step of a printed receipt: bytes from the builder to the printer's
// transport, then the pause slow printers need. Calls block until done;
// called on the UI thread, the job runs on a worker of its own while the
// screen keeps painting.
class ImpressaoComprovanteService {
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;

    ImpressaoComprovanteService(std::shared_ptr<IComprovante> comprovante, ImpressoraConfigDto impressora,
                                ImpressoraConfig impressoraConfig);

    void imprimir();

    // Opens the cash drawer; `command` replaces the model's own command.
    static void abrirGaveta(const ImpressoraConfigDto &impressora, const std::optional<QString> &command = std::nullopt);

    static std::optional<QString> getStringConnectionImpressora(const ImpressoraConfigDto &impressora);
    // The pause after a receipt: only mode 1 waits, 140 ms per line feed plus
    // 700 ms, plus 600 ms above 5000 bytes.
    static std::chrono::milliseconds smartDelay(const QByteArray &bytes, const ImpressoraConfigDto &impressora,
                                                const IImpressoraConfig &config);
    // How the pause is waited (tests record it); empty restores the default.
    static void setSleeper(Sleeper sleeper);

private:
    void executar(IPrinterPlugin &plugin);

    std::shared_ptr<IComprovante> comprovante_;
    ImpressoraConfigDto impressora_;
    ImpressoraConfig impressoraConfig_;
};
