#pragma once
// The receipt number of an accepted transmission: 26 digits that bind the
// control value of the transmitted file to the establishment, the period, the
// day of reception and the kind of content.
//
//   positions  1-10  Base (control value of the file)
//             11-16  Data (ddmmyy)
//             17-18  Conteudo ("01", "02", "21", "51", "52")
//             19 W, 20 C1, 21 C2, 22 C3, 23 Z, 24 C4, 25 C5, 26 C6
//
// Check digits C1..C6: each digit of the text is multiplied by the weight at
// its position, the products are added and the sum is reduced modulo 10 (a
// remainder of two digits would give 0; modulo 10 there is none). Every
// weight is 1, 3, 7 or 9, none of which shares a factor with 10, so changing
// any single digit of the text always changes the check digit. The weight at
// position i (from 0) of the table of check digit k (1 to 6) is
// kCicloPesos[(i + k) % 4]: each table starts at another point of the cycle.
//
// The texts each check digit covers:
//   C1  Cnpj[0..11] + Base                                   (22)
//   C2  Cnpj + Base + C1                                     (25)
//   C3  Periodo + Cnpj + Base                                (30)
//   C4  month of Periodo + year of Periodo + Cnpj[0..11] + Base + C3  (29)
//   C5  the first 24 digits of the number                    (24)
//   C6  the first 24 digits + C5                             (25)
// Z is 9 minus the last digit of Base; W is (3 * Z + 1) modulo 10.
//
// A character of the CNPJ counts as its ASCII code minus 48, so a numeric
// CNPJ counts as its digits and an alphanumeric one (A-Z in its first twelve
// positions) works too.
#include <array>
#include <string>
#include <string_view>

namespace zot {

inline constexpr std::array<int, 4> kCicloPesos = {3, 7, 9, 1};
inline constexpr int kModuloRecibo = 10;

struct TDadosNumeroRecibo {
    std::string Base;      // 10 digits
    std::string Cnpj;      // 14 characters: 12 digits or A-Z, then 2 digits
    std::string Periodo;   // yyyymm
    std::string Data;      // ddmmyy
    std::string Conteudo;  // 2 digits
};

class TNumeroRecibo {
public:
    // The 26-digit number; empty when a part has the wrong width or holds
    // what it may not.
    std::string MontaNumeroRecibo(const TDadosNumeroRecibo& dados) const;
    // Whether `numero` is a receipt number of that establishment and period
    // with a content the caller may take: 26 digits, a real day in positions
    // 11-16, a known content code; expecting "01" refuses "21", expecting
    // "21" takes only "21".
    bool ValidaNumeroRecibo(std::string_view numero, std::string_view cnpj, std::string_view periodo,
                            std::string_view conteudoEsperado) const;
};

// "00.00.00.00.00.000000.00.000000.00"; any other text unchanged.
std::string FormataNumeroRecibo(std::string_view numero);

}  // namespace zot
