/*
 * Gives the two printable list controllers their text form through one shared template. Each
 * passes its own name and list label.
 */
#include "app/modules/administrativo/paf/controllers/mesas_abertas_paf_nfce_controller.h"
#include "app/modules/administrativo/paf/controllers/transferencia_entre_mesas_paf_nfce_controller.h"

namespace {
// Works with any type that has these four properties. The list is shown by its size, so three open
// tables appear as 3, not as their contents.
template <class C>
QString descrever(const QString &nome, const QString &campo, const C &c) {
    return observable::Describe(nome)
        .field(campo, int(c.lista.value().size()))
        .field(QStringLiteral("loading"), c.loading.value())
        .field(QStringLiteral("error"), c.error.value())
        .field(QStringLiteral("podeImprimir"), c.podeImprimir.value())
        .text();
}
}  // namespace

QString MesasAbertasPAFNFCeController::toString() const {
    return descrever(QStringLiteral("_MesasAbertasPAFNFCeControllerBase"), QStringLiteral("mesasAbertas"), *this);
}

QString TransferenciaEntreMesasPAFNFCeController::toString() const {
    return descrever(QStringLiteral("_TransferenciaEntreMesasPAFNFCeControllerBase"), QStringLiteral("transferenciaEntreMesas"), *this);
}
