#include "app/shared/stores/loading_store.h"

void LoadingStore::run(const std::function<void(LoadingStore &)> &task) {
    setIsLoading(true);
    try {
        task(*this);
    } catch (...) {
        setIsLoading(false);
        resetMessage();
        throw;
    }
    setIsLoading(false);
    resetMessage();
}
