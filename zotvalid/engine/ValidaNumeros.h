#pragma once
// Check digits of the Brazilian identity numbers: CPF, CNPJ (also CGC),
// PIS/NIT and CEI. A CNPJ may be alphanumeric (see FormaCnpj); the others
// are digits only.
//
// Callers set the kind first and the number second, then read Valido() and,
// when it is true, Numero() as the normalised number (".", "/", "-" removed).
// The four checks are also free to call on a bare number.
#include <string>
#include <string_view>

namespace zot {

// The shape of a CNPJ, check digits aside: fourteen characters, the first
// twelve digits or upper-case letters A-Z, the last two digits. Numbers
// issued before July 2026 are all digits; later ones may carry letters.
bool FormaCnpj(std::string_view numero);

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
