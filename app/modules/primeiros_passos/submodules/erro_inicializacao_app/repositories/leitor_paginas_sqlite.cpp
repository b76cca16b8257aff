// The raw pages of a database file as the table sqlite_dbpage(pgno, data,
// schema) that the complete sqlite3 builds have built in: the tool's .recover
// reads the damaged file through it. Debian's sqlite3 is built without it, so
// the repair loads this, shipped beside the program, into that tool
// ("-cmd .load"). Read only, straight from the file: a damaged file is set
// aside with its journals, so its pages are what the file holds.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <cstdio>
#include <cstring>

namespace {

struct Tabela {
    sqlite3_vtab base;
    sqlite3 *db;
};

struct Cursor {
    sqlite3_vtab_cursor base;
    FILE *arquivo;
    int tamanhoPagina;
    sqlite3_int64 pagina, ultima;
};

constexpr int kColunaPagina = 0, kColunaDados = 1, kColunaEsquema = 2;
constexpr int kComEsquema = 1, kComPagina = 2;

int conectar(sqlite3 *db, void *, int, const char *const *, sqlite3_vtab **tabela, char **) {
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(pgno INTEGER PRIMARY KEY, data BLOB, schema HIDDEN)");
    if (rc != SQLITE_OK) return rc;
    auto *t = static_cast<Tabela *>(sqlite3_malloc(sizeof(Tabela)));
    if (!t) return SQLITE_NOMEM;
    std::memset(t, 0, sizeof(Tabela));
    t->db = db;
    *tabela = &t->base;
    return SQLITE_OK;
}

int desconectar(sqlite3_vtab *t) {
    sqlite3_free(t);
    return SQLITE_OK;
}

// "schema = ?" and "pgno = ?" are taken as arguments; one page is one row.
int melhorIndice(sqlite3_vtab *, sqlite3_index_info *info) {
    int esquema = -1, pagina = -1;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        if (c.iColumn == kColunaEsquema) esquema = i;
        if (c.iColumn == kColunaPagina || c.iColumn == -1) pagina = i;
    }
    int argumentos = 0;
    info->idxNum = 0;
    info->estimatedCost = 1e6;
    if (esquema >= 0) {
        info->aConstraintUsage[esquema].argvIndex = ++argumentos;
        info->aConstraintUsage[esquema].omit = 1;
        info->idxNum |= kComEsquema;
    }
    if (pagina >= 0) {
        info->aConstraintUsage[pagina].argvIndex = ++argumentos;
        info->aConstraintUsage[pagina].omit = 1;
        info->idxNum |= kComPagina;
        info->estimatedCost = 1;
        info->estimatedRows = 1;
        info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
    }
    return SQLITE_OK;
}

int abrir(sqlite3_vtab *, sqlite3_vtab_cursor **cursor) {
    auto *c = static_cast<Cursor *>(sqlite3_malloc(sizeof(Cursor)));
    if (!c) return SQLITE_NOMEM;
    std::memset(c, 0, sizeof(Cursor));
    *cursor = &c->base;
    return SQLITE_OK;
}

int fechar(sqlite3_vtab_cursor *cursor) {
    auto *c = reinterpret_cast<Cursor *>(cursor);
    if (c->arquivo) std::fclose(c->arquivo);
    sqlite3_free(c);
    return SQLITE_OK;
}

int filtrar(sqlite3_vtab_cursor *cursor, int idxNum, const char *, int, sqlite3_value **argv) {
    auto *c = reinterpret_cast<Cursor *>(cursor);
    auto *t = reinterpret_cast<Tabela *>(cursor->pVtab);
    int argumento = 0;
    const char *esquema = "main";
    if (idxNum & kComEsquema) {
        const auto *z = reinterpret_cast<const char *>(sqlite3_value_text(argv[argumento++]));
        if (z) esquema = z;
    }
    if (c->arquivo) std::fclose(c->arquivo);
    c->arquivo = nullptr;
    c->pagina = 1;
    c->ultima = 0;
    const char *nome = sqlite3_db_filename(t->db, esquema);
    if (!nome || !*nome) return SQLITE_OK;
    c->arquivo = std::fopen(nome, "rb");
    if (!c->arquivo) return SQLITE_CANTOPEN;
    unsigned char h[2] = {0x10, 0x00};
    if (std::fseek(c->arquivo, 16, SEEK_SET) != 0 || std::fread(h, 1, 2, c->arquivo) != 2) h[0] = 0x10, h[1] = 0;
    c->tamanhoPagina = (h[0] << 8) | h[1];
    if (c->tamanhoPagina == 1) c->tamanhoPagina = 65536;
    if (c->tamanhoPagina < 512) c->tamanhoPagina = 4096;
    std::fseek(c->arquivo, 0, SEEK_END);
    const long tamanho = std::ftell(c->arquivo);
    // A last page cut short reads as the pager reads it: what is there, then zeros.
    const sqlite3_int64 total = (tamanho + c->tamanhoPagina - 1) / c->tamanhoPagina;
    c->ultima = total;
    if (idxNum & kComPagina) {
        const sqlite3_int64 p = sqlite3_value_int64(argv[argumento]);
        c->pagina = p;
        c->ultima = (p >= 1 && p <= total) ? p : p - 1;
    }
    return SQLITE_OK;
}

int proxima(sqlite3_vtab_cursor *cursor) {
    ++reinterpret_cast<Cursor *>(cursor)->pagina;
    return SQLITE_OK;
}

int fim(sqlite3_vtab_cursor *cursor) {
    const auto *c = reinterpret_cast<Cursor *>(cursor);
    return c->pagina > c->ultima;
}

int coluna(sqlite3_vtab_cursor *cursor, sqlite3_context *ctx, int i) {
    auto *c = reinterpret_cast<Cursor *>(cursor);
    if (i == kColunaPagina) {
        sqlite3_result_int64(ctx, c->pagina);
    } else if (i == kColunaDados) {
        auto *dados = static_cast<unsigned char *>(sqlite3_malloc(c->tamanhoPagina));
        if (!dados) return SQLITE_NOMEM;
        std::memset(dados, 0, c->tamanhoPagina);
        if (std::fseek(c->arquivo, long((c->pagina - 1) * c->tamanhoPagina), SEEK_SET) == 0)
            (void)std::fread(dados, 1, c->tamanhoPagina, c->arquivo);
        sqlite3_result_blob(ctx, dados, c->tamanhoPagina, sqlite3_free);
    } else {
        sqlite3_result_text(ctx, "main", -1, SQLITE_STATIC);
    }
    return SQLITE_OK;
}

int linha(sqlite3_vtab_cursor *cursor, sqlite3_int64 *rowid) {
    *rowid = reinterpret_cast<Cursor *>(cursor)->pagina;
    return SQLITE_OK;
}

// Read-only and eponymous: only the callbacks a scan needs, the rest left empty.
sqlite3_module criarModulo() {
    sqlite3_module m{};
    m.xConnect = conectar;
    m.xBestIndex = melhorIndice;
    m.xDisconnect = desconectar;
    m.xOpen = abrir;
    m.xClose = fechar;
    m.xFilter = filtrar;
    m.xNext = proxima;
    m.xEof = fim;
    m.xColumn = coluna;
    m.xRowid = linha;
    return m;
}

sqlite3_module modulo = criarModulo();

}  // namespace

extern "C" int sqlite3_leitorpaginas_init(sqlite3 *db, char **, const sqlite3_api_routines *api) {
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_module(db, "sqlite_dbpage", &modulo, nullptr);
}
