#include "engine/ConversaoCampos.h"

#include "engine/DivisaoLinhas.h"
#include "engine/LeituraValores.h"

#include <array>
#include <string>

namespace zot {

using namespace std::chrono;

namespace {

// Digits with implied decimals, the common case, read without building a
// text: up to 15 digits hold exactly in a double, and so does any power of
// ten up to 10^22, so one division rounds once and gives the very double the
// decimal reading gives. Anything else answers "not here".
constexpr std::size_t kDigitosExatos = 15;
constexpr std::array<double, 23> kPotenciasDe10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

std::optional<double> DigitosComDecimais(bool negativo, std::string_view digitos, std::size_t casas) {
    if (digitos.size() > kDigitosExatos || casas >= kPotenciasDe10.size()) return std::nullopt;
    std::int64_t inteiro = 0;
    for (const char c : digitos) {
        if (c < '0' || c > '9') return std::nullopt;
        inteiro = inteiro * 10 + (c - '0');
    }
    const double numero = static_cast<double>(inteiro) / kPotenciasDe10[casas];
    return negativo ? -numero : numero;
}

}  // namespace

// The slices below are taken by byte. A value whose slice is a number is
// plain ASCII up to the end of that slice, where bytes and characters count
// alike; any other byte makes the reading fail either way.
std::optional<year_month_day> ConverteData(std::string_view valor) {
    const auto dia = LeInteiro(valor.substr(0, 2));
    const auto mes = LeInteiro(valor.substr(std::min<std::size_t>(2, valor.size()), 2));
    const auto ano = LeInteiro(valor.substr(std::min<std::size_t>(4, valor.size()), 4));
    if (!dia || !mes || !ano || *dia < 1 || *mes < 1 || *ano < 1 || *ano > 9999) return std::nullopt;
    const year_month_day data{year{*ano}, month{static_cast<unsigned>(*mes)}, day{static_cast<unsigned>(*dia)}};
    if (!data.ok() || data <= kDataZero) return std::nullopt;
    return data;
}

std::optional<std::int64_t> ConverteInteiro(std::string_view valor) { return LeInteiro64(valor); }

std::optional<std::int64_t> ConverteCompetencia(std::string_view valor) {
    std::string anoMes(valor.substr(std::min<std::size_t>(2, valor.size()), 4));
    anoMes += valor.substr(0, 2);
    return LeInteiro64(anoMes);
}

std::optional<double> ConverteNumero(std::string_view valor, int decimais) {
    if (decimais <= 0) return LeNumero(valor);

    std::string_view digitos = Apara(valor);
    thread_local std::string texto;
    texto.clear();
    if (!digitos.empty() && (digitos.front() == '-' || digitos.front() == '+')) {
        texto += digitos.front();
        digitos.remove_prefix(1);
    }
    if (digitos.empty()) return std::nullopt;
    const auto casas = static_cast<std::size_t>(decimais);
    if (const auto rapido = DigitosComDecimais(!texto.empty() && texto.front() == '-', digitos, casas)) return rapido;
    if (digitos.size() <= casas) {
        // Fewer digits than decimal places: a fraction, zeros on the left.
        texto += "0,";
        texto.append(casas - digitos.size(), '0');
        texto += digitos;
    } else {
        texto += digitos.substr(0, digitos.size() - casas);
        texto += ',';
        texto += digitos.substr(digitos.size() - casas);
    }
    return LeNumero(texto);
}

}  // namespace zot
