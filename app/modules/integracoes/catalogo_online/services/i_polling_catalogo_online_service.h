#pragma once

// The process-wide poller of online-catalogue and digital-menu orders.
class IPollingCatalogoOnlineService {
public:
    virtual ~IPollingCatalogoOnlineService() = default;
    // Does nothing while already running.
    virtual void start() = 0;
    virtual bool isRunning() const = 0;
};

// Until the online catalogue is built: marks itself running, polls nothing.
class PollingCatalogoOnlineServiceVazio : public IPollingCatalogoOnlineService {
public:
    void start() override { running_ = true; }
    bool isRunning() const override { return running_; }

private:
    bool running_ = false;
};
