/*
 * Opens the drawer through the printer that getFirst returns, as a best effort: the early returns
 * are silent, and a std::exception ends up in the log with a stack trace instead of reaching the
 * caller.
 */
#include "app/shared/comprovante/abrir_gaveta.h"

#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"

void abrirGavetaSemExibirErro(const IImpressoraConfigService *impressoras, IComprovanteService *comprovantes) {
    try {
        if (!impressoras || !comprovantes) return;
        const auto impressora = impressoras->getFirst();
        // Both flags are optional, and an unset one counts as disabled; the printer must be
        // present before either is read.
        if (!impressora || !impressora->impressoraHabilitada.value_or(false) || !impressora->gavetaDinheiroHabilitado.value_or(false))
            return;
        comprovantes->abrirGaveta(*impressora);
    } catch (const std::exception &e) {
        Logger::saveLogFile(QStringLiteral("Erro ao abrir gaveta:\n") + exceptionText(e), captureStackTrace());
    }
}
