/*
 * Narrows the device list to a search and turns each record into a row. DispositivoPage passes the
 * controller and item() to DefaultList; the controller's campos() callbacks read the name and
 * device id out of a record, and either callback may be empty.
 */
#include "app/shared/components/dispositivos/dispositivo_page.h"

#include "app/shared/extensions/string_extensions.h"

Records DispositivoController::where(const Records &all, const QString &search) {
    const QStringList pieces = ext::removerAcentos(search).split(QLatin1Char(' '));
    Records out;
    for (const auto &r : all) {
        const auto nome = campos_.nome ? campos_.nome(r) : std::nullopt;
        bool keep = true;
        // Words match in any order and inside longer ones: "joao cx" keeps "CX-2 João". A blank
        // search leaves no word to test and keeps every record, even one without a name.
        for (const QString &piece : pieces) {
            if (ext::isNullOrWhiteSpace(piece)) continue;
            if (!nome || !ext::removerAcentos(*nome).toLower().contains(piece.toLower())) {
                keep = false;
                break;
            }
        }
        if (keep) out << r;
    }
    return out;
}

DefaultListItem DispositivoPage::item(const DispositivoController &c, const std::optional<QString> &meuId,
                                      const RecordPtr &record) {
    DefaultListItem i;
    i.title = c.campos().nome ? c.campos().nome(record).value_or(QString()) : QString();
    const auto id = c.campos().idDispositivo ? c.campos().idDispositivo(record) : std::nullopt;
    // Both ids must be present, so two missing ids do not count as this terminal.
    if (id && meuId && *id == *meuId) i.title += QStringLiteral(" (Meu dispositivo)");
    i.value = record;
    return i;
}

DispositivoPage::DispositivoPage(std::shared_ptr<DispositivoController> controller,
                                 std::optional<QString> meuIdDispositivo, QWidget *parent)
    : DefaultList(
          controller,
          [c = controller.get(), meuIdDispositivo](const RecordPtr &r) { return item(*c, meuIdDispositivo, r); },
          true, QStringLiteral("Dispositivos"),
          [] {
              Options o;
              o.useSearch = true;
              o.visibilityFloatActionButton = false;
              return o;
          }(),
          parent) {}
