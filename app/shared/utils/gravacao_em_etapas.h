#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// A write split so that its network part never runs on the screen's thread:
// `naRede` runs on a worker behind a progress (the cloud, the authority and
// the file; no store nor widget touched there), then `depois` runs back on the
// screen's thread (stores, lists). `depois` runs also when `naRede` failed,
// so that what was stored before the failure is kept; the failure is raised
// after it. Whatever `depois` needs from `naRede` they share by capture.
struct GravacaoEmEtapas {
    std::function<void()> naRede;
    std::function<void()> depois = {};

    // Both steps here, in order (a caller already off the screen's thread, a test).
    void executarAqui() const {
        std::exception_ptr falha;
        try {
            if (naRede) naRede();
        } catch (...) {
            falha = std::current_exception();
        }
        if (depois) depois();
        if (falha) std::rethrow_exception(falha);
    }
};

// The usual save of one record: `gravar(dto)` on the worker (the service's
// saveOrUpdate), its answer to `aplicar` back on the screen's thread.
template <class Dto, class Gravar, class Aplicar>
GravacaoEmEtapas gravacaoDe(Dto dto, Gravar gravar, Aplicar aplicar) {
    auto salvo = std::make_shared<std::optional<Dto>>();
    return {[dto = std::move(dto), gravar = std::move(gravar), salvo] { salvo->emplace(gravar(dto)); },
            [aplicar = std::move(aplicar), salvo] {
                if (*salvo) aplicar(**salvo);
            }};
}

// The usual delete of one record: `excluir(dto)` on the worker, then
// `aplicar(dto)` back on the screen's thread once it went through.
template <class Dto, class Excluir, class Aplicar>
GravacaoEmEtapas exclusaoDe(Dto dto, Excluir excluir, Aplicar aplicar) {
    auto registro = std::make_shared<Dto>(std::move(dto));
    auto feito = std::make_shared<bool>(false);
    return {[registro, excluir = std::move(excluir), feito] {
                excluir(*registro);
                *feito = true;
            },
            [registro, aplicar = std::move(aplicar), feito] {
                if (*feito) aplicar(*registro);
            }};
}
