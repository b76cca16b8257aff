/*
 * Splits a JSON array into its elements one byte at a time and turns those that hold an order into
 * records. consumir feeds Estado::byte, which finds where an element starts and ends; guardar
 * holds its bytes and fechar parses them once it is complete. An element over the size cap or
 * nested too deep goes through two chained Membros readers instead: the outer one unescapes the
 * "Pedido" text, the inner one reads that text as JSON. Progress lives in Estado between calls, so
 * the input may be split at any byte. concluir comes last and once, since it moves the orders out.
 */
#include "app/modules/integracoes/delivery/components/importar_pedido/leitor_novos_pedidos.h"

#include "app/shared/exceptions/app_exception.h"
#include "platform/json/json_depth.h"

#include <QLocale>

#include <algorithm>
#include <functional>

namespace {

// Bounds the memory a member name can take. A name cut at 64 bytes is still far longer than
// "Pedido", "Id" or "MesaComanda", so cutting cannot make it match one of them.
constexpr size_t kMaxChave = 64;
constexpr size_t kMaxIdTexto = 64;

bool branco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends the code point in one to four bytes, six bits in each continuation byte: U+20AC gives E2
// 82 AC.
void utf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Where a byte of JSON text stands: inside a string or not, and how deep in
// objects and arrays.
struct Profundidade {
    long nivel = 0;
    bool aspas = false, escape = false;
    void operator()(char c) {
        // Brackets count only outside strings, and a quote after a backslash does not close one:
        // in {"a":"}\""} only the last brace lowers the level.
        if (aspas) {
            if (escape) escape = false;
            else if (c == '\\') escape = true;
            else if (c == '"') aspas = false;
        } else if (c == '"') {
            aspas = true;
        } else if (c == '{' || c == '[') {
            ++nivel;
        } else if (c == '}' || c == ']') {
            --nivel;
        }
    }
    // Outside every string, object and array.
    bool fora() const { return !aspas && nivel == 0; }
};

// The content of a JSON string, unescaped byte by byte (a \u escape gives its
// UTF-8 bytes; a lone surrogate, U+FFFD).
class Desescape {
public:
    // Answers the bytes the input byte completes (none while an escape runs).
    template <class F>
    void operator()(char c, F &&saida) {
        if (u_ >= 0) {
            const int h = hex(c);
            if (h < 0) {
                u_ = -1;
                emitir(0xFFFD, saida);
                return;
            }
            cp_ = (cp_ << 4) | char32_t(h);
            if (++u_ < 4) return;
            u_ = -1;
            if (cp_ >= 0xD800 && cp_ <= 0xDBFF) {
                if (alto_) emitir(0xFFFD, saida);
                // A high surrogate is no character by itself: it waits in alto_ for the escape
                // that follows.
                alto_ = cp_;
                return;
            }
            if (cp_ >= 0xDC00 && cp_ <= 0xDFFF) {
                if (!alto_) return emitir(0xFFFD, saida);
                // Joins the two halves, ten bits from each: D83D and DE00 give 0x10000 + 0xF400 +
                // 0x200 = U+1F600.
                const char32_t cp = 0x10000 + ((alto_ - 0xD800) << 10) + (cp_ - 0xDC00);
                // Cleared before emitir, which would otherwise take the high half as unpaired and
                // write U+FFFD ahead of the character.
                alto_ = 0;
                return emitir(cp, saida);
            }
            return emitir(cp_, saida);
        }
        if (escape_) {
            escape_ = false;
            switch (c) {
            case 'u': u_ = 0; cp_ = 0; return;
            case 'b': return emitir('\b', saida);
            case 'f': return emitir('\f', saida);
            case 'n': return emitir('\n', saida);
            case 'r': return emitir('\r', saida);
            case 't': return emitir('\t', saida);
            default: return emitir(char32_t(static_cast<unsigned char>(c)), saida);
            }
        }
        if (c == '\\') {
            escape_ = true;
            return;
        }
        if (alto_) emitir(0xFFFD, saida);
        alto_ = 0;
        saida(c);
    }

private:
    template <class F>
    void emitir(char32_t cp, F &saida) {
        // A high surrogate still waiting when another character comes has lost its pair, so its
        // U+FFFD goes out first, in text order.
        if (alto_ && !(cp >= 0xDC00 && cp <= 0xDFFF)) {
            alto_ = 0;
            std::string s;
            utf8(s, 0xFFFD);
            for (char b : s) saida(b);
        }
        std::string s;
        utf8(s, cp);
        for (char b : s) saida(b);
    }
    bool escape_ = false;
    int u_ = -1;
    char32_t cp_ = 0;
    char32_t alto_ = 0;
};

// Follows the JSON text of one object byte by byte, holding only the name of
// the member it is in: at each top-level member it reports the name and the
// value's first byte, then the value's bytes (a string's content unescaped,
// a number's or a word's text; nothing of a nested value).
class Membros {
public:
    using Inicio = std::function<void(const std::string &chave, char primeiro)>;
    using Byte = std::function<void(const std::string &chave, char c)>;
    Membros(Inicio inicio, Byte byte) : inicio_(std::move(inicio)), byte_(std::move(byte)) {}

    // One state per position in the object. Bytes after its closing brace are ignored, and text
    // that does not start with a brace reports no member.
    void operator()(char c) {
        switch (estado_) {
        case E::Antes:
            if (c == '{') estado_ = E::AntesChave;
            else if (!branco(c)) estado_ = E::Fora;
            return;
        case E::AntesChave:
            if (c == '"') {
                chave_.clear();
                estado_ = E::Chave;
            } else if (c == '}') {
                estado_ = E::Fora;
            } else if (!branco(c) && c != ',') {
                estado_ = E::Fora;
            }
            return;
        case E::Chave:
            // The escape flag is false whenever a string closes, so it needs no reset for the next
            // one. In \\" the second backslash clears it and the quote ends the name.
            if (c == '"' && !escapeChave_) {
                estado_ = E::DoisPontos;
                return;
            }
            escapeChave_ = !escapeChave_ && c == '\\';
            if (chave_.size() < kMaxChave) chave_ += c;
            return;
        case E::DoisPontos:
            if (c == ':') estado_ = E::AntesValor;
            return;
        case E::AntesValor:
            if (branco(c)) return;
            inicio_(chave_, c);
            if (c == '"') {
                estado_ = E::Texto;
                texto_ = Desescape();
            } else if (c == '{' || c == '[') {
                estado_ = E::Aninhado;
                // Starts at level 1 because the opening bracket has already been consumed here;
                // the value ends when the level is back to 0.
                profundidade_ = Profundidade{1};
            } else {
                estado_ = E::Escalar;
                // A number or word has no opening mark, so its first byte is also content; the
                // quote of a string is not passed on.
                byte_(chave_, c);
            }
            return;
        case E::Texto:
            if (c == '"' && !escapeTexto_) {
                estado_ = E::DepoisValor;
                return;
            }
            escapeTexto_ = !escapeTexto_ && c == '\\';
            texto_(c, [this](char b) { byte_(chave_, b); });
            return;
        case E::Escalar:
            // A scalar has no closing mark: the comma or brace that ends it also belongs to the
            // object, so it must move the state on here.
            if (c == ',') estado_ = E::AntesChave;
            else if (c == '}') estado_ = E::Fora;
            else if (branco(c)) estado_ = E::DepoisValor;
            else byte_(chave_, c);
            return;
        case E::Aninhado:
            profundidade_(c);
            if (profundidade_.fora()) estado_ = E::DepoisValor;
            return;
        case E::DepoisValor:
            if (c == ',') estado_ = E::AntesChave;
            else if (c == '}') estado_ = E::Fora;
            return;
        case E::Fora:
            return;
        }
    }

private:
    enum class E { Antes, AntesChave, Chave, DoisPontos, AntesValor, Texto, Escalar, Aninhado, DepoisValor, Fora };
    E estado_ = E::Antes;
    std::string chave_;
    bool escapeChave_ = false;
    bool escapeTexto_ = false;
    Desescape texto_;
    Profundidade profundidade_;
    Inicio inicio_;
    Byte byte_;
};

// Counts 1024 * 1024 bytes to the megabyte and uses Brazilian notation: 5242880 bytes gives "5,0".
QString megabytes(size_t bytes) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

}  // namespace

// What one element of the list holds while it arrives.
struct Elemento {
    std::string texto;  // the element's bytes while they fit; a cut copy of a larger one
    size_t tamanho = 0;
    bool grande = false;
    // Followed once the element is too large to hold: its "Pedido" text (a
    // cut copy and its digest) and, inside it, the order's "Id" and "MesaComanda".
    bool temPedido = false;
    bool pedidoNulo = false;
    bool pedidoTexto = false;
    std::string pedido;
    size_t tamanhoPedido = 0;
    QCryptographicHash resumo{QCryptographicHash::Sha1};
    std::string aResumir;
    std::string id;
    bool idTexto = false;
    bool menuDigital = false;
    std::unique_ptr<Membros> doPedido;
    Membros membros;

    // The callbacks capture this, so an Elemento must stay at the address where it was built;
    // Estado holds it through a unique_ptr.
    Elemento()
        : membros(
              [this](const std::string &chave, char primeiro) {
                  if (chave != "Pedido") return;
                  temPedido = true;
                  // The first byte is enough to tell the kind of value: among JSON values only
                  // null starts with n, and only a string with a quote.
                  pedidoNulo = primeiro == 'n';
                  pedidoTexto = primeiro == '"';
                  pedido.clear();
                  tamanhoPedido = 0;
                  resumo.reset();
                  aResumir.clear();
                  // Reads the order inside the string. From "Pedido":"{\"Id\":7}" the outer reader
                  // passes on {"Id":7}, and this one reports Id with the byte 7.
                  doPedido = std::make_unique<Membros>(
                      [this](const std::string &k, char p) {
                          if (k == "Id") {
                              id.clear();
                              idTexto = p == '"';
                          } else if (k == "MesaComanda") {
                              menuDigital = p != 'n';
                          }
                      },
                      [this](const std::string &k, char b) {
                          if (k == "Id" && id.size() < kMaxIdTexto) id += b;
                      });
              },
              [this](const std::string &chave, char c) {
                  if (chave != "Pedido" || !pedidoTexto) return;
                  // Counts every unescaped byte, also those past the kept copy, so that grande can
                  // tell whether the copy was cut.
                  ++tamanhoPedido;
                  if (pedido.size() < LeitorNovosPedidos::kTextoGuardado) pedido += c;
                  // The digest covers the whole text, not just the kept part. Bytes are gathered
                  // into 64 KiB blocks so that the hash is not called for each one.
                  aResumir += c;
                  if (aResumir.size() >= 64 * 1024) resumir();
                  (*doPedido)(c);
              }) {}

    void resumir() {
        resumo.addData(QByteArrayView(aResumir.data(), qsizetype(aResumir.size())));
        aResumir.clear();
    }
};

struct LeitorNovosPedidos::Estado {
    enum class Fase { Antes, Entre, Dentro, Depois, Ruim };
    Fase fase = Fase::Antes;
    Profundidade profundidade;  // inside the list's element
    std::unique_ptr<Elemento> atual;
    size_t guardado = 0;
    bool cortado = false;
    // Taken once per reader, so the elements parsed in one reading share the same time.
    QDateTime agora = QDateTime::currentDateTime();
    std::vector<PedidoCatalogoRecebido> pedidos;

    void byte(char c) {
        switch (fase) {
        case Fase::Antes:
            if (c == '[') fase = Fase::Entre;
            else if (!branco(c)) fase = Fase::Ruim;
            return;
        case Fase::Entre:
            if (branco(c)) return;
            if (c == ']') {
                fase = Fase::Depois;
                return;
            }
            // The byte that ends the wait is already the first of the element, so it falls through
            // to be counted and stored.
            atual = std::make_unique<Elemento>();
            profundidade = Profundidade{};
            fase = Fase::Dentro;
            [[fallthrough]];
        case Fase::Dentro:
            // Only a comma or bracket outside the element's own strings and brackets ends it: in
            // [{"a":1,"b":2},3] the first comma is at level 1 and is stored.
            if (profundidade.fora() && (c == ',' || c == ']')) {
                fechar();
                fase = c == ',' ? Fase::Entre : Fase::Depois;
                return;
            }
            profundidade(c);
            guardar(c);
            return;
        case Fase::Depois:
            if (!branco(c)) fase = Fase::Ruim;
            return;
        case Fase::Ruim:
            return;
        }
    }

    void guardar(char c) {
        Elemento &e = *atual;
        ++e.tamanho;
        if (e.grande) {
            e.membros(c);
            return;
        }
        // An element of exactly kMaxPedido bytes is still held whole; the next byte makes it a
        // large one.
        if (e.texto.size() < kMaxPedido) {
            e.texto += c;
            return;
        }
        // Too large to hold: what came of it so far is followed, and from
        // here on each byte as it comes.
        e.grande = true;
        // The held bytes are replayed before the current one, because Membros has seen nothing of
        // this element yet and needs it from its opening brace.
        for (char b : e.texto) e.membros(b);
        e.membros(c);
        e.texto.resize(kTextoGuardado);
        e.texto.shrink_to_fit();
    }

    void fechar() {
        std::unique_ptr<Elemento> e = std::move(atual);
        // After the cut later elements are dropped even if they would fit, so the orders kept come
        // before every order left out.
        if (cortado) return;
        std::optional<PedidoCatalogoRecebido> r;
        // Depth is checked before parsing, so the parser is only given text within the nesting
        // cap.
        if (!e->grande && !jsonDeeperThan(e->texto)) {
            const auto json = ImportarPedidoCatalogoDto::Json::parse(e->texto, nullptr, false);
            if (json.is_discarded()) {
                fase = Fase::Ruim;
                return;
            }
            r = ImportarPedidoCatalogoDto::lerElemento(json, agora);
        } else {
            // Nested too deep to read: followed as a large one.
            if (!e->grande)
                for (char b : e->texto) e->membros(b);
            r = grande(*e);
        }
        if (!r) return;
        const size_t tamanho = r->texto.size();
        // Sums the stored texts, not the raw elements: with 14 MiB kept, a text of 3 MiB makes the
        // cut. The first order is kept whatever its size, so that a reading does not stop with
        // nothing and ask for the same order again.
        if (guardado + tamanho > kMaxLote && !pedidos.empty()) {
            // The rest is asked for again after the orders kept here.
            cortado = true;
            return;
        }
        guardado += tamanho;
        pedidos.push_back(std::move(*r));
    }

    // An element never held whole: what was followed of it.
    static std::optional<PedidoCatalogoRecebido> grande(Elemento &e) {
        if (!e.temPedido || e.pedidoNulo) return std::nullopt;
        PedidoCatalogoRecebido r;
        r.menuDigital = e.menuDigital;
        // Hashes the last partial block, which must happen before result() is read.
        e.resumir();
        if (e.pedidoTexto) {
            r.texto = std::move(e.pedido);
            // The mark shows a cut text: of 100000 bytes, the first 65536 are kept and followed by
            // it.
            if (e.tamanhoPedido > r.texto.size()) r.texto += "…";
            r.resumo = PedidoCatalogoRecebido::resumoDe(e.resumo.result());
            const QString id = QString::fromStdString(e.id);
            bool ok = false;
            // An id that reads as a decimal number is stored as one even when sent as text, so
            // "45" and 45 agree; one such as "A-7" is kept as text.
            const qint64 n = id.trimmed().toLongLong(&ok, 10);
            if (ok) r.id = n;
            else if (e.idTexto || !id.isEmpty()) r.idTexto = id;
        } else {
            // Here "Pedido" is not a string, so there is no unescaped text to show and the
            // element's own JSON stands in for it.
            r.texto = e.texto.substr(0, kTextoGuardado) + (e.tamanho > kTextoGuardado ? "…" : "");
            r.resumo = PedidoCatalogoRecebido::resumoDe(
                QCryptographicHash::hash(QByteArray::fromStdString(e.texto), QCryptographicHash::Sha1));
        }
        r.erro = e.grande ? QStringLiteral("O pedido recebido tem %1 MB, mais que o máximo de %2 MB por pedido.")
                                .arg(megabytes(e.tamanho), megabytes(kMaxPedido))
                          : QStringLiteral("Pedido do Catálogo Online ilegível: mais de %1 níveis de aninhamento.")
                                .arg(kMaxJsonDepth);
        return r;
    }
};

LeitorNovosPedidos::LeitorNovosPedidos() : e_(std::make_unique<Estado>()) {}
// Defined here, where Estado is a complete type, because unique_ptr needs that to delete it.
LeitorNovosPedidos::~LeitorNovosPedidos() = default;

void LeitorNovosPedidos::consumir(const char *dados, size_t tamanho) {
    for (size_t i = 0; i < tamanho && e_->fase != Estado::Fase::Ruim; ++i) e_->byte(dados[i]);
}

std::vector<PedidoCatalogoRecebido> LeitorNovosPedidos::concluir() {
    // Only the list's closing bracket leads to Depois, so a reply that breaks off midway throws
    // too, even if some orders were already read.
    if (e_->fase != Estado::Fase::Depois) throw AppException(QStringLiteral("Resposta inválida do Catálogo Online."));
    return std::move(e_->pedidos);
}

bool LeitorNovosPedidos::cortado() const { return e_->cortado; }
