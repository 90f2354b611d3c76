#include "common/Codificacao.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace zot {

namespace {

bool IndefinidoEm1252(unsigned char c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// One iconv descriptor per direction and thread, opened on first use.
class Conversor {
public:
    Conversor(const char* para, const char* de) : cd_(iconv_open(para, de)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("Conversão de texto indisponível: ") + de + " -> " + para);
    }
    ~Conversor() { iconv_close(cd_); }
    Conversor(const Conversor&) = delete;
    Conversor& operator=(const Conversor&) = delete;

    // Converts what it can; on a sequence it cannot convert, returns with
    // `entrada` pointing at it.
    void Converte(std::string_view& entrada, std::string& saida) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[4096];
        while (!entrada.empty()) {
            char* in = const_cast<char*>(entrada.data());
            std::size_t inLeft = entrada.size();
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t r = iconv(cd_, &in, &inLeft, &out, &outLeft);
            saida.append(buffer, static_cast<std::size_t>(out - buffer));
            entrada.remove_prefix(entrada.size() - inLeft);
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return;
        }
    }

private:
    iconv_t cd_;
};

std::size_t TamanhoSequenciaUtf8(std::string_view t) {
    const auto c = static_cast<unsigned char>(t[0]);
    std::size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    std::size_t i = 1;
    while (i < n && i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
    return i;
}

}  // namespace

bool Utf8Valido(std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > t.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

std::size_t ContaCaracteresUtf8(std::string_view t) {
    std::size_t n = 0;
    for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
}

namespace {

// Whether any of the eight bytes of `bytes` lies in 81 to 9D, the range of
// the undefined ones: its high bit set and its low seven bits from 01 to 1D
// (the sums stay within each byte).
bool TalvezIndefinido(std::uint64_t bytes) {
    constexpr std::uint64_t kAltos = 0x8080808080808080ULL;
    const std::uint64_t baixos = bytes & ~kAltos;
    const std::uint64_t ateOLimite = ~(baixos + 0x6262626262626262ULL);  // low bits below 1E
    const std::uint64_t naoZero = baixos + 0x7F7F7F7F7F7F7F7FULL;         // low bits above 00
    return (bytes & ateOLimite & naoZero & kAltos) != 0;
}

}  // namespace

std::size_t PosicaoByteIndefinido1252(std::string_view bytes) {
    // The undefined bytes are rare: words of eight bytes without any byte of
    // their range are passed over whole.
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t palavra;
        std::memcpy(&palavra, bytes.data() + i, sizeof palavra);
        if (TalvezIndefinido(palavra)) break;
    }
    for (; i < bytes.size(); ++i)
        if (IndefinidoEm1252(static_cast<unsigned char>(bytes[i]))) return i;
    return std::string_view::npos;
}

namespace {

// Length of the well-formed UTF-8 sequence of two to four bytes at the start
// of `t`, or 0 (Unicode's table of well-formed byte sequences).
std::size_t SequenciaUtf8BemFormada(std::string_view t) {
    const auto byte = [&](std::size_t i) { return i < t.size() ? static_cast<unsigned char>(t[i]) : 0; };
    const auto entre = [](unsigned char c, unsigned char de, unsigned char ate) { return c >= de && c <= ate; };
    const unsigned char c0 = byte(0);
    const unsigned char c1 = byte(1);
    const bool segue2 = entre(byte(2), 0x80, 0xBF);
    const bool segue3 = entre(byte(3), 0x80, 0xBF);
    if (entre(c0, 0xC2, 0xDF)) return entre(c1, 0x80, 0xBF) ? 2 : 0;
    if (c0 == 0xE0) return entre(c1, 0xA0, 0xBF) && segue2 ? 3 : 0;
    if (entre(c0, 0xE1, 0xEC) || entre(c0, 0xEE, 0xEF)) return entre(c1, 0x80, 0xBF) && segue2 ? 3 : 0;
    if (c0 == 0xED) return entre(c1, 0x80, 0x9F) && segue2 ? 3 : 0;
    if (c0 == 0xF0) return entre(c1, 0x90, 0xBF) && segue2 && segue3 ? 4 : 0;
    if (entre(c0, 0xF1, 0xF3)) return entre(c1, 0x80, 0xBF) && segue2 && segue3 ? 4 : 0;
    if (c0 == 0xF4) return entre(c1, 0x80, 0x8F) && segue2 && segue3 ? 4 : 0;
    return 0;
}

}  // namespace

IndicioUtf8 ProcuraUtf8(std::string_view bytes) {
    IndicioUtf8 indicio;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = SequenciaUtf8BemFormada(bytes.substr(i));
        if (n == 0) {
            indicio.foraDeUtf8 = true;
            return indicio;
        }
        if (indicio.primeiraSequencia == std::string_view::npos) indicio.primeiraSequencia = i;
        i += n;
    }
    return indicio;
}

bool SomenteAscii(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c >= 0x80) return false;
    return true;
}

namespace {

// The UTF-8 form of each byte of 0x80 to 0xFF, asked of iconv once: input
// values are converted by table, one lookup per byte.
struct TabelaCp1252 {
    struct Sequencia {
        char bytes[4];
        unsigned char tamanho;
    };
    Sequencia altos[128];

    TabelaCp1252() {
        Conversor conversor("UTF-8", "WINDOWS-1252");
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char byte = static_cast<char>(b);
            std::string_view entrada(&byte, 1);
            std::string saida;
            conversor.Converte(entrada, saida);
            if (!entrada.empty() || saida.empty() || saida.size() > 4) {
                // Undefined in Windows-1252: kept as the C1 control of the same value.
                saida = {static_cast<char>(0xC2), byte};
            }
            Sequencia& s = altos[b - 0x80];
            s.tamanho = static_cast<unsigned char>(saida.size());
            std::copy(saida.begin(), saida.end(), s.bytes);
        }
    }
};

const TabelaCp1252& Tabela() {
    static const TabelaCp1252 tabela;
    return tabela;
}

}  // namespace

void Cp1252ParaUtf8(std::string_view bytes, std::string& destino) {
    destino.clear();
    if (SomenteAscii(bytes)) {
        destino.append(bytes);
        return;
    }
    const TabelaCp1252& tabela = Tabela();
    destino.reserve(bytes.size() * 3);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            destino += c;
        } else {
            const auto& s = tabela.altos[b - 0x80];
            destino.append(s.bytes, s.tamanho);
        }
    }
}

namespace {

// A C1 control in UTF-8 is the two bytes C2 80 to C2 9F.
bool ControleC1Em(std::string_view t, std::size_t i) {
    return static_cast<unsigned char>(t[i]) == 0xC2 && i + 1 < t.size() &&
           (static_cast<unsigned char>(t[i + 1]) & 0xE0) == 0x80;
}

// Replaces, in place, every C1 control of a UTF-8 text by `substituto`.
void SubstituiControlesC1(std::string& texto, char substituto) {
    std::size_t escrito = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (ControleC1Em(texto, i)) {
            texto[escrito++] = substituto;
            ++i;
        } else {
            texto[escrito++] = texto[i];
        }
    }
    texto.resize(escrito);
}

}  // namespace

bool TemControleC1(std::string_view texto) {
    for (std::size_t i = 0; i < texto.size(); ++i)
        if (ControleC1Em(texto, i)) return true;
    return false;
}

std::string SubstituiControlesC1(std::string_view texto, char substituto) {
    std::string saida(texto);
    SubstituiControlesC1(saida, substituto);
    return saida;
}

void Cp1252ParaUtf8Gravavel(std::string_view bytes, std::string& destino, char substituto) {
    Cp1252ParaUtf8(bytes, destino);
    // Each undefined byte became the control character of its value, and
    // only those: Windows-1252 maps its other bytes of 80 to 9F elsewhere.
    if (PosicaoByteIndefinido1252(bytes) != std::string_view::npos) SubstituiControlesC1(destino, substituto);
}

std::string Cp1252ParaUtf8(std::string_view bytes) {
    std::string saida;
    Cp1252ParaUtf8(bytes, saida);
    return saida;
}

std::string Utf8ParaCp1252(std::string_view texto, char substituto) {
    if (SomenteAscii(texto)) return std::string(texto);
    thread_local Conversor conversor("WINDOWS-1252", "UTF-8");
    std::string saida;
    saida.reserve(texto.size());
    while (!texto.empty()) {
        conversor.Converte(texto, saida);
        if (texto.empty()) break;
        const std::size_t n = TamanhoSequenciaUtf8(texto);
        const auto c0 = static_cast<unsigned char>(texto[0]);
        if (n == 2 && c0 == 0xC2 && IndefinidoEm1252(static_cast<unsigned char>(texto[1])))
            saida += texto[1];
        else
            saida += substituto;
        texto.remove_prefix(n);
    }
    return saida;
}

}  // namespace zot
