#include "platform/os/entradas_x11.h"

#include "platform/os/desktop.h"

#include <QCoreApplication>

#include <limits>

namespace os {

void RelogioDasEntradas::acertar(qint64 carimbo) {
    if (carimbo <= 0) return;
    const qint64 d = agora_() - carimbo;
    // The window system's clock ran over (it counts 32 bits of ms).
    if (!atraso_ || d < *atraso_ || d > *atraso_ + (qint64(1) << 31)) atraso_ = d;
}

qint64 RelogioDasEntradas::feitoEm(qint64 carimbo) {
    const qint64 t = agora_();
    if (carimbo <= 0) return t;
    acertar(carimbo);
    return std::min(t, carimbo + *atraso_);
}

qint64 RelogioDasEntradas::noRelogio(qint64 carimbo) {
    if (!relogio_) return feitoEm(carimbo);
    return *relogio_ + qint32(quint32(carimbo) - quint32(*relogio_));
}

qint64 RelogioDasEntradas::noRelogioDe(qint64 processo) {
    if (processo <= 0) return std::numeric_limits<qint64>::min();
    if (!relogio_) return processo;
    if (!atraso_) return std::numeric_limits<qint64>::min();
    return noRelogio(processo - *atraso_);
}

qint64 RelogioDasEntradas::agoraNoRelogio(const std::function<std::optional<quint32>()> &hora) {
    if (relogio_)
        if (const std::optional<quint32> x = hora()) {
            servidor(*x);
            return *relogio_;
        }
    if (relogio_ && atraso_) return agora_() - *atraso_;
    return relogio_ ? *relogio_ : agora_();
}

qint64 RelogioDasEntradas::agoraLido() {
    if (!relogio_) return agora_();
    return atraso_ ? noRelogio(agora_() - *atraso_) : *relogio_;
}

std::optional<bool> CopiasDeClique::copia(quint32 tempo, quint32 botao, bool prensa, quint16 dispositivo, bool mestre, quint64 *depoisDe) {
    const auto este = std::make_tuple(tempo, botao, prensa);
    for (Lido &l : lidos_)
        if (l.evento == este && !l.dispositivos.contains(dispositivo)) {
            l.dispositivos.insert(dispositivo);
            l.mestre = l.mestre || mestre;
            if (mestre && depoisDe) *depoisDe = l.ordem;
            return l.tomado;
        }
    // Its copy read long after it, many clicks between (read ahead while the
    // program was busy): it goes as that one went, refused or taken with it,
    // not again.
    for (auto l = semCopia_.begin(); l != semCopia_.end(); ++l)
        if (l->evento == este && !l->dispositivos.contains(dispositivo)) {
            const bool tomado = l->tomado;
            semCopia_.erase(l);
            return tomado;
        }
    return std::nullopt;
}

quint64 CopiasDeClique::lido(quint32 tempo, quint32 botao, bool prensa, quint16 dispositivo, bool tomado, bool mestre) {
    lidos_.push_back(Lido{std::make_tuple(tempo, botao, prensa), {dispositivo}, tomado, ++lidosAte_, mestre});
    if (lidos_.size() <= 8) return lidosAte_;
    // Past the last ones, kept while its copy from the other device is still to come.
    if (lidos_.front().dispositivos.size() == 1) semCopia_.push_back(std::move(lidos_.front()));
    lidos_.pop_front();
    if (semCopia_.size() > limite_) semCopia_.pop_front();
    return lidosAte_;
}

const CopiasDeClique::Lido *CopiasDeClique::lidoDe(quint64 ordem) const {
    if (!ordem) return nullptr;
    for (const std::deque<Lido> *onde : {&lidos_, &semCopia_})
        for (const Lido &l : *onde)
            if (l.ordem == ordem) return &l;
    return nullptr;
}

bool CopiasDeClique::semMestre(quint64 ordem) const {
    const Lido *l = lidoDe(ordem);
    return l && !l->mestre;
}

bool CopiasDeClique::perdida(quint64 ordem, quint64 depois) const {
    const Lido *l = lidoDe(ordem);
    if (!l || l->mestre || l->dispositivos.size() != 1) return false;
    if (!depois) return true;
    const Lido *d = lidoDe(depois);
    return d && l->ordem < d->ordem && d->dispositivos.contains(*l->dispositivos.begin());
}

void CopiasDeClique::tomar(quint64 ordem) {
    if (const Lido *l = lidoDe(ordem)) const_cast<Lido *>(l)->tomado = true;
}

void CopiasDeClique::tomarUltimo() {
    if (!lidos_.empty()) lidos_.back().tomado = true;
}

bool CopiasDeClique::doServidor(quint32 tempo, quint32 botao, bool prensa) const {
    const auto este = std::make_tuple(tempo, botao, prensa);
    return std::any_of(lidos_.begin(), lidos_.end(), [&](const Lido &l) { return l.evento == este; });
}

bool InicioDosCliques::prensa(ulong tempo, QPointF tela, ulong intervalo, int arrasto) {
    const bool mesmo = !inicios_.empty() && doMesmo(ultima_.first, ultima_.second, tempo, tela, intervalo, arrasto);
    const ulong inicio = mesmo ? inicios_.back().second : tempo;
    ultima_ = {tempo, tela};
    inicios_.emplace_back(tempo, inicio);
    if (inicios_.size() > 16) inicios_.pop_front();
    return mesmo;
}

ulong InicioDosCliques::inicioDe(ulong tempo) const {
    for (const auto &[t, inicio] : inicios_)
        if (t == tempo) return inicio;
    return tempo;
}

bool teclaModificadora(int tecla) {
    switch (tecla) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

std::optional<TeclaMapeada> TecladoLido::ler(quint8 codigo, quint16 estado) {
    auto i = teclado_.find({codigo, estado});
    // Not read before (the day's first 3, a shifted key): the keyboard's
    // map reads it, as the platform would have.
    if (i == teclado_.end())
        if (const std::optional<TeclaMapeada> m = mapearTecla(codigo, estado)) i = teclado_.emplace(std::pair<quint32, quint32>{codigo, estado}, *m).first;
    if (i == teclado_.end()) return std::nullopt;
    return i->second;
}

bool TecladoLido::modificadora(quint8 codigo, quint16 estado) const {
    // The keyboard's modifier keys, by code (read once: a keyboard mapped
    // anew later keeps them where they are on every common layout).
    static const QSet<quint8> modificadoras = modifierKeys();
    const auto i = teclado_.find({codigo, estado});
    return i != teclado_.end() ? teclaModificadora(i->second.tecla) : modificadoras.contains(codigo);
}

namespace {

// A key down for less than this since its press is not yet repeating: the
// keyboard's repeat delay, a little less for the clock's steps (its first
// repeat comes at the delay). A press read late, its release and it in one
// millisecond, can come well after its own press when the machine is loaded.
ulong segurada() {
    static const ulong s = [] {
        const int atraso = keyRepeatDelay();
        return atraso > 0 ? ulong(atraso) * 9 / 10 : ulong(200);
    }();
    return s;
}

}  // namespace

bool repeticao(const DoServidor &d, qint64 atraso) {
    if (!d.prensadaEm) return d.marcada;
    if (d.tempo - *d.prensadaEm < atraso) return false;
    if (d.marcada) return true;
    if (d.prensa) return d.soltaEm == d.tempo;
    return d.abaixo && d.abaixo();
}

bool Prensadas::propria(QObject *o, QKeyEvent *k) {
    const QEvent::Type t = k->type();
    if (t == QEvent::ShortcutOverride || k->nativeScanCode() == 0 || !k->spontaneous()) return false;
    const quint32 codigo = k->nativeScanCode();
    DoServidor d;
    d.prensa = t == QEvent::KeyPress;
    d.tempo = qint64(k->timestamp());
    d.marcada = k->isAutoRepeat();
    if (const auto p = prensadas_.find(codigo); p != prensadas_.end()) d.prensadaEm = qint64(p->second);
    if (const auto s = soltas_.find(codigo); s != soltas_.end()) d.soltaEm = qint64(s->second);
    d.abaixo = [codigo] { return keyDown(quint8(codigo)); };
    const bool repete = repeticao(d, qint64(segurada()));
    if (t == QEvent::KeyRelease) {
        soltas_[codigo] = k->timestamp();
    } else if (!repete) {
        prensadas_[codigo] = k->timestamp();
        soltas_.erase(codigo);
    }
    if (repete == k->isAutoRepeat()) return false;
    QKeyEvent propria(t, k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(), k->nativeModifiers(), k->text(), repete,
                      k->count());
    propria.setTimestamp(k->timestamp());
    QCoreApplication::sendEvent(o, &propria);
    k->setAccepted(propria.isAccepted());
    return true;
}

void Prensadas::lida(quint32 codigo, ulong tempo, bool prensa) {
    if (prensa) soltas_.erase(codigo);
    else soltas_[codigo] = tempo;
}

TeclaDeFechar::Leitura TeclaDeFechar::ler(const QKeyEvent &k) {
    const bool fechada = k.type() == QEvent::KeyRelease && fechadas_.remove(k.nativeScanCode());
    if (!fecha(k) && !fechada) return Leitura::outra;
    if (k.type() == QEvent::KeyRelease || k.isAutoRepeat()) return Leitura::tomada;
    // Its shortcut check and its press: one for the two.
    if (fechadas_.contains(k.nativeScanCode()) && k.nativeScanCode() != 0) return Leitura::tomada;
    fechadas_.insert(k.nativeScanCode());
    return Leitura::primeira;
}

}  // namespace os
