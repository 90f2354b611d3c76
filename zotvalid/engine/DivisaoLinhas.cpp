/*
 * Splits a raw Windows-1252 line into field slots by fixed positions, ";" or "|", turning each cut
 * piece into UTF-8 inside the caller's buffer. The delimited splitters first count separators to
 * report the full number of values, then PreencheSlots fills only the first min(count, maximo)
 * slots, walking from separator to separator and clearing the slots left over once the text runs
 * out.
 */
#include "engine/DivisaoLinhas.h"

#include "common/Codificacao.h"

#include <algorithm>

namespace zot {

namespace {

// The first `quantos` pieces of `texto` between `separador` characters go
// into slots 0.. of `valores`; slots beyond the pieces are emptied.
void PreencheSlots(std::string_view texto, char separador, std::size_t quantos, TMatrizCamposBuffer& valores) {
    valores.resize(quantos);
    std::size_t inicio = 0;
    bool acabou = false;
    for (std::size_t i = 0; i < quantos; ++i) {
        if (acabou) {
            valores[i].clear();
            continue;
        }
        std::size_t fim = texto.find(separador, inicio);
        // No separator left: the rest of the text is the last piece, and every later slot is
        // cleared; "a;b" with quantos 3 gives "a", "b", "".
        if (fim == std::string_view::npos) {
            fim = texto.size();
            acabou = true;
        }
        ValorParaUtf8(texto.substr(inicio, fim - inicio), valores[i]);
        // Past the end only once acabou is set, so it is never read again.
        inicio = fim + 1;
    }
}

}  // namespace

void ValorParaUtf8(std::string_view bytes, std::string& destino) { Cp1252ParaUtf8Gravavel(bytes, destino); }

void SeparaCamposFixos(std::string_view linha, const TLayoutDosCampos& leiaute, TMatrizCamposBuffer& valores) {
    valores.resize(leiaute.size());
    for (std::size_t i = 0; i < leiaute.size(); ++i) {
        const TConfigCampos& campo = leiaute[i];
        // A start before the first character counts from the first one.
        const std::size_t inicio = campo.Inicio > 1 ? static_cast<std::size_t>(campo.Inicio - 1) : 0;
        const std::size_t comprimento = campo.Comprimento > 0 ? static_cast<std::size_t>(campo.Comprimento) : 0;
        // substr clamps a length that runs past the line's end, so only a start beyond it needs
        // this case.
        if (inicio >= linha.size() || comprimento == 0) {
            valores[i].clear();
            continue;
        }
        ValorParaUtf8(Apara(linha.substr(inicio, comprimento)), valores[i]);
    }
}

std::size_t SeparaCamposCSV(std::string_view linha, std::size_t maximo, TMatrizCamposBuffer& valores) {
    if (linha.empty()) {
        valores.clear();
        return 0;
    }
    // "a;b;" holds two ";" and so three values, the last one empty.
    const std::size_t total = static_cast<std::size_t>(std::count(linha.begin(), linha.end(), ';')) + 1;
    PreencheSlots(linha, ';', std::min(total, maximo), valores);
    return total;
}

std::size_t SeparaCamposNorva(std::string_view linha, std::size_t maximo, TMatrizCamposBuffer& valores) {
    if (linha.empty()) {
        valores.clear();
        return 0;
    }
    // The "|" that ends the line is counted without being appended.
    const std::size_t total = static_cast<std::size_t>(std::count(linha.begin(), linha.end(), '|')) + 1;
    constexpr std::size_t kInicioCampos = 5;  // after "CCCC|"
    // "0000|x|" gives total 3 and text "x|", so the slots are "x" and "".
    const std::string_view campos = linha.size() > kInicioCampos ? linha.substr(kInicioCampos) : std::string_view{};
    PreencheSlots(campos, '|', std::min(total, maximo), valores);
    return total;
}

}  // namespace zot
