/*
 * Plays one sound at a time through a media player created on the first "play". asset_ holds the
 * path whose end is still to be reported; clearing it silences the notice, and both "stop" and a
 * replacement do so before touching the player. The player's signals lead to terminou(), which
 * sends "completed" on the events channel.
 */
#include "plugins/audio/audio_plugin.h"

#include "platform/engine/plugin_registrar.h"
#include "platform/os/paths.h"

#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <utility>

namespace audio {
namespace {

class AudioPlugin : public engine::Plugin {
public:
    explicit AudioPlugin(engine::BinaryMessenger *messenger) : messenger_(messenger) {}

    void handleMethodCall(const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
        if (call.method == "play") {
            const QString asset = call.arguments["asset"].toQString();
            const QString root = QDir(os::Paths::assetsDir()).canonicalPath();
            // The canonical path is empty when the file does not exist, and has ".." and symbolic
            // links resolved, so the prefix test sees the real location. The added slash matters:
            // with root "/x/assets", "../assets2/a.wav" resolves to "/x/assets2/a.wav" and is
            // refused.
            const QString file = QFileInfo(QDir(root).filePath(asset)).canonicalFilePath();
            if (asset.isEmpty() || file.isEmpty() || !file.startsWith(root + '/')) {
                result->error("AUDIO_ERROR", ("Som não encontrado: " + asset).toStdString());
                return;
            }
            play(file, asset, call.arguments["loop"].toBool());
            // Success means playback was requested; a later failure to decode shows up as
            // "completed".
            result->success();
        } else if (call.method == "stop") {
            asset_.clear();
            if (player_) player_->stop();
            result->success();
        } else if (call.method == "isPlaying") {
            result->success(engine::EncodableValue(player_ && player_->playbackState() == QMediaPlayer::PlayingState));
        } else {
            result->notImplemented();
        }
    }

private:
    void play(const QString &file, const QString &asset, bool loop) {
        if (!player_) {
            player_ = std::make_unique<QMediaPlayer>();
            output_ = std::make_unique<QAudioOutput>();
            player_->setAudioOutput(output_.get());
            QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                             [this](QMediaPlayer::MediaStatus status) {
                                 if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) terminou();
                             });
            // One failure can raise both this signal and InvalidMedia; terminou() reports only the
            // first.
            QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(), [this] { terminou(); });
        }
        // The sound being replaced ends without a notice.
        asset_.clear();
        player_->stop();
        asset_ = asset;
        loop_ = loop;
        player_->setLoops(loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
        player_->setSource(QUrl::fromLocalFile(file));
        player_->play();
    }

    // The end of the sound of the last "play", told once.
    void terminou() {
        // A looping sound sends no notice, not even when its playback fails.
        if (asset_.isEmpty() || loop_) return;
        // Emptied before the call goes out, so a second signal for the same sound returns above.
        const QString asset = std::exchange(asset_, QString());
        engine::EncodableMap args;
        args[engine::EncodableValue(std::string("asset"))] = engine::EncodableValue(asset.toStdString());
        engine::MethodChannel(messenger_, kEventsChannelName).invokeMethod("completed", engine::EncodableValue(args));
    }

    engine::BinaryMessenger *messenger_;
    QString asset_;
    bool loop_ = false;
    // Declared so that the player goes before its output.
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace
}  // namespace audio

extern "C" void AudioPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar) {
    engine::registerChannelPlugin(registrar, audio::kChannelName,
                                  std::make_unique<audio::AudioPlugin>(engine::PluginRegistrar::fromRef(registrar)->messenger()));
}
