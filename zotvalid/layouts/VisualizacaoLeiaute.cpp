/*
 * Cuts the lines of a file into the columns of a layout for the preview, and draws the ruler above
 * the raw lines. LeVisualizacao reads the file line by line and passes each line it keeps to
 * DivideLinha. DivideLinha chooses between cutting at fixed byte positions and cutting at a
 * separator, which serves both delimited and NORVA files. Every value is cut from the raw
 * Windows-1252 bytes and only then converted to UTF-8, so layout positions count bytes.
 * TituloColuna builds the column captions and MontaRegua builds the ruler.
 */
#include "layouts/VisualizacaoLeiaute.h"

#include "common/Codificacao.h"
#include "common/LeitorLinhas.h"
#include "common/LeituraArquivo.h"

#include <algorithm>

namespace zot {

namespace {

// The raw line as the ruler measures it: one character per byte, control
// characters shown as "·" so that nothing shifts the columns.
std::string LinhaBruta(std::string_view linha) {
    // The control bytes are replaced before the conversion, so each byte still becomes exactly one
    // character.
    std::string bytes(linha);
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) < 0x20) c = static_cast<char>(0xB7);
    return Cp1252ParaUtf8(bytes);
}

// The pieces of a line between separators, not trimmed.
std::vector<std::string_view> Pedacos(std::string_view linha, std::string_view separador) {
    std::vector<std::string_view> pedacos;
    // `find` with an empty separator would match at `inicio` every time and never advance, so the
    // whole line becomes one piece.
    if (separador.empty()) {
        pedacos.push_back(linha);
        return pedacos;
    }
    std::size_t inicio = 0;
    // A trailing separator leaves an empty last piece: "a;b;" split at ";" gives "a", "b" and "".
    for (;;) {
        const std::size_t pos = linha.find(separador, inicio);
        if (pos == std::string_view::npos) {
            pedacos.push_back(linha.substr(inicio));
            return pedacos;
        }
        pedacos.push_back(linha.substr(inicio, pos - inicio));
        inicio = pos + separador.size();
    }
}

void DivideFixa(std::string_view linha, const TabelaCampos& campos, LinhaVisualizacao& r) {
    // `fim` is the largest `Fim()` over every field, including fields whose start or length is
    // unusable. The bytes past it become the uncovered text.
    std::int32_t fim = 0;
    for (const CampoLeiaute& campo : campos) {
        fim = std::max(fim, campo.Fim());
        std::string_view valor;
        // A field with no start, no length, a start below 1 or a length of 0 or less still gets an
        // empty value. This keeps `valores` aligned with the table's rows.
        if (campo.Inicio && campo.Comprimento && *campo.Inicio >= 1 && *campo.Comprimento > 0) {
            const std::size_t inicio = static_cast<std::size_t>(*campo.Inicio - 1);
            // `substr` clamps at the line's end. On "ABCDE", start 4 and length 5 give "DE", and a
            // start past the end gives an empty value.
            if (inicio < linha.size()) valor = linha.substr(inicio, static_cast<std::size_t>(*campo.Comprimento));
        }
        r.valores.push_back(Cp1252ParaUtf8(valor));
    }
    // With a farthest end of 5, the line "ABCDEFG" leaves "FG" uncovered.
    if (linha.size() > static_cast<std::size_t>(fim)) r.naoDefinido = Cp1252ParaUtf8(linha.substr(fim));
}

void DivideSeparada(std::string_view linha, const TabelaCampos& campos, std::string_view separador,
                    std::size_t primeiro, LinhaVisualizacao& r) {
    const std::vector<std::string_view> pedacos = Pedacos(linha, separador);
    for (std::size_t j = 0; j < campos.size(); ++j) {
        // `primeiro` skips leading pieces; NORVA passes 1 to drop the record code.
        const std::size_t i = primeiro + j;
        r.valores.push_back(i < pedacos.size() ? Cp1252ParaUtf8(pedacos[i]) : std::string());
    }
    std::string resto;
    // The uncovered pieces are rejoined with their separators. Pieces a, b, c, d over two fields
    // give ";c;d".
    for (std::size_t i = primeiro + campos.size(); i < pedacos.size(); ++i) {
        resto += separador;
        resto += pedacos[i];
    }
    r.naoDefinido = Cp1252ParaUtf8(resto);
}

}  // namespace

LinhaVisualizacao DivideLinha(std::string_view linha, const TabelaCampos& campos, DivisaoVisualizacao divisao,
                              std::string_view separador) {
    LinhaVisualizacao r;
    r.valores.reserve(campos.size());
    // The raw line is taken before NORVA trims its final "|", so the ruler's line keeps it.
    r.bruta = LinhaBruta(linha);
    switch (divisao) {
        case DivisaoVisualizacao::Fixa: DivideFixa(linha, campos, r); break;
        case DivisaoVisualizacao::Delimitada: DivideSeparada(linha, campos, separador, 0, r); break;
        case DivisaoVisualizacao::Norva: {
            // A final "|" ends the last field rather than opening another
            // one; the first piece is the record code.
            if (!linha.empty() && linha.back() == '|') linha.remove_suffix(1);
            DivideSeparada(linha, campos, "|", 1, r);
            break;
        }
    }
    return r;
}

Visualizacao LeVisualizacao(const std::filesystem::path& arquivo, const TabelaCampos& campos,
                            DivisaoVisualizacao divisao, std::string_view separador,
                            const std::set<std::int64_t>& linhas) {
    Visualizacao v;
    // An empty path gives an empty preview with no error message.
    if (arquivo.empty()) return v;
    // Reading stops at the highest listed line, or after kLinhasVisualizadas lines when there is
    // no list.
    const std::int64_t ultima = linhas.empty() ? kLinhasVisualizadas : *linhas.rbegin();
    try {
        LeitorLinhas leitor(arquivo);
        std::string_view linha;
        while (leitor.NumeroLinha() < ultima && leitor.ProximaLinha(linha)) {
            const std::int64_t numero = leitor.NumeroLinha();
            // Lines missing from the list are still read, because the reader goes in order, but
            // they are not cut or kept.
            if (!linhas.empty() && !linhas.count(numero)) continue;
            LinhaVisualizacao l = DivideLinha(linha, campos, divisao, separador);
            l.numero = numero;
            v.temNaoDefinido = v.temNaoDefinido || !l.naoDefinido.empty();
            v.linhas.push_back(std::move(l));
        }
    } catch (const ErroArquivo& e) {
        // A read failure ends the loop and stores its message in `erro`.
        v.erro = e.what();
    }
    return v;
}

std::string TituloColuna(const CampoLeiaute& campo, DivisaoVisualizacao divisao) {
    // Only fixed-width columns with a positive length get a shortened caption.
    if (divisao != DivisaoVisualizacao::Fixa || !campo.Comprimento || *campo.Comprimento <= 0) return campo.IdCampo;
    std::string titulo;
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < campo.IdCampo.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(campo.IdCampo[i]);
        // A byte that is not of the form 10xxxxxx starts a UTF-8 character. The cut falls before
        // the start of character Comprimento+1, so no character is split. For example, "VALOR"
        // with length 3 gives "VAL".
        if ((c & 0xC0) != 0x80) {
            if (caracteres == static_cast<std::size_t>(*campo.Comprimento)) break;
            ++caracteres;
        }
        titulo += campo.IdCampo[i];
    }
    return titulo;
}

Regua MontaRegua(std::size_t largura, std::int32_t inicio, std::int32_t fim) {
    // The ruler widens to reach the end of a field that goes past the line's width.
    if (inicio > 0 && fim >= inicio) largura = std::max(largura, static_cast<std::size_t>(fim));
    Regua r{std::string(largura, ' '), std::string(largura, '.'), std::string(largura, ' ')};
    // Marked positions are 1, 10, 20, 30 and so on; the step from 1 goes straight to 10.
    for (std::size_t pos = 1; pos <= largura; pos = pos == 1 ? 10 : pos + 10) {
        r.marcas[pos - 1] = '|';
        const std::string numero = std::to_string(pos);
        // Each number is written from its own column and clipped at the right edge. With width 10,
        // position 10 shows only "1"; with width 11 it shows "10".
        r.numeros.replace(pos - 1, std::min(numero.size(), largura - (pos - 1)), numero, 0,
                          std::min(numero.size(), largura - (pos - 1)));
    }
    if (inicio > 0 && fim >= inicio) {
        const std::size_t a = static_cast<std::size_t>(inicio - 1);
        const std::size_t b = static_cast<std::size_t>(fim - 1);
        if (a == b) {
            r.campo[a] = '^';
        } else {
            r.campo[a] = '[';
            for (std::size_t i = a + 1; i < b; ++i) r.campo[i] = '=';
            r.campo[b] = ']';
        }
    }
    return r;
}

}  // namespace zot
