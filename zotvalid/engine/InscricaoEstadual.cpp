#include "engine/InscricaoEstadual.h"

#include "common/Maiusculas.h"
#include "common/UnitUtils.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace zot {

namespace {

// ---- Arithmetic shared by the states' rules --------------------------------
// Positions are 1-based, as in the states' published rules.

int Digito(std::string_view n, std::size_t posicao) { return n[posicao - 1] - '0'; }

// The first two digits as a number.
int Prefixo(std::string_view n) { return Digito(n, 1) * 10 + Digito(n, 2); }

// Digits from position `de` on, times the weights, added.
int Soma(std::string_view n, std::size_t de, std::initializer_list<int> pesos) {
    int soma = 0;
    std::size_t posicao = de;
    for (int peso : pesos) soma += Digito(n, posicao++) * peso;
    return soma;
}

// The usual modulus 11 digit: 0 for the remainders 0 and 1, otherwise 11 - r.
int Modulo11(int soma) {
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Digit = (sum × 10) mod 11, where 10 becomes 0.
int Vezes10Modulo11(int soma) {
    const int d = soma * 10 % 11;
    return d == 10 ? 0 : d;
}

// Nine digits, the ninth from the first eight with the weights 9 to 2.
bool NoveDigitosModulo11(std::string_view n) {
    return n.size() == 9 && SoDigitos(n) && Digito(n, 9) == Modulo11(Soma(n, 1, {9, 8, 7, 6, 5, 4, 3, 2}));
}

std::string CompletaComZeros(std::string_view n, std::size_t tamanho) {
    return std::string(tamanho > n.size() ? tamanho - n.size() : 0, '0') + std::string(n);
}

// ---- One rule per state ------------------------------------------------------

// AC and DF: 13 digits, two check digits by modulus 11.
bool ValidaAC(std::string_view n) {
    return n.size() == 13 && SoDigitos(n) &&
           Digito(n, 12) == Modulo11(Soma(n, 1, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
           Digito(n, 13) == Modulo11(Soma(n, 1, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ValidaAL(std::string_view n) {
    return n.size() == 9 && SoDigitos(n) && Prefixo(n) == 24 &&
           Digito(n, 9) == Vezes10Modulo11(Soma(n, 1, {9, 8, 7, 6, 5, 4, 3, 2}));
}

// AP: the ranges of the first eight digits add a constant to the sum and
// choose the digit of the remainder 0.
bool ValidaAP(std::string_view n) {
    if (n.size() != 9 || !SoDigitos(n)) return false;
    const long numero = std::stol(std::string(n.substr(0, 8)));
    int p = 0, d = 0;
    if (numero >= 3000001 && numero <= 3017000) p = 5, d = 0;
    else if (numero > 3017000 && numero <= 3019022) p = 9, d = 1;
    const int resto = (p + Soma(n, 1, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
    const int digito = resto == 1 ? 0 : resto == 0 ? d : 11 - resto;
    return Digito(n, 9) == digito;
}

bool ValidaAM(std::string_view n) {
    if (n.size() != 9 || !SoDigitos(n)) return false;
    const int soma = Soma(n, 1, {9, 8, 7, 6, 5, 4, 3, 2});
    return Digito(n, 9) == (soma < 11 ? 11 - soma : Modulo11(soma));
}

// BA: modulus 10 or 11, chosen by a digit of the registration. The last
// check digit is computed first and enters the other one with weight 2.
int DigitoBA(int soma, bool modulo11) {
    if (modulo11) return Modulo11(soma);
    const int resto = soma % 10;
    return resto == 0 ? 0 : 10 - resto;
}

bool EscolheModulo11BA(int digito) { return digito == 6 || digito == 7 || digito == 9; }

bool ValidaBA(std::string_view n) {
    if (!SoDigitos(n)) return false;
    if (n.size() == 8) {
        // Older form: six digits, check digits at 7 and 8; digit 1 chooses the modulus.
        const bool m11 = EscolheModulo11BA(Digito(n, 1));
        const int d8 = DigitoBA(Soma(n, 1, {7, 6, 5, 4, 3, 2}), m11);
        const int d7 = DigitoBA(Soma(n, 1, {8, 7, 6, 5, 4, 3}) + d8 * 2, m11);
        return Digito(n, 8) == d8 && Digito(n, 7) == d7;
    }
    if (n.size() == 9) {
        // Current form: seven digits, check digits at 8 and 9; digit 2 chooses the modulus.
        const bool m11 = EscolheModulo11BA(Digito(n, 2));
        const int d9 = DigitoBA(Soma(n, 1, {8, 7, 6, 5, 4, 3, 2}), m11);
        const int d8 = DigitoBA(Soma(n, 1, {9, 8, 7, 6, 5, 4, 3}) + d9 * 2, m11);
        return Digito(n, 9) == d9 && Digito(n, 8) == d8;
    }
    return false;
}

bool ValidaCE(std::string_view n) {
    return n.size() <= 9 && SoDigitos(n) && NoveDigitosModulo11(CompletaComZeros(n, 9));
}

bool ValidaES(std::string_view n) { return NoveDigitosModulo11(n); }

// GO: 10, 11 and 15 of the older numbering, 20 to 29 of the current one.
bool ValidaGO(std::string_view n) {
    if (n.size() != 9 || !SoDigitos(n)) return false;
    const int prefixo = Prefixo(n);
    if (prefixo != 10 && prefixo != 11 && prefixo != 15 && (prefixo < 20 || prefixo > 29)) return false;
    const long numero = std::stol(std::string(n.substr(0, 8)));
    if (numero == 11094402 && (Digito(n, 9) == 0 || Digito(n, 9) == 1)) return true;
    const int resto = Soma(n, 1, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    int digito;
    if (resto == 0) digito = 0;
    else if (resto == 1) digito = numero >= 10103105 && numero <= 10119997 ? 1 : 0;
    else digito = 11 - resto;
    return Digito(n, 9) == digito;
}

bool ValidaMA(std::string_view n) { return NoveDigitosModulo11(n); }

// MT: 9 and 10 digits are the 11-digit registration without its leading zeros.
bool ValidaMT(std::string_view n) {
    if (n.size() < 9 || !SoDigitos(n)) return false;
    const std::string c = CompletaComZeros(n, 11);
    return Digito(c, 11) == Modulo11(Soma(c, 1, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ValidaMS(std::string_view n) { return n.size() == 9 && SoDigitos(n) && Prefixo(n) == 28 && NoveDigitosModulo11(n); }

// MG: the first check digit works on the digits with a 0 after the
// municipality code, weights 1 and 2 alternating, adding the digits of each
// product; the second is modulus 11 over the first twelve.
bool ValidaMG(std::string_view n) {
    if (n.substr(0, 2) == "PR") return true;  // rural producer: no check digits
    if (n.size() != 13 || !SoDigitos(n)) return false;
    const std::string base = std::string(n.substr(0, 3)) + "0" + std::string(n.substr(3, 8));
    int soma = 0;
    for (std::size_t i = 0; i < base.size(); ++i) {
        const int produto = (base[i] - '0') * (i % 2 == 0 ? 1 : 2);
        soma += produto / 10 + produto % 10;
    }
    const int d12 = (10 - soma % 10) % 10;
    return Digito(n, 12) == d12 &&
           Digito(n, 13) == Modulo11(Soma(n, 1, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// PA: 15 of the older numbering, 75 to 79 of the current one.
bool ValidaPA(std::string_view n) {
    if (n.size() != 9 || !SoDigitos(n)) return false;
    const int prefixo = Prefixo(n);
    return (prefixo == 15 || (prefixo >= 75 && prefixo <= 79)) && NoveDigitosModulo11(n);
}

bool ValidaPB(std::string_view n) { return NoveDigitosModulo11(n); }

bool ValidaPR(std::string_view n) {
    return n.size() == 10 && SoDigitos(n) &&
           Digito(n, 9) == Modulo11(Soma(n, 1, {3, 2, 7, 6, 5, 4, 3, 2})) &&
           Digito(n, 10) == Modulo11(Soma(n, 1, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
}

bool ValidaPE(std::string_view n) {
    return n.size() == 9 && SoDigitos(n) &&
           Digito(n, 8) == Modulo11(Soma(n, 1, {8, 7, 6, 5, 4, 3, 2})) &&
           Digito(n, 9) == Modulo11(Soma(n, 1, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ValidaPI(std::string_view n) { return NoveDigitosModulo11(n); }

bool ValidaRJ(std::string_view n) {
    return n.size() == 8 && SoDigitos(n) && Digito(n, 8) == Modulo11(Soma(n, 1, {2, 7, 6, 5, 4, 3, 2}));
}

// RN: nine digits, or ten beginning with 20 (the current form).
bool ValidaRN(std::string_view n) {
    if (!SoDigitos(n)) return false;
    if (n.size() == 9) return Digito(n, 9) == Vezes10Modulo11(Soma(n, 1, {9, 8, 7, 6, 5, 4, 3, 2}));
    if (n.size() == 10)
        return Prefixo(n) == 20 && Digito(n, 10) == Vezes10Modulo11(Soma(n, 1, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return false;
}

// RO: 11 - r, less 10 when that gives 10 or 11.
int DigitoRO(int soma) {
    const int d = 11 - soma % 11;
    return d >= 10 ? d - 10 : d;
}

bool ValidaRO(std::string_view n) {
    // Before August 2000: municipality, five digits of the company, check digit.
    if (n.size() == 9 && SoDigitos(n) && Digito(n, 9) == DigitoRO(Soma(n, 4, {6, 5, 4, 3, 2}))) return true;
    // Since then: 13 digits and the check digit, the older ones padded with zeros.
    std::string digitos;
    for (char c : n)
        if (EhDigito(c)) digitos += c;
    if (digitos.size() > 14) return false;
    const std::string c = CompletaComZeros(digitos, 14);
    return Digito(c, 14) == DigitoRO(Soma(c, 1, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// RS: the first three digits are the municipality code (below 500), or one
// of the series the state issues outside the municipalities: 800 and 900.
bool ValidaRS(std::string_view n) {
    if (n.size() != 10 || !SoDigitos(n)) return false;
    const int serie = Digito(n, 1) * 100 + Digito(n, 2) * 10 + Digito(n, 3);
    if (!((serie >= 1 && serie <= 499) || serie == 800 || serie == 900)) return false;
    return Digito(n, 10) == Modulo11(Soma(n, 1, {2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ValidaRR(std::string_view n) {
    return n.size() == 9 && SoDigitos(n) && Prefixo(n) == 24 &&
           Digito(n, 9) == Soma(n, 1, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
}

bool ValidaSC(std::string_view n) { return NoveDigitosModulo11(n); }

// SP: digit = sum mod 11, where 10 becomes 0.
int DigitoSP(int soma) { return soma % 11 % 10; }

bool ValidaSP(std::string_view n) {
    if (!n.empty() && n[0] == 'P') {
        // Rural producer: P and the digits; the ninth checks the first eight.
        const std::string_view d = n.substr(1);
        return d.size() >= 9 && SoDigitos(d) && Digito(d, 9) == DigitoSP(Soma(d, 1, {1, 3, 4, 5, 6, 7, 8, 10}));
    }
    return n.size() >= 12 && SoDigitos(n) && Digito(n, 9) == DigitoSP(Soma(n, 1, {1, 3, 4, 5, 6, 7, 8, 10})) &&
           Digito(n, 12) == DigitoSP(Soma(n, 1, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ValidaSE(std::string_view n) { return NoveDigitosModulo11(n); }

// TO: eleven digits whose third and fourth give the kind of company and stay
// out of the sum, or nine beginning with 29.
bool ValidaTO(std::string_view n) {
    if (n.size() == 11 && SoDigitos(n)) {
        const int tipo = Digito(n, 3) * 10 + Digito(n, 4);
        if (tipo != 1 && tipo != 2 && tipo != 3 && tipo != 99) return false;
        const int soma = Digito(n, 1) * 9 + Digito(n, 2) * 8 + Soma(n, 5, {7, 6, 5, 4, 3, 2});
        return Digito(n, 11) == Modulo11(soma);
    }
    return n.size() == 9 && SoDigitos(n) && Prefixo(n) == 29 && NoveDigitosModulo11(n);
}

struct Estado {
    const char* uf;
    const char* mascara;
    bool (*valida)(std::string_view);
};

// The BA and RN masks take the older and the current lengths: their last
// digit is optional.
constexpr Estado kEstados[] = {
    {"AC", "00.000.000/000-00;0;_", ValidaAC},    {"AL", "000000000;0;_", ValidaAL},
    {"AP", "000000000;0;_", ValidaAP},            {"AM", "00.000.000-0;0;_", ValidaAM},
    {"BA", "000000009;0;_", ValidaBA},            {"CE", "00000000-0;0;_", ValidaCE},
    {"DF", "000.00000.000-00;0;_", ValidaAC},     {"ES", "00000000-0;0;_", ValidaES},
    {"GO", "00.000.000-0;0;_", ValidaGO},         {"MA", "00.000000-0;0;_", ValidaMA},
    {"MT", "0000000000-0;0;_", ValidaMT},         {"MS", "00000000-0;0;_", ValidaMS},
    {"MG", "000.000.000/0000;0;_", ValidaMG},     {"PA", "00-000000-0;0;_", ValidaPA},
    {"PB", "00000000-0;0;_", ValidaPB},           {"PR", "000.00000-00;0;_", ValidaPR},
    {"PE", "0000000-00;0;_", ValidaPE},           {"PI", "000000000;0;_", ValidaPI},
    {"RJ", "00.000.00-0;0;_", ValidaRJ},          {"RN", "0000000009;0;_", ValidaRN},
    {"RO", "0000000000000-0;0;_", ValidaRO},      {"RS", "000/000000-0;0;_", ValidaRS},
    {"RR", "00000000-0;0;_", ValidaRR},           {"SC", "000.000.000;0;_", ValidaSC},
    {"SP", "000.000.000.000;0;_", ValidaSP},      {"SE", "00000000-0;0;_", ValidaSE},
    {"TO", "00000000099;0;_", ValidaTO},
};

const Estado* ProcuraEstado(std::string_view uf) {
    const std::string sigla = MaiusculasAscii(uf);
    for (const auto& e : kEstados)
        if (sigla == e.uf) return &e;
    return nullptr;
}

}  // namespace

std::string MontaMascaraIE(std::string_view uf) {
    const Estado* estado = ProcuraEstado(uf);
    return estado != nullptr ? estado->mascara : "";
}

bool ValidaInscricaoEstadual(std::string_view inscricao, std::string_view uf) {
    const std::string n = MaiusculasAscii(Apara(inscricao));
    if (n == ".") return false;
    if (n.empty() || n.starts_with("ISENT")) return true;
    const Estado* estado = ProcuraEstado(uf);
    return estado != nullptr && estado->valida(n);
}

Resultado ValidaCampoInscricaoEstadual(std::string_view inscricao, std::string_view uf) {
    return ValidaInscricaoEstadual(inscricao, uf) ? Resultado::Sucesso() : Resultado::Falha(kInscricaoEstadualInvalida);
}

}  // namespace zot
