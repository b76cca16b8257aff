/*
 * Forwards every query to the referenced AppController at call time and caches nothing, so that
 * controller must outlive this object.
 */
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_contexto.h"

#include "app/app_controller.h"

std::optional<NfeConfigDto> AppControllerNotaFiscalContexto::nfeConfigDto() const { return app_.nfeConfigDto(); }

std::optional<ostrel::Certificate> AppControllerNotaFiscalContexto::certificadoDigital() const { return app_.certificadoDigital(); }

QString AppControllerNotaFiscalContexto::versaoApp() const { return app_.versaoApp(); }

QString AppControllerNotaFiscalContexto::idDispositivo() const { return app_.baseCentralizada.idDispositivo.value(); }
