#pragma once

// How long a test waits for the program, in milliseconds: the figure written
// in the test, times $ZANTREL_ESPERA_FATOR when set (a run under valgrind is
// tens of times slower, and its steps would give up before the program
// answered).
#include <QByteArray>
#include <QtGlobal>

inline int espera(int ms) {
    static const int fator = [] {
        bool ok = false;
        const int f = qEnvironmentVariableIntValue("ZANTREL_ESPERA_FATOR", &ok);
        return ok && f > 1 ? f : 1;
    }();
    return ms * fator;
}
