// A rule of the house, read in the sources: a binding (setBinding, a QProperty
// made from a lambda, Qt::makePropertyBinding) reads the same properties on
// every evaluation. Qt 6.4 evaluates a binding again from the notification of
// one of its dependencies while it walks the binding's list of them; an
// evaluation that reads more than that list has room for moves it, and Qt
// goes on through the freed one. So a value that reads on only as far as it
// must (a loop that stops at the first match, a branch that reads more, a loop
// over a list's elements) is kept by observable::derive, or reads a fixed set
// first and branches afterwards. Code under app/, platform/, libs/ and
// runner/ that binds such an expression fails here, by file and line.
//
// What counts as a read: `.value()`, a property of the class named bare (its
// conversion or `->`), and a call of a function of the tree that reads, found
// by its name (the class's own and the file's free functions for a plain
// call; for `x.f()` / `x->f()`, the methods of that name, when all of them read).
#include "platform/observable/observable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Texto covers strings and character literals alike; Sinal is whatever is neither a name, a number
// nor a text.
enum class Tipo { Nome, Numero, Texto, Sinal };

// The spelling is kept for names, numbers and signs. A text is reduced to its two quotes, so words
// inside it can never match a name. The line is the one where the token starts, counted from 1.
struct Token {
    std::string t;
    Tipo tipo;
    int linha;
};

// The cast matters: std::isalpha is undefined for a negative char, which a byte of an accented
// letter can be.
bool comecaNome(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool continuaNome(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The code's tokens, line by line: comments, directives and the insides of
// texts are left out (a text becomes one token).
std::vector<Token> lexar(const std::string &s) {
    std::vector<Token> out;
    const size_t n = s.size();
    size_t i = 0;
    int linha = 1;
    bool inicioLinha = true;
    // Moves i forward to fim and counts the line breaks passed on the way. Multi-line comments and
    // raw strings go through here, otherwise the lines of later tokens would be too low.
    auto ate = [&](size_t fim) {
        for (; i < fim && i < n; ++i)
            if (s[i] == '\n') ++linha;
    };
    // Reads a literal whose opening quote is at i. A backslash takes the next character with it,
    // so an escaped quote does not close the text; an unclosed literal ends at the line break
    // instead of swallowing the file.
    auto texto = [&](char aspa) {
        const int l = linha;
        size_t j = i + 1;
        while (j < n && s[j] != aspa && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
        ate(j + 1);
        out.push_back({std::string(1, aspa) + aspa, Tipo::Texto, l});
    };
    while (i < n) {
        const char c = s[i];
        const char d = i + 1 < n ? s[i + 1] : '\0';
        if (c == '\n') {
            ++linha;
            ++i;
            inicioLinha = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // A directive is skipped up to its line break, which stays for the main loop to count. A
        // backslash before the break carries the directive on to the next line, so the whole body
        // of a multi-line macro is left out.
        if (c == '#' && inicioLinha) {
            while (i < n && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') ++linha, ++i;
                ++i;
            }
            continue;
        }
        inicioLinha = false;
        if (c == '/' && d == '/') {
            while (i < n && s[i] != '\n') ++i;
        } else if (c == '/' && d == '*') {
            // An unclosed comment takes the rest of the source.
            const size_t fim = s.find("*/", i + 2);
            ate(fim == std::string::npos ? n : fim + 2);
        } else if (comecaNome(c)) {
            size_t j = i;
            while (j < n && continuaNome(s[j])) ++j;
            const std::string nome = s.substr(i, j - i);
            const bool prefixo = nome == "u8" || nome == "u" || nome == "U" || nome == "L";
            const bool cru = nome == "R" || nome == "u8R" || nome == "uR" || nome == "UR" || nome == "LR";
            // A raw string ends at its own delimiter, not at the next quote. For R"x(a)x" the
            // quote is at j = 1 and the bracket at 3, so the delimiter is the one character x and
            // the end searched for is )x". Without this, quotes inside the raw text would be lexed
            // as code.
            if (cru && j < n && s[j] == '"') {
                const size_t abre = s.find('(', j);
                const std::string marca = ")" + s.substr(j + 1, abre - j - 1) + "\"";
                const size_t fim = s.find(marca, abre);
                const int l = linha;
                ate(fim == std::string::npos ? n : fim + marca.size());
                out.push_back({"\"\"", Tipo::Texto, l});
            } else if (prefixo && j < n && (s[j] == '"' || s[j] == '\'')) {
                // texto expects i on the opening quote, so the prefix is stepped over first.
                i = j;
                texto(s[j]);
            } else {
                out.push_back({nome, Tipo::Nome, linha});
                i = j;
            }
        } else if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && std::isdigit(static_cast<unsigned char>(d)))) {
            // The apostrophe is taken as a digit separator, so 1'000 stays one number and does not
            // open a character literal. A sign belongs to the number only right after an exponent
            // letter: 1e-5 is one token, 1-5 is three.
            size_t j = i;
            while (j < n && (continuaNome(s[j]) || s[j] == '.' || s[j] == '\'' ||
                             ((s[j] == '+' || s[j] == '-') && (s[j - 1] == 'e' || s[j - 1] == 'E' || s[j - 1] == 'p'))))
                ++j;
            out.push_back({s.substr(i, j - i), Tipo::Numero, linha});
            i = j;
        } else if (c == '"' || c == '\'') {
            texto(c);
        } else {
            // Angle brackets stay single: they close templates as often as they shift.
            static const char *duplos[] = {"::", "->", "&&", "||", "==", "!=", "++", "--", "+=", "-=", "*=", "/=", "|=", "&="};
            // One character unless the pair is listed. Keeping :: whole lets a lone colon mean a
            // label, a range or an initialiser list, and keeping == whole lets a lone = mean an
            // assignment.
            std::string sinal(1, c);
            for (const char *p : duplos)
                if (c == p[0] && d == p[1]) sinal = p;
            out.push_back({sinal, Tipo::Sinal, linha});
            i += sinal.size();
        }
    }
    return out;
}

// Words that may stand before a bracket without naming a function or a variable. They stop `if (`
// from being indexed as a function, `return [` from being taken for a subscript, and `return x`
// from being read as a declaration of x.
const std::set<std::string> &palavrasChave() {
    static const std::set<std::string> p = {"if", "for", "while", "switch", "catch", "return", "sizeof", "alignof", "decltype",
                                            "static_assert", "noexcept", "throw", "new", "delete", "co_return", "alignas",
                                            "static_cast", "const_cast", "reinterpret_cast", "dynamic_cast", "typeid", "do",
                                            "else", "case", "default", "operator", "requires", "template", "typename"};
    return p;
}

// One source with its tokens; par and nivel run parallel to tok and share its indices. par is -1
// for a bracket without a partner and for tokens that are not brackets.
struct Fonte {
    std::string caminho;
    std::vector<Token> tok;
    std::vector<int> par;    // the matching bracket of ( [ {, and back
    std::vector<int> nivel;  // braces open before each token
};

// A function of the tree with its body.
struct Definicao {
    // An index into fontes_; the positions below are token indices in that source.
    int fonte;
    std::string nome, classe;  // classe: "" for a free function
    int cabeca, inicio, fim;   // the parameters' closing, the body's braces
};

// What the tree declares under one class name: the names of its properties and of its direct
// bases.
struct Classe {
    std::set<std::string> propriedades;
    std::vector<std::string> bases;
};

// Something an expression reads, at its line: a read that only some
// evaluations make (behind a branch or an early exit), or one repeated by a
// loop or a lambda, changes how many properties the binding reads.
struct Leitura {
    // The line of the read itself, which may differ from the line of the binding.
    int linha;
    // chamadaVaria marks a call to a function whose own reads vary, even when the call itself is
    // made every time.
    bool condicional, emLaco, chamadaVaria;
    std::string via;
};

// What calling one function means for its caller: le says that it reads some property, varia that
// what it reads can change between calls. porque describes the first such read, for the message.
struct Resumo {
    bool le = false, varia = false;
    int linha = 0;
    std::string porque;
};

// One violation, placed at the line where the binding is made; the line of the offending read goes
// in the text.
struct Achado {
    std::string caminho;
    int linha;
    std::string oQue;
};

// Holds the sources and decides which bindings have changing reads. Every file must be added
// before verificar, because a binding may call a method whose body stands in another file. Names
// are matched by spelling alone, with no type resolution.
class Arvore {
public:
    // Lexes the source and pairs its brackets in one pass with a stack. An opening brace gets the
    // depth outside it, while its contents and its closing brace get the depth inside: in `class A
    // { int x; }` the opening brace has 0, x has 1 and the closing brace 1. classeEm depends on
    // this.
    void adicionar(const std::string &caminho, const std::string &codigo) {
        Fonte f;
        f.caminho = caminho;
        f.tok = lexar(codigo);
        f.par.assign(f.tok.size(), -1);
        f.nivel.assign(f.tok.size(), 0);
        std::vector<int> pilha;
        int nivel = 0;
        for (int k = 0; k < int(f.tok.size()); ++k) {
            const std::string &t = f.tok[k].t;
            f.nivel[k] = nivel;
            if (t == "(" || t == "[" || t == "{") {
                pilha.push_back(k);
                if (t == "{") ++nivel;
            } else if ((t == ")" || t == "]" || t == "}") && !pilha.empty()) {
                // Both ends point at each other, so the walkers can jump over a group from its
                // start or its end. A closer with nothing open is ignored and keeps -1.
                f.par[k] = pilha.back();
                f.par[pilha.back()] = k;
                pilha.pop_back();
                if (t == "}") --nivel;
            }
        }
        fontes_.push_back(std::move(f));
    }

    // Reads every file added, then answers each binding whose reads change
    // from one evaluation to the next.
    std::vector<Achado> verificar() {
        // The index must be complete before the first binding is judged, since calls are looked up
        // in it.
        indexar();
        std::vector<Achado> achados;
        for (int fi = 0; fi < int(fontes_.size()); ++fi) procurarLigacoes(fi, achados);
        return achados;
    }

    // Meaningful after verificar. It lets a test tell "no violations" from "no bindings
    // recognised".
    int ligacoesVistas() const { return ligacoes_; }

private:
    // Out of range gives an empty token that matches no name or sign, so callers can look at k - 1
    // or k + 3 without checking bounds. The par vector has no such guard: index it only where tk
    // has shown a bracket.
    const Token &tk(int fi, int k) const {
        static const Token vazio{"", Tipo::Sinal, 0};
        const auto &t = fontes_[fi].tok;
        return k >= 0 && k < int(t.size()) ? t[k] : vazio;
    }

    // The closing `>` of the template arguments opened at k.
    int fechaAngulo(int fi, int k) const {
        // prof counts the angle brackets still open. In `<A<B>>` it goes 1, 2, 1, 0, and the last
        // > is the answer. Round, square and curly groups are jumped over, so a > inside them does
        // not count. A semicolon or closing brace means that the < opened no template list, and
        // gives -1.
        int prof = 0;
        for (int j = k; j < int(fontes_[fi].tok.size()); ++j) {
            const std::string &t = tk(fi, j).t;
            if (t == "<") ++prof;
            else if (t == ">" && --prof == 0) return j;
            else if (t == "(" || t == "[" || t == "{") j = fontes_[fi].par[j] < 0 ? j : fontes_[fi].par[j];
            else if (t == ";" || t == "}") return -1;
        }
        return -1;
    }

    // The body of the lambda introduced by the `[` at k, or -1.
    int corpoLambda(int fi, int k) const {
        const Fonte &f = fontes_[fi];
        // Without a closing ] there is no capture list to step over.
        if (f.par[k] < 0) return -1;
        int j = f.par[k] + 1;
        if (tk(fi, j).t == "(") j = f.par[j] + 1;
        // Steps over what may stand between the parameters and the body, such as mutable,
        // noexcept(...) or a return type. The limit keeps an unusual form from running far into
        // the code that follows.
        for (int limite = 0; j < int(f.tok.size()) && limite < 40; ++limite) {
            const std::string &t = tk(fi, j).t;
            if (t == "{") return j;
            // Reaching one of these before a brace means that the bracket did not introduce a
            // lambda.
            if (t == ";" || t == ")" || t == "," || t == "}") return -1;
            j = (t == "(" && f.par[j] > 0) ? f.par[j] + 1 : j + 1;
        }
        return -1;
    }

    // Tells a lambda from a subscript by the token before the bracket. `a[i]`, `f()[i]` and
    // `m[i][j]` are subscripts, while `return [` and `([` may open a lambda, which must then have
    // a body.
    bool introduzLambda(int fi, int k) const {
        if (tk(fi, k).t != "[") return false;
        const Token &antes = tk(fi, k - 1);
        if (antes.tipo == Tipo::Nome && !palavrasChave().count(antes.t)) return false;  // a subscript
        if (antes.t == ")" || antes.t == "]" || antes.tipo == Tipo::Texto || antes.tipo == Tipo::Numero) return false;
        return corpoLambda(fi, k) >= 0;
    }

    // Builds the tables of classes, properties and functions from the tokens of all the sources.
    // The old tables are cleared first because the summaries are keyed by positions in
    // definicoes_.
    void indexar() {
        definicoes_.clear();
        porNome_.clear();
        classes_.clear();
        resumos_.clear();
        for (int fi = 0; fi < int(fontes_.size()); ++fi) {
            const Fonte &f = fontes_[fi];
            const int n = int(f.tok.size());
            std::vector<std::pair<int, std::string>> escopos;  // class braces open at each point
            // The class whose body directly holds token k, or an empty string. A class brace at
            // depth 0 has its members at depth 1; a token at depth 2 is inside a method or a
            // nested block and belongs to no class here, so local variables are not taken for
            // members.
            auto classeEm = [&](int k) -> std::string {
                for (auto it = escopos.rbegin(); it != escopos.rend(); ++it)
                    if (k < f.par[it->first]) return f.nivel[k] == f.nivel[it->first] + 1 ? it->second : std::string();
                return {};
            };
            for (int k = 0; k < n; ++k) {
                while (!escopos.empty() && k > f.par[escopos.back().first]) escopos.pop_back();
                const std::string &t = f.tok[k].t;
                // `enum class` declares no members to index, and the name test leaves out
                // anonymous structs.
                if ((t == "class" || t == "struct") && tk(fi, k - 1).t != "enum" && tk(fi, k + 1).tipo == Tipo::Nome) {
                    const std::string nome = tk(fi, k + 1).t;
                    // Keyed by the bare name, so classes spelled alike in different files share
                    // one entry. A forward declaration makes an empty entry.
                    Classe &c = classes_[nome];
                    for (int j = k + 2; j < n; ++j) {
                        const std::string &u = tk(fi, j).t;
                        if (u == "{") {
                            if (f.par[j] > j) escopos.push_back({j, nome});
                            break;
                        }
                        if (u == ";" || u == "(" || u == ")" || u == "=" || u == ">" || u == "," || u == "}") break;
                        if (tk(fi, j).tipo == Tipo::Nome && u != "public" && u != "private" && u != "protected" &&
                            u != "virtual" && u != "final" && (tk(fi, j + 1).t == "," || tk(fi, j + 1).t == "{" || tk(fi, j + 1).t == "<"))
                            c.bases.push_back(u);
                    }
                }
                // The property's name is the token after the closing > of its type. A reference
                // parameter such as `QProperty<int> &p` has an & there and is left out, and a
                // property declared inside a function body has no class.
                if ((t == "QProperty" || t == "QObjectBindableProperty" || t == "QObjectComputedProperty") && tk(fi, k + 1).t == "<") {
                    const std::string classe = classeEm(k);
                    const int fecha = fechaAngulo(fi, k + 1);
                    if (!classe.empty() && fecha > 0 && tk(fi, fecha + 1).tipo == Tipo::Nome)
                        classes_[classe].propriedades.insert(tk(fi, fecha + 1).t);
                }
                // A name before a bracket may be a call, a declaration or a definition;
                // registrarDefinicao keeps the ones with a body.
                if (t == "(" && k > 0 && tk(fi, k - 1).tipo == Tipo::Nome) registrarDefinicao(fi, k, classeEm(k - 1));
            }
        }
    }

    // Records the function whose parameter list opens at abre, if a body follows it. It steps over
    // what may stand between the parameters and the brace; a call or a plain declaration ends up
    // at some other token and is dropped.
    void registrarDefinicao(int fi, int abre, const std::string &classeEscopo) {
        const Fonte &f = fontes_[fi];
        const std::string &nome = tk(fi, abre - 1).t;
        const std::string &antes = tk(fi, abre - 2).t;
        // A name after a comma may be a later member initialiser: in `: a(1), b(2) {` the piece
        // `b(2) {` looks exactly like a function with a body.
        if (palavrasChave().count(nome) || antes == "." || antes == "->" || antes == "~" || antes == "," || f.par[abre] < 0) return;
        // After a colon: a constructor's first member initialiser, unless the colon ends an access label.
        static const std::set<std::string> rotulos = {"public", "private", "protected", "slots", "Q_SLOTS", "signals"};
        if (antes == ":" && !rotulos.count(tk(fi, abre - 3).t)) return;
        int j = f.par[abre] + 1;
        static const std::set<std::string> sufixos = {"const", "override", "final", "volatile", "&", "&&", "mutable"};
        while (sufixos.count(tk(fi, j).t) || tk(fi, j).t == "noexcept") {
            // noexcept(...) is stepped over as a whole; the increment below then leaves its
            // closing bracket.
            if (tk(fi, j).t == "noexcept" && tk(fi, j + 1).t == "(") j = f.par[j + 1];
            ++j;
        }
        if (tk(fi, j).t == "->")
            for (int limite = 0; limite < 30 && tk(fi, j).t != "{" && tk(fi, j).t != ";"; ++limite) ++j;
        if (tk(fi, j).t == ":") {
            // A constructor's member initialisers.
            ++j;
            // Each round steps over one initialiser: its name, template arguments if there are
            // some, and one bracket group. In `: a{1}, b(2) {}` the braces of a{1} are passed
            // here, so the body found is the last pair. Something that fits no initialiser drops
            // the candidate.
            while (true) {
                while (tk(fi, j).tipo == Tipo::Nome || tk(fi, j).t == "::") ++j;
                if (tk(fi, j).t == "<") {
                    const int fecha = fechaAngulo(fi, j);
                    if (fecha < 0) return;
                    j = fecha + 1;
                }
                if (tk(fi, j).t != "(" && tk(fi, j).t != "{") return;
                j = f.par[j] + 1;
                if (tk(fi, j).t == ",") {
                    ++j;
                    continue;
                }
                break;
            }
        }
        if (tk(fi, j).t != "{" || f.par[j] < j) return;
        std::string classe = classeEscopo;
        // A definition outside its class takes the class from the qualifier: `Nota::estado(` gives
        // Nota. For `Fila<T>::por(` the walk goes back from > to its matching < and then one token
        // more, to Fila.
        if (antes == "::") {
            int q = abre - 3;
            if (tk(fi, q).t == ">") {
                int prof = 0;
                for (; q > 0; --q) {
                    if (tk(fi, q).t == ">") ++prof;
                    else if (tk(fi, q).t == "<" && --prof == 0) break;
                }
                --q;
            }
            classe = tk(fi, q).t;
        }
        // The position after the parameters is kept besides the body's, so that classeEm also
        // covers a constructor's initialisers.
        definicoes_.push_back({fi, nome, classe, f.par[abre], j, f.par[j]});
        porNome_[nome].push_back(int(definicoes_.size()) - 1);
    }

    // The class and its bases, as far as the tree declares them.
    std::set<std::string> linhagem(const std::string &classe) const {
        // Goes through the bases with a work list. The set ends a cycle or a base reached twice,
        // and an empty name is dropped, so a free function has no lineage. A class the tree does
        // not declare is still in its own result.
        std::set<std::string> out;
        std::vector<std::string> fila{classe};
        while (!fila.empty()) {
            const std::string c = fila.back();
            fila.pop_back();
            if (c.empty() || !out.insert(c).second) continue;
            const auto it = classes_.find(c);
            if (it != classes_.end()) fila.insert(fila.end(), it->second.bases.begin(), it->second.bases.end());
        }
        return out;
    }

    // Inherited properties count too, because a bare name in a derived class may refer to one.
    bool ePropriedade(const std::string &classe, const std::string &nome) const {
        for (const std::string &c : linhagem(classe)) {
            const auto it = classes_.find(c);
            if (it != classes_.end() && it->second.propriedades.count(nome)) return true;
        }
        return false;
    }

    // The functions a call at k may reach.
    std::vector<int> candidatos(int fi, int k, const std::string &classe) const {
        // Every definition with the right name and scope is returned; overloads are not told
        // apart. An empty result means that the call adds no reads.
        const auto it = porNome_.find(tk(fi, k).t);
        if (it == porNome_.end()) return {};
        const std::string &antes = tk(fi, k - 1).t;
        std::vector<int> out;
        if (antes == "::") {
            const std::string &q = tk(fi, k - 2).t;
            // Calls into the standard library or Qt are not matched with functions of the tree
            // that share their name.
            if (q == "std" || q == "Qt") return {};
            for (int d : it->second)
                if (definicoes_[d].classe == q) out.push_back(d);
            // The qualifier may be a namespace. Functions written inside `namespace x { }` are
            // recorded without a class, so they are looked for when no class has that name.
            if (out.empty())
                for (int d : it->second)
                    if (definicoes_[d].classe.empty()) out.push_back(d);
        } else if (antes == "." || antes == "->") {
            // `this->f()` can only reach the class and its bases. For another object the type is
            // unknown, so every method with that name is a candidate.
            const bool proprio = tk(fi, k - 2).t == "this";
            const std::set<std::string> meus = linhagem(classe);
            for (int d : it->second) {
                const std::string &c = definicoes_[d].classe;
                if (proprio ? meus.count(c) > 0 : !c.empty()) out.push_back(d);
            }
        } else {
            const std::set<std::string> meus = linhagem(classe);
            for (int d : it->second) {
                const Definicao &def = definicoes_[d];
                if ((!def.classe.empty() && meus.count(def.classe)) || (def.classe.empty() && def.fonte == fi)) out.push_back(d);
            }
        }
        return out;
    }

    // Summarises one function from its body and keeps the result, so a helper used by many
    // bindings is read once. Calls inside the body come back here through expressao.
    Resumo resumo(int d) {
        const auto it = resumos_.find(d);
        if (it != resumos_.end()) return it->second;
        // The empty entry has to be stored before the body is read, otherwise a recursive function
        // would never finish.
        resumos_[d] = Resumo{};  // a call back into itself adds nothing
        const Definicao &def = definicoes_[d];
        std::vector<Leitura> l;
        ler(def.fonte, def.inicio, def.fim, def.classe, l);
        Resumo r;
        for (const Leitura &x : l) {
            r.le = true;
            // The first varying read is enough to explain the finding; later ones do not replace
            // it.
            if (!r.varia && (x.condicional || x.emLaco || x.chamadaVaria)) {
                r.varia = true;
                r.linha = x.linha;
                r.porque = x.via + como(x) + " at " + fontes_[def.fonte].caminho + ":" + std::to_string(x.linha);
            }
        }
        resumos_[d] = r;
        return r;
    }

    // The loop wins when both apply. A varying call made on every evaluation gets no suffix, since
    // its via text already carries the reason.
    static std::string como(const Leitura &x) {
        if (x.emLaco) return " inside a loop (or a lambda)";
        if (x.condicional) return " behind a branch (?:, &&, ||, if, switch) or an early exit";
        return "";
    }

    // Names the code between i and fim declares for itself: they hide the class's properties.
    std::set<std::string> locais(int fi, int i, int fim) const {
        // A declaration is recognised by its shape: a name right after another name or a closing
        // >, and followed by one of these signs. In `const int s = 1;` the s follows int and
        // stands before =. `return total;` does not match, because return is a keyword. A name
        // found this way hides the property throughout the body, whatever its block.
        static const std::set<std::string> depois = {"=", ";", "{", "(", ":", ",", ")"};
        std::set<std::string> out;
        for (int j = i; j < fim; ++j) {
            const Token &a = tk(fi, j - 1), &x = tk(fi, j);
            if (x.tipo == Tipo::Nome && ((a.tipo == Tipo::Nome && !palavrasChave().count(a.t) && a.t != "else") || a.t == ">") &&
                depois.count(tk(fi, j + 1).t))
                out.insert(x.t);
        }
        return out;
    }

    // How the code being read is reached. It is passed by value, so what a branch sets does not
    // leak into the statements beside it.
    struct Estado {
        bool condicional = false, emLaco = false;
    };
    // How a statement may end: retorna when some path returns, quebra when some path breaks or
    // continues, sempre when it surely leaves. A plain return sets sempre alone; the `if` around
    // it turns that into retorna.
    struct Saida {
        bool retorna = false, quebra = false, sempre = false;
    };

    // Reads of the statements in [i, fim), their order kept: after one that
    // may leave early, the rest is read only by some evaluations.
    void ler(int fi, int i, int fim, const std::string &classe, std::vector<Leitura> &out) {
        // The local names belong to the body being read. A call inside it can start reading
        // another function before this one is done, so the previous set is put back at the end.
        const std::set<std::string> antes = std::exchange(locais_, locais(fi, i, fim));
        Estado e;
        Saida s;
        // i is the opening brace, so the statements start one token later.
        bloco(fi, i + 1, fim, classe, e, s, out);
        locais_ = antes;
    }

    void bloco(int fi, int i, int fim, const std::string &classe, Estado e, Saida &s, std::vector<Leitura> &out) {
        while (i < fim) {
            Saida x;
            i = instrucao(fi, i, fim, classe, e, x, out);
            s.retorna |= x.retorna;
            s.quebra |= x.quebra;
            if (x.sempre) {
                s.sempre = true;
                return;
            }
            // From here to the end of the block, reads depend on the statement not having left.
            // After `if (!a.value()) return 0;` a later b.value() is conditional, although it
            // stands in no branch.
            if (x.retorna || x.quebra) e.condicional = true;
        }
    }

    // The semicolon that ends the statement starting at i. Bracket groups are jumped over, so
    // semicolons in a lambda's body or a for header do not cut the statement short. Without one,
    // the end is fim.
    int fimDaInstrucao(int fi, int i, int fim) const {
        const Fonte &f = fontes_[fi];
        for (int j = i; j < fim; ++j) {
            const std::string &t = tk(fi, j).t;
            if (t == ";") return j;
            if ((t == "(" || t == "[" || t == "{") && f.par[j] > j) j = f.par[j];
        }
        return fim;
    }

    // Reads one statement and returns the index after it, which lies beyond i, so bloco moves on.
    // e says how the statement is reached; s tells the caller how it may end.
    int instrucao(int fi, int i, int fim, const std::string &classe, Estado e, Saida &s, std::vector<Leitura> &out) {
        const Fonte &f = fontes_[fi];
        const std::string &t = tk(fi, i).t;
        Estado dentro = e;
        dentro.condicional = true;
        // A loop body is conditional as well as repeated, because it may run zero times.
        Estado laco = dentro;
        laco.emLaco = true;
        // A bare block is reached whenever the statement around it is, so it keeps the same state.
        if (t == "{" && f.par[i] > i) {
            bloco(fi, i + 1, f.par[i], classe, e, s, out);
            return f.par[i] + 1;
        }
        if (t == "if" || t == "switch") {
            int j = i + 1;
            if (tk(fi, j).t == "constexpr") ++j;
            if (tk(fi, j).t != "(" || f.par[j] < j) return i + 1;
            // The condition itself is read each time the statement is reached; only the branches
            // are conditional.
            expressao(fi, j + 1, f.par[j], classe, e, out);
            Saida a, b;
            int k = instrucao(fi, f.par[j] + 1, fim, classe, dentro, a, out);
            const bool senao = tk(fi, k).t == "else";
            if (senao) k = instrucao(fi, k + 1, fim, classe, dentro, b, out);
            // A break inside a switch leaves the switch alone, so what follows it still runs. A
            // return inside it does count.
            if (t == "switch") a.quebra = false;
            s.retorna = a.retorna || b.retorna || a.sempre || b.sempre;
            s.quebra = a.quebra || b.quebra;
            // Both branches must leave for the whole to leave. An `if` without an else may fall
            // through, so the code after it stays reachable but conditional.
            s.sempre = senao && a.sempre && b.sempre;
            return k;
        }
        if (t == "for" || t == "while") {
            const int j = i + 1;
            if (tk(fi, j).t != "(" || f.par[j] < j) return i + 1;
            int doisPontos = -1;
            // Looks for the colon of a range-based for outside nested brackets. A :: in a type is
            // a token of its own and is not mistaken for it.
            for (int k = j + 1; k < f.par[j] && t == "for"; ++k) {
                if (tk(fi, k).t == "(" || tk(fi, k).t == "[" || tk(fi, k).t == "{") k = f.par[k];
                else if (tk(fi, k).t == ":") doisPontos = k;
            }
            if (doisPontos > 0) {
                expressao(fi, doisPontos + 1, f.par[j], classe, e, out);  // the range is read once
            } else {
                // In a classic for the first part runs once, while the condition and the step may
                // run again. In `for (int i = 0; i < status.value(); ++i)` the read of status
                // therefore counts as inside the loop.
                const int ponto = fimDaInstrucao(fi, j + 1, f.par[j]);
                if (t == "for") expressao(fi, j + 1, ponto, classe, e, out);
                expressao(fi, t == "for" ? ponto + 1 : j + 1, f.par[j], classe, laco, out);
            }
            Saida a;
            const int k = instrucao(fi, f.par[j] + 1, fim, classe, laco, a, out);
            // A break or continue ends within the loop and is not passed on. A body that always
            // returns still counts as "may return", since the loop may not run at all.
            s.retorna = a.retorna || a.sempre;
            return k;
        }
        if (t == "do") {
            // The body runs at least once but may run again, so its reads and those of the
            // condition are marked as repeated.
            Saida a;
            int k = instrucao(fi, i + 1, fim, classe, laco, a, out);
            s.retorna = a.retorna || a.sempre;
            if (tk(fi, k).t == "while" && tk(fi, k + 1).t == "(") {
                expressao(fi, k + 2, f.par[k + 1], classe, laco, out);
                k = f.par[k + 1] + 1;
            }
            return tk(fi, k).t == ";" ? k + 1 : k;
        }
        if (t == "try") {
            int k = i + 1;
            // The try block runs like ordinary code and passes its exits on; a handler runs only
            // when something is thrown, so its reads are conditional.
            if (tk(fi, k).t == "{") k = instrucao(fi, k, fim, classe, e, s, out);
            while (tk(fi, k).t == "catch" && tk(fi, k + 1).t == "(") {
                Saida a;
                k = instrucao(fi, f.par[k + 1] + 1, fim, classe, dentro, a, out);
                s.retorna |= a.retorna || a.sempre;
            }
            return k;
        }
        // Steps over the label alone; the statement after it is read in the next round. `case
        // Tipo::Nome:` ends at the last colon, because :: is a separate token.
        if (t == "case" || (t == "default" && tk(fi, i + 1).t == ":")) {
            for (int k = i + 1; k < fim; ++k)
                if (tk(fi, k).t == ":") return k + 1;
            return fim;
        }
        if (t == "else") return i + 1;
        const int ponto = fimDaInstrucao(fi, i, fim);
        if (t == "return" || t == "throw" || t == "co_return") {
            // The returned expression is read before the exit, in the state that reached it.
            expressao(fi, i + 1, ponto, classe, e, out);
            s.sempre = true;
            return ponto + 1;
        }
        if (t == "break" || t == "continue" || t == "goto") {
            s.quebra = true;
            return ponto + 1;
        }
        expressao(fi, i, ponto, classe, e, out);
        return ponto + 1;
    }

    // Goes over the tokens of one expression from left to right and records what it reads.
    // Brackets need no recursion: their contents are simply the next tokens.
    void expressao(int fi, int i, int fim, const std::string &classe, Estado e, std::vector<Leitura> &out) {
        const Fonte &f = fontes_[fi];
        bool condicional = e.condicional;
        for (int k = i; k < fim; ++k) {
            const Token &x = tk(fi, k);
            const std::string &t = x.t;
            if (t == "?" || t == "&&" || t == "||" || t == "and" || t == "or") {
                // Everything to the right counts as conditional until the expression ends. In
                // `status.value() == 2 ? QString() : msg.value()` status is a fixed read and msg a
                // conditional one.
                condicional = true;
                continue;
            }
            if (introduzLambda(fi, k)) {
                // One handed to a call runs who knows how often (an algorithm
                // over a list, or not at all); one kept for later runs in no
                // evaluation.
                const int corpo = corpoLambda(fi, k);
                const std::string &antes = tk(fi, k - 1).t;
                if (antes != "=" && antes != "return") {
                    Estado dentro{true, true};
                    // A return inside the lambda leaves only the lambda, so this result is
                    // dropped.
                    Saida s;
                    bloco(fi, corpo + 1, f.par[corpo], classe, dentro, s, out);
                }
                // Jumps past the body, whose reads were either recorded above or do not belong to
                // this evaluation.
                k = f.par[corpo];
                continue;
            }
            if (x.tipo != Tipo::Nome) continue;
            const std::string &antes = tk(fi, k - 1).t;
            const std::string &depois = tk(fi, k + 1).t;
            // Only the form without arguments counts, on whatever object it is called.
            if (t == "value" && (antes == "." || antes == "->") && depois == "(" && tk(fi, k + 2).t == ")") {
                out.push_back({x.linha, condicional, e.emLaco, false, "value()"});
                continue;
            }
            if (depois == "(" && !palavrasChave().count(t)) {
                // Another object's method is known by its name alone: it counts
                // when every method of that name reads (one class, or all alike).
                const bool deOutro = (antes == "." || antes == "->") && tk(fi, k - 2).t != "this";
                const std::vector<int> ds = candidatos(fi, k, classe);
                // The starting values fit the way the candidates are combined. For another object
                // all of them must read, so le starts true and is and-ed; for the class's own
                // functions one is enough, so it starts false and is or-ed.
                bool le = !ds.empty() && deOutro, varia = le;
                std::string porque;
                for (int d : ds) {
                    const Resumo r = resumo(d);
                    if (deOutro) {
                        le = le && r.le;
                        varia = varia && r.varia;
                    } else {
                        le = le || r.le;
                        varia = varia || r.varia;
                    }
                    if (r.varia && porque.empty()) porque = r.porque;
                }
                if (le) out.push_back({x.linha, condicional, e.emLaco, varia, varia ? t + "(), which reads " + porque : t + "()"});
                // Only the name is done with. The loop goes on into the arguments, whose reads are
                // recorded on their own.
                continue;
            }
            // A name after a dot, an arrow or :: belongs to something else; one before a dot is
            // the property object itself, as in `total.setBinding(...)`, and one before = is
            // assigned. `total == 1` still counts, since == is a separate token.
            if (antes != "." && antes != "->" && antes != "::" && depois != "." && depois != "=" && !locais_.count(t) &&
                ePropriedade(classe, t))
                out.push_back({x.linha, condicional, e.emLaco, false, t});
        }
    }

    // The class whose members a bare name at k may refer to. The innermost function around k
    // decides, counted from the end of its parameters, so a constructor's initialisers belong to
    // it too. A free function gives an empty name.
    std::string classeEm(int fi, int k) const {
        const Definicao *dentro = nullptr;
        for (const Definicao &d : definicoes_)
            if (d.fonte == fi && d.cabeca < k && k < d.fim && (!dentro || d.cabeca > dentro->cabeca)) dentro = &d;
        if (dentro) return dentro->classe;
        // A member's initialiser in the class itself.
        const Fonte &f = fontes_[fi];
        // Outside functions, the class whose opening brace lies closest before k, among those that
        // close after it, is the innermost one.
        std::string classe;
        int melhor = -1;
        for (int j = 0; j < k; ++j)
            if ((tk(fi, j).t == "class" || tk(fi, j).t == "struct") && tk(fi, j + 1).tipo == Tipo::Nome)
                for (int a = j + 2; a < k && a < j + 40; ++a) {
                    if (tk(fi, a).t == ";" || tk(fi, a).t == "(") break;
                    if (tk(fi, a).t == "{") {
                        if (f.par[a] > k && a > melhor) melhor = a, classe = tk(fi, j + 1).t;
                        break;
                    }
                }
        return classe;
    }

    // Judges one lambda given to a binding and reports at most one finding for it. inicioLambda is
    // the position of its [ and alvo is the name shown in the message.
    void avaliar(int fi, int inicioLambda, int linha, const std::string &alvo, std::vector<Achado> &achados) {
        // Counted before the checks below, so the total is of bindings seen, not of bindings
        // refused.
        ++ligacoes_;
        const Fonte &f = fontes_[fi];
        const int corpo = corpoLambda(fi, inicioLambda);
        if (corpo < 0) return;
        // Keeps a lambda reached by both loops of procurarLigacoes from being reported twice.
        if (!avaliadas_.insert({fi, corpo}).second) return;
        std::vector<Leitura> l;
        ler(fi, corpo, f.par[corpo], classeEm(fi, corpo), l);
        for (const Leitura &x : l) {
            // An unconditional read outside loops, through nothing that varies, happens on every
            // evaluation and is fine.
            if (!x.emLaco && !x.condicional && !x.chamadaVaria) continue;
            achados.push_back({f.caminho, linha,
                               "the binding of " + alvo + " reads " + x.via + como(x) + " (line " + std::to_string(x.linha) +
                                   "), so what it reads changes between evaluations: keep it with observable::derive or read a fixed set first"});
            return;
        }
    }

    // Finds the bindings of one source in two passes: first the calls that make a binding, then
    // properties initialised from a lambda. The token positions in avaliadas_ concern one source,
    // so the set starts empty here.
    void procurarLigacoes(int fi, std::vector<Achado> &achados) {
        const Fonte &f = fontes_[fi];
        avaliadas_.clear();
        const int n = int(f.tok.size());
        for (int k = 0; k < n; ++k) {
            const Token &x = f.tok[k];
            if (x.tipo != Tipo::Nome || tk(fi, k + 1).t != "(") continue;
            const int arg = k + 2;
            if (x.t == "setBinding" || x.t == "makePropertyBinding") {
                const std::string &antes = tk(fi, k - 1).t;
                std::string alvo = x.t == "makePropertyBinding" ? "Qt::makePropertyBinding" : "?";
                if (x.t == "setBinding" && (antes == "." || antes == "->")) {
                    // The target is the name before the dot: `d.setBinding(` gives d. After a call
                    // such as `linha(i).setBinding(` the walk goes back over the brackets and
                    // gives linha.
                    int q = k - 2;
                    if (tk(fi, q).t == ")" && f.par[q] >= 0) q = f.par[q] - 1;
                    alvo = tk(fi, q).t;
                } else if (x.t == "setBinding" && antes != "::") {
                    continue;  // a declaration of one
                }
                if (introduzLambda(fi, arg)) {
                    avaliar(fi, arg, x.linha, alvo, achados);
                } else if (!(tk(fi, arg).t == "Qt" && tk(fi, arg + 2).t == "makePropertyBinding") &&
                           tk(fi, arg).t != "makePropertyBinding") {
                    // A variable or function given here has no body to read at this place, so it
                    // is refused rather than let through. A nested makePropertyBinding is left out
                    // because the scan meets that call by itself.
                    ++ligacoes_;
                    achados.push_back({f.caminho, x.linha,
                                       "the binding of " + alvo + " takes an expression this rule cannot read: give it a lambda, or "
                                       "keep the value with observable::derive"});
                }
                continue;
            }
            // The platform's helper: observable::bind(target, expression).
            if (x.t == "bind" && tk(fi, k - 1).t == "::" && tk(fi, k - 2).t == "observable" && f.par[k + 1] > k + 1) {
                // Looks for the comma between target and expression. Brackets are jumped over, so
                // commas inside a target such as `alvo(a, b)` do not count.
                for (int j = arg; j < f.par[k + 1]; ++j) {
                    const std::string &t = tk(fi, j).t;
                    if ((t == "(" || t == "[" || t == "{") && f.par[j] > j) {
                        j = f.par[j];
                    } else if (t == ",") {
                        if (introduzLambda(fi, j + 1)) avaliar(fi, j + 1, x.linha, tk(fi, arg).t, achados);
                        break;
                    }
                }
            }
        }
        // A QProperty made from a lambda, in its declaration or a constructor's initialisers.
        for (int k = 0; k + 2 < n; ++k) {
            const Token &x = f.tok[k];
            // The shape looked for is a name, an opening bracket and a lambda at once. The checks
            // below decide whether the name is a property, as many ordinary calls look the same.
            if (x.tipo != Tipo::Nome || (tk(fi, k + 1).t != "(" && tk(fi, k + 1).t != "{") || !introduzLambda(fi, k + 2)) continue;
            bool propriedade = false;
            const std::string &antes = tk(fi, k - 1).t;
            if (antes == ">") {
                // Goes back from the > to its matching <. For `QProperty<bool> c{[this]` the token
                // before that < is QProperty, which makes c a property.
                int q = k - 1, prof = 0;
                for (; q > 0; --q) {
                    if (tk(fi, q).t == ">") ++prof;
                    else if (tk(fi, q).t == "<" && --prof == 0) break;
                }
                const std::string &tipo = tk(fi, q - 1).t;
                propriedade = tipo == "QProperty" || tipo == "QObjectBindableProperty" || tipo == "QPropertyBinding";
            } else if (antes == ":" || antes == ",") {
                // In `: status(1), msg([this] {...})` the name has no type beside it, so the
                // class's own table answers.
                propriedade = ePropriedade(classeEm(fi, k), x.t);
            } else if (x.t == "QPropertyBinding") {
                propriedade = true;
            }
            if (propriedade) avaliar(fi, k + 2, x.linha, x.t, achados);
        }
    }

    // verificar and the tables below refer to sources and definitions by index, so the order of
    // both vectors must not change once they are indexed.
    std::vector<Fonte> fontes_;
    std::vector<Definicao> definicoes_;
    // Every definition of a name, as indices into definicoes_.
    std::map<std::string, std::vector<int>> porNome_;
    std::map<std::string, Classe> classes_;
    std::map<int, Resumo> resumos_;
    std::set<std::pair<int, int>> avaliadas_;
    // The local names of the body that ler is reading at the moment.
    std::set<std::string> locais_;
    int ligacoes_ = 0;
};

// One finding to a line, as path:line: message, for the failure output.
QString texto(const std::vector<Achado> &achados) {
    QStringList l;
    for (const Achado &a : achados)
        l << QStringLiteral("%1:%2: %3").arg(QString::fromStdString(a.caminho)).arg(a.linha).arg(QString::fromStdString(a.oQue));
    return l.join(QLatin1Char('\n'));
}

}  // namespace

TEST(RegrasDaCasa, NoBindingReadsANumberOfPropertiesThatCanChange) {
    // ZANTREL_FONTES points the rule at another copy of the tree.
    const QByteArray outra = qgetenv("ZANTREL_FONTES");
    // An unset variable comes back empty, and the directory configured in the build is used.
    const QDir raiz(outra.isEmpty() ? QStringLiteral(ZANTREL_SOURCE_DIR) : QString::fromLocal8Bit(outra));
    Arvore arvore;
    int lidos = 0;
    for (const QString &pasta : {QStringLiteral("app"), QStringLiteral("platform"), QStringLiteral("libs"), QStringLiteral("runner")}) {
        QDirIterator it(raiz.filePath(pasta), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
            // Paths are kept relative to the root, so messages read the same wherever the tree
            // lies.
            arvore.adicionar(raiz.relativeFilePath(caminho).toStdString(), f.readAll().toStdString());
            ++lidos;
        }
    }
    const std::vector<Achado> achados = arvore.verificar();
    // A wrong root would yield no files and no findings, and the test would pass without checking
    // anything. The two lower bounds turn that into a failure.
    EXPECT_GT(lidos, 500) << "the sources were not found under " << raiz.absolutePath().toStdString();
    EXPECT_GT(arvore.ligacoesVistas(), 20) << "the reader found no bindings";
    EXPECT_TRUE(achados.empty()) << texto(achados).toStdString();
}

// The reader itself, on the shapes it must answer and those it must let be.
TEST(RegrasDaCasa, TheBindingReaderTellsAGrowingReadFromAFixedOne) {
    // The declarations shared by the cases. avulso has its body here, with a second read behind
    // &&; estado is only declared, so the case that calls it brings the body in the other source.
    const std::string classe = R"(
class Nota {
public:
    QProperty<bool> selecionado;
    QProperty<bool> isArquivada;
    QProperty<int> status;
    QProperty<QString> msg;
    QProperty<QString> texto;
    QProperty<double> total;
    QProperty<std::vector<NotaPtr>> notas;
    QProperty<std::vector<Dto>> linhas;
    bool avulso() const { return !selecionado.value() && !isArquivada.value(); }
    int estado() const;
};
)";
    struct Caso {
        const char *nome;
        std::string codigo;
        const char *acusa;  // what the finding names; null: nothing to find
    };
    const Caso casos[] = {
        {"a loop that stops at the first unticked row",
         "Nota::Nota() { todos.setBinding([this] {\n for (const auto &s : notas.value())\n if (!s->selecionado.value()) return false;\n "
         "return true; }); }",
         "inside a loop"},
        {"a loop over the rows and a second read behind &&",
         "Nota::Nota() { algum.setBinding([this] { for (const auto &s : notas.value()) if (s->selecionado.value() && "
         "s->isArquivada.value()) return true; return false; }); }",
         "inside a loop"},
        {"a loop over every row, no early exit",
         "Nota::Nota() { n.setBinding([this] { int n = 0; for (const auto &s : notas.value()) n += s->selecionado.value(); return n; }); }",
         "inside a loop"},
        {"a classic loop whose bound is a property",
         "Nota::Nota() { n.setBinding([this] { int s = 0; for (int i = 0; i < status.value(); ++i) s += i; return s; }); }",
         "inside a loop"},
        {"an algorithm's lambda", "Nota::Nota() { n.setBinding([this] { const auto &l = notas.value(); return std::any_of(l.begin(), l.end(), "
                                  "[](const NotaPtr &s) { return s->selecionado.value(); }); }); }",
         "inside a loop"},
        {"a branch that reads one more", "Nota::Nota() { d.setBinding([this] { return status.value() == 2 ? QString() : msg.value(); }); }",
         "behind a branch"},
        {"a short-circuit", "Nota::Nota() { d.setBinding([this] { return selecionado.value() || isArquivada.value(); }); }", "behind a branch"},
        {"an early return, then more reads",
         "Nota::Nota() { d.setBinding([this] {\n if (!selecionado.value()) return false;\n return isArquivada.value(); }); }",
         "behind a branch"},
        {"a switch whose cases read", "Nota::Nota() { d.setBinding([this] { switch (status.value()) { case 1: return msg.value(); "
                                      "default: break; } return QString(); }); }",
         "behind a branch"},
        {"a bare property behind a branch (its conversion reads it)",
         "Nota::Nota() { d.setBinding([this] { return selecionado.value() ? total + 1 : 0.0; }); }", "behind a branch"},
        {"a helper of the class that branches",
         "Nota::Nota() { e.setBinding([this] { return estado(); }); }\n"
         "int Nota::estado() const {\n if (selecionado.value()) return 1;\n return isArquivada.value() ? 2 : 3; }",
         "estado()"},
        {"a method of another store that branches",
         "Nota::Nota() { e.setBinding([this] { const auto &l = notas.value(); return l.empty() ? 0 : 1 + int(l.front()->avulso()); }); }",
         "avulso()"},
        {"a helper of the file reached behind a branch",
         "namespace { int contar(const Nota &n) { return n.status.value(); } }\n"
         "Nota::Nota() { e.setBinding([this] { return selecionado.value() ? contar(*this) : 0; }); }",
         "contar()"},
        {"a QProperty made from a lambda",
         "class Outra { QProperty<bool> a; QProperty<bool> b; QProperty<bool> c{[this] { return a.value() && b.value(); }}; };",
         "behind a branch"},
        {"Qt::makePropertyBinding", "void f(Nota &n) { n.selecionado.setBinding(Qt::makePropertyBinding([&] { return n.status.value() > 0 && "
                                    "n.isArquivada.value(); })); }",
         "behind a branch"},
        {"a property given its lambda among a constructor's initialisers",
         "Nota::Nota() : status(1), msg([this] { return selecionado.value() ? texto.value() : QString(); }) {}", "behind a branch"},
        {"a do-while over a property", "Nota::Nota() { n.setBinding([this] { int i = 0; do { ++i; } while (i < status.value()); return i; }); }",
         "inside a loop"},
        {"a binding through a helper it cannot read", "template <class F> void ligar(QProperty<int> &p, F f) { p.setBinding(f); }",
         "cannot read"},
        {"reads first, then branches",
         "Nota::Nota() { d.setBinding([this] {\n const bool a = selecionado.value();\n const QString m = msg.value();\n"
         " const int s = status.value();\n if (!a) return QString();\n return s == 2 ? m : QString(); }); }",
         nullptr},
        {"a loop over a list of records (no properties inside)",
         "Nota::Nota() { t.setBinding([this] { double total = 0; for (const auto &l : linhas.value()) total += l.valor; return total; }); }",
         nullptr},
        {"one read, then constant answers", "Nota::Nota() { d.setBinding([this] { if (status.value() == 1) return 1; return 2; }); }", nullptr},
        {"the platform's helper", "Nota::Nota() { observable::bind(d, [this] { return status.value() == 2 ? QString() : msg.value(); }); }",
         "behind a branch"},
        {"derive may loop", "Nota::Nota() { r << observable::derive(todos, [this] { for (const auto &s : notas.value()) if "
                            "(!s->selecionado.value()) return false; return true; }); }",
         nullptr},
        {"words in comments and texts", "// x.setBinding([this] { return a.value() || b.value(); });\n"
                                        "const char *t = \"setBinding([] { return a.value() || b.value(); })\";",
         nullptr},
        {"a record's method named as a store's that branches",
         "struct Linha { double a = 0; double valorTotal() const { return a * 2; } };\n"
         "class Caixa { QProperty<double> x; double valorTotal() const { return x.value() > 0 ? x.value() : 0; } };\n"
         "Nota::Nota() { t.setBinding([this] { double s = 0; for (const auto &r : linhas.value()) s += r.valorTotal(); return s; }); }",
         nullptr},
        {"a helper with a fixed read", "namespace { bool vazio(const Nota &n) { return n.notas.value().empty(); } }\n"
                                       "Nota::Nota() { e.setBinding([this] { return vazio(*this); }); }",
         nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh reader for each case, so helpers defined by one snippet are not candidates for
        // calls in the next.
        Arvore a;
        a.adicionar("nota.h", classe);
        a.adicionar("nota.cpp", c.codigo);
        const std::vector<Achado> achados = a.verificar();
        if (!c.acusa) {
            EXPECT_TRUE(achados.empty()) << texto(achados).toStdString();
            continue;
        }
        // Fatal on purpose: the lines below index the first finding. Exactly one is expected even
        // where several reads vary, as avaliar stops at the first.
        ASSERT_EQ(achados.size(), 1u) << texto(achados).toStdString();
        EXPECT_EQ(achados[0].caminho, "nota.cpp");
        EXPECT_NE(achados[0].oQue.find(c.acusa), std::string::npos) << achados[0].oQue;
    }
}

// Where only the text can tell: every binding of the tree is made through
// observable::bind (which checks what it reads) or kept by observable::derive;
// Qt's own ways of making one stand only in platform/observable.
namespace {

// Looks at names alone, without judging what the binding reads. A mention is enough, so
// `&QProperty<int>::setBinding` is found although nothing is called there. Comments and texts do
// not count, since lexar drops them.
std::vector<Achado> ligacoesForaDoAjudante(const std::string &caminho, const std::string &codigo) {
    static const std::set<std::string> proibidos = {"setBinding", "makePropertyBinding", "QPropertyBinding", "QUntypedPropertyBinding",
                                                    "bindingFunctionVTable", "QObjectComputedProperty"};
    std::vector<Achado> out;
    const std::vector<Token> tok = lexar(codigo);
    for (size_t k = 0; k < tok.size(); ++k) {
        const Token &t = tok[k];
        if (t.tipo != Tipo::Nome) continue;
        if (proibidos.count(t.t)) {
            out.push_back({caminho, t.linha, t.t + " makes a binding that nothing checks: use observable::bind or observable::derive"});
            continue;
        }
        // QProperty<T> x{[..] {...}} / x([..] {...}): a property made from a lambda.
        if ((t.t == "QProperty" || t.t == "QObjectBindableProperty") && k + 1 < tok.size() && tok[k + 1].t == "<") {
            // Finds the > that closes the property's type. The search ends at a semicolon, and the
            // test below then fails because the token there is not >.
            int prof = 0;
            size_t j = k + 1;
            for (; j < tok.size(); ++j) {
                if (tok[j].t == "<") ++prof;
                else if (tok[j].t == ">" && --prof == 0) break;
                else if (tok[j].t == ";") break;
            }
            // For `QProperty<int> b{[this]` the four tokens from j are >, b, { and [. With `a{3}`
            // the last one is 3, a plain value, which is allowed. The bound covers a source that
            // ends right after the type.
            if (j + 3 < tok.size() && tok[j].t == ">" && tok[j + 1].tipo == Tipo::Nome && (tok[j + 2].t == "{" || tok[j + 2].t == "(") &&
                tok[j + 3].t == "[")
                out.push_back({caminho, t.linha, "a QProperty made from a lambda is a binding that nothing checks: use observable::bind"});
        }
    }
    return out;
}

}  // namespace

TEST(RegrasDaCasa, EveryBindingIsMadeThroughTheHelperThatChecksItsReads) {
    const QByteArray outra = qgetenv("ZANTREL_FONTES");
    const QDir raiz(outra.isEmpty() ? QStringLiteral(ZANTREL_SOURCE_DIR) : QString::fromLocal8Bit(outra));
    std::vector<Achado> achados;
    int lidos = 0;
    for (const QString &pasta : {QStringLiteral("app"), QStringLiteral("platform"), QStringLiteral("libs"), QStringLiteral("runner")}) {
        QDirIterator it(raiz.filePath(pasta), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            const QString relativo = raiz.relativeFilePath(caminho);
            // The helpers themselves are built on Qt's ways of binding, so their directory is
            // exempt. Its files are not counted in lidos either.
            if (relativo.startsWith(QStringLiteral("platform/observable/"))) continue;
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
            for (Achado &a : ligacoesForaDoAjudante(relativo.toStdString(), f.readAll().toStdString())) achados.push_back(std::move(a));
            ++lidos;
        }
    }
    EXPECT_GT(lidos, 500) << "the sources were not found under " << raiz.absolutePath().toStdString();
    EXPECT_TRUE(achados.empty()) << texto(achados).toStdString();
}

TEST(RegrasDaCasa, TheHelperRuleFindsEveryWayQtMakesABinding) {
    // acusa says whether the snippet must give some finding.
    const struct {
        const char *nome, *codigo;
        bool acusa;
    } casos[] = {
        {"setBinding on a member", "void f() { total.setBinding([this] { return a.value(); }); }", true},
        {"setBinding through a pointer", "void f(Nota *n) { (*n).total.setBinding(g); n->x.setBinding(g); }", true},
        {"setBinding taken by its address", "auto m = &QProperty<int>::setBinding;", true},
        {"Qt::makePropertyBinding", "auto b = Qt::makePropertyBinding([&] { return 1; });", true},
        {"a QPropertyBinding of its own", "QPropertyBinding<int> b([&] { return a.value(); });", true},
        {"a QProperty made from a lambda", "class C { QProperty<int> a; QProperty<int> b{[this] { return a.value(); }}; };", true},
        {"the same in parentheses", "QProperty<double> soma([&] { return x.value(); });", true},
        {"a computed property", "Q_OBJECT_COMPUTED_PROPERTY(C, int, p, &C::f) QObjectComputedProperty<C, int> q;", true},
        {"the helper", "void f() { observable::bind(total, [this] { return a.value() * 2; }); }", false},
        {"derive", "void f() { r << observable::derive(total, [this] { return soma(); }); }", false},
        {"a plain QProperty with a value", "QProperty<int> a{3}; QProperty<QString> b(QStringLiteral(\"x\"));", false},
        {"words in comments and texts", "// x.setBinding(f)\nconst char *t = \"Qt::makePropertyBinding\";", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<Achado> achados = ligacoesForaDoAjudante("c.cpp", c.codigo);
        // Only the presence of findings is compared, not their number: the pointer case calls
        // setBinding twice and gives two.
        EXPECT_EQ(!achados.empty(), c.acusa) << texto(achados).toStdString();
    }
}

// What the helper refuses where the binding is made, run in a child process:
// a binding whose reads change between evaluations stops the program with a
// message naming the file and line of the binding; one with a fixed set of
// reads goes on. The shapes are those that crashed Qt 6.4 or that a reading of
// the text missed.
namespace {

struct Linha {
    QProperty<bool> selecionado{false};
    QProperty<double> valor{1};
};
using LinhaPtr = std::shared_ptr<Linha>;

// The screen the shapes are tried on: six unticked rows worth 1 each, with the first one as the
// current row. The properties without a value are the targets the shapes bind.
struct Tela {
    QProperty<std::vector<LinhaPtr>> linhas;
    QProperty<bool> todas;
    QProperty<bool> alguma;
    QProperty<double> total;
    QProperty<int> status{0};
    QProperty<QString> msg{QStringLiteral("m")};
    QProperty<QString> texto;
    QProperty<std::shared_ptr<Linha>> atual;
    QProperty<double> valorAtual;
    Tela() {
        std::vector<LinhaPtr> l;
        for (int i = 0; i < 6; ++i) l.push_back(std::make_shared<Linha>());
        linhas = l;
        atual = l.front();
    }
    // Ticks the rows one by one, as the pending notes' list was ticked.
    void marcarUmaAUma() {
        // Each assignment notifies at once, so a binding over the rows is evaluated between one
        // tick and the next, with the list itself unchanged.
        for (const LinhaPtr &s : linhas.value()) s->selecionado = true;
    }
};

// One shape to try: ligar makes the binding, mexer changes what it depends on, and recusada says
// whether the program must stop.
struct Forma {
    const char *nome;
    std::function<void(Tela &)> ligar, mexer;
    bool recusada;
};

// Builds its own Tela, so a shape starts from fresh rows and, when it must die, does all its work
// inside the child process.
void rodar(const Forma &f) {
    Tela t;
    f.ligar(t);
    f.mexer(t);
}

}  // namespace

TEST(RegrasDaCasaDeath, ABindingWhoseReadsChangeIsRefusedWhereItIsMade) {
    // In this style the child runs the test binary again from the start instead of carrying on
    // from a bare fork, which matters once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With checking switched off no shape would stop the program, so this is settled before the
    // shapes run.
    ASSERT_TRUE(observable::detail::conferindoLigacoes()) << "test runs check their bindings";
    const Forma formas[] = {
        {"an early return in a loop over the rows",
         [](Tela &t) {
             // At first it reads the list and the first row, 2 properties. With that row ticked
             // the loop goes on to the second, which makes 3.
             observable::bind(t.todas, [&t] {
                 for (const auto &s : t.linhas.value())
                     if (!s->selecionado) return false;
                 return true;
             });
         },
         [](Tela &t) { t.marcarUmaAUma(); }, true},
        {"std::any_of with its predicate stored first",
         [](Tela &t) {
             observable::bind(t.alguma, [&t] {
                 // Arvore skips a lambda stored after =, so the text alone shows no loop here. At
                 // run time the reads fall from 7, the list and six unticked rows, to 2 once the
                 // first row is ticked.
                 const auto marcada = [](const LinhaPtr &s) { return s->selecionado.value(); };
                 const auto &l = t.linhas.value();
                 return std::any_of(l.begin(), l.end(), marcada);
             });
         },
         [](Tela &t) { t.marcarUmaAUma(); }, true},
        {"a sale's total over its lines",
         [](Tela &t) {
             // Reads the list and six values, 7 in all; the seventh row added below makes it 8.
             observable::bind(t.total, [&t] {
                 double s = 0;
                 for (const auto &l : t.linhas.value()) s += l->valor;
                 return s;
             });
         },
         [](Tela &t) {
             // The list is copied, extended and assigned back, because only setting the property
             // notifies its dependents.
             auto l = t.linhas.value();
             l.push_back(std::make_shared<Linha>());
             t.linhas = l;
         },
         true},
        {"a branch that reads one more",
         [](Tela &t) { observable::bind(t.texto, [&t] { return t.status.value() == 0 ? QString() : t.msg.value(); }); },
         [](Tela &t) { t.status = 1; }, true},
        {"another row's property once the row is replaced",
         [](Tela &t) { observable::bind(t.valorAtual, [&t] { return t.atual.value()->valor.value(); }); },
         [](Tela &t) { t.atual = t.linhas.value().back(); }, true},
        {"reads first, then branches",
         [](Tela &t) {
             observable::bind(t.texto, [&t] {
                 // Both properties are read before the choice, so each evaluation reads the same
                 // two, whatever status holds.
                 const int s = t.status.value();
                 const QString m = t.msg.value();
                 return s == 0 ? QString() : m;
             });
         },
         [](Tela &t) {
             // Changes each dependency and then goes back to the first state, so the binding runs
             // again on both sides of its branch.
             t.status = 1;
             t.msg = QStringLiteral("outra");
             t.status = 0;
         },
         false},
        {"a loop over the rows kept by derive",
         [](Tela &t) {
             // The reaction is local to this function, so the ticking and the check happen here
             // while it is alive, and the shape's second step is empty.
             observable::Reaction r = observable::derive(t.todas, [&t] {
                 for (const auto &s : t.linhas.value())
                     if (!s->selecionado) return false;
                 return true;
             });
             t.marcarUmaAUma();
             EXPECT_TRUE(t.todas.value());
             r.reset();
         },
         [](Tela &) {}, false},
    };
    for (const Forma &f : formas) {
        SCOPED_TRACE(f.nome);
        // The expected message must name this source file, which shows that the refusal points at
        // the place of the binding. A shape that is allowed runs in the test process itself, so a
        // wrong refusal there would end the whole run.
        if (f.recusada)
            EXPECT_DEATH(rodar(f), "test_binding_rules.cpp:[0-9]+: a binding read [0-9]+ properties on its first evaluation and now reads");
        else
            EXPECT_NO_FATAL_FAILURE(rodar(f));
    }
}
