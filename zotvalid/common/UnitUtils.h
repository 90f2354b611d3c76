#pragma once
// The common helpers of the program: hashes and checksums as text, text
// filling and splitting, folders and copies, and a few conversions.
//
// Texts are UTF-8 inside the program, except where a function says it works
// on raw bytes (a line of an input file before conversion, the bytes of a
// transmission-file line). Positions are 1-based.
#include "common/Resultado.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

// ---- Hashes and checksums -------------------------------------------------

// CRC-32 of a whole file, 10 decimal digits. Throws ErroArquivo.
std::string CRC32DecimalArquivo(const std::filesystem::path& arquivo);

// CRC-32 of the next `quantidade` bytes of the stream, read from its current
// position (0: the stream's whole size). Throws ErroArquivo when fewer bytes
// remain.
std::string CRC32DecimalFluxo(std::istream& fluxo, std::uint64_t quantidade);

// Chained control number: selvik32's Crc32 of the bytes with the seed (a
// decimal text, its low 32 bits taken), as 10 digits. The first seed is "0"
// and each result seeds the next call. Throws std::invalid_argument when the
// seed is not a decimal number.
std::string CRC32Encadeado(std::string_view bytes, std::string_view semente);

// MD5 as 32 lower-case hexadecimal digits. MD5Arquivo throws ErroArquivo.
std::string MD5Arquivo(const std::filesystem::path& arquivo);
// The same for a long reading: `continua` is called after each block with the
// bytes read so far; when it answers false the reading stops and the result
// is empty.
std::string MD5Arquivo(const std::filesystem::path& arquivo,
                       const std::function<bool(std::uint64_t lidos)>& continua);
std::string MD5Texto(std::string_view bytes);

// The 16 raw bytes of a hash written as 32 hexadecimal digits (either case).
// Throws std::invalid_argument with the program's message.
std::string HashHexParaBytes(std::string_view hex);

// ---- Texts ----------------------------------------------------------------

// An ASCII decimal digit, 0 to 9.
constexpr bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// True when the text is not empty and every byte is a digit 0 to 9.
bool SoDigitos(std::string_view texto);

// Without the characters of code 32 or below at both ends (raw bytes or
// UTF-8 alike: no byte of a multi-byte character is below 128).
std::string_view Apara(std::string_view texto);

// The pieces between separators, each trimmed of characters of code 32 or
// below. A final separator yields no empty last piece; "a;;b" yields "a", "", "b".
std::vector<std::string> SeparaTexto(std::string_view texto, std::string_view separador);

// Fill with spaces up to `largura` characters (UTF-8 characters, not bytes);
// a longer text comes back unchanged, never cut.
std::string CompletaDireita(std::string_view texto, std::size_t largura);
std::string CompletaEsquerda(std::string_view texto, std::size_t largura);

std::size_t ContaCaractere(std::string_view texto, char caractere);

// The first `caracteres` characters of a UTF-8 text (all of it when shorter).
std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t caracteres);

// Raw bytes: the position of the lowest-coded control character of code 1 to
// 19 (code 1 is looked for first, then 2, ...), or 0 when there is none.
std::size_t PosicaoCaractereControle(std::string_view bytes);

// UTF-8: replaces the 23 accented letters of the program's table
// (ç Ç Á á À à ã Ã Â â É é Ê ê Í í Ó Ô ô Õ õ Ú ú) by their bare letters.
std::string RetiraAcentos(std::string_view texto);

// Name of a company event code "00".."05"; empty for any other code.
std::string DescricaoEvento(std::string_view codigo);

// ---- Files, folders, dates, counts ---------------------------------------

using DataHoraLocal = std::chrono::local_seconds;

// "dd/mm/yyyy".
std::string FormataData(std::chrono::year_month_day data);
// "dd/mm/yyyy", `separador`, "hh:mm:ss".
std::string FormataDataHora(DataHoraLocal quando, std::string_view separador);

// Size of the file in bytes and its last-write time in local time.
// A missing file gives -1 and leaves `ultimaGravacao` untouched.
std::int64_t TamanhoDataArquivo(const std::filesystem::path& arquivo, DataHoraLocal& ultimaGravacao);

// Deletes the folder with its content (to the user's trash when there is one)
// and creates it again, empty. On failure, the message to show.
Resultado RecriaPasta(const std::filesystem::path& pasta);

// Copies a file; never overwrites. On failure, the message to show.
Resultado CopiaArquivo(const std::filesystem::path& origem, const std::filesystem::path& destino);

// Full paths of the visible regular files of the folder whose names match the
// mask ("*.txt", "??-*.dec"; letter case ignored, as on the authority's
// systems), in the order the file system lists them.
std::vector<std::filesystem::path> ListaArquivosPasta(const std::filesystem::path& pasta,
                                                      std::string_view mascara);

// The same day of the following month. Throws std::invalid_argument when that
// day does not exist (callers pass the first day of a month).
std::chrono::year_month_day MesSeguinte(std::chrono::year_month_day data);

// How many items go between two updates of a progress display.
std::int64_t PassoProgresso(std::int64_t quantidade);

}  // namespace zot
