// A rule of the house, read in the sources: every nested event loop of the
// program (a dialog's, a menu's, a wait for a page, a future or a pause) runs
// through modular::Modular; every widget the program drops goes through
// modular::Modular::discard, so that nothing a loop's events drop is freed
// under the handler that waits in it; and a page that closes itself closes
// that page (popPage), never whatever page is on top by then. The navigator
// offers no call that closes the top page, whichever it is (the compiler
// refuses one, see below); what only the text shows is read here: code under
// app/ and runner/ that opens a loop, frees a widget or names the top page as
// the one to close fails, by file and line; the few that stand are named
// below, each for its one line.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStringList>

#include "platform/modular/modular.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

namespace {

// Comments become blanks, and so do the insides of string and character
// literals unless `textos` keeps them; lines kept: SQL text ("DELETE FROM
// ...") and words in comments are no code.
QString semComentariosNemTextos(const QString &fonte, bool textos = false) {
    // Editing happens in place, one blank for one character, so the length never changes and an
    // offset or line number found in the result points to the same spot in the original source.
    QString s = fonte;
    const qsizetype n = s.size();
    // Blanks the half-open range from `de` up to but not including `ate`. The check against `n`
    // matters because the literal scan below steps two characters over a backslash and can end one
    // past the text. Line breaks stay, or every line after a block comment would shift.
    auto apagar = [&](qsizetype de, qsizetype ate) {
        for (qsizetype i = de; i < ate && i < n; ++i)
            if (s[i] != QLatin1Char('\n')) s[i] = QLatin1Char(' ');
    };
    qsizetype i = 0;
    // One pass, left to right, and each branch jumps past what it recognised. That is why a `//`
    // inside a string is not taken for a comment, nor a quote inside a comment for a string.
    while (i < n) {
        const QChar c = s[i];
        const QChar d = i + 1 < n ? s[i + 1] : QChar();
        if (c == QLatin1Char('/') && d == QLatin1Char('/')) {
            qsizetype fim = s.indexOf(QLatin1Char('\n'), i);
            if (fim < 0) fim = n;
            apagar(i, fim);
            i = fim;
        } else if (c == QLatin1Char('/') && d == QLatin1Char('*')) {
            qsizetype fim = s.indexOf(QStringLiteral("*/"), i + 2);
            fim = fim < 0 ? n : fim + 2;
            apagar(i, fim);
            i = fim;
        } else if (c == QLatin1Char('R') && d == QLatin1Char('"') && (i == 0 || !s[i - 1].isLetterOrNumber())) {
            // In a raw string the text between the quote and the parenthesis is part of the
            // closing mark: `R"x(` ends at `)x"`, and `R"(` at `)"`. Backslashes and plain quotes
            // inside mean nothing, so this branch has to come before the one for ordinary
            // literals.
            const qsizetype abre = s.indexOf(QLatin1Char('('), i + 2);
            const QString marca = QLatin1Char(')') + s.mid(i + 2, abre - i - 2) + QLatin1Char('"');
            qsizetype fim = s.indexOf(marca, abre);
            fim = fim < 0 ? n : fim + marca.size();
            // The R and both outer quotes stay; the delimiter, the parentheses and the content go.
            if (!textos) apagar(i + 2, fim - 1);
            i = fim;
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && (i == 0 || !s[i - 1].isLetterOrNumber()))) {
            // An apostrophe right after a letter or digit does not get here, so the separator in
            // `1'000` opens no literal. The scan also stops at a line break, which limits a stray
            // quote to its own line, and a backslash takes the next character with it, so `\"`
            // does not end the string.
            qsizetype j = i + 1;
            while (j < n && s[j] != c && s[j] != QLatin1Char('\n')) j += s[j] == QLatin1Char('\\') ? 2 : 1;
            if (!textos) apagar(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return s;
}

// Counts from 1, as editors do: in "a\nb" position 2 has one line break before it and gives 2.
// Callers that index the list of lines subtract one again.
int linhaDe(const QString &s, qsizetype pos) { return int(s.left(pos).count(QLatin1Char('\n'))) + 1; }

// Whether `pos` lies inside a destructor's body (its own parts go with it);
// a lambda written there runs later, when whatever called it says, and is no
// part of the destructor.
bool emDestrutor(const QString &s, qsizetype pos) {
    // Tested against the text in front of an opening brace, for instance `A::~A() `, and not
    // against whole lines.
    static const QRegularExpression destrutor(QStringLiteral("~\\s*\\w+\\s*\\("));
    // Anchored at the end, so the bracket must be followed by nothing but an optional parameter
    // list, specifiers and a return type. `[n]` and `[w = w_](void) mutable -> void` match; `if
    // (x[0])` does not, because a closing parenthesis follows the bracket.
    static const QRegularExpression lambda(QStringLiteral("\\]\\s*(\\([^()]*\\))?\\s*(mutable\\b|noexcept\\b|\\s)*(->[^{]*)?$"));
    // A stack with one entry for each brace still open, holding the text that led up to it. When
    // the scan reaches `pos`, it lists the enclosing blocks from the outermost in.
    QStringList cabecalhos;
    qsizetype inicio = 0;
    // Expects text already passed through semComentariosNemTextos: a brace inside a comment or a
    // string would otherwise push or pop an entry and put `pos` in the wrong block.
    for (qsizetype i = 0; i < pos; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('{')) {
            cabecalhos << s.mid(inicio, i - inicio);
            inicio = i + 1;
        } else if (c == QLatin1Char('}')) {
            // A closing brace with nothing open is ignored, so a fragment of code can be scanned
            // too.
            if (!cabecalhos.isEmpty()) cabecalhos.removeLast();
            inicio = i + 1;
        } else if (c == QLatin1Char(';')) {
            inicio = i + 1;
        }
    }
    // Goes from the outermost block in. For `A::~A() { connect(x, [n] { delete n; }); }` the stack
    // is `A::~A() ` and then ` connect(x, [n] `: the first entry sets `dentro`, the second is a
    // lambda within it, and the answer is false. An `if` or a loop in the destructor changes
    // nothing.
    bool dentro = false;
    for (const QString &c : cabecalhos) {
        if (destrutor.match(c).hasMatch()) dentro = true;
        else if (dentro && lambda.match(c.trimmed()).hasMatch()) return false;
    }
    return dentro;
}

// A layout, or an item a layout handed back: not widgets.
bool eLayout(const QString &s, qsizetype pos, const QString &operando) {
    // Here the operand itself tells: `delete l->takeAt(0)` or `delete w->layout()` needs no look
    // at the code around it.
    if (operando.contains(QLatin1String("takeAt(")) || operando.contains(QLatin1String("replaceWidget(")) ||
        operando.endsWith(QLatin1String("layout()")))
        return true;
    static const QRegularExpression nome(QStringLiteral("^\\w+$"));
    // Just a plain name can be looked up in the text. An operand such as `a->b` or `v[0]` is
    // answered with false, and the caller goes on to report it.
    if (!nome.match(operando).hasMatch()) return false;
    const QString o = QRegularExpression::escape(operando);
    const QRegularExpression item(QStringLiteral("(QLayoutItem\\s*\\*\\s*%1\\b|\\b%1\\s*=\\s*[^;]*takeAt\\()").arg(o));
    // The window opens 400 characters before the line break that precedes `pos`, or at the start
    // of the text if that is nearer, and is 600 characters long. Names like `item` are reused from
    // one function to the next, so the declaration or the takeAt has to stand near the delete.
    const QString antes = s.mid(qMax<qsizetype>(0, s.lastIndexOf(QLatin1Char('\n'), qMax<qsizetype>(0, pos - 1)) - 400), 400 + 200);
    if (item.match(antes).hasMatch()) return true;
    // Unlike the item above, a layout is looked for in the whole text, either by its declared type
    // or by what is assigned to it, so `auto *side = new QVBoxLayout` makes `side` a layout.
    const QRegularExpression layout(QStringLiteral("(Q\\w*Layout\\s*\\*\\s*%1\\b|\\b%1\\s*=\\s*new\\s+Q\\w*Layout\\b)").arg(o));
    return layout.match(s).hasMatch();
}

// The classes each class names as its bases, read in declarations.
void lerBases(const QString &fonte, std::multimap<QString, QString> &filhosDe) {
    // Takes a definition with a base list: a forward declaration has neither the colon nor the
    // brace. The export macro that Qt's headers put before the name is skipped, or it would be
    // read as the class name, and the `(?!:)` keeps a `::` from passing for the start of the
    // bases.
    static const QRegularExpression classe(QStringLiteral(
        "\\b(?:class|struct)\\s+(?:Q_\\w+_EXPORT\\s+)?(\\w+)\\s*(?:final\\s*)?:(?!:)\\s*([^{;()]+)\\{"));
    static const QRegularExpression acesso(QStringLiteral("\\b(public|protected|private|virtual)\\b"));
    // Adds to what earlier files put in the map, one pair per base, keyed by the base so that the
    // walk can go from parent to child. `class A : public ns::B<int>, private C {` gives B to A
    // and C to A.
    for (auto m = classe.globalMatch(fonte); m.hasNext();) {
        const auto c = m.next();
        for (QString base : c.captured(2).split(QLatin1Char(','))) {
            base.remove(acesso);
            // Template arguments are cut before the namespace is stripped. The other way round,
            // the last `::` of `Base<ns::T>` would be the one inside the arguments, and the base
            // would come out as `T>`.
            if (const qsizetype t = base.indexOf(QLatin1Char('<')); t >= 0) base.truncate(t);
            base = base.trimmed();
            if (const qsizetype q = base.lastIndexOf(QLatin1String("::")); q >= 0) base = base.mid(q + 2);
            if (!base.isEmpty()) filhosDe.emplace(base, c.captured(1));
        }
    }
}

// A file that cannot be opened gives a null string. The walk over the tree asserts against that
// for the sources themselves, while a .cpp with no header beside it relies on it: the null header
// simply adds no owners.
QString lerFonte(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList arquivosEm(const QString &pasta, const QStringList &filtros) {
    QStringList r;
    for (QDirIterator it(pasta, filtros, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) r << it.next();
    // The directory iterator promises no order; sorting keeps the list of failures the same from
    // run to run.
    r.sort();
    return r;
}

// Every widget class: Qt's, read in its widget headers, and the tree's own,
// by the bases each declares.
const std::set<QString> &classesDeWidget() {
    // Built on the first call and kept for the rest of the run, since it reads Qt's widget headers
    // and the whole tree. The calls made for every owner found afterwards are plain set lookups.
    static const std::set<QString> classes = [] {
        std::multimap<QString, QString> filhosDe;
        const QDir qt(QLibraryInfo::path(QLibraryInfo::HeadersPath));
        for (const char *modulo : {"QtWidgets", "QtSvgWidgets", "QtCharts", "QtMultimediaWidgets", "QtOpenGLWidgets", "QtPrintSupport"})
            for (const QString &h : arquivosEm(qt.filePath(QString::fromLatin1(modulo)), {QStringLiteral("*.h")}))
                lerBases(lerFonte(h), filhosDe);
        // More folders are read here than the rule is applied to: a widget used under app/ may
        // take its base from a class declared in libs/ or platform/. Classes are known by their
        // short name, without the namespace.
        const QDir raiz(QStringLiteral(ZANTREL_SOURCE_DIR));
        for (const char *pasta : {"app", "libs", "platform", "plugins", "runner", "tools"})
            for (const QString &f : arquivosEm(raiz.filePath(QString::fromLatin1(pasta)), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}))
                lerBases(semComentariosNemTextos(lerFonte(f)), filhosDe);
        // A breadth-first walk down from QWidget, for example QWidget, then QAbstractButton, then
        // QPushButton. A class is queued just when it is new to the set, so one reached through
        // two bases is expanded once and the walk ends.
        std::set<QString> r{QStringLiteral("QWidget")};
        std::deque<QString> fila{QStringLiteral("QWidget")};
        while (!fila.empty()) {
            const QString b = fila.front();
            fila.pop_front();
            for (auto [i, fim] = filhosDe.equal_range(b); i != fim; ++i)
                if (r.insert(i->second).second) fila.push_back(i->second);
        }
        return r;
    }();
    return classes;
}

// A pattern for a single line of blanked code and the message given when it matches. A line that
// breaks two of these rules is reported twice.
struct Regra {
    QRegularExpression padrao;
    const char *oQue;
};

// The line number counts from 1. The text comes from the blanked code, so string contents show as
// spaces in it, and this is also what the list of allowances is compared with.
struct Achado {
    int linha;
    QString oQue;
    QString texto;  // the line, trimmed
};

// What breaks the rule in one source file; `cabecalho` is the header of the
// same name, whose members the file works on.
QList<Achado> achados(const QString &fonte, const QString &cabecalho = {}) {
    // Compiled once and shared by all calls. The exceptions sit in the patterns themselves:
    // `QEventLoop::AllEvents` passes because of the `::` after the name, and
    // `sendPostedEvents(nullptr, QEvent::LayoutRequest)` because its second argument is a named
    // kind other than None or DeferredDelete. With `0`, or with no arguments, the same call is
    // reported.
    static const Regra regras[] = {
        {QRegularExpression(QStringLiteral("(\\.|->)\\s*exec\\s*\\(|\\b\\w+::exec\\b")),
         "a loop of its own (exec, also as a pointer to it): run it through modular::Modular"},
        {QRegularExpression(QStringLiteral("\\bQEventLoop\\b(?!\\s*::)")), "a hand-made event loop"},
        // Posted events sent by hand: only a named kind that frees nothing.
        {QRegularExpression(QStringLiteral("(?<!Modular::)\\bprocessEvents\\b|"
                                           "\\bsendPostedEvents\\b(?!\\s*\\([^,()]*,\\s*QEvent::(?!None\\b|DeferredDelete\\b)\\w+\\s*\\))")),
         "events processed by hand"},
        {QRegularExpression(QStringLiteral("\\bDeferredDelete\\b")), "deletions carried out by hand, inside whatever loop runs"},
        {QRegularExpression(QStringLiteral("\\bdeleteLater\\b")), "deleteLater: use modular::Modular::discard"},
        {QRegularExpression(QStringLiteral("\\bqDeleteAll\\b")), "what it holds freed at once: discard each"},
        {QRegularExpression(QStringLiteral("\\bWA_DeleteOnClose\\b(?!\\s*,\\s*false\\b)")),
         "freed by Qt as it closes, inside whatever loop runs: use modular::Modular::discardOnClose"},
        {QRegularExpression(QStringLiteral("\\b(QMessageBox::(question|information|warning|critical|about\\w*)|QInputDialog::get\\w+|"
                                           "QFileDialog::get\\w+|QColorDialog::getColor|QFontDialog::getFont)\\s*\\(|\\baboutQt\\b")),
         "a dialog that runs its own loop"},
        {QRegularExpression(QStringLiteral("\\bQProgressDialog\\b")),
         "a progress dialog, which runs the events itself as its value moves while it is modal"},
        {QRegularExpression(QStringLiteral("\\bQObjectCleanupHandler\\b")), "objects freed at once by a cleanup handler"},
    };
    // The method name sits inside a string here, so this pattern is matched against the lines that
    // kept their texts; in the blanked ones it could never match.
    static const QRegularExpression porNome(QStringLiteral("\\binvokeMethod\\s*\\([^;]*\"\\s*(deleteLater|exec)\\b"));
    // `define` is left out of the list on purpose: a line with one of these directives is skipped
    // whole, and a macro's body must still be checked.
    static const QRegularExpression diretiva(QStringLiteral("^#\\s*(include|pragma|if|ifdef|ifndef|elif|else|endif|undef|error|warning|line)\\b"));
    // Asks for no semicolon, since a macro such as `#define SOLTAR(w) delete w` often leaves it to
    // whoever uses it.
    static const QRegularExpression apagarNaLinha(QStringLiteral("(?<![=\\w])\\s*\\bdelete\\b"));
    // The page on top named as the one to close or replace.
    static const QRegularExpression topo(QStringLiteral("\\b(popPage|replacePage)\\s*\\([^,;]*\\bcurrentPage\\s*\\("));
    // Run over the whole text and not line by line, as an operand may continue on the next line.
    // The second capture is everything between the keyword, or its brackets, and the semicolon.
    static const QRegularExpression apagar(QStringLiteral("(?<![=\\w])\\s*\\bdelete\\b\\s*(\\[\\s*\\])?\\s*([^;]+);"));
    // The two forms capture in opposite order: `std::unique_ptr<QLabel> l` gives the type in 1 and
    // the name in 2, while `auto m = std::make_unique<QMenu>()` gives the name in 3 and the type
    // in 4.
    static const QRegularExpression dono(QStringLiteral("\\b(?:std::unique_ptr|QScopedPointer|std::shared_ptr|QSharedPointer|std::optional)"
                                                        "\\s*<\\s*([\\w:]+)[^;>]*>\\s*(\\w+)|"
                                                        "\\bauto\\s+(\\w+)\\s*=\\s*(?:std::make_unique|std::make_shared|std::make_optional|QSharedPointer)"
                                                        "\\s*<\\s*([\\w:]+)"));
    const QString codigo = semComentariosNemTextos(fonte);
    const QStringList linhas = codigo.split(QLatin1Char('\n'));
    // Both versions keep all line breaks, so index `l` means the same source line in `linhas` and
    // in `comTextos`.
    const QStringList comTextos = semComentariosNemTextos(fonte, true).split(QLatin1Char('\n'));
    QList<Achado> r;
    // Takes an index that counts from 0 and stores the line number that counts from 1.
    auto achar = [&](int l, const QString &oQue) { r.push_back({l + 1, oQue, linhas[l].trimmed()}); };

    for (int l = 0; l < linhas.size(); ++l) {
        const QString t = linhas[l].trimmed();
        // An include names a header, no code; a macro's body is code.
        if (diretiva.match(t).hasMatch()) continue;
        for (const Regra &regra : regras)
            if (regra.padrao.match(linhas[l]).hasMatch()) achar(l, QString::fromLatin1(regra.oQue));
        if (l < comTextos.size() && porNome.match(comTextos[l]).hasMatch()) achar(l, QStringLiteral("a deletion or a loop asked by name"));
        // Limited to preprocessor lines; the search for deletes further down skips those same
        // lines, so that a macro's delete is not told twice.
        if (t.startsWith(QLatin1Char('#')) && apagarNaLinha.match(t).hasMatch()) achar(l, QStringLiteral("a bare delete in a macro"));
        // The pattern looks no further than the first argument: `popPage(nav->currentPage(), x)`
        // is reported, while `if (nav->currentPage() == this) nav->popPage(this)` passes, because
        // there the top page is compared and not closed.
        if (topo.match(linhas[l]).hasMatch()) achar(l, QStringLiteral("closes whatever page is on top: a page closes itself with popPage"));
    }
    for (auto m = apagar.globalMatch(codigo); m.hasNext();) {
        const auto d = m.next();
        const QString operando = d.captured(2).trimmed();
        // The match may begin with the blanks before the keyword, even on the line above. That
        // does for finding the enclosing block, but the line number below is taken from the
        // operand instead.
        const qsizetype pos = d.capturedStart(0);
        // The pattern's own guard against `=` looks one character back, and a match can begin at
        // the keyword, past the space. Looking at the trimmed text before it settles the matter.
        if (QStringView(codigo).left(pos).trimmed().endsWith(QLatin1Char('='))) continue;  // "= delete"
        const int l = linhaDe(codigo, d.capturedStart(2)) - 1;
        if (linhas[l].trimmed().startsWith(QLatin1Char('#'))) continue;  // a macro's, told above
        if (emDestrutor(codigo, pos) || eLayout(codigo, pos, operando)) continue;
        achar(l, QStringLiteral("a bare delete (use modular::Modular::discard): delete ") + operando);
    }
    // Widgets held by an owner (unique, shared or in place): resetting,
    // reassigning or emplacing the owner frees them at once.
    std::set<QString> donos;
    // The header is read for its declarations alone: a member declared there as an owner and reset
    // in the .cpp is then recognised by name. Findings are still looked for in `fonte` only.
    for (const QString &texto : {codigo, semComentariosNemTextos(cabecalho)})
        for (auto m = dono.globalMatch(texto); m.hasNext();) {
            const auto d = m.next();
            QString tipo = d.captured(1).isEmpty() ? d.captured(4) : d.captured(1);
            if (const qsizetype q = tipo.lastIndexOf(QLatin1String("::")); q >= 0) tipo = tipo.mid(q + 2);
            // Owners of anything but a widget are dropped here, which is why resetting a
            // `std::unique_ptr<QTimer>` or a shared service is no finding.
            if (classesDeWidget().count(tipo)) donos.insert(d.captured(2).isEmpty() ? d.captured(3) : d.captured(2));
        }
    for (const QString &nome : donos) {
        // Three ways to let go: a call on the owner, a reset or swap through an arrow, and an
        // assignment. `clear` is not matched after an arrow, since `e->clear()` empties the
        // widget's text and frees nothing. The two lookbehinds tell ` d = nullptr` from a new
        // variable of the same name, as in `auto d = 1` or `QLabel *e = nullptr`, and `(?!=)`
        // leaves comparisons out.
        const QRegularExpression solto(QStringLiteral("\\b%1\\s*\\.\\s*(reset|swap|clear|emplace)\\s*\\(|\\b%1\\s*->\\s*(reset|swap)\\s*\\(|(?<![\\w>*&]\\s)(?<![\\w>*&])\\b%1\\s*=(?!=)")
                                           .arg(QRegularExpression::escape(nome)));
        // A line that declares an owner is passed over, or `auto m = std::make_unique<QMenu>()`
        // would count as a reassignment of `m`.
        for (int l = 0; l < linhas.size(); ++l)
            if (solto.match(linhas[l]).hasMatch() && !dono.match(linhas[l]).hasMatch())
                achar(l, QStringLiteral("a widget freed at once by its owner (reset): use modular::Modular::discard"));
    }
    return r;
}

// What stands, each for its one line (the line as it reads, comments aside).
struct Permitido {
    // `arquivo` is relative to the root of the sources. `linha` must equal the trimmed, blanked
    // line exactly, and `porque` is used just in the failure message.
    const char *arquivo;
    const char *linha;
    const char *porque;
};
// Changing one of these lines in its source breaks the test twice over: the new wording is
// reported as a finding, and the entry here is left with no line. Update both together.
const Permitido kPermitidos[] = {
    {"runner/main.cpp", "code = app.exec();", "the main loop, no nested one"},
    {"app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.cpp", "int StepperLoadingDialog::exec() {",
     "the step dialog's own exec, which waits through Modular::awaitAnswer"},
    {"app/app_widget.cpp", "delete banner_;", "the shell taken down after its navigator: no page and no loop is left"},
    {"app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/vista_danificada.cpp", "delete a->dados;",
     "what an SQLite file handle of the damaged file's view held: no widget"},
    {"app/shared/components/layout/default_orientation_builder.cpp", "if (view && view != view_) delete view;",
     "a view built for an orientation and never placed: nothing but the builder ever held it"},
    {"app/shared/components/layout/default_orientation_builder.cpp", "if (view_ && view_ != view && !view_->parent()) delete view_.data();",
     "the view built for the orientation left, never placed in a page"},
};

}  // namespace

TEST(RegrasDaCasa, NestedLoopsDroppedWidgetsAndClosedPagesGoThroughTheNavigatorsFacility) {
    const QDir raiz(QStringLiteral(ZANTREL_SOURCE_DIR));
    QStringList falhas;
    // Holds line numbers in a set, not a count: a single allowed line that breaks two rules is
    // entered once and still meets the check for exactly one line at the end.
    std::map<const Permitido *, std::set<int>> usados;
    int lidos = 0;
    for (const QString &pasta : {QStringLiteral("app"), QStringLiteral("runner")}) {
        for (const QString &caminho : arquivosEm(raiz.filePath(pasta), {QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
            const QString nome = raiz.relativeFilePath(caminho);
            const QString fonte = lerFonte(caminho);
            // Stops the whole test at a file that cannot be read; going on would treat it as a
            // file with no findings.
            ASSERT_FALSE(fonte.isNull()) << nome.toStdString();
            ++lidos;
            const QFileInfo info(caminho);
            // completeBaseName drops just the last suffix, so `a.b.cpp` is paired with `a.b.h`. A
            // header checked on its own gets no companion.
            const QString cabecalho = info.suffix() == QLatin1String("cpp")
                                          ? lerFonte(info.dir().filePath(info.completeBaseName() + QStringLiteral(".h")))
                                          : QString();
            for (const Achado &a : achados(fonte, cabecalho)) {
                // An allowance needs both the file and the text to agree, so the same line in
                // another file is still a failure.
                const Permitido *p = nullptr;
                for (const Permitido &k : kPermitidos)
                    if (nome == QLatin1String(k.arquivo) && a.texto == QString::fromUtf8(k.linha)) p = &k;
                if (p) {
                    usados[p].insert(a.linha);
                    continue;
                }
                // The message and the code go into one arg call, which fills both places in a
                // single pass. With separate calls, a `%4` in the reported operand would be taken
                // for a placeholder.
                falhas << QStringLiteral("%1:%2: %3: %4").arg(nome).arg(a.linha).arg(a.oQue, a.texto);
            }
        }
    }
    // With a wrong root the walk finds no files and no failures, which would look like success;
    // this floor on the number of files read tells the two apart.
    EXPECT_GT(lidos, 500) << "the sources were not found under " << raiz.absolutePath().toStdString();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    // Each allowance stands for one line: a second one like it, or none left, fails.
    for (const Permitido &k : kPermitidos)
        EXPECT_EQ(usados[&k].size(), 1u) << k.arquivo << ": \"" << k.linha << "\" (" << k.porque << ")";
}

// What the compiler refuses needs no reading: no call closes or replaces
// whatever page is on top, by any path to it (a pointer, a dereference,
// std::invoke), while a page's own closing stays offered.
template <class N>
constexpr bool fechaOTopo = requires(N &n) { n.pop(); } || requires(N &n) { n.pop(QVariant()); } || requires { &N::pop; };
// Asked of a template parameter, an expression that does not compile makes the constant false
// instead of stopping the build. Taking the member's address also covers a `replace` whose
// parameters differ from the call tried here.
template <class N>
constexpr bool trocaOTopo = requires(N &n) { n.replace(QString()); } || requires { &N::replace; };
// Both calls must compile for this to be true, each with the page to act on as its first argument.
template <class N>
constexpr bool fechaAPropria = requires(N &n, const QWidget *p) { n.popPage(p); n.replacePage(p, QString()); };
// Decided while compiling: if one of these conditions breaks, the test program does not build. The
// body has nothing left to check when it runs.
TEST(RegrasDaCasa, NoCallClosesWhateverPageIsOnTop) {
    static_assert(!fechaOTopo<modular::Navigator> && !fechaOTopo<modular::Modular>);
    static_assert(!trocaOTopo<modular::Navigator> && !trocaOTopo<modular::Modular>);
    static_assert(fechaAPropria<modular::Navigator>);
    SUCCEED();
}

// Each way around the rule found in the tree once, and what is no way around it.
TEST(RegrasDaCasa, EveryWayAroundTheRuleIsSeen) {
    // Each row is a small source text run through achados without a header. `achado` says whether
    // at least one finding is expected, not which rule should give it or how many.
    const struct {
        const char *como;
        const char *fonte;
        bool achado;
    } casos[] = {
        {"a bare delete", "void f(QWidget *w) { delete w; }", true},
        {"deleteLater", "void f(QWidget *w) { w->deleteLater(); }", true},
        {"deleteLater as a slot", "void f(QWidget *w) { QTimer::singleShot(0, w, &QObject::deleteLater); }", true},
        {"deleteLater asked by name", "void f(QWidget *w) { QMetaObject::invokeMethod(w, \"deleteLater\", Qt::QueuedConnection); }", true},
        {"qDeleteAll", "void f(QList<QPushButton *> &b) { qDeleteAll(b); }", true},
        {"freed on close by Qt", "void f(QMenu *m) { m->setAttribute(Qt::WA_DeleteOnClose); m->popup(QPoint()); }", true},
        {"freed on close, said true", "void f(QWidget *w) { w->setAttribute(Qt::WA_DeleteOnClose, true); }", true},
        {"deletions sent by hand", "void f() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }", true},
        {"every posted event sent by hand", "void f() { QCoreApplication::sendPostedEvents(); }", true},
        {"a widget's unique owner reset", "struct A {\n std::unique_ptr<DefaultDialog> d;\n void f() { d.reset(); }\n};", true},
        {"a widget's unique owner reassigned", "void f() { std::unique_ptr<QLabel> l(new QLabel);\n l = nullptr; }", true},
        {"a widget's scoped owner reset", "void f() { QScopedPointer<QDialog> d(new QDialog);\n d.reset(); }", true},
        {"a widget's owner made with make_unique, reset", "void f() { auto m = std::make_unique<QMenu>();\n m.reset(); }", true},
        {"exec through a pointer to it", "int f(QDialog &d) { auto run = &QDialog::exec; return (d.*run)(); }", true},
        {"exec by std::invoke", "int f(QDialog &d) { return std::invoke(&QDialog::exec, d); }", true},
        {"a dialog's own exec", "int f(QDialog *d) { return d->exec(); }", true},
        {"the base's exec", "int D::exec() { return QDialog::exec(); }", true},
        {"exec asked by name", "void f(QDialog *d) { QMetaObject::invokeMethod(d, \"exec\"); }", true},
        {"a loop in a macro", "#define ESPERAR(l) QEventLoop l; l.exec()\n", true},
        {"a delete in a macro, no semicolon", "#define SOLTAR(w) delete w\n", true},
        {"events processed in a macro", "# define PROCESSAR QCoreApplication::processEvents()\n", true},
        {"events processed through a pointer", "void f() { auto p = &QCoreApplication::processEvents; }", true},
        {"the top page named as the one to close", "void f(modular::Navigator *nav) { if (nav) nav->popPage(nav->currentPage(), QVariant(1)); }", true},
        {"the top page named as the one to replace", "void f() { auto &n = modular::Modular::to();\n n.replacePage(n.currentPage(), \"/pdv/\"); }", true},
        {"a widget's shared owner reset", "void f() { auto d = std::make_shared<QDialog>();\n d.reset(); }", true},
        {"a widget's shared owner reassigned", "void f() { std::shared_ptr<QWidget> w(new QWidget);\n w = {}; }", true},
        {"a widget's Qt shared owner cleared", "struct A {\n QSharedPointer<QMenu> m;\n void f() { m.clear(); }\n};", true},
        {"a widget's Qt shared owner made by create, dropped", "void f() { auto d = QSharedPointer<QDialog>::create();\n d = nullptr; }", true},
        {"a widget held in place, emplaced again", "void f() { std::optional<QLabel> rotulo;\n rotulo.emplace(); }", true},
        {"a widget held in place, emptied", "void f() { std::optional<QLabel> rotulo(std::in_place);\n rotulo = std::nullopt; }", true},
        {"a delete in a lambda written in a destructor", "A::~A() { QObject::connect(x, &X::feito, [n = n_] { delete n; }); }", true},
        {"a delete in a lambda with parameters written in a destructor",
         "A::~A() {\n QTimer::singleShot(0, [w = w_](void) mutable -> void { delete w; });\n}", true},
        {"every posted event sent, by number", "void f() { QCoreApplication::sendPostedEvents(nullptr, 0); }", true},
        {"deletions sent by a cast kind", "void f(QObject *o) { QCoreApplication::sendPostedEvents(o, QEvent::Type(QEvent::DeferredDelete)); }", true},
        {"the about-Qt box", "void f(QWidget *w) { QMessageBox::aboutQt(w); }", true},
        {"the about-Qt box as a slot", "void f(QPushButton *b) { QObject::connect(b, &QPushButton::clicked, qApp, &QApplication::aboutQt); }", true},
        {"a window-modal progress dialog moved on",
         "void f(QWidget *w) { QProgressDialog p(w);\n p.setWindowModality(Qt::WindowModal);\n p.setValue(3); }", true},
        {"a cleanup handler cleared", "void f(QObjectCleanupHandler &h) { h.clear(); }", true},
        // What goes the house's way, or is no widget.
        {"an include", "#include <QEventLoop>\n#include <QDialog>", false},
        {"a page closing itself", "void P::f() { modular::Modular::popPage(this, QVariant(1)); }", false},
        {"a page closing itself when on top", "void P::f(modular::Navigator *nav) { if (nav->currentPage() == this) nav->popPage(this); }", false},
        {"a page replacing itself", "void P::f() { modular::Modular::to().replacePage(this, \"/pdv/\"); }", false},
        {"a service's shared owner reset", "void f() { std::shared_ptr<ProdutoService> s;\n s.reset(); }", false},
        {"a widget's text cleared through its shared owner", "void f() { auto e = std::make_shared<QLineEdit>();\n e->clear(); }", false},
        {"back to a route", "void f(modular::Navigator *nav) { nav->popUntil([](const modular::Route &) { return true; }); }", false},
        {"a stack's pop", "void f() { std::stack<int> s; s.push(1); s.pop(); }", false},
        {"discard", "void f(QWidget *w) { modular::Modular::discard(w); }", false},
        {"discard on close", "void f(QMenu *m) { modular::Modular::discardOnClose(m); }", false},
        {"the deletion on close turned off", "void f(QDialog *d) { d->setAttribute(Qt::WA_DeleteOnClose, false); }", false},
        {"layouts sent by hand", "void f() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }", false},
        {"a timer's owner reset", "struct A {\n std::unique_ptr<QTimer> t;\n void f() { t.reset(); t = std::make_unique<QTimer>(); }\n};", false},
        {"another of the same name declared", "void f() {\n std::unique_ptr<QDialog> d(new QDialog);\n}\nvoid g() {\n auto d = 1;\n QLabel *e = nullptr;\n}", false},
        {"a dialog owned for its scope", "void f(DefaultDialog *d) { std::unique_ptr<DefaultDialog> dono(d); DefaultDialog::runModal(d); }", false},
        {"a layout's item", "void f(QLayout *l) { while (QLayoutItem *item = l->takeAt(0)) delete item; }", false},
        {"a destructor's own parts", "A::~A() { delete filho_; }", false},
        {"a deleted function", "A(const A &) = delete;", false},
        {"words in comments and texts", "// w->deleteLater(); nav->pop();\nconst char *s = \"DELETE FROM venda; exec\";", false},
        {"the house's wait", "void f(QDialog *d) { modular::Modular::execDialog(d); modular::Modular::processEvents(QEventLoop::AllEvents, 5); }", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        const QList<Achado> a = achados(QString::fromUtf8(c.fonte));
        // Spells out the findings for the failure message, so a row that should pass clearly names
        // the rule that caught it.
        QStringList vistos;
        for (const Achado &x : a) vistos << QStringLiteral("%1: %2").arg(x.linha).arg(x.oQue);
        EXPECT_EQ(!a.isEmpty(), c.achado) << vistos.join(QStringLiteral(" / ")).toStdString();
    }
    // A member owner declared in the header, reset in the file.
    EXPECT_FALSE(achados(QStringLiteral("void A::f() { painel_.reset(); }"),
                         QStringLiteral("class A { std::unique_ptr<MenuLateralWidget> painel_; };"))
                     .isEmpty());
    // Widgets are known by their bases, Qt's and the tree's.
    for (const char *w : {"QDialog", "QMenu", "QLabel", "DefaultDialog", "MenuLateralWidget", "PdvPage"})
        EXPECT_TRUE(classesDeWidget().count(QString::fromLatin1(w))) << w;
    // The walk goes from base to derived class, so QObject, which is above QWidget, is never
    // reached, and neither is QTimer, its sibling branch.
    for (const char *o : {"QTimer", "QObject", "QLockFile", "VendaStore"}) EXPECT_FALSE(classesDeWidget().count(QString::fromLatin1(o))) << o;
}

// The reader itself: what it must see and what it must let be.
TEST(RegrasDaCasa, TheReaderSeesCodeNotCommentsNorTexts) {
    // One hazard per line: a line comment, an ordinary string with a semicolon and quotes followed
    // by a block comment, a raw string, and last a real call that has to survive.
    const QString fonte = QStringLiteral(
        "// menu.exec(p) in a comment\n"
        "db.execute(\"DELETE FROM venda WHERE x = 'a;b'\"); /* delete w; */\n"
        "QString sql = R\"(DELETE FROM t; processEvents(1);)\";\n"
        "menu.exec(p);\n");
    const QStringList linhas = semComentariosNemTextos(fonte).split(QLatin1Char('\n'));
    // Four lines of text and the empty piece after the last line break. A different number would
    // mean that blanking had removed or added a line.
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_FALSE(linhas[0].contains(QLatin1String("exec")));
    EXPECT_FALSE(linhas[1].contains(QLatin1String("DELETE")));
    EXPECT_FALSE(linhas[1].contains(QLatin1String("delete")));
    EXPECT_FALSE(linhas[2].contains(QLatin1String("processEvents")));
    EXPECT_TRUE(linhas[3].contains(QLatin1String("menu.exec(p)")));
    const QStringList comTextos = semComentariosNemTextos(fonte, true).split(QLatin1Char('\n'));
    EXPECT_TRUE(comTextos[1].contains(QLatin1String("DELETE FROM venda")));
    // Keeping the texts does not keep the comments: those are blanked in both modes.
    EXPECT_FALSE(comTextos[1].contains(QLatin1String("delete w")));
    const QString classe = semComentariosNemTextos(QStringLiteral(
        "A::~A() { connect(x, [n] { delete n; }); }\nvoid A::f() { delete w; }\n"));
    EXPECT_FALSE(emDestrutor(classe, classe.indexOf(QLatin1String("delete n"))));  // runs later, not as A goes
    // Two shapes that must still count as the destructor's own: a block whose condition has a
    // subscript, which must not be read as a lambda's capture, and a loop without braces, which
    // adds no entry to the stack.
    const QString proprio = semComentariosNemTextos(QStringLiteral("A::~A() {\n if (x[0]) { delete p_; }\n for (auto *f : filhos_) delete f;\n}\n"));
    EXPECT_TRUE(emDestrutor(proprio, proprio.indexOf(QLatin1String("delete p_"))));
    EXPECT_TRUE(emDestrutor(proprio, proprio.indexOf(QLatin1String("delete f"))));
    // The destructor's entry was popped at its closing brace, so code in the function that follows
    // is outside it.
    EXPECT_FALSE(emDestrutor(classe, classe.indexOf(QLatin1String("delete w"))));
    // `item` is known by its declared type, `side` by the `new QVBoxLayout` assigned to it, and
    // `w` by neither, so the last one is left to be reported.
    const QString itens = QStringLiteral("while (QLayoutItem *item = l->takeAt(0)) {\n  delete item;\n}\nauto *side = new QVBoxLayout;\ndelete side;\ndelete w;\n");
    EXPECT_TRUE(eLayout(itens, itens.indexOf(QLatin1String("delete item")), QStringLiteral("item")));
    EXPECT_TRUE(eLayout(itens, itens.indexOf(QLatin1String("delete side")), QStringLiteral("side")));
    EXPECT_FALSE(eLayout(itens, itens.indexOf(QLatin1String("delete w")), QStringLiteral("w")));
}
