/*
 * Builds, checks and formats receipt numbers. MontaNumeroRecibo checks each part's width and
 * content, then chains the check digits. ValidaNumeroRecibo splits a number into its parts and
 * checks the date and content code. It then rebuilds the number from the caller's CNPJ and period
 * and compares the two. FormataNumeroRecibo inserts the dots between groups.
 */
#include "delivery/NumeroRecibo.h"

#include "common/UnitUtils.h"

#include <chrono>

namespace zot {

namespace {

bool CnpjValido(std::string_view cnpj) {
    if (cnpj.size() != 14) return false;
    // The first twelve characters may be digits or capital letters; the last two must be digits.
    for (std::size_t i = 0; i < 12; ++i)
        if (!EhDigito(cnpj[i]) && !(cnpj[i] >= 'A' && cnpj[i] <= 'Z')) return false;
    return EhDigito(cnpj[12]) && EhDigito(cnpj[13]);
}

bool DigitosDeLargura(std::string_view texto, std::size_t largura) {
    return texto.size() == largura && SoDigitos(texto);
}

// Check digit `k` (1 to 6) of a text of digits (or CNPJ characters).
char DigitoVerificador(int k, std::string_view texto) {
    long soma = 0;
    for (std::size_t i = 0; i < texto.size(); ++i)
        soma += static_cast<long>(texto[i] - '0') * kCicloPesos[(i + static_cast<std::size_t>(k)) % kCicloPesos.size()];
    const long resto = soma % kModuloRecibo;
    return resto > 9 ? '0' : static_cast<char>('0' + resto);
}

bool DataValida(std::string_view ddmmaa) {
    // Positions are read as digits without checking; the caller has already made sure of six
    // digits. The year is 2000 plus yy, so "290224" is a real day and "290223" is not.
    const unsigned dia = static_cast<unsigned>((ddmmaa[0] - '0') * 10 + (ddmmaa[1] - '0'));
    const unsigned mes = static_cast<unsigned>((ddmmaa[2] - '0') * 10 + (ddmmaa[3] - '0'));
    const int ano = 2000 + (ddmmaa[4] - '0') * 10 + (ddmmaa[5] - '0');
    return std::chrono::year_month_day(std::chrono::year(ano), std::chrono::month(mes), std::chrono::day(dia)).ok();
}

bool ConteudoConhecido(std::string_view codigo) {
    return codigo == "01" || codigo == "02" || codigo == "21" || codigo == "51" || codigo == "52";
}

}  // namespace

std::string TNumeroRecibo::MontaNumeroRecibo(const TDadosNumeroRecibo& d) const {
    // A malformed part empties the whole result, which ValidaNumeroRecibo treats as a mismatch.
    if (!DigitosDeLargura(d.Base, 10) || !CnpjValido(d.Cnpj) || !DigitosDeLargura(d.Periodo, 6) ||
        !DigitosDeLargura(d.Data, 6) || !DigitosDeLargura(d.Conteudo, 2))
        return {};
    const std::string raizCnpj = d.Cnpj.substr(0, 12);
    const char c1 = DigitoVerificador(1, raizCnpj + d.Base);
    // C2 covers C1 and C4 covers C3, so each of those must be computed before the digit that
    // includes it.
    const char c2 = DigitoVerificador(2, d.Cnpj + d.Base + c1);
    const char c3 = DigitoVerificador(3, d.Periodo + d.Cnpj + d.Base);
    // Example: a Base ending in 4 gives Z = 5, and below W = (3 * 5 + 1) % 10 = 6.
    const char z = static_cast<char>('0' + (9 - (d.Base[9] - '0')));
    const char c4 = DigitoVerificador(4, d.Periodo.substr(4, 2) + d.Periodo.substr(0, 4) + raizCnpj + d.Base + c3);
    const char w = static_cast<char>('0' + (3 * (z - '0') + 1) % 10);

    // 10 + 6 + 2 + 6 single digits make 24 digits; C5 and C6 bring the number to 26.
    std::string numero = d.Base + d.Data + d.Conteudo + w + c1 + c2 + c3 + z + c4;
    const char c5 = DigitoVerificador(5, numero);
    const char c6 = DigitoVerificador(6, numero + c5);
    return numero + c5 + c6;
}

bool TNumeroRecibo::ValidaNumeroRecibo(std::string_view numero, std::string_view cnpj, std::string_view periodo,
                                       std::string_view conteudoEsperado) const {
    if (!DigitosDeLargura(numero, 26)) return false;
    if (!DataValida(numero.substr(10, 6))) return false;
    const std::string_view conteudo = numero.substr(16, 2);
    if (!ConteudoConhecido(conteudo)) return false;
    // Expecting "01" refuses "21"; expecting "21" accepts only "21"; any other expectation accepts
    // every known code.
    if (conteudoEsperado == "01" && conteudo == "21") return false;
    if (conteudoEsperado == "21" && conteudo != "21") return false;

    TDadosNumeroRecibo dados;
    dados.Base = numero.substr(0, 10);
    dados.Cnpj = cnpj;
    dados.Periodo = periodo;
    dados.Data = numero.substr(10, 6);
    dados.Conteudo = conteudo;
    // C1 to C4 depend on the CNPJ and period, so a rebuilt number equals `numero` only for the
    // establishment and period the caller gave.
    const std::string esperado = MontaNumeroRecibo(dados);
    return !esperado.empty() && esperado == numero;
}

std::string FormataNumeroRecibo(std::string_view numero) {
    if (numero.size() != 26) return std::string(numero);
    // The group widths add up to 26.
    static constexpr std::size_t kGrupos[] = {2, 2, 2, 2, 2, 6, 2, 6, 2};
    std::string r;
    std::size_t p = 0;
    for (std::size_t g : kGrupos) {
        if (!r.empty()) r += '.';
        r += numero.substr(p, g);
        p += g;
    }
    return r;
}

}  // namespace zot
