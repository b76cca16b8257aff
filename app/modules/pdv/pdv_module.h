#pragma once

#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_builder.h"

#include "app/modules/mesas_comandas/enums/enum_status_mesa_comanda.h"
#include "app/modules/pdv/submodules/venda/enums/enum_tipo_venda.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "platform/modular/module.h"

#include <QMetaType>
#include <QVariantMap>

Q_DECLARE_METATYPE(VendaPtr)
Q_DECLARE_METATYPE(std::shared_ptr<VendaClienteStore>)
Q_DECLARE_METATYPE(EnumTipoVenda)
Q_DECLARE_METATYPE(EnumStatusMesaComanda)

class PdvPage;

// The sales counter, mounted at "/pdv". Routes "/" and "atualizar" build the
// counter page; the payment, summary, card-brand, fee and customisation
// pages join as their work lands. The counter binds its own instances of the
// services it works with, so they live and die with the counter; the
// controller is one per visit.
class PdvModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

    // The counter page of route "/" for its argument (none: a counter sale).
    // A value of the wrong type under a key, or a map without "tipoVenda",
    // fails with AppException naming the key.
    static PdvPage *paginaRaiz(const QVariant &argumento);
    // The counter page of route "atualizar": the sale given, of its own kind.
    static PdvPage *paginaAtualizar(const QVariant &argumento);
    // What a sale's note is built from, out of the bound services; none while
    // the note services or the application state are not bound.
    static std::optional<VendaNotaFiscalDependencias> dependenciasNotaFiscal(modular::Injector &i);
    // The sale, product, till and receivable services as the counter builds
    // them, for a module that works on sales with instances of its own.
    static void bindsVendas(modular::Binds &b);
};
