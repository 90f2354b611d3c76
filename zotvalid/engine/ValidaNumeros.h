#pragma once
// Check digits of the Brazilian identity numbers: CPF, CNPJ (also CGC),
// PIS/NIT and CEI. A CNPJ may carry upper-case letters in its first twelve
// positions (issued since July 2026; its check digits stay digits); the others
// are digits only.
//
// Callers set the kind first and the number second, then read Valido() and,
// when it is true, Numero() as the normalised number (".", "/", "-" removed).
// The four checks are also free to call on a bare number.
#include <string>
#include <string_view>

namespace zot {

class TValidaNumeros {
public:
    // Kind of number, stored upper-cased: "PIS", "NIT", "CPF", "CEI", "CNPJ", "CGC".
    void SetTipo(std::string_view tipo);
    void SetNumero(std::string_view numero);

    const std::string& Tipo() const { return tipo_; }
    const std::string& Numero() const { return numero_; }
    bool Valido() const { return valido_; }

    // Check a text as given: no separator is removed.
    static bool ValidaCPF(std::string_view numero);
    static bool ValidaCNPJ(std::string_view numero);
    static bool ValidaPIS(std::string_view numero);
    static bool ValidaCEI(std::string_view numero);

private:
    void Verifica();

    std::string tipo_;
    std::string numero_;
    bool valido_ = false;
};

}  // namespace zot
