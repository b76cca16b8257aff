#pragma once

// Instruction counts beside wall times: the machine is shared, so times swing
// while instruction counts do not. Under
//   valgrind --tool=callgrind --instr-atstart=no
// only what runs (on any thread) while a Medida lives is counted;
// bench/instrucoes runs a benchmark that way and divides by its iterations.
// Outside valgrind a Medida costs a few instructions.
#include <valgrind/callgrind.h>

struct Medida {
    Medida() { iniciar(); }
    ~Medida() { parar(); }
    // For a measure that ends inside an event loop of its own.
    static void iniciar() { CALLGRIND_START_INSTRUMENTATION; }
    static void parar() { CALLGRIND_STOP_INSTRUMENTATION; }
    Medida(const Medida &) = delete;
    Medida &operator=(const Medida &) = delete;
};
