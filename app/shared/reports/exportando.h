#pragma once

#include <QProperty>

// Runs one export with `emCurso` true, and false again after it, also when it
// throws: the screen covers itself while a report is built and written.
template <class F>
void exportando(QProperty<bool> &emCurso, F &&exportar) {
    emCurso = true;
    try {
        exportar();
    } catch (...) {
        emCurso = false;
        throw;
    }
    emCurso = false;
}
