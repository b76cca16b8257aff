/*
 * Chooses the receipt builder from the printer settings, hands it to the print service and gives
 * receipts their time, from a process-wide clock guarded by one mutex.
 */
#include "app/shared/comprovante/comprovante_documento.h"

#include "app/shared/comprovante/impressao_comprovante_service.h"
#include "libs/marquel/src/comprovante.h"
#include "libs/marquel/src/comprovante_imagem.h"

#include <mutex>

namespace {
std::mutex relogioMutex;
std::function<QDateTime()> &relogio() {
    static std::function<QDateTime()> r;
    return r;
}
}  // namespace

// The settings are read from impressora_, not from the moved-from parameter, so impressora_ must
// stay declared before the members derived from it.
ComprovanteDocumento::ComprovanteDocumento(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora, bool logoHabilitada)
    : dadosEmpresa_(std::move(dadosEmpresa)), impressora_(std::move(impressora)),
      impressoraConfig_(impressora_.configuracao ? EnumPrinterModeInfo::value(*impressora_.configuracao) : 0),
      fonteAumentada_(impressora_.aumentarFonteImpressao.value_or(false)), logoHabilitada_(logoHabilitada) {
    if (impressora_.configuracao == EnumPrinterMode::pos)
        comprovante_ = std::make_shared<ComprovanteImagem>(colunas(), impressoraConfig_);
    else
        comprovante_ = std::make_shared<Comprovante>(colunas(), impressoraConfig_);
}

bool ComprovanteDocumento::imprimir() {
    ImpressaoComprovanteService(comprovante_, impressora_, impressoraConfig_).imprimir();
    return true;
}

QDateTime ComprovanteDocumento::agora() {
    // The lock is held while a replacement clock runs, so that clock must not call agora() or
    // setRelogio().
    std::lock_guard lock(relogioMutex);
    return relogio() ? relogio()() : QDateTime::currentDateTime();
}

void ComprovanteDocumento::setRelogio(std::function<QDateTime()> r) {
    std::lock_guard lock(relogioMutex);
    // An empty function brings the system clock back.
    relogio() = std::move(r);
}
