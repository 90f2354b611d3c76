/*
 * Builds identity numbers from an Aleatorio source and appends check digits computed from weighted
 * character sums. SomaPonderada feeds Modulo11 for CPF and CNPJ, while PIS and CEI apply their own
 * remainder rules to the same sums. CpfDaSerie derives a CPF from a serial without randomness.
 * CnpjDaRaiz and CnpjValido share ComDigitosCnpj, so checking recomputes exactly what generation
 * produced. ComDigitoErrado spoils a finished number.
 */
#include "Numeros.h"

#include <algorithm>
#include <cstdio>

namespace zot::gerador {

namespace {

// Each character counts as its code minus 48: digits as their value, the
// letters of an alphanumeric CNPJ as "A" 17 ... "Z" 42.
int SomaPonderada(const std::string& s, const int* pesos, std::size_t n) {
    // s must hold at least n characters, where n is the length of the weights array passed in.
    int soma = 0;
    for (std::size_t i = 0; i < n; ++i) soma += (s[i] - '0') * pesos[i];
    return soma;
}

char Modulo11(int soma) {
    // Remainders 0 and 1 give digit 0, and any other remainder gives 11 minus it: a sum of 105
    // leaves 6, so the digit is 5.
    const int resto = soma % 11;
    return static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
}

// The twelve characters of a CNPJ followed by its two check digits.
std::string ComDigitosCnpj(std::string s) {
    static constexpr int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // The second digit weighs the first one too, so these two lines must run in this order.
    s += Modulo11(SomaPonderada(s, p1, 12));
    s += Modulo11(SomaPonderada(s, p2, 13));
    return s;
}

std::string Digitos(Aleatorio& a, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += a.Digito();
    return s;
}

}  // namespace

std::string NovoCpf(Aleatorio& a) {
    std::string s;
    // A base of nine equal digits, such as 111111111, is drawn again.
    do s = Digitos(a, 9);
    while (s.find_first_not_of(s[0]) == std::string::npos);
    static constexpr int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    s += Modulo11(SomaPonderada(s, p1, 9));
    s += Modulo11(SomaPonderada(s, p2, 10));
    return s;
}

std::string CpfDaSerie(std::uint64_t serie) {
    // A bijection of [0, 10^9): the multiplier is prime to 10. Bases of one
    // repeated digit are not CPFs; the serial skips past them.
    for (;; serie += 1000000000ULL) {
        char base[16];
        // The residue below 10^9 times the multiplier stays under 4·10^17, so the product fits in
        // 64 bits before the last reduction.
        std::snprintf(base, sizeof base, "%09llu",
                      static_cast<unsigned long long>((serie % 1000000000ULL * 387420489ULL + 123456789ULL) % 1000000000ULL));
        std::string s(base, 9);
        // Together with the loop step this adds 10^9 + 1, so the next residue is tried.
        if (s.find_first_not_of(s[0]) == std::string::npos) { ++serie; continue; }
        static constexpr int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
        static constexpr int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
        s += Modulo11(SomaPonderada(s, p1, 9));
        s += Modulo11(SomaPonderada(s, p2, 10));
        return s;
    }
}

std::string NovoPis(Aleatorio& a) {
    std::string s = "1" + Digitos(a, 9);
    static constexpr int p[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // Remainders 0 and 1 make r 11 and 10, and both are written as 0; a remainder of 4 gives 7.
    const int r = 11 - SomaPonderada(s, p, 10) % 11;
    s += static_cast<char>('0' + (r >= 10 ? 0 : r));
    return s;
}

std::string NovoCei(Aleatorio& a) {
    std::string s = std::string(1, static_cast<char>('1' + a.Abaixo(9))) + Digitos(a, 10);
    static constexpr int p[] = {7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
    const int soma = SomaPonderada(s, p, 11);
    // Adds the tens and units digits of the sum: 85 gives 8 + 5 = 13, so u is 3 and the digit is
    // 7; a u of 0 gives 0.
    const int u = (soma / 10 % 10 + soma % 10) % 10;
    s += static_cast<char>('0' + (10 - u) % 10);
    return s;
}

std::string CnpjDaRaiz(const std::string& raiz, int filial) {
    char base[32];
    // Takes at most eight characters of raiz, then the branch as four zero-padded digits: root
    // 12345678 and branch 1 give 123456780001.
    std::snprintf(base, sizeof base, "%.8s%04d", raiz.c_str(), filial % 10000);
    return ComDigitosCnpj(std::string(base, 12));
}

bool CnpjValido(const std::string& cnpj) {
    const auto base = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); };
    const auto digito = [](char c) { return c >= '0' && c <= '9'; };
    if (cnpj.size() != 14 || !std::all_of(cnpj.begin(), cnpj.begin() + 12, base) || !digito(cnpj[12]) ||
        !digito(cnpj[13]) || cnpj.compare(0, 12, "000000000000") == 0)
        return false;
    return ComDigitosCnpj(cnpj.substr(0, 12)) == cnpj;
}

std::string NovoCnpj(Aleatorio& a) {
    std::string raiz;
    do raiz = Digitos(a, 8);
    while (raiz == "00000000");
    return CnpjDaRaiz(raiz, static_cast<int>(1 + a.Abaixo(3)));
}

std::string ComDigitoErrado(std::string numero) {
    if (numero.empty()) return numero;
    char& d = numero.back();
    // Adding 5 modulo 10 always changes a digit: 3 becomes 8 and 7 becomes 2.
    d = static_cast<char>('0' + (d - '0' + 5) % 10);
    return numero;
}

}  // namespace zot::gerador
