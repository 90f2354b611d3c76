#include "common/Maiusculas.h"

namespace zot {

char MaiusculaAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string MaiusculasAscii(std::string_view texto) {
    std::string r(texto);
    for (char& c : r) c = MaiusculaAscii(c);
    return r;
}

void MaiusculasComAcentosNoLugar(std::string& v) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto c = static_cast<unsigned char>(v[i]);
        if (c < 0x80) {
            v[i] = MaiusculaAscii(v[i]);
            continue;
        }
        if ((c != 0xC3 && c != 0xC5) || i + 1 >= v.size()) continue;  // no lower-case letter begins so
        auto& segundo = reinterpret_cast<unsigned char&>(v[i + 1]);
        if ((segundo & 0xC0) != 0x80) continue;  // a broken sequence: the next byte is a character of its own
        if (c == 0xC3 && segundo >= 0xA0 && segundo <= 0xBE && segundo != 0xB7) {
            segundo -= 0x20;  // à..þ (not ÷) -> À..Þ
        } else if (c == 0xC3 && segundo == 0xBF) {
            v[i] = static_cast<char>(0xC5);  // ÿ -> Ÿ
            segundo = 0xB8;
        } else if (c == 0xC5 && (segundo == 0x93 || segundo == 0xA1 || segundo == 0xBE)) {
            segundo -= 1;  // œ š ž -> Œ Š Ž
        }
        ++i;
    }
}

std::string MaiusculasComAcentos(std::string_view texto) {
    std::string r(texto);
    MaiusculasComAcentosNoLugar(r);
    return r;
}

}  // namespace zot
