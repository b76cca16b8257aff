#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <functional>
#include <memory>

using RecordPtr = std::shared_ptr<IBaseDto>;

// Base of the register list controllers: their registration pages report each
// save (deleted false) and deletion (deleted true); the open list page listens.
class OnDataChangedController {
public:
    virtual ~OnDataChangedController() = default;
    using Callback = std::function<void(const RecordPtr &record, bool deleted)>;

    void setOnDataChanged(Callback callback) { onDataChanged_ = std::move(callback); }
    bool hasOnDataChanged() const { return bool(onDataChanged_); }
    void notifyOnDataChanged(const RecordPtr &record, bool deleted) {
        if (onDataChanged_) onDataChanged_(record, deleted);
    }

private:
    Callback onDataChanged_;
};
