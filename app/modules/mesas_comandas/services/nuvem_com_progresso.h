#pragma once

// The cloud's part of work a waiter waits on (a table's check, a move): on a
// worker behind the progress dialog, which is on screen at once, within the
// tables' time limit (LimiteDeTempoNuvem); its answer, or its failure, back
// on the screen's thread. The work touches no store or widget.
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/modules/mesas_comandas/services/nuvem_na_tela.h"

#include <functional>

namespace mesas_nuvem {

template <class T>
T comProgresso(QWidget *ctx, const QString &texto, std::function<T()> trabalho) {
    return LoadingDialog::inProgress<T>(ctx, texto,
                                        std::function<T(LoadingDialogController &)>([trabalho](LoadingDialogController &) -> T {
                                            const LimiteDeTempoNuvem limite;
                                            return trabalho();
                                        }));
}

}  // namespace mesas_nuvem
