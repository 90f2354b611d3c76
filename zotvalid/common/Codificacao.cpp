#include "common/Codificacao.h"

#include <cerrno>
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
