#pragma once

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/enums/enum_integrador.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

// The new-order sound, one for the run (held by the application state). The
// order pollers ask it to play once or in a loop for their origin; the boards,
// the cloud sync of sales and the integrations' settings ask it to stop. A
// sound played once is released 5 seconds after it ends. It plays the asset
// "sounds/aviso_sonoro.wav" through the "zantrel/audio" channel and learns of
// the end from the channel's "completed" event, so nothing here blocks.
//
// Callable from any thread: the work is done on the thread the controller
// lives on (the UI thread).
class AvisoSonoroController : public QObject {
public:
    static constexpr const char *kAsset = "sounds/aviso_sonoro.wav";
    static constexpr int kEsperaLiberacaoMs = 5000;

    explicit AvisoSonoroController(std::vector<EnumIntegrador> continuos = {}, QObject *parent = nullptr);
    ~AvisoSonoroController() override;

    // `concluido` runs when the call is done: a single sound released, a
    // continuous one stopped, or at once when a sound was already playing.
    void play(bool continuo, EnumIntegrador integrador, std::function<void()> concluido = {});
    void stop(std::optional<EnumIntegrador> integrador = std::nullopt, bool integradorDesabilitado = false,
              std::function<void()> concluido = {});

    // The current player: none before the first sound.
    bool temPlayer() const { return player_.has_value(); }
    bool tocando() const { return player_ && !player_->liberado; }
    bool loop() const { return player_ && player_->loop; }
    const std::vector<EnumIntegrador> &integradoresContinuos() const { return continuos_; }
    QString toString() const;

private:
    struct Player {
        int numero = 0;
        bool loop = false;
        bool liberado = false;
    };
    void getAudioPlayer(bool continuo);
    void tocar(std::function<void()> concluido);
    void terminouSom();
    void _stop();
    void stopAgora(std::optional<EnumIntegrador> integrador, bool integradorDesabilitado, std::function<void()> concluido);
    template <class F>
    void naThread(F f);

    std::vector<EnumIntegrador> continuos_;
    std::optional<Player> player_;
    int proximoPlayer_ = 0;
    // The play waiting for the end of the sound of player `numeroAoTerminar_`.
    std::function<void()> concluidoPlay_;
    int numeroAoTerminar_ = -1;
};
