#pragma once

#include <QString>

class QLineEdit;

// A fixed text ("R$", "% ") inside the field's left edge, kept centred as the
// field resizes; the typed text starts after it.
void adicionarPrefixo(QLineEdit *edit, const QString &prefixo);
