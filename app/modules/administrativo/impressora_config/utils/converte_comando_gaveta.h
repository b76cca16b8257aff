#pragma once

#include <QByteArray>
#include <QString>

// "27,112,0,25,250" -> 1B 70 00 19 FA. Each part is a decimal (optionally
// signed) or 0x-prefixed integer, blanks around it ignored; its low 8 bits are
// the byte. A part that is no integer (an empty one too) raises FormatException.
QByteArray converteComandoAbrirGavetaEmBytes(const QString &comando);
