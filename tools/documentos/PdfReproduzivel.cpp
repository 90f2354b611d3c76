/*
 * Pins the PDF's creation date so equal inputs give equal bytes. It reads the whole file,
 * overwrites the 14 characters after the first "/CreationDate (D:" with kDataFixa, and writes the
 * file back.
 */
#include "PdfReproduzivel.h"

#include <fstream>
#include <sstream>

namespace zot::documentos {

namespace {

constexpr char kMarcaData[] = "/CreationDate (D:";
constexpr char kDataFixa[] = "20150123000000";  // the date of this version, as the PDF writes dates

}  // namespace

Resultado TornaReproduzivel(const std::filesystem::path& pdf) {
    std::string bytes;
    {
        std::ifstream f(pdf, std::ios::binary);
        if (!f) return Resultado::Falha("Não foi possível ler " + pdf.string() + ".");
        std::stringstream s;
        s << f.rdbuf();
        bytes = s.str();
    }
    const std::size_t marca = bytes.find(kMarcaData);
    // A file without the marker is left untouched and counts as success.
    if (marca == std::string::npos) return Resultado::Sucesso();
    const std::size_t inicio = marca + sizeof kMarcaData - 1;
    constexpr std::size_t tamanho = sizeof kDataFixa - 1;
    if (bytes.size() < inicio + tamanho) return Resultado::Falha("Data de criação incompleta em " + pdf.string() + ".");
    // The replacement has the same length, so every later byte offset, including the
    // cross-reference table's, stays valid.
    bytes.replace(inicio, tamanho, kDataFixa);
    std::ofstream f(pdf, std::ios::binary | std::ios::trunc);
    f << bytes;
    f.close();
    // close() flushes the stream, so this check also catches errors that only appear when the
    // buffer is written.
    if (!f) return Resultado::Falha("Não foi possível gravar " + pdf.string() + ".");
    return Resultado::Sucesso();
}

}  // namespace zot::documentos
