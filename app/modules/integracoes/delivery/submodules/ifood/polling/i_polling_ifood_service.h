#pragma once

// The process-wide poller of iFood order events (every 30 seconds). Any
// thread may call it; its timer lives on the UI thread.
class IPollingIFoodService {
public:
    virtual ~IPollingIFoodService() = default;
    // Does nothing while already running.
    virtual void start() = 0;
    // Polling ends at the next tick; a poll already running finishes.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    bool stopped() const { return !isRunning(); }
};

// For a dashboard built without the iFood integration: marks itself running, polls nothing.
class PollingIFoodServiceVazio : public IPollingIFoodService {
public:
    void start() override { running_ = true; }
    void stop() override { running_ = false; }
    bool isRunning() const override { return running_; }

private:
    bool running_ = false;
};
