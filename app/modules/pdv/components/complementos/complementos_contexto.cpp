#include "app/modules/pdv/components/complementos/complementos_contexto.h"

#include "app/shared/extensions/number_extensions.h"

#include <cmath>

QString textoSubtituloComplementos(double minimo, double maximo) {
    const QString max = ext::numberFormat(maximo, maximo == std::floor(maximo) ? 0 : 2);
    if (minimo == 0 && maximo == 0) return QStringLiteral("Escolha os complementos");
    if (minimo == 0 && maximo > 1) return QStringLiteral("Escolha até ") + max + QStringLiteral(" complementos");
    if (minimo == 1 && maximo > 1) return QStringLiteral("Escolha de 1 até ") + max + QStringLiteral(" complementos");
    if (minimo > 1 && maximo > 1) return QStringLiteral("Escolha os complementos");
    if (minimo == 1 && maximo == 1) return QStringLiteral("Escolha 1 complemento");
    if (minimo == 0 && maximo == 1) return QStringLiteral("Escolha o complemento");
    return QStringLiteral("Escolha os complemento");
}
