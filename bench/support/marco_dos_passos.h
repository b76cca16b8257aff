#pragma once

// The moment a step dialog, opened by the action being measured, reaches its
// mark: its first step done (the sale stored) or every step done. The steps
// run inside the dialog's own event loop, started by that action.
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "bench/support/medida.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPropertyNotifier>

#include <optional>

class MarcoDosPassos : public QObject {
public:
    enum class Marco { primeiroPasso, todos };
    explicit MarcoDosPassos(Marco marco) : marco_(marco) { qApp->installEventFilter(this); }
    ~MarcoDosPassos() override { qApp->removeEventFilter(this); }
    // Starts the clock (and the instruction count) of one measure.
    void iniciar() {
        relogio_.start();
        feito_.reset();
        Medida::iniciar();
    }
    // Nanoseconds from iniciar to the mark, once reached.
    std::optional<qint64> feito() const { return feito_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Show)
            if (auto *d = qobject_cast<StepperLoadingDialog *>(o)) {
                StepperLoadingController *c = d->controller();
                if (marco_ == Marco::todos)
                    observador_ = c->operacaoFinalizada.addNotifier([this, c] {
                        if (c->operacaoFinalizada.value()) marcar();
                    });
                else if (const StepPtr passo = c->steps.value().value(0))
                    observador_ = passo->status.addNotifier([this, passo] {
                        if (passo->statusSuccess()) marcar();
                    });
            }
        return QObject::eventFilter(o, e);
    }

private:
    void marcar() {
        if (feito_ || !relogio_.isValid()) return;
        feito_ = relogio_.nsecsElapsed();
        Medida::parar();
    }
    Marco marco_;
    QElapsedTimer relogio_;
    std::optional<qint64> feito_;
    QPropertyNotifier observador_;
};
