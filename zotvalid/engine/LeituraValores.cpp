/*
 * Integers are read as an unsigned magnitude with the sign handled by hand. Numbers are first
 * checked for shape by FormaDeNumero, then read with std::from_chars from a copy whose comma is
 * turned into a full stop. Dates are built digit by digit and checked with year_month_day::ok.
 */
#include "engine/LeituraValores.h"

#include "common/UnitUtils.h"

#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace zot {

namespace {

// The magnitude is read as unsigned so that the most negative value fits. For int32, "-2147483648"
// gives 2147483648, which equals max + 1, and U{0} minus it converts back to -2147483648. An
// unsigned "2147483648" is above max and gives no value, as do trailing spaces.
template <typename T>
std::optional<T> LeInteiroDe(std::string_view t) {
    using U = std::make_unsigned_t<T>;
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    bool negativo = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
    const std::string_view digitos = t.substr(i);
    // A second sign, as in "+-5", or a sign with nothing after it stops here.
    if (digitos.empty() || !EhDigito(digitos.front())) return std::nullopt;

    U absoluto = 0;
    const auto [fim, erro] = std::from_chars(digitos.data(), digitos.data() + digitos.size(), absoluto);
    if (erro != std::errc{} || fim != digitos.data() + digitos.size()) return std::nullopt;

    const U limite = static_cast<U>(std::numeric_limits<T>::max()) + (negativo ? 1 : 0);
    if (absoluto > limite) return std::nullopt;
    return negativo ? static_cast<T>(U{0} - absoluto) : static_cast<T>(absoluto);
}

// Checks the form sinal? digitos (,digitos)? (e sinal? digitos)? with at least
// one digit before the exponent.
bool FormaDeNumero(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digitos = 0;
    while (i < t.size() && EhDigito(t[i])) ++i, ++digitos;
    if (i < t.size() && t[i] == ',') {
        ++i;
        while (i < t.size() && EhDigito(t[i])) ++i, ++digitos;
    }
    // Digits may stand on either side of the comma, so "1," and ",5" pass while "," alone and "e5"
    // do not.
    if (digitos == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (i == t.size() || !EhDigito(t[i])) return false;
        while (i < t.size() && EhDigito(t[i])) ++i;
    }
    return i == t.size();
}

}  // namespace

std::optional<std::int32_t> LeInteiro(std::string_view texto) { return LeInteiroDe<std::int32_t>(texto); }

std::optional<std::int64_t> LeInteiro64(std::string_view texto) { return LeInteiroDe<std::int64_t>(texto); }

std::optional<double> LeNumero(std::string_view texto) {
    while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    // The shape check comes first, so texto cannot be empty below and "inf", "nan" or "1.5" never
    // reach from_chars.
    if (!FormaDeNumero(texto)) return std::nullopt;
    if (texto.front() == '+') texto.remove_prefix(1);  // from_chars takes no "+"

    // from_chars reads the "C" form: the decimal comma becomes a full stop in a
    // copy (on the stack for any sensible length).
    std::array<char, 64> curto;
    std::string longo;
    char* inicio = curto.data();
    if (texto.size() > curto.size()) {
        longo.resize(texto.size());
        inicio = longo.data();
    }
    // Example: "-1,5E+3" is copied as "-1.5E+3" and read as -1500.
    for (std::size_t i = 0; i < texto.size(); ++i) inicio[i] = texto[i] == ',' ? '.' : texto[i];

    double numero = 0;
    const auto [fim, erro] = std::from_chars(inicio, inicio + texto.size(), numero);
    if (erro != std::errc{} || fim != inicio + texto.size()) return std::nullopt;
    return numero;
}

std::optional<std::chrono::year_month_day> LeDataDdMmAaaa(std::string_view texto) {
    if (texto.size() != 8) return std::nullopt;
    for (char c : texto)
        if (!EhDigito(c)) return std::nullopt;
    auto numero = [&](std::size_t pos, std::size_t tam) {
        int n = 0;
        for (std::size_t i = pos; i < pos + tam; ++i) n = n * 10 + (texto[i] - '0');
        return n;
    };
    // The year is characters 5 to 8, the month 3 and 4, the day 1 and 2. "29022024" is 29 February
    // 2024, while "29022023", month 13 or day 00 fail ok() below; year 0000 is refused first.
    const int ano = numero(4, 4);
    if (ano < 1) return std::nullopt;
    const std::chrono::year_month_day data{std::chrono::year{ano},
                                           std::chrono::month{static_cast<unsigned>(numero(2, 2))},
                                           std::chrono::day{static_cast<unsigned>(numero(0, 2))}};
    if (!data.ok()) return std::nullopt;
    return data;
}

}  // namespace zot
