#pragma once

#include "app/modules/nota_fiscal_pendente/controllers/nota_fiscal_pendente_by_serie_controller.h"
#include "platform/observable/observable.h"

#include <QWidget>

class LoadWidget;
class NenhumRegistroWidget;
class QVBoxLayout;
class QScrollArea;

// "Séries": the numbers the authority already held that the shop has not
// marked dealt with, then, per series, how many unarchived offline notes
// still wait; a tap opens the pending notes of that series.
class NotaFiscalPendenteBySeriePage : public QWidget {
    Q_OBJECT
public:
    explicit NotaFiscalPendenteBySeriePage(std::shared_ptr<NotaFiscalPendenteBySerieController> controller, QWidget *parent = nullptr);
    NotaFiscalPendenteBySerieController &controller() const { return *controller_; }
    // The rows' widgets, in order.
    QList<QWidget *> linhas() const;
    // The notices of numbers the authority already held, in order.
    QList<QWidget *> avisos() const;
    NenhumRegistroWidget *vazio() const { return vazio_; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void redesenhar();
    void resolver(const AvisoNumerosUsados &aviso);
    std::shared_ptr<NotaFiscalPendenteBySerieController> controller_;
    QScrollArea *scroll_;
    QVBoxLayout *lista_;
    NenhumRegistroWidget *vazio_;
    LoadWidget *carregando_;
    std::vector<observable::Reaction> reacoes_;
};
