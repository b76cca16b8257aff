#include "app/modules/integracoes/delivery/controllers/aviso_sonoro_controller.h"

#include "app/shared/utils/logger.h"
#include "platform/async/error_zone.h"
#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"
#include "plugins/audio/audio_plugin.h"

#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

engine::MethodChannel canal() { return engine::MethodChannel(engine::Engine::instance().messenger(), audio::kChannelName); }
engine::MethodChannel canalEventos() {
    return engine::MethodChannel(engine::Engine::instance().messenger(), audio::kEventsChannelName);
}

// A failed call to the channel reaches the error zone (the daily log): nobody
// waits for the sound.
void chamar(const std::string &metodo, const engine::EncodableValue &args = engine::EncodableValue()) {
    canal().invokeMethod(metodo, args, [metodo](const engine::MethodReply &r) {
        if (r.isSuccess()) return;
        Logger::saveLogFile(QStringLiteral("Aviso sonoro: falha em \"%1\" (%2 %3)")
                                .arg(QString::fromStdString(metodo), QString::fromStdString(r.errorCode),
                                     QString::fromStdString(r.errorMessage)),
                            std::nullopt);
    });
}

}  // namespace

AvisoSonoroController::AvisoSonoroController(std::vector<EnumIntegrador> continuos, QObject *parent)
    : QObject(parent), continuos_(std::move(continuos)) {
    // The shared audio-session settings of other platforms have no
    // counterpart here: playback needs nothing configured first.
    QPointer<AvisoSonoroController> self(this);
    canalEventos().setMethodCallHandler([self](const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> r) {
        if (call.method == "completed" && self) {
            const QString asset = call.arguments["asset"].toQString();
            if (asset == QLatin1String(kAsset)) self->naThread([self] {
                if (self) self->terminouSom();
            });
        }
        r->success();
    });
}

// The events handler stays with the messenger and does nothing once the
// controller is gone (a later controller may have installed its own meanwhile).
AvisoSonoroController::~AvisoSonoroController() = default;

template <class F>
void AvisoSonoroController::naThread(F f) {
    if (QThread::currentThread() == thread()) {
        ErrorZone::run(f);
        return;
    }
    QMetaObject::invokeMethod(this, [f = std::move(f)]() mutable { ErrorZone::run(f); }, Qt::QueuedConnection);
}

void AvisoSonoroController::play(bool continuo, EnumIntegrador integrador, std::function<void()> concluido) {
    naThread([this, continuo, integrador, concluido = std::move(concluido)]() mutable {
        if (continuo && std::find(continuos_.begin(), continuos_.end(), integrador) == continuos_.end())
            continuos_.push_back(integrador);
        if (tocando()) {
            // The sound already running goes on as it is.
            if (concluido) concluido();
            return;
        }
        getAudioPlayer(continuo);
        tocar(std::move(concluido));
    });
}

void AvisoSonoroController::getAudioPlayer(bool continuo) { player_ = Player{++proximoPlayer_, continuo, false}; }

void AvisoSonoroController::tocar(std::function<void()> concluido) {
    concluidoPlay_ = std::move(concluido);
    numeroAoTerminar_ = player_->numero;
    engine::EncodableMap args;
    args[engine::EncodableValue(std::string("asset"))] = engine::EncodableValue(std::string(kAsset));
    args[engine::EncodableValue(std::string("loop"))] = engine::EncodableValue(player_->loop);
    chamar("play", engine::EncodableValue(args));
}

void AvisoSonoroController::terminouSom() {
    // Only the sound of the current player ends the wait; a looped one never ends.
    if (!player_ || player_->liberado || player_->numero != numeroAoTerminar_ || player_->loop) return;
    numeroAoTerminar_ = -1;
    stop(std::nullopt, false, std::exchange(concluidoPlay_, {}));
}

void AvisoSonoroController::stop(std::optional<EnumIntegrador> integrador, bool integradorDesabilitado,
                                 std::function<void()> concluido) {
    naThread([this, integrador, integradorDesabilitado, concluido = std::move(concluido)]() mutable {
        if (player_ && !player_->loop) {
            // A single sound stays a moment after it ends before it is released;
            // a precise timer, as a coarse one may fire a twentieth early.
            QTimer::singleShot(kEsperaLiberacaoMs, Qt::PreciseTimer, this,
                               [this, integrador, integradorDesabilitado, concluido]() mutable {
                                   ErrorZone::run(
                                       [&] { stopAgora(integrador, integradorDesabilitado, std::move(concluido)); });
                               });
            return;
        }
        stopAgora(integrador, integradorDesabilitado, std::move(concluido));
    });
}

void AvisoSonoroController::stopAgora(std::optional<EnumIntegrador> integrador, bool integradorDesabilitado,
                                      std::function<void()> concluido) {
    if (!integrador || !integradorDesabilitado) {
        _stop();
    } else if (continuos_.size() == 1 && continuos_.front() == *integrador) {
        // Only when no other origin still needs the sound.
        _stop();
    }
    if (integrador) continuos_.erase(std::remove(continuos_.begin(), continuos_.end(), *integrador), continuos_.end());
    if (concluido) concluido();
}

void AvisoSonoroController::_stop() {
    if (!player_) return;
    if (!player_->liberado) chamar("stop");
    player_->liberado = true;
    // The play that waited for this sound is done.
    if (numeroAoTerminar_ == player_->numero) {
        numeroAoTerminar_ = -1;
        if (auto f = std::exchange(concluidoPlay_, {})) f();
    }
}

QString AvisoSonoroController::toString() const {
    QStringList origens;
    for (auto i : continuos_) origens << QString::fromStdString(enumTexto(i));
    return QStringLiteral("integradoresContinuos: [%1],\ntocando: %2")
        .arg(origens.join(QStringLiteral(", ")), tocando() ? QStringLiteral("true") : QStringLiteral("false"));
}
