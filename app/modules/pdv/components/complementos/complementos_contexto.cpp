/*
 * Turns a group's minimum and maximum number of choices into the Portuguese prompt shown under its
 * name, with cases that exclude one another: minimum 1 and maximum 3 gives "Escolha de 1 até 3
 * complementos".
 */
#include "app/modules/pdv/components/complementos/complementos_contexto.h"

#include <QLocale>

QString textoSubtituloComplementos(double minimo, double maximo) {
    // pt_BR decimal pattern: no decimals when whole, comma as separator.
    const QString max = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(maximo, 'g', 15);
    if (minimo == 0 && maximo == 0) return QStringLiteral("Escolha os complementos");
    if (minimo == 0 && maximo > 1) return QStringLiteral("Escolha até ") + max + QStringLiteral(" complementos");
    if (minimo == 1 && maximo > 1) return QStringLiteral("Escolha de 1 até ") + max + QStringLiteral(" complementos");
    // A minimum above 1 gets the general text without numbers, for example 2 to 4.
    if (minimo > 1 && maximo > 1) return QStringLiteral("Escolha os complementos");
    if (minimo == 1 && maximo == 1) return QStringLiteral("Escolha 1 complemento");
    if (minimo == 0 && maximo == 1) return QStringLiteral("Escolha o complemento");
    return QStringLiteral("Escolha os complemento");
}
