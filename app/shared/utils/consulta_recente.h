#pragma once

// A screen's query run off the UI thread, so the window keeps drawing (its
// overlay too) while it runs; only the newest one is applied: a query asked
// while another runs supersedes it. Answers reach the owner only while this
// object lives.
#include "platform/async/async.h"
#include "platform/async/error_zone.h"
#include "platform/observable/observable.h"

#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

class ConsultaRecente {
public:
    // How a query ended: null when it succeeded, else its failure.
    using Concluido = std::function<void(std::exception_ptr)>;

    // `trabalho` runs on a worker; on the UI thread `aplicar` takes its answer,
    // or `falhou` runs for its failure, each as one batched action, and then
    // `concluido` hears how it ended (without one, a failure goes to the error
    // zone).
    template <class Trabalho, class Aplicar>
    void rodar(Trabalho trabalho, Aplicar aplicar, std::function<void()> falhou, Concluido concluido) {
        const int vez = ++vez_;
        auto terminar = [concluido](std::exception_ptr erro) {
            if (concluido) concluido(erro);
            else if (erro) ErrorZone::report(erro);
        };
        async::run(
            contexto_.get(), std::move(trabalho),
            [this, vez, aplicar = std::move(aplicar), terminar](auto resposta) mutable {
                if (vez != vez_) return;
                {
                    observable::Action batch;
                    aplicar(std::move(resposta));
                }
                terminar(nullptr);
            },
            async::Options().onError([this, vez, falhou, terminar](std::exception_ptr erro) {
                if (vez != vez_) return;
                if (falhou) {
                    observable::Action batch;
                    falhou();
                }
                terminar(erro);
            }));
    }

private:
    std::unique_ptr<QObject> contexto_ = std::make_unique<QObject>();
    int vez_ = 0;
};
