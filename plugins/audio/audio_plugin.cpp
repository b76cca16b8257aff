#include "plugins/audio/audio_plugin.h"

#include "platform/engine/plugin_registrar.h"
#include "platform/os/paths.h"

#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace audio {
namespace {

class AudioPlugin : public engine::Plugin {
public:
    void handleMethodCall(const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
        if (call.method == "play") {
            const QString asset = call.arguments["asset"].toQString();
            const QString root = QDir(os::Paths::assetsDir()).canonicalPath();
            const QString file = QFileInfo(QDir(root).filePath(asset)).canonicalFilePath();
            if (asset.isEmpty() || file.isEmpty() || !file.startsWith(root + '/')) {
                result->error("AUDIO_ERROR", ("Som não encontrado: " + asset).toStdString());
                return;
            }
            play(file, call.arguments["loop"].toBool());
            result->success();
        } else if (call.method == "stop") {
            if (player_) player_->stop();
            result->success();
        } else if (call.method == "isPlaying") {
            result->success(engine::EncodableValue(player_ && player_->playbackState() == QMediaPlayer::PlayingState));
        } else {
            result->notImplemented();
        }
    }

private:
    void play(const QString &file, bool loop) {
        if (!player_) {
            player_ = std::make_unique<QMediaPlayer>();
            output_ = std::make_unique<QAudioOutput>();
            player_->setAudioOutput(output_.get());
        }
        player_->stop();
        player_->setLoops(loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
        player_->setSource(QUrl::fromLocalFile(file));
        player_->play();
    }

    // Declared so that the player goes before its output.
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace
}  // namespace audio

extern "C" void AudioPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar) {
    engine::registerChannelPlugin(registrar, audio::kChannelName, std::make_unique<audio::AudioPlugin>());
}
