#pragma once

#include <QString>

class QCheckBox;
class QWidget;

// A switch row of the settings screens: the switch before a bold title and
// its subtitle. The row is answered; the switch goes to `chave`.
QWidget *linhaSwitch(const QString &titulo, const QString &subtitulo, const QString &nomeChave, QCheckBox *&chave);
