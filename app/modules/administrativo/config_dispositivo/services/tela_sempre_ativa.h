#pragma once

#include <QString>

#include <memory>

// The operating system's keep-screen-on service.
class ITelaSempreAtiva {
public:
    virtual ~ITelaSempreAtiva() = default;
    // Throws AppException when the system refused.
    virtual void ativar(bool ligada) = 0;
    virtual bool ativa() const = 0;
};

// Over the desktop session's screen-saver inhibition (freedesktop
// org.freedesktop.ScreenSaver on the session bus): switching on takes an
// inhibition cookie, switching off hands it back.
class TelaSempreAtivaDbus : public ITelaSempreAtiva {
public:
    explicit TelaSempreAtivaDbus(QString service = QStringLiteral("org.freedesktop.ScreenSaver"),
                                 QString path = QStringLiteral("/org/freedesktop/ScreenSaver"));
    ~TelaSempreAtivaDbus() override;
    void ativar(bool ligada) override;
    bool ativa() const override { return ativa_; }

private:
    QString service_;
    QString path_;
    unsigned cookie_ = 0;
    bool ativa_ = false;
};

// The process's one switch: the setting at start, the device page and any
// screen that keeps the display on for itself share it.
std::shared_ptr<ITelaSempreAtiva> telaSempreAtivaDoSistema();
