#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/vista_danificada.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace vista_danificada {

namespace {

constexpr int kIndiceInterior = 2, kTabelaInterior = 5, kIndiceFolha = 10, kTabelaFolha = 13;
constexpr int kProfundidadeMaxima = 40;

quint32 u32(const uchar *p) { return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]); }
int u16(const uchar *p) { return (int(p[0]) << 8) | int(p[1]); }
void p32(uchar *p, quint32 v) {
    p[0] = uchar(v >> 24);
    p[1] = uchar(v >> 16);
    p[2] = uchar(v >> 8);
    p[3] = uchar(v);
}
void p16(uchar *p, int v) {
    p[0] = uchar(v >> 8);
    p[1] = uchar(v);
}

// A varint at `p` (no byte read at or past `fim`): the bytes it took, 0 when it runs past.
int varint(const uchar *p, const uchar *fim, qint64 *v) {
    quint64 x = 0;
    for (int i = 0; i < 9; ++i) {
        if (p + i >= fim) return 0;
        if (i == 8) {
            x = (x << 8) | p[i];
            *v = qint64(x);
            return 9;
        }
        x = (x << 7) | (p[i] & 0x7f);
        if (!(p[i] & 0x80)) {
            *v = qint64(x);
            return i + 1;
        }
    }
    return 0;
}

int tamanhoVarint(quint64 v) {
    int n = 1;
    while (n < 9 && (v >> (7 * n)) != 0) ++n;
    return n;
}

int escreverVarint(uchar *p, quint64 v) {
    const int n = tamanhoVarint(v);
    if (n == 9) {
        p[8] = uchar(v);
        v >>= 8;
        for (int i = 7; i >= 0; --i, v >>= 7) p[i] = uchar((v & 0x7f) | 0x80);
        return 9;
    }
    for (int i = n - 1; i >= 0; --i, v >>= 7) p[i] = uchar((v & 0x7f) | (i == n - 1 ? 0 : 0x80));
    return n;
}

// The part of a payload of `p` bytes kept on the page itself.
qint64 local(qint64 p, bool folhaDeTabela, int u) {
    const qint64 x = folhaDeTabela ? u - 35 : qint64(u - 12) * 64 / 255 - 23;
    if (p <= x) return p;
    const qint64 m = qint64(u - 12) * 32 / 255 - 23;
    const qint64 k = m + (p - m) % (u - 4);
    return k <= x ? k : m;
}

struct Cabecalho {
    int tipo = 0;
    int celulas = 0;
    int tamanho = 8;  // 12 on an inner page
    qint64 direita = 0;
    bool folha() const { return tipo == kIndiceFolha || tipo == kTabelaFolha; }
};

// A cell as its page holds it.
struct Celula {
    int ponteiro = 0;
    qint64 filho = 0;       // inner pages
    qint64 rowid = 0;       // pages of a table
    qint64 carga = 0;       // payload bytes, in all
    int inicioCarga = 0;    // where the payload starts on the page
    qint64 naPagina = 0;    // payload bytes on the page
    qint64 transbordo = 0;  // first overflow page (0: none)
};

// A record: its values, or none when it does not read as one.
std::optional<QList<QVariant>> registro(const QByteArray &carga) {
    const auto *p = reinterpret_cast<const uchar *>(carga.constData());
    const uchar *fim = p + carga.size();
    qint64 tamanhoCabecalho = 0;
    const int n = varint(p, fim, &tamanhoCabecalho);
    if (!n || tamanhoCabecalho < n || tamanhoCabecalho > carga.size()) return std::nullopt;
    const uchar *tipos = p + n, *fimTipos = p + tamanhoCabecalho;
    const uchar *dados = fimTipos;
    QList<QVariant> out;
    while (tipos < fimTipos) {
        qint64 t = 0;
        const int k = varint(tipos, fimTipos, &t);
        if (!k || t < 0 || t == 10 || t == 11) return std::nullopt;
        tipos += k;
        static const int larguras[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
        const qint64 largura = t < 10 ? larguras[t] : (t - (t % 2 ? 13 : 12)) / 2;
        if (dados + largura > fim) return std::nullopt;
        if (t == 0) {
            out << QVariant();
        } else if (t == 8 || t == 9) {
            out << QVariant(qlonglong(t - 8));
        } else if (t == 7) {
            quint64 bits = 0;
            for (int i = 0; i < 8; ++i) bits = (bits << 8) | dados[i];
            double d;
            std::memcpy(&d, &bits, sizeof d);
            out << QVariant(d);
        } else if (t < 7) {
            qint64 v = (dados[0] & 0x80) ? -1 : 0;
            for (qint64 i = 0; i < largura; ++i) v = qint64((quint64(v) << 8) | dados[i]);
            out << QVariant(qlonglong(v));
        } else if (t % 2) {
            out << QVariant(QString::fromUtf8(reinterpret_cast<const char *>(dados), int(largura)));
        } else {
            out << QVariant(QByteArray(reinterpret_cast<const char *>(dados), int(largura)));
        }
        dados += largura;
    }
    return out;
}

const QSet<QString> &tiposDoEsquema() {
    static const QSet<QString> s{QStringLiteral("table"), QStringLiteral("index"), QStringLiteral("view"),
                                 QStringLiteral("trigger")};
    return s;
}

// A row of the schema: five fields, of the kinds SQLite writes there.
std::optional<Declaracao> declaracao(const QByteArray &carga) {
    const auto r = registro(carga);
    if (!r || r->size() != 5) return std::nullopt;
    const auto texto = [&](int i) { return r->at(i).typeId() == QMetaType::QString; };
    if (!texto(0) || !texto(1) || !texto(2) || !tiposDoEsquema().contains(r->at(0).toString())) return std::nullopt;
    if (!r->at(3).isNull() && r->at(3).typeId() != QMetaType::LongLong) return std::nullopt;
    if (!r->at(4).isNull() && !texto(4)) return std::nullopt;
    Declaracao d{r->at(0).toString(), r->at(1).toString(), r->at(2).toString(), r->at(4).toString(),
                 r->at(3).toLongLong()};
    if (d.raiz < 0) return std::nullopt;
    if ((d.tipo == QLatin1String("table") || d.tipo == QLatin1String("index")) && d.raiz == 0) return std::nullopt;
    if (!d.sql.isEmpty() && !d.sql.startsWith(QLatin1String("CREATE "), Qt::CaseInsensitive)) return std::nullopt;
    return d;
}

}  // namespace

struct Vista::Dados {
    QString path;
    int tamanho = 0;
    qint64 paginasReais = 0;                 // pages the file holds
    // The page the end of the file cuts through (0: none), the bytes of it
    // the file holds, and the root of the tree that reached it.
    qint64 parcial = 0;
    int bytesDaParcial = 0;
    qint64 raizDaParcial = 0;
    // The rows whose cells the damage cut, by the root of their tree.
    QMap<qint64, QList<QList<QVariant>>> cortadas;
    qint64 tamanhoDeclarado = 0;             // bytes the view says the file has
    QHash<qint64, QByteArray> substitutas;   // pages served changed
};

namespace {

// The walk over the file's pages.
class Leitor {
public:
    Leitor(QFile &arquivo, Vista::Dados &dados, qint64 paginas)
        : arquivo_(arquivo), dados_(dados), paginas_(paginas), vistas_(size_t(paginas + 1), false) {}

    QByteArray pagina(qint64 p) const {
        if (const auto it = dados_.substitutas.constFind(p); it != dados_.substitutas.cend()) return *it;
        if (p < 1 || p > dados_.paginasReais) return {};
        if (!arquivo_.seek((p - 1) * dados_.tamanho)) return {};
        QByteArray b = arquivo_.read(dados_.tamanho);
        return b.size() == dados_.tamanho ? b : QByteArray();
    }
    bool vista(qint64 p) const { return p >= 1 && p <= paginas_ && vistas_[size_t(p)]; }
    void marcar(qint64 p) {
        if (p >= 1 && p <= paginas_) vistas_[size_t(p)] = true;
    }
    qint64 paginas() const { return paginas_; }
    int util() const { return dados_.tamanho; }

    std::optional<Cabecalho> cabecalho(const QByteArray &pg, int base) const {
        if (pg.size() != dados_.tamanho || base + 12 > pg.size()) return std::nullopt;
        const auto *b = reinterpret_cast<const uchar *>(pg.constData()) + base;
        Cabecalho c;
        c.tipo = b[0];
        if (c.tipo != kIndiceInterior && c.tipo != kTabelaInterior && c.tipo != kIndiceFolha && c.tipo != kTabelaFolha)
            return std::nullopt;
        c.celulas = u16(b + 3);
        c.tamanho = c.folha() ? 8 : 12;
        if (base + c.tamanho + 2 * c.celulas > util()) return std::nullopt;
        if (!c.folha()) c.direita = u32(b + 8);
        return c;
    }

    // The cells of a page that read, at their places; `ruins` counts the rest.
    QList<Celula> celulas(const QByteArray &pg, int base, const Cabecalho &c, int *ruins) {
        QList<Celula> out;
        const auto *b = reinterpret_cast<const uchar *>(pg.constData());
        const uchar *fim = b + util();
        const int inicioArea = base + c.tamanho + 2 * c.celulas;
        *ruins = 0;
        for (int i = 0; i < c.celulas; ++i) {
            Celula cel;
            cel.ponteiro = u16(b + base + c.tamanho + 2 * i);
            bool ok = cel.ponteiro >= inicioArea && cel.ponteiro < util();
            const uchar *p = b + cel.ponteiro;
            if (ok && !c.folha()) {
                ok = p + 4 <= fim;
                if (ok) {
                    cel.filho = u32(p);
                    p += 4;
                }
            }
            if (ok && c.tipo == kTabelaInterior) {
                ok = varint(p, fim, &cel.rowid) > 0;
            } else if (ok) {
                int n = varint(p, fim, &cel.carga);
                ok = n > 0 && cel.carga >= 0;
                p += n;
                if (ok && c.tipo == kTabelaFolha) {
                    n = varint(p, fim, &cel.rowid);
                    ok = n > 0;
                    p += n;
                }
                if (ok) {
                    cel.naPagina = local(cel.carga, c.tipo == kTabelaFolha, util());
                    cel.inicioCarga = int(p - b);
                    const bool transborda = cel.naPagina < cel.carga;
                    ok = p + cel.naPagina + (transborda ? 4 : 0) <= fim;
                    if (ok && transborda) {
                        cel.transbordo = u32(p + cel.naPagina);
                        ok = cadeia(cel.transbordo, cel.carga - cel.naPagina);
                    }
                }
            }
            if (ok) out << cel;
            else ++*ruins;
        }
        return out;
    }

    // Takes out of a leaf of a table the cells whose end the damage wiped: a
    // run of zeros that starts inside the cell and goes on over the start of
    // a cell wiped whole (a page zeroed from some byte on, its header kept).
    // Read as they are, such a cell's text may well be whole and its amounts
    // 0; its values as far as they read go to the rows cut, under `raiz`.
    // How many were taken out.
    int tirarCortadas(const QByteArray &pg, int base, const Cabecalho &c, QList<Celula> &cels, qint64 raiz) {
        const auto *b = reinterpret_cast<const uchar *>(pg.constData());
        QList<int> zeradas;  // cells whose first byte is wiped
        for (int i = 0; i < c.celulas; ++i)
            if (const int q = u16(b + base + c.tamanho + 2 * i); q < util() && b[q] == 0) zeradas << q;
        if (zeradas.isEmpty()) return 0;
        int tiradas = 0;
        for (auto it = cels.begin(); it != cels.end();) {
            const qint64 fim = it->inicioCarga + it->naPagina + (it->transbordo ? 4 : 0);
            bool cortada = false;
            if (b[it->ponteiro] != 0 && fim <= util() && b[fim - 1] == 0) {
                qint64 e = fim;
                while (e < util() && b[e] == 0) ++e;
                for (const int z : zeradas) cortada = cortada || (z >= fim && z < e);
            }
            if (!cortada) {
                ++it;
                continue;
            }
            if (const auto r = registro(carga(pg, *it))) dados_.cortadas[raiz] << *r;
            it = cels.erase(it);
            ++tiradas;
        }
        return tiradas;
    }

    // The payload of a cell whole, its overflow pages read.
    QByteArray carga(const QByteArray &pg, const Celula &c) const {
        QByteArray out = pg.mid(c.inicioCarga, int(c.naPagina));
        for (qint64 p = c.transbordo; p && out.size() < c.carga;) {
            const QByteArray t = pagina(p);
            if (t.size() < 4) return {};
            const auto *b = reinterpret_cast<const uchar *>(t.constData());
            out += t.mid(4, int(std::min<qint64>(util() - 4, c.carga - out.size())));
            p = u32(b);
        }
        return out.size() == c.carga ? out : QByteArray();
    }

    // Walks the tree below `p`: the page its parent should point at (itself,
    // or its only child standing in for it), or none when nothing below it
    // reads. Pages that change are kept in the view's substitutes (unless
    // `registrar` is off). A leaf of the schema keeps only the rows that read
    // as schema rows; they go to `esquema`.
    std::optional<qint64> visitar(qint64 p, bool indice, bool raiz, Arvore &a, int profundidade,
                                  QList<Declaracao> *esquema, bool registrar) {
        if (p < 1 || p > paginas_ || profundidade > kProfundidadeMaxima || vista(p)) {
            ++a.paginasPerdidas;
            return std::nullopt;
        }
        if (p == dados_.parcial && registrar) dados_.raizDaParcial = a.raiz;
        marcar(p);
        QByteArray pg = pagina(p);
        const int base = p == 1 ? 100 : 0;
        const auto c = cabecalho(pg, base);
        const int folha = indice ? kIndiceFolha : kTabelaFolha, interior = indice ? kIndiceInterior : kTabelaInterior;
        if (!c || (c->tipo != folha && c->tipo != interior)) {
            ++a.paginasPerdidas;
            return std::nullopt;
        }
        int ruins = 0;
        QList<Celula> cels = celulas(pg, base, *c, &ruins);
        if (c->folha()) {
            if (esquema) {
                QList<Celula> boas;
                for (const Celula &cel : cels) {
                    if (const auto d = declaracao(carga(pg, cel))) {
                        boas << cel;
                        *esquema << *d;
                    } else {
                        ++ruins;
                    }
                }
                cels = boas;
            } else if (c->tipo == kTabelaFolha && registrar) {
                ruins += tirarCortadas(pg, base, *c, cels, a.raiz);
            }
            a.celulas += cels.size();
            a.celulasPerdidas += ruins;
            if (ruins == 0) return p;
            if (cels.isEmpty() && !raiz) {
                a.celulasPerdidas -= ruins;
                ++a.paginasPerdidas;
                return std::nullopt;
            }
            if (registrar) dados_.substitutas.insert(p, comCelulas(pg, base, *c, cels, 0));
            return p;
        }
        // An inner page: its children first, then what is left of it.
        a.celulasPerdidas += ruins;
        QList<Celula> ficam;
        bool mudou = ruins > 0;
        for (Celula cel : cels) {
            const auto filho = visitar(cel.filho, indice, false, a, profundidade + 1, esquema, registrar);
            if (!filho) {
                mudou = true;
                if (indice) ++a.celulasPerdidas;  // the entry the cell itself held
                continue;
            }
            if (*filho != cel.filho) mudou = true;
            cel.filho = *filho;
            ficam << cel;
            if (indice) ++a.celulas;
        }
        std::optional<qint64> direita = visitar(c->direita, indice, false, a, profundidade + 1, esquema, registrar);
        if (direita && *direita != c->direita) mudou = true;
        if (!direita && !ficam.isEmpty()) {
            // The last child left takes the place of the lost right-most one.
            direita = ficam.takeLast().filho;
            if (indice) --a.celulas, ++a.celulasPerdidas;
        }
        if (!direita) {
            if (!raiz) return std::nullopt;
            // A root that lost everything below it reads as an empty one.
            if (registrar) dados_.substitutas.insert(p, vazia(pg, base, folha));
            return p;
        }
        // Only page 1 may be an inner page without cells: another stands
        // aside for its one child, a root takes the child's contents.
        if (ficam.isEmpty() && p != 1) {
            if (!raiz) return direita;
            if (registrar) {
                QByteArray filho = pagina(*direita);
                if (!filho.isEmpty()) dados_.substitutas.insert(p, filho);
            }
            return p;
        }
        if (mudou && registrar) dados_.substitutas.insert(p, comCelulas(pg, base, *c, ficam, *direita));
        return p;
    }

    // Whether an overflow chain reads: `falta` bytes from page `p` on.
    bool cadeia(qint64 p, qint64 falta) {
        int passos = 0;
        while (falta > 0) {
            if (p < 2 || p > paginas_ || vista(p) || ++passos > 1000000) return false;
            const QByteArray t = pagina(p);
            if (t.size() < 4) return false;
            marcar(p);
            falta -= util() - 4;
            p = u32(reinterpret_cast<const uchar *>(t.constData()));
        }
        return true;
    }

    // The page with only `cels` (and `direita` as its right-most child).
    static QByteArray comCelulas(QByteArray pg, int base, const Cabecalho &c, const QList<Celula> &cels, qint64 direita) {
        auto *b = reinterpret_cast<uchar *>(pg.data());
        p16(b + base + 3, int(cels.size()));
        if (!c.folha()) p32(b + base + 8, quint32(direita));
        for (int i = 0; i < cels.size(); ++i) {
            p16(b + base + c.tamanho + 2 * i, cels[i].ponteiro);
            if (!c.folha()) p32(b + cels[i].ponteiro, quint32(cels[i].filho));
        }
        // No free block is trusted: nothing is ever written through the view.
        p16(b + base + 1, 0);
        return pg;
    }

    static QByteArray vazia(QByteArray pg, int base, int tipo) {
        auto *b = reinterpret_cast<uchar *>(pg.data());
        std::memset(b + base, 0, 12);
        b[base] = uchar(tipo);
        p16(b + base + 5, pg.size() == 65536 ? 0 : int(pg.size()));
        return pg;
    }

    QFile &arquivo_;
    Vista::Dados &dados_;
    qint64 paginas_;
    std::vector<bool> vistas_;
};

// The page size of a file whose header was lost: the one at which the most
// pages begin as pages of a b-tree.
int tamanhoProvavel(QFile &f) {
    int melhor = 0, pontos = -1;
    for (int t : {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512}) {
        int n = 0;
        for (qint64 p = 2; p <= 400 && (p - 1) * t < f.size(); ++p) {
            f.seek((p - 1) * t);
            const QByteArray b = f.read(1);
            if (b.size() == 1 && (uchar(b[0]) == kIndiceInterior || uchar(b[0]) == kTabelaInterior ||
                                  uchar(b[0]) == kIndiceFolha || uchar(b[0]) == kTabelaFolha))
                ++n;
        }
        if (n > pontos) melhor = t, pontos = n;
    }
    return melhor;
}

// The VFS through which a connection reads the view.
struct ArquivoVista {
    sqlite3_file base;
    std::shared_ptr<const Vista::Dados> *dados;
    sqlite3_file *real;
};

std::mutex registroMutex;
std::map<QString, std::weak_ptr<const Vista::Dados>> &registro() {
    static std::map<QString, std::weak_ptr<const Vista::Dados>> r;
    return r;
}

sqlite3_vfs *padrao() { return sqlite3_vfs_find(nullptr); }

ArquivoVista *av(sqlite3_file *f) { return reinterpret_cast<ArquivoVista *>(f); }

int fechar(sqlite3_file *f) {
    auto *a = av(f);
    const int rc = a->real->pMethods ? a->real->pMethods->xClose(a->real) : SQLITE_OK;
    delete a->dados;
    a->dados = nullptr;
    return rc;
}

int ler(sqlite3_file *f, void *buf, int quantos, sqlite3_int64 deslocamento) {
    auto *a = av(f);
    int rc = a->real->pMethods->xRead(a->real, buf, quantos, deslocamento);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
    const Vista::Dados &d = **a->dados;
    const qint64 primeira = deslocamento / d.tamanho + 1, ultima = (deslocamento + quantos - 1) / d.tamanho + 1;
    bool cobertas = true;
    for (qint64 p = primeira; p <= ultima; ++p) {
        const auto it = d.substitutas.constFind(p);
        if (it == d.substitutas.cend()) {
            cobertas = cobertas && p <= d.paginasReais;
            continue;
        }
        const qint64 inicio = std::max<qint64>(deslocamento, (p - 1) * d.tamanho);
        const qint64 fim = std::min<qint64>(deslocamento + quantos, p * d.tamanho);
        std::memcpy(static_cast<char *>(buf) + (inicio - deslocamento), it->constData() + (inicio - (p - 1) * d.tamanho),
                    size_t(fim - inicio));
    }
    return rc == SQLITE_IOERR_SHORT_READ && !cobertas ? rc : SQLITE_OK;
}

int somenteLeitura(sqlite3_file *, const void *, int, sqlite3_int64) { return SQLITE_READONLY; }
int truncar(sqlite3_file *, sqlite3_int64) { return SQLITE_READONLY; }
int sincronizar(sqlite3_file *, int) { return SQLITE_OK; }
int tamanho(sqlite3_file *f, sqlite3_int64 *t) {
    auto *a = av(f);
    const int rc = a->real->pMethods->xFileSize(a->real, t);
    if (rc == SQLITE_OK) *t = std::max<sqlite3_int64>(*t, (**a->dados).tamanhoDeclarado);
    return rc;
}
int travar(sqlite3_file *f, int n) { return av(f)->real->pMethods->xLock(av(f)->real, n); }
int destravar(sqlite3_file *f, int n) { return av(f)->real->pMethods->xUnlock(av(f)->real, n); }
int reservado(sqlite3_file *f, int *r) { return av(f)->real->pMethods->xCheckReservedLock(av(f)->real, r); }
int controle(sqlite3_file *f, int op, void *arg) { return av(f)->real->pMethods->xFileControl(av(f)->real, op, arg); }
int setor(sqlite3_file *f) { return av(f)->real->pMethods->xSectorSize(av(f)->real); }
int caracteristicas(sqlite3_file *f) { return av(f)->real->pMethods->xDeviceCharacteristics(av(f)->real); }

const sqlite3_io_methods metodos = {1,     fechar, ler,   somenteLeitura, truncar, sincronizar, tamanho, travar,
                                    destravar, reservado, controle, setor, caracteristicas, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr};

int abrirArquivo(sqlite3_vfs *, sqlite3_filename nome, sqlite3_file *f, int flags, int *saida) {
    sqlite3_vfs *d = padrao();
    if (!(flags & SQLITE_OPEN_MAIN_DB)) return d->xOpen(d, nome, f, flags, saida);
    auto *a = av(f);
    std::memset(a, 0, sizeof(ArquivoVista));
    a->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(f) + sizeof(ArquivoVista));
    std::shared_ptr<const Vista::Dados> dados;
    {
        std::lock_guard lock(registroMutex);
        const char *chave = sqlite3_uri_parameter(nome, "vista");
        if (const auto it = registro().find(QString::fromUtf8(chave ? chave : "")); it != registro().end())
            dados = it->second.lock();
    }
    if (!dados) return SQLITE_CANTOPEN;
    const int rc = d->xOpen(d, nome, a->real, (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY,
                            saida);
    if (rc != SQLITE_OK) return rc;
    a->dados = new std::shared_ptr<const Vista::Dados>(std::move(dados));
    f->pMethods = &metodos;
    return SQLITE_OK;
}

int apagar(sqlite3_vfs *, const char *n, int s) { return padrao()->xDelete(padrao(), n, s); }
int acessar(sqlite3_vfs *, const char *n, int fl, int *r) { return padrao()->xAccess(padrao(), n, fl, r); }
int caminhoCompleto(sqlite3_vfs *, const char *n, int t, char *s) { return padrao()->xFullPathname(padrao(), n, t, s); }
void *abrirBiblioteca(sqlite3_vfs *, const char *n) { return padrao()->xDlOpen(padrao(), n); }
void erroBiblioteca(sqlite3_vfs *, int n, char *s) { padrao()->xDlError(padrao(), n, s); }
void (*simbolo(sqlite3_vfs *, void *h, const char *s))(void) { return padrao()->xDlSym(padrao(), h, s); }
void fecharBiblioteca(sqlite3_vfs *, void *h) { padrao()->xDlClose(padrao(), h); }
int aleatorio(sqlite3_vfs *, int n, char *s) { return padrao()->xRandomness(padrao(), n, s); }
int dormir(sqlite3_vfs *, int us) { return padrao()->xSleep(padrao(), us); }
int agora(sqlite3_vfs *, double *t) { return padrao()->xCurrentTime(padrao(), t); }
int ultimoErro(sqlite3_vfs *, int n, char *s) { return padrao()->xGetLastError ? padrao()->xGetLastError(padrao(), n, s) : 0; }
int agora64(sqlite3_vfs *, sqlite3_int64 *t) {
    if (padrao()->iVersion >= 2 && padrao()->xCurrentTimeInt64) return padrao()->xCurrentTimeInt64(padrao(), t);
    double d = 0;
    const int rc = padrao()->xCurrentTime(padrao(), &d);
    *t = sqlite3_int64(d * 86400000.0);
    return rc;
}

const char *nomeDoVfs() {
    static std::once_flag uma;
    static sqlite3_vfs vfs;
    std::call_once(uma, [] {
        std::memset(&vfs, 0, sizeof vfs);
        vfs.iVersion = 2;
        vfs.szOsFile = int(sizeof(ArquivoVista)) + padrao()->szOsFile;
        vfs.mxPathname = padrao()->mxPathname;
        vfs.zName = "vista_danificada";
        vfs.xOpen = abrirArquivo;
        vfs.xDelete = apagar;
        vfs.xAccess = acessar;
        vfs.xFullPathname = caminhoCompleto;
        vfs.xDlOpen = abrirBiblioteca;
        vfs.xDlError = erroBiblioteca;
        vfs.xDlSym = simbolo;
        vfs.xDlClose = fecharBiblioteca;
        vfs.xRandomness = aleatorio;
        vfs.xSleep = dormir;
        vfs.xCurrentTime = agora;
        vfs.xGetLastError = ultimoErro;
        vfs.xCurrentTimeInt64 = agora64;
        sqlite3_vfs_register(&vfs, 0);
    });
    return vfs.zName;
}

// The first page made again: the header (the file's own when it still
// reads) and, as the schema's root, an inner page over `folhas` in the order
// of their rows.
QByteArray primeiraPagina(const QByteArray &original, bool cabecalhoLido, int tamanho, qint64 paginas,
                          const QList<std::pair<qint64, qint64>> &folhas /* page, last rowid */) {
    QByteArray pg(tamanho, '\0');
    auto *b = reinterpret_cast<uchar *>(pg.data());
    if (cabecalhoLido) {
        std::memcpy(b, original.constData(), 100);
    } else {
        std::memcpy(b, "SQLite format 3", 16);
        p16(b + 16, tamanho == 65536 ? 1 : tamanho);
        b[18] = b[19] = 1;
        b[21] = 64, b[22] = 32, b[23] = 32;
        p32(b + 24, 1);
        p32(b + 40, 1);
        p32(b + 44, 4);
        p32(b + 56, 1);
        p32(b + 92, 1);
        p32(b + 96, SQLITE_VERSION_NUMBER);
    }
    p32(b + 28, quint32(paginas));
    p32(b + 92, u32(b + 24));
    uchar *h = b + 100;
    if (folhas.isEmpty()) {
        h[0] = kTabelaFolha;
        p16(h + 5, tamanho == 65536 ? 0 : tamanho);
        return pg;
    }
    h[0] = kTabelaInterior;
    const int celulas = int(folhas.size()) - 1;
    p16(h + 3, celulas);
    p32(h + 8, quint32(folhas.last().first));
    int conteudo = tamanho;
    for (int i = 0; i < celulas; ++i) {
        uchar cel[13];
        p32(cel, quint32(folhas[i].first));
        const int n = 4 + escreverVarint(cel + 4, quint64(folhas[i].second));
        conteudo -= n;
        std::memcpy(b + conteudo, cel, size_t(n));
        p16(h + 12 + 2 * i, conteudo);
    }
    p16(h + 5, conteudo == 65536 ? 0 : conteudo);
    return pg;
}

}  // namespace

Vista::Vista(const QString &path) : path_(path), dados_(std::make_shared<Dados>()) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray cabecalho = f.read(100);
    const bool cabecalhoLido = cabecalho.size() == 100 && cabecalho.startsWith(QByteArray("SQLite format 3\0", 16));
    int tamanho = 0;
    if (cabecalhoLido) {
        tamanho = u16(reinterpret_cast<const uchar *>(cabecalho.constData()) + 16);
        if (tamanho == 1) tamanho = 65536;
        if (tamanho < 512 || (tamanho & (tamanho - 1))) tamanho = 0;
    }
    if (!tamanho) tamanho = tamanhoProvavel(f);
    if (!tamanho || f.size() < tamanho) return;
    dados_->path = path;
    dados_->tamanho = tamanho;
    dados_->paginasReais = f.size() / tamanho;
    if (f.size() % tamanho) {
        dados_->parcial = dados_->paginasReais + 1;
        dados_->bytesDaParcial = int(f.size() % tamanho);
    }
    const auto *h = reinterpret_cast<const uchar *>(cabecalho.constData());
    qint64 paginasDoCabecalho = 0;
    if (cabecalhoLido) {
        versao_ = int(qint32(u32(h + 60)));
        if (u32(h + 24) == u32(h + 92)) paginasDoCabecalho = u32(h + 28);
    }
    cortado_ = paginasDoCabecalho > dados_->paginasReais;
    paginas_ = std::max(dados_->paginasReais, paginasDoCabecalho);
    tamanhoPagina_ = tamanho;
    dados_->tamanhoDeclarado = paginas_ * tamanho;

    Leitor leitor(f, *dados_, paginas_);
    // The schema: from page 1, or from the leaves of it the file still holds.
    const QByteArray primeira = leitor.pagina(1);
    const auto raizDoEsquema = cabecalhoLido ? leitor.cabecalho(primeira, 100) : std::nullopt;
    if (!raizDoEsquema || (raizDoEsquema->tipo != kTabelaFolha && raizDoEsquema->tipo != kTabelaInterior)) {
        refeita_ = true;
        if (!cabecalhoLido) versao_.reset();
        QList<std::pair<qint64, qint64>> folhas;
        QList<std::pair<qint64, qint64>> faixas;  // first and last rowid of each leaf taken
        Leitor sonda(f, *dados_, paginas_);
        for (qint64 p = 2; p <= dados_->paginasReais; ++p) {
            const QByteArray pg = leitor.pagina(p);
            const auto c = leitor.cabecalho(pg, 0);
            if (!c || c->tipo != kTabelaFolha || c->celulas == 0) continue;
            int ruins = 0;
            const QList<Celula> cels = sonda.celulas(pg, 0, *c, &ruins);
            if (ruins || cels.isEmpty()) continue;
            bool todas = true;
            for (const Celula &cel : cels) todas = todas && declaracao(sonda.carga(pg, cel)).has_value();
            if (!todas) continue;
            const qint64 de = cels.first().rowid, ate = cels.last().rowid;
            // A copy a later write left aside covers the rows of a leaf in use.
            bool sobrepoe = false;
            for (const auto &[a, z] : faixas) sobrepoe = sobrepoe || (de <= z && a <= ate);
            if (sobrepoe) continue;
            faixas.push_back({de, ate});
            folhas.push_back({p, ate});
        }
        std::sort(folhas.begin(), folhas.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
        dados_->substitutas.insert(1, primeiraPagina(primeira.isEmpty() ? cabecalho : primeira, cabecalhoLido, tamanho,
                                                     dados_->paginasReais, folhas));
    }
    Arvore esquema;
    esquema.raiz = 1;
    leitor.visitar(1, false, true, esquema, 0, &esquema_, true);
    arvores_.insert(1, esquema);
    // The free list: its pages are no tree's.
    if (cabecalhoLido) {
        int passos = 0;
        for (qint64 tronco = u32(h + 32); tronco >= 2 && tronco <= dados_->paginasReais && !leitor.vista(tronco) &&
                                         ++passos < 100000;) {
            leitor.marcar(tronco);
            const QByteArray t = leitor.pagina(tronco);
            if (t.size() < 8) break;
            const auto *b = reinterpret_cast<const uchar *>(t.constData());
            const qint64 n = std::min<qint64>(u32(b + 4), (t.size() - 8) / 4);
            for (qint64 i = 0; i < n; ++i) leitor.marcar(u32(b + 8 + 4 * i));
            tronco = u32(b);
        }
    }
    for (const Declaracao &d : esquema_) {
        if (d.raiz <= 0 || arvores_.contains(d.raiz)) continue;
        Arvore a;
        a.raiz = d.raiz;
        a.indice = d.tipo == QLatin1String("index") || d.sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
        if (!leitor.visitar(d.raiz, a.indice, true, a, 0, nullptr, true)) {
            // A root that does not read: its table reads as empty.
            QByteArray vazia(tamanho, '\0');
            vazia[0] = char(a.indice ? kIndiceFolha : kTabelaFolha);
            p16(reinterpret_cast<uchar *>(vazia.data()) + 5, tamanho == 65536 ? 0 : tamanho);
            dados_->substitutas.insert(d.raiz, vazia);
        }
        arvores_.insert(d.raiz, a);
    }
    vistas_ = std::make_shared<std::vector<bool>>();
    for (qint64 p = 0; p <= paginas_; ++p) vistas_->push_back(leitor.vista(p));

    // The leaf the end of the file cuts through is left out of its tree, but
    // .recover reads it as SQLite does, its missing end as zeros: each row
    // whose cell runs past the end comes back with values it never had.
    if (dados_->raizDaParcial > 0 && f.seek((dados_->parcial - 1) * tamanho)) {
        QByteArray pg = f.read(dados_->bytesDaParcial);
        const int lidos = int(pg.size());
        pg.append(QByteArray(tamanho - lidos, '\0'));
        const auto c = leitor.cabecalho(pg, 0);
        if (c && c->tipo == kTabelaFolha) {
            int ruins = 0;
            for (const Celula &cel : leitor.celulas(pg, 0, *c, &ruins)) {
                const qint64 fim = cel.inicioCarga + cel.naPagina + (cel.transbordo ? 4 : 0);
                if (fim <= lidos) continue;
                const QByteArray carga = cel.transbordo ? leitor.carga(pg, cel) : pg.mid(cel.inicioCarga, int(cel.naPagina));
                if (const auto r = registro(carga)) dados_->cortadas[dados_->raizDaParcial] << *r;
            }
        }
    }
}

const QMap<qint64, QList<QList<QVariant>>> &Vista::cortadas() const { return dados_->cortadas; }

Vista::~Vista() {
    std::lock_guard lock(registroMutex);
    registro().erase(QString::number(reinterpret_cast<quintptr>(this)));
}

Arvore Vista::percorrer(qint64 raiz, bool indice) {
    Arvore a;
    a.raiz = raiz;
    a.indice = indice;
    // A file that does not read tells nothing of the tree: not whole.
    a.paginasPerdidas = 1;
    if (!legivel()) return a;
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return a;
    a.paginasPerdidas = 0;
    Leitor leitor(f, *dados_, paginas_);
    for (qint64 p = 1; p < qint64(vistas_->size()); ++p)
        if ((*vistas_)[size_t(p)]) leitor.marcar(p);
    leitor.visitar(raiz, indice, true, a, 0, nullptr, false);
    for (qint64 p = 1; p < qint64(vistas_->size()); ++p)
        if (leitor.vista(p)) (*vistas_)[size_t(p)] = true;
    return a;
}

int Vista::folhasVaziasSoltas() const {
    if (!legivel()) return 0;
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    Leitor leitor(f, *dados_, paginas_);
    const qint64 travamento = 0x40000000 / tamanhoPagina_ + 1;
    int n = 0;
    for (qint64 p = 2; p <= dados_->paginasReais; ++p) {
        if (p == travamento || (*vistas_)[size_t(p)]) continue;
        const auto c = leitor.cabecalho(leitor.pagina(p), 0);
        if (c && c->tipo == kTabelaFolha && c->celulas == 0) ++n;
    }
    return n;
}

std::unique_ptr<SqlConnection> Vista::abrir() const {
    const char *vfs = nomeDoVfs();
    const QString chave = QString::number(reinterpret_cast<quintptr>(this));
    {
        std::lock_guard lock(registroMutex);
        registro()[chave] = dados_;
    }
    QUrl url = QUrl::fromLocalFile(path_);
    url.setQuery(QStringLiteral("immutable=1&vista=") + chave);
    auto db = std::make_unique<SqlConnection>(QString::fromUtf8(url.toEncoded()), false, true, vfs);
    // The header may count pages the file lost: the schema is trusted as it reads.
    db->execute(QStringLiteral("PRAGMA writable_schema = ON"));
    return db;
}

}  // namespace vista_danificada
