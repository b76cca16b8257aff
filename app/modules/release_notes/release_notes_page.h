#pragma once

#include "app/modules/release_notes/release_notes_controller.h"

#include <QWidget>

#include <memory>

class QStackedLayout;

// "Histórico de versões": the notes of every version, fetched anew each time
// the page is built.
class ReleaseNotesPage : public QWidget {
    Q_OBJECT
public:
    explicit ReleaseNotesPage(std::shared_ptr<ReleaseNotesController> controller, QWidget *parent = nullptr);
    ~ReleaseNotesPage() override;
    bool carregando() const { return carregando_; }

signals:
    void carregado();

private:
    void mostrar(const std::vector<ReleaseNote> &notes);
    std::shared_ptr<ReleaseNotesController> controller_;
    QStackedLayout *stack_;
    bool carregando_ = true;
};
