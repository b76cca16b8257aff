#pragma once

#include "app/shared/api/pausa_limite_nuvem.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "platform/async/na_ui.h"

#include <optional>
#include <type_traits>

namespace mesas_nuvem {

// A step of cloud work (on a worker) that belongs to the screen (a question, a choice, a
// store of the page): run on the screen's thread, the work waiting for it,
// with the time limit standing still meanwhile. Called on the screen's thread
// (a test that runs the work there) it simply runs. What it shows is the
// work's own, and so of the key or click that set the work off.
template <class F>
auto naTela(F passo) -> std::invoke_result_t<F &> {
    using R = std::invoke_result_t<F &>;
    const PausaLimiteNuvem pausa;
    if constexpr (std::is_void_v<R>) {
        async::naUi([&] {
            const teclas_adiantadas::DoTrabalho doTrabalho;
            passo();
        });
    } else {
        std::optional<R> r;
        async::naUi([&] {
            const teclas_adiantadas::DoTrabalho doTrabalho;
            r.emplace(passo());
        });
        return std::move(*r);
    }
}

}  // namespace mesas_nuvem
