#pragma once

// The process-wide poller of online-catalogue and digital-menu orders. Any
// thread may call it; its timer lives on the UI thread.
class IPollingCatalogoOnlineService {
public:
    virtual ~IPollingCatalogoOnlineService() = default;
    // Does nothing while already running.
    virtual void start() = 0;
    // Polling ends at the next tick; a cycle already running finishes.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    bool stopped() const { return !isRunning(); }
};
