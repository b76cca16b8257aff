/*
 * Shows the version history, starting with a loading indicator and replacing it once the notes
 * arrive. The constructor starts the fetch as a background job, and both its result and its error
 * end in mostrar(). That method puts either a scrollable list or an empty-state message on the
 * stack, clears the loading flag and then emits carregado().
 */
#include "app/modules/release_notes/release_notes_page.h"

#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "platform/async/async.h"
#include "platform/modular/modular.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

ReleaseNotesPage::ReleaseNotesPage(std::shared_ptr<ReleaseNotesController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AppBarWidget(QStringLiteral("Histórico de versões")));
    auto *body = new QWidget;
    stack_ = new QStackedLayout(body);
    stack_->addWidget(new LoadWidget(true, QStringLiteral("Carregando..."), true));
    layout->addWidget(body, 1);

    // The job holds its own reference to the controller and never touches the page, so the fetch
    // does not depend on the page's lifetime.
    auto controller_copy = controller_;
    async::run(
        this, [controller_copy](async::Job &) { return controller_copy->fetch(); },
        [this](std::vector<ReleaseNote> notes) { mostrar(notes); },
        async::Options().onError([this](std::exception_ptr) { mostrar({}); }));
}

// Its own instance only, never that of a page opened since.
ReleaseNotesPage::~ReleaseNotesPage() { modular::Modular::injector().dispose(controller_); }

void ReleaseNotesPage::mostrar(const std::vector<ReleaseNote> &notes) {
    QWidget *content;
    // fetch() returns an empty list on failure, so a failure and a history without notes show the
    // same message.
    if (notes.empty()) {
        content = new NenhumRegistroWidget(QStringLiteral("Não foi possível carregar as novidades da versão."));
    } else {
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("historico"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *column = new QWidget;
        auto *columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(15, 15, 15, 15);
        columnLayout->setSpacing(0);
        for (const auto &note : notes) {
            columnLayout->addWidget(new ReleaseNoteWidget(note, true));
            columnLayout->addSpacing(15);
        }
        // Takes up the spare height, keeping a short history at the top.
        columnLayout->addStretch(1);
        scroll->setWidget(column);
        content = scroll;
    }
    stack_->addWidget(content);
    stack_->setCurrentWidget(content);
    // Cleared before the signal, so a slot that asks carregando() already gets false.
    carregando_ = false;
    emit carregado();
}
