#include "app/modules/release_notes/release_notes_controller.h"

#include "app/shared/api/urls.h"
#include "libs/kordan/src/http/http_client.h"
#include "platform/json/json_depth.h"

std::vector<ReleaseNote> ReleaseNotesController::fetch() const {
    try {
        QString base = baseUrl_ ? *baseUrl_ : urls::requiredSetting(kUrlSetting, QStringLiteral("Endereço do histórico de versões"));
        if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
        kordan::HttpRequest request;
        request.url = (base + QStringLiteral("api/Item/historico/1")).toStdString();
        const kordan::HttpResponse response = kordan::HttpClient::perform(request);
        if (response.status != 200) return {};
        // The notes are read recursively: a history nested past the guard is refused whole.
        const auto json = parseOutsideJson(response.body);
        std::vector<ReleaseNote> notes;
        if (json.is_null()) return notes;
        if (!json.is_array()) return {};
        for (const auto &element : json) notes.push_back(ReleaseNote::fromJson(element));
        return notes;
    } catch (...) {
        // Whatever went wrong, the page shows its empty state.
        return {};
    }
}
