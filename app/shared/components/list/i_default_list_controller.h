#pragma once

#include "app/shared/components/list/on_data_changed_controller.h"

#include <QList>
#include <QString>

using Records = QList<RecordPtr>;

// What a register list page needs of its controller.
class IDefaultListController : public OnDataChangedController {
public:
    // All records in display order. Runs on a worker thread: blocking reads
    // are fine, widgets and stores are not.
    virtual Records fetch() = 0;
    // The records that fit the search text (empty text: no search), in the
    // order to show them. For long lists it runs on a worker thread over a
    // snapshot, so it must depend only on its arguments.
    virtual Records where(const Records &all, const QString &search) = 0;
    // Reorders the list in place after a record was added or replaced.
    virtual void sort(Records &all) = 0;
    // A row was tapped (not in choosing mode).
    virtual void onTap(const RecordPtr &record) = 0;
    // The add button was pressed.
    virtual void addItem() = 0;
};
