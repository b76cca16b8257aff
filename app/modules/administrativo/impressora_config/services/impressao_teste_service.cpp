/*
 * Passes the test prints on to the receipt service held in comprovantes_, and sends the drawer
 * opening straight to the static printing call. doModulo decides which receipt service the object
 * works over.
 */
#include "app/modules/administrativo/impressora_config/services/impressao_teste_service.h"

#include "app/shared/comprovante/comprovante_service.h"
#include "app/shared/comprovante/impressao_comprovante_service.h"
#include "platform/modular/injector.h"

void ImpressaoTesteService::imprimirTeste(const ImpressoraConfigDto &impressora) { comprovantes_->imprimirTeste(impressora); }

void ImpressaoTesteService::imprimirTestePontoImpressao(bool imprimirLogo, const PontoImpressaoConfigDto &ponto) {
    comprovantes_->imprimirTestePontoImpressao(imprimirLogo, ponto);
}

// Does not touch comprovantes_: the printer and the optional command given here are all that is
// handed on.
void ImpressaoTesteService::abrirGaveta(const ImpressoraConfigDto &impressora, const std::optional<QString> &command) {
    ImpressaoComprovanteService::abrirGaveta(impressora, command);
}

std::shared_ptr<ImpressaoTesteService> ImpressaoTesteService::doModulo(modular::Injector &i) {
    std::shared_ptr<IComprovanteService> comprovantes = i.tryGet<IComprovanteService>();
    // Null means the injector had no receipt service to offer. The one built here takes the
    // printer settings through get, the other services through tryGet.
    if (!comprovantes)
        comprovantes = std::make_shared<ComprovanteService>(i.tryGet<IDadosEmpresaService>(), i.get<IImpressoraConfigService>(),
                                                            i.tryGet<IConfigComprovantesService>(),
                                                            i.tryGet<IPontoImpressaoConfigService>(), ComprovanteService::Contexto{});
    return std::make_shared<ImpressaoTesteService>(comprovantes);
}
