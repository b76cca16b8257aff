#pragma once

// A settings or register page's write whose cloud part (the record sent to
// the cloud base, or the tax authority's answer) runs on a worker behind the
// progress, which is on screen at once, within the cloud's time limit
// (LimiteDeTempoNuvem, ending in its Portuguese message); the answer, or the
// failure, back on the screen's thread for the page to apply. The work
// touches no store or widget.
#include "app/modules/mesas_comandas/services/nuvem_com_progresso.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <functional>
#include <utility>

namespace gravacao_na_nuvem {

inline QString textoSalvando() {
    return BaseDtoFields::cloudSyncActive() ? QStringLiteral("Salvando na nuvem...") : QStringLiteral("Salvando...");
}

template <class T>
T executar(QWidget *ctx, const QString &texto, std::function<T()> trabalho) {
    return mesas_nuvem::comProgresso<T>(ctx, texto, std::move(trabalho));
}

// The usual save of one record: `gravar(dto)` on the worker, its answer here.
template <class Dto, class Gravar>
Dto salvar(QWidget *ctx, Dto dto, Gravar gravar) {
    return executar<Dto>(ctx, textoSalvando(), [dto = std::move(dto), gravar]() { return gravar(dto); });
}

// A settings page's save through its controller C: the record C gives
// (configParaGravar, checked on the screen's thread) written on the worker
// (gravarConfig), then the page closed (fecharAposGravar).
template <class C>
void salvarConfiguracao(QWidget *ctx, std::shared_ptr<C> c) {
    salvar(ctx, c->configParaGravar(), [c](const auto &registro) { return c->gravarConfig(registro); });
    c->fecharAposGravar();
}

}  // namespace gravacao_na_nuvem
