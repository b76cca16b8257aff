#pragma once

#include "app/modules/release_notes/release_note.h"

#include <vector>

// Reads the version history from the maker's version-history service
// (setting HISTORICO_VERSOES_API_URL). Blocking: call off the UI thread.
class ReleaseNotesController {
public:
    static constexpr const char *kUrlSetting = "HISTORICO_VERSOES_API_URL";
    explicit ReleaseNotesController(std::optional<QString> baseUrl = std::nullopt) : baseUrl_(std::move(baseUrl)) {}

    // The notes in the service's order; empty on any failure.
    std::vector<ReleaseNote> fetch() const;

private:
    std::optional<QString> baseUrl_;
};
