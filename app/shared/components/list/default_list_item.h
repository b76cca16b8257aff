#pragma once

#include "app/shared/components/list/on_data_changed_controller.h"

#include <QIcon>
#include <QString>

#include <functional>

// One row of a list page: the tile the screen builds for a record (title,
// subtitle, leading icon, trailing text) and the record it stands for. The page
// sets onTap.
struct DefaultListItem {
    QString title = {};
    QString subtitle = {};
    QIcon leading = {};
    QString trailing = {};
    RecordPtr value = {};
    std::function<void()> onTap = {};
    QString key = {};
};

// Information tile shown above the rows.
struct DefaultListInfo {
    QString title;
    QString text;
};
