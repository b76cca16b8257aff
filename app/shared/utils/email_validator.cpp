// E-mail address grammar: dot-atom or quoted local part, then a domain of at
// least two labels or an IPv4/IPv6 address literal.
#include "app/shared/utils/validators.h"

namespace {

class EmailScanner {
public:
    explicit EmailScanner(const QString &text) : s_(text), n_(text.size()) {}

    bool valid() {
        if (n_ == 0 || n_ >= 255) return false;
        if (at(0) == u'"') {
            if (!skipQuoted() || p_ >= n_) return false;
        } else {
            if (!skipAtom() || p_ >= n_) return false;
            while (at(p_) == u'.') {
                ++p_;
                if (p_ >= n_ || !skipAtom() || p_ >= n_) return false;
            }
        }
        if (p_ + 1 >= n_ || p_ > 64 || at(p_++) != u'@') return false;
        if (at(p_) != u'[') return skipDomain() && p_ == n_;

        ++p_;  // "["
        if (p_ + 8 >= n_) return false;
        if (s_.mid(p_ - 1).contains(QStringLiteral("ipv6:"), Qt::CaseInsensitive)) {
            p_ += 5;
            if (!skipIPv6Literal()) return false;
        } else if (!skipIPv4Literal()) {
            return false;
        }
        if (p_ >= n_ || at(p_++) != u']') return false;
        return p_ == n_;
    }

private:
    char16_t at(qsizetype i) const { return i < n_ ? s_.at(i).unicode() : 0; }
    static bool isLetterOrDigit(char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    }
    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool isHexDigit(char16_t c) {
        return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    }
    static bool isAtom(char16_t c) {
        static const QString specials = QStringLiteral("!#$%&'*+-/=?^_`{|}~");
        return c >= 0x80 || isLetterOrDigit(c) || specials.contains(QChar(c));
    }
    static bool isDomainStart(char16_t c) { return c >= 0x80 || isLetterOrDigit(c); }
    static bool isDomain(char16_t c) { return c >= 0x80 || isLetterOrDigit(c) || c == u'-'; }

    bool skipAtom() {
        const qsizetype start = p_;
        while (p_ < n_ && isAtom(at(p_))) ++p_;
        return p_ > start;
    }

    bool skipQuoted() {
        bool escaped = false;
        ++p_;  // opening quote
        while (p_ < n_) {
            const char16_t c = at(p_);
            if (c == u'\\') escaped = !escaped;
            else if (!escaped) {
                if (c == u'"') break;
            } else escaped = false;
            ++p_;
        }
        if (p_ >= n_ || at(p_) != u'"') return false;
        ++p_;
        return true;
    }

    // One label; remembers whether it ends with a digit.
    bool skipLabel() {
        const qsizetype start = p_;
        if (p_ >= n_ || !isDomainStart(at(p_))) return false;
        ++p_;
        while (p_ < n_ && isDomain(at(p_))) ++p_;
        lastLabelNumeric_ = isDigit(at(p_ - 1));
        return (p_ - start) < 64 && at(p_ - 1) != u'-';
    }

    bool skipDomain() {
        if (!skipLabel()) return false;
        if (p_ >= n_ || at(p_) != u'.') return false;  // a single label is not a domain
        do {
            ++p_;
            if (p_ == n_ || !skipLabel()) return false;
        } while (p_ < n_ && at(p_) == u'.');
        return !lastLabelNumeric_;
    }

    bool skipIPv4Literal() {
        int groups = 0;
        while (p_ < n_ && groups < 4) {
            const qsizetype start = p_;
            int value = 0;
            while (p_ < n_ && isDigit(at(p_)) && p_ - start < 4) {
                value = value * 10 + (at(p_) - u'0');
                ++p_;
            }
            if (p_ == start || p_ - start > 3 || value > 255) return false;
            ++groups;
            if (groups < 4 && p_ < n_ && at(p_) == u'.') ++p_;
        }
        return groups == 4;
    }

    bool skipIPv6Literal() {
        bool compact = false;
        int colons = 0;
        while (p_ < n_) {
            qsizetype start = p_;
            while (p_ < n_ && isHexDigit(at(p_))) ++p_;
            if (p_ >= n_) break;
            if (p_ > start && colons > 2 && at(p_) == u'.') {
                p_ = start;  // embedded IPv4
                if (!skipIPv4Literal()) return false;
                return compact ? colons < 6 : colons == 6;
            }
            if (p_ - start > 4) return false;
            if (at(p_) != u':') break;
            start = p_;
            while (p_ < n_ && at(p_) == u':') ++p_;
            const qsizetype count = p_ - start;
            if (count > 2) return false;
            if (count == 2) {
                if (compact) return false;
                compact = true;
                colons += 2;
            } else {
                ++colons;
            }
        }
        if (colons < 2) return false;
        return compact ? colons < 7 : colons == 7;
    }

    const QString &s_;
    const qsizetype n_;
    qsizetype p_ = 0;
    bool lastLabelNumeric_ = false;
};

}  // namespace

bool EmailValidator::isValidAddress(const QString &text) { return EmailScanner(text).valid(); }
