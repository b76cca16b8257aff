#include "platform/engine/standard_codec.h"

#include "platform/engine/method_call.h"

#include <cstring>

namespace engine {
namespace {

enum Type : uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kFloat64 = 6,
    kString = 7,
    kUInt8List = 8,
    kList = 12,
    kMap = 13,
};

// Nesting deeper than this is refused instead of exhausting the stack.
constexpr int kMaxDepth = 256;

class Writer {
public:
    std::vector<uint8_t> bytes;

    void byte(uint8_t b) { bytes.push_back(b); }
    template <typename T>
    void raw(T v) {
        uint8_t buf[sizeof(T)];
        std::memcpy(buf, &v, sizeof(T));  // the host is little-endian (x86-64, arm64)
        bytes.insert(bytes.end(), buf, buf + sizeof(T));
    }
    void size(size_t n) {
        if (n < 254) {
            byte(static_cast<uint8_t>(n));
        } else if (n <= 0xffff) {
            byte(254);
            raw<uint16_t>(static_cast<uint16_t>(n));
        } else {
            byte(255);
            raw<uint32_t>(static_cast<uint32_t>(n));
        }
    }
    void align(size_t a) {
        while (bytes.size() % a) byte(0);
    }

    void value(const EncodableValue &v) {
        std::visit([this](const auto &x) { write(x); }, v.variant());
    }

private:
    void write(std::monostate) { byte(kNull); }
    void write(bool b) { byte(b ? kTrue : kFalse); }
    void write(int32_t i) { byte(kInt32); raw(i); }
    void write(int64_t i) { byte(kInt64); raw(i); }
    void write(double d) { byte(kFloat64); align(8); raw(d); }
    void write(const std::string &s) {
        byte(kString);
        size(s.size());
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void write(const EncodableBytes &b) {
        byte(kUInt8List);
        size(b.size());
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    void write(const EncodableList &l) {
        byte(kList);
        size(l.size());
        for (const auto &item : l) value(item);
    }
    void write(const EncodableMap &m) {
        byte(kMap);
        size(m.size());
        for (const auto &[k, item] : m) {
            value(k);
            value(item);
        }
    }
};

class Reader {
public:
    Reader(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    bool atEnd() const { return pos_ == size_; }

    uint8_t byte() {
        need(1);
        return data_[pos_++];
    }
    template <typename T>
    T raw() {
        need(sizeof(T));
        T v;
        std::memcpy(&v, data_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    size_t size() {
        uint8_t b = byte();
        if (b < 254) return b;
        if (b == 254) return raw<uint16_t>();
        return raw<uint32_t>();
    }
    void align(size_t a) {
        size_t pad = (a - pos_ % a) % a;
        need(pad);
        pos_ += pad;
    }

    EncodableValue value(int depth = 0) {
        if (depth > kMaxDepth) throw CodecError("Valor aninhado demais no canal.");
        const uint8_t type = byte();
        switch (type) {
            case kNull: return EncodableValue();
            case kTrue: return EncodableValue(true);
            case kFalse: return EncodableValue(false);
            case kInt32: return EncodableValue(raw<int32_t>());
            case kInt64: return EncodableValue(raw<int64_t>());
            case kFloat64: align(8); return EncodableValue(raw<double>());
            case kString: {
                size_t n = size();
                need(n);
                std::string s(reinterpret_cast<const char *>(data_ + pos_), n);
                pos_ += n;
                return EncodableValue(std::move(s));
            }
            case kUInt8List: {
                size_t n = size();
                need(n);
                EncodableBytes b(data_ + pos_, data_ + pos_ + n);
                pos_ += n;
                return EncodableValue(std::move(b));
            }
            case kList: {
                size_t n = size();
                need(n);  // every element takes at least one byte
                EncodableList l;
                l.reserve(n);
                for (size_t i = 0; i < n; ++i) l.push_back(value(depth + 1));
                return EncodableValue(std::move(l));
            }
            case kMap: {
                size_t n = size();
                need(n * 2);
                EncodableMap m;
                for (size_t i = 0; i < n; ++i) {
                    EncodableValue k = value(depth + 1);
                    m[std::move(k)] = value(depth + 1);
                }
                return EncodableValue(std::move(m));
            }
            default:
                throw CodecError("Tipo de valor desconhecido no canal: " + std::to_string(type));
        }
    }

private:
    void need(size_t n) const {
        if (n > size_ - pos_) throw CodecError("Mensagem do canal truncada.");
    }

    const uint8_t *data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace

std::vector<uint8_t> StandardMessageCodec::encode(const EncodableValue &value) {
    Writer w;
    w.value(value);
    return std::move(w.bytes);
}

EncodableValue StandardMessageCodec::decode(const uint8_t *data, size_t size) {
    Reader r(data, size);
    EncodableValue v = r.value();
    if (!r.atEnd()) throw CodecError("Bytes a mais na mensagem do canal.");
    return v;
}

std::vector<uint8_t> StandardMethodCodec::encodeMethodCall(const MethodCall &call) {
    Writer w;
    w.value(EncodableValue(call.method));
    w.value(call.arguments);
    return std::move(w.bytes);
}

MethodCall StandardMethodCodec::decodeMethodCall(const uint8_t *data, size_t size) {
    Reader r(data, size);
    EncodableValue name = r.value();
    auto method = name.getIf<std::string>();
    if (!method) throw CodecError("Chamada de método sem nome.");
    MethodCall call{*method, r.value()};
    if (!r.atEnd()) throw CodecError("Bytes a mais na chamada de método.");
    return call;
}

std::vector<uint8_t> StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue &result) {
    Writer w;
    w.byte(0);
    w.value(result);
    return std::move(w.bytes);
}

std::vector<uint8_t> StandardMethodCodec::encodeErrorEnvelope(const std::string &code, const std::string &message,
                                                              const EncodableValue &details) {
    Writer w;
    w.byte(1);
    w.value(EncodableValue(code));
    w.value(EncodableValue(message));
    w.value(details);
    return std::move(w.bytes);
}

StandardMethodCodec::Envelope StandardMethodCodec::decodeEnvelope(const uint8_t *data, size_t size) {
    Reader r(data, size);
    Envelope e;
    const uint8_t flag = r.byte();
    if (flag == 0) {
        e.success = true;
        e.value = r.value();
    } else if (flag == 1) {
        EncodableValue code = r.value();
        EncodableValue message = r.value();
        e.value = r.value();
        if (!code.is<std::string>()) throw CodecError("Resposta de erro sem código.");
        e.errorCode = *code.getIf<std::string>();
        if (auto m = message.getIf<std::string>()) e.errorMessage = *m;
    } else {
        throw CodecError("Resposta de método inválida.");
    }
    if (!r.atEnd()) throw CodecError("Bytes a mais na resposta de método.");
    return e;
}

}  // namespace engine
