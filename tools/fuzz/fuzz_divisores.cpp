// libFuzzer target: arbitrary bytes split by one of the record importer's
// line splitters, then every value converted to every column type. Built
// three times by tools/fuzz/fuzz_divisores.sh, once per splitter:
// ZOT_DIVISOR_FIXA, ZOT_DIVISOR_CSV or ZOT_DIVISOR_NORVA.
//
// The first bytes of the input choose the layout (fixed width: up to 8
// fields of start and length from the input; ";" and "|": how many slots are
// asked for) and the decimals; the rest is the line. Besides crashes, hangs
// and sanitizer findings it stops on a broken promise of the splitters: as
// many slots as promised, values in UTF-8, cut where they should be, and
// conversions that give only valid dates and prefixes.
#include "common/Codificacao.h"
#include "engine/ConversaoCampos.h"
#include "engine/DivisaoLinhas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Exige(bool condicao, const char* promessa) {
    if (condicao) return;
    std::fprintf(stderr, "promessa quebrada: %s\n", promessa);
    std::abort();
}

// Every conversion of a value, held to its promises.
void Converte(const std::string& valor, int decimais) {
    if (const auto data = zot::ConverteData(valor)) Exige(data->ok() && *data > zot::kDataZero, "data válida");
    (void)zot::ConverteInteiro(valor);
    (void)zot::ConverteCompetencia(valor);
    (void)zot::ConverteNumero(valor, decimais);
    (void)zot::ConverteNumero(valor, 0);
    const std::size_t n = static_cast<std::size_t>(decimais) % 9;
    const std::string_view inicio = zot::PrimeirosCaracteres(valor, n);
    Exige(valor.compare(0, inicio.size(), inicio) == 0, "prefixo");
    Exige(zot::Utf8Valido(inicio) && zot::ContaCaracteresUtf8(inicio) == std::min(n, zot::ContaCaracteresUtf8(valor)), "prefixo de n caracteres");
}

std::size_t Conta(std::string_view linha, char separador) {
    return static_cast<std::size_t>(std::count(linha.begin(), linha.end(), separador));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static zot::TMatrizCamposBuffer valores;  // reused, as the importer does
    std::string_view entrada(reinterpret_cast<const char*>(dados), tamanho);
    auto byte = [&]() -> unsigned {
        if (entrada.empty()) return 0;
        const auto b = static_cast<unsigned char>(entrada.front());
        entrada.remove_prefix(1);
        return b;
    };
    const int decimais = static_cast<int>(byte() % 12);

#if defined(ZOT_DIVISOR_FIXA)
    zot::TLayoutDosCampos leiaute(byte() % 9);
    for (auto& campo : leiaute) {
        campo.Inicio = static_cast<std::int16_t>(static_cast<int>(byte()) - 8);  // also before the first character
        campo.Comprimento = static_cast<std::int16_t>(static_cast<int>(byte()) - 8);
    }
    const std::string_view linha = entrada;
    zot::SeparaCamposFixos(linha, leiaute, valores);
    Exige(valores.size() == leiaute.size(), "um valor por campo");
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const std::string& v = valores[i];
        Exige(zot::Utf8Valido(v), "UTF-8");
        Exige(v.empty() || (static_cast<unsigned char>(v.front()) > 32 && static_cast<unsigned char>(v.back()) > 32),
              "aparado");
        Exige(zot::ContaCaracteresUtf8(v) <= static_cast<std::size_t>(std::max<int>(0, leiaute[i].Comprimento)), "no comprimento");
        Converte(v, decimais);
    }
#elif defined(ZOT_DIVISOR_CSV) || defined(ZOT_DIVISOR_NORVA)
#if defined(ZOT_DIVISOR_CSV)
    constexpr char kSeparador = ';';
    const auto divide = zot::SeparaCamposCSV;
#else
    constexpr char kSeparador = '|';
    const auto divide = zot::SeparaCamposNorva;
#endif
    const std::size_t maximo = byte() % 40;
    const std::string_view linha = entrada;
    const std::size_t quantidade = divide(linha, maximo, valores);
    Exige(quantidade == (linha.empty() ? 0 : Conta(linha, kSeparador) + 1), "quantidade de valores");
    Exige(valores.size() == std::min(quantidade, maximo), "slots pedidos");
#if defined(ZOT_DIVISOR_NORVA)
    // The "|" that ends the line counts as a slot separator; when the record
    // code and its "|" lead the line, that last slot is empty.
    const bool separadorDoCodigo = linha.substr(0, 5).find('|') != std::string_view::npos;
    Exige(!separadorDoCodigo || quantidade > maximo || valores.back().empty(), "o último slot fica vazio");
#endif
    for (const std::string& v : valores) {
        Exige(zot::Utf8Valido(v), "UTF-8");
        Exige(v.find(kSeparador) == std::string::npos, "sem separador");
        Converte(v, decimais);
    }
#else
#error "defina ZOT_DIVISOR_FIXA, ZOT_DIVISOR_CSV ou ZOT_DIVISOR_NORVA"
#endif
    return 0;
}
