#include "engine/ValidaNumeros.h"

#include "common/Maiusculas.h"
#include "common/UnitUtils.h"

#include <algorithm>

namespace zot {

namespace {

// A digit counts as its value; in a CNPJ an upper-case letter of the first
// twelve positions counts as its ASCII code minus 48 ("A" is 17, "Z" is 42).
int Digito(char c) { return c - '0'; }

// Sum of characters times weights, for as many weights as given.
template <std::size_t N>
int SomaPonderada(std::string_view numero, const int (&pesos)[N]) {
    int soma = 0;
    for (std::size_t i = 0; i < N; ++i) soma += Digito(numero[i]) * pesos[i];
    return soma;
}

// The shape of a CNPJ, check digits aside: fourteen characters, the first
// twelve digits or upper-case letters A-Z, the last two digits. Numbers
// issued before July 2026 are all digits; later ones may carry letters.
bool FormaCnpj(std::string_view n) {
    const auto base = [](char c) { return EhDigito(c) || (c >= 'A' && c <= 'Z'); };
    return n.size() == 14 && std::all_of(n.begin(), n.begin() + 12, base) && EhDigito(n[12]) &&
           EhDigito(n[13]);
}

int DigitoModulo11(int soma) {
    const int d = 11 - soma % 11;
    return d >= 10 ? 0 : d;
}

}  // namespace

void TValidaNumeros::SetTipo(std::string_view tipo) {
    valido_ = false;
    tipo_ = MaiusculasAscii(tipo);
    if (!numero_.empty()) Verifica();
}

void TValidaNumeros::SetNumero(std::string_view numero) {
    valido_ = false;
    numero_.clear();
    for (char c : numero)
        if (c != '.' && c != '/' && c != '-') numero_ += c;
    if (!numero_.empty()) Verifica();
}

void TValidaNumeros::Verifica() {
    if (tipo_ == "PIS" || tipo_ == "NIT") valido_ = ValidaPIS(numero_);
    else if (tipo_ == "CPF") valido_ = ValidaCPF(numero_);
    else if (tipo_ == "CEI") valido_ = ValidaCEI(numero_);
    else if (tipo_ == "CNPJ" || tipo_ == "CGC") valido_ = ValidaCNPJ(numero_);
    else valido_ = false;
}

bool TValidaNumeros::ValidaCPF(std::string_view n) {
    if (n.size() != 11 || !SoDigitos(n)) return false;
    if (std::all_of(n.begin(), n.begin() + 10, [&](char c) { return c == n[0]; })) return false;
    static constexpr int kPesos1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int kPesos2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3};
    const int d1 = DigitoModulo11(SomaPonderada(n, kPesos1));
    const int d2 = DigitoModulo11(SomaPonderada(n, kPesos2) + d1 * 2);
    return Digito(n[9]) == d1 && Digito(n[10]) == d2;
}

bool TValidaNumeros::ValidaCNPJ(std::string_view n) {
    if (!FormaCnpj(n) || n.substr(0, 12) == "000000000000") return false;
    static constexpr int kPesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int kPesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    const int d1 = DigitoModulo11(SomaPonderada(n, kPesos1));
    const int d2 = DigitoModulo11(SomaPonderada(n, kPesos2) + d1 * 2);
    return Digito(n[12]) == d1 && Digito(n[13]) == d2;
}

bool TValidaNumeros::ValidaPIS(std::string_view n) {
    if (n.size() != 11 || !SoDigitos(n) || n == "00000000000" || n == "11111111111") return false;
    static constexpr int kPesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const int d = 11 - SomaPonderada(n, kPesos) % 11;
    return Digito(n[10]) == (d > 9 ? 0 : d);
}

bool TValidaNumeros::ValidaCEI(std::string_view n) {
    if (n.size() != 12 || !SoDigitos(n) || n.substr(0, 2) == "00") return false;
    static constexpr int kPesos[] = {7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
    const int soma = SomaPonderada(n, kPesos);
    const int u = (soma / 10 % 10 + soma % 10) % 10;  // tens plus units of the sum, its units digit
    return Digito(n[11]) == (10 - u) % 10;
}

}  // namespace zot
