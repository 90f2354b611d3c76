#pragma once
// Screening of a text file before it joins the files of a validation.
//
// A fixed-width file must have lines of one length, the length its file type
// expects, and a first line whose date falls in the period; a CSV file must
// have a header whose column names are exactly those its file type expects,
// split by a recognised separator. The add-files dialog calls these checks
// with what it knows of the file type and shows the messages they return.
//
// Lines are measured by bytes (one byte, one Windows-1252 character); the
// CSV header is turned into UTF-8 before its names are compared.
//
// A full scan that accepts the file also looks at its encoding: a file whose
// bytes of 0x80 and above all form well-formed UTF-8 sequences, with at least
// one of them, was written in UTF-8 where Windows-1252 is due, and every
// accent of it would be read wrong. That is a warning (`avisos`), naming the
// line and the position of the first such sequence, not a refusal. The look
// stops at the first byte that UTF-8 cannot explain.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

// Outcome of a check.
struct VerificacaoArquivo {
    // VerificaArquivo: -1 refused; otherwise 3 × (first line has the expected
    // length) + 1 + the date answer, that is 0 to 5 (4 and 5 mean a correct
    // layout). VerificaArquivoCSV: -1 refused, 0 header accepted, 5 header
    // accepted and the whole file read.
    std::int16_t codigo = -1;
    // Lines read by a full scan (the first line counts); 0 without one.
    std::int64_t quantidadeLinhas = 0;
    // The messages to show, in order.
    std::vector<std::string> mensagens;
    // Warnings about a file that is not refused, for the caller to show when
    // it takes the file: a full scan warns of a file that is plainly UTF-8.
    std::vector<std::string> avisos;
};

// The dialog's answer about the date in the first line (raw bytes):
// -1 no valid date, 0 outside the period, 1 inside it or not checked.
using VerificaDataPrimeiraLinha = std::function<int(std::string_view primeiraLinha)>;

// Receives the progress text of a full scan for the status bar; an empty text
// clears it. Busy cursor while the text is not empty.
using ExibeStatusVerificacao = std::function<void(const std::string& texto)>;

// Fixed-width file. With `exibeMensagens` false only the invalid-character
// message is returned. With `leArquivoTodo` every line must have the first
// line's length. Throws ErroArquivo when the file cannot be read.
VerificacaoArquivo VerificaArquivo(const std::filesystem::path& arquivo, std::int32_t tamanhoLinhaEsperado,
                                   const VerificaDataPrimeiraLinha& verificaData, bool exibeMensagens,
                                   bool leArquivoTodo, const ExibeStatusVerificacao& exibeStatus = {});

// CSV file. `separador` is the separator the dialog remembers: when empty it
// is identified from the header and stored there for the next files.
// Throws ErroArquivo when the file cannot be read.
VerificacaoArquivo VerificaArquivoCSV(const std::filesystem::path& arquivo,
                                      const std::vector<std::string>& camposEsperados, std::string& separador,
                                      bool exibeMensagens, bool leArquivoTodo,
                                      const ExibeStatusVerificacao& exibeStatus = {});

// ";" if the line holds one, else "|", else a TAB, else the empty text.
std::string IdentificaSeparadorCSV(std::string_view linha);

}  // namespace zot
