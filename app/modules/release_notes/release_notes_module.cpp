/*
 * Registers a lazily created history controller and a root route whose factory hands that
 * controller to a new page.
 */
#include "app/modules/release_notes/release_notes_module.h"

#include "app/modules/release_notes/release_notes_page.h"
#include "platform/modular/modular.h"

void ReleaseNotesModule::binds(modular::Binds &b) { b.lazySingleton<ReleaseNotesController>(); }

void ReleaseNotesModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &) {
        return new ReleaseNotesPage(modular::Modular::get<ReleaseNotesController>());
    });
}
