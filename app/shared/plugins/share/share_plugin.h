#pragma once

#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"

#include <QFileInfo>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct SharePluginResponse {
    std::optional<QString> location;  // the link (cloud) or the chosen path (local)
    EnumSharingMode mode = EnumSharingMode::SO;
};

// Sharing of files: a download link (AWS) or a copy saved where the user
// chooses (SO). UI thread.
class SharePlugin {
public:
    virtual ~SharePlugin() = default;
    virtual std::optional<SharePluginResponse> shareFiles(const QList<QFileInfo> &files, const QString &title,
                                                          std::optional<EnumSharingMode> mode = std::nullopt) = 0;
    static SharePlugin &instance();
};

class SharePluginFilePicker : public SharePlugin {
public:
    std::optional<SharePluginResponse> shareFiles(const QList<QFileInfo> &files, const QString &title,
                                                  std::optional<EnumSharingMode> mode = std::nullopt) override;

    // Tests replace the dialogs: the save-file question (answers the path or
    // nothing) and the link dialog.
    static void setSaveDialogForTesting(std::function<std::optional<QString>(QWidget *, const QString &)> dialog);
    static void setLinkDialogForTesting(std::function<void(QWidget *, const QString &, const QString &)> dialog);
};
