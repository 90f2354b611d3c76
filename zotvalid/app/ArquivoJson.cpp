/*
 * Keeps one record in a JSON file holding "tabela" and a "registros" array, and never drops
 * content it cannot read. LeConteudo classifies the file and passes its record to a callback.
 * CarregaRegistroJson moves an invalid file aside as ".invalido". GravaRegistroJson first reads
 * the file the same way, then replaces it through a ".novo" file. LeCampo and the date functions
 * convert fields; an exception they throw inside the callback makes the file invalid.
 */
#include "app/ArquivoJson.h"
#include "common/ErroSistema.h"

#include "common/LeituraArquivo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zot {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What a record file holds now.
enum class Conteudo {
    SemRegistro,  // missing, empty or blank, or a table without a record
    ComRegistro,  // a table whose record `registro` took
    Invalido,     // read, but not such a table
    Ilegivel,     // could not be read
};

// Reads the file; `motivo` says why it is invalid or unreadable.
Conteudo LeConteudo(const fs::path& arquivo, const std::string& tabela,
                    const std::function<void(const json&)>& registro, std::string& motivo) {
    std::error_code erro;
    // A failing exists check (for example, no permission on the folder) counts as unreadable
    // rather than missing, so the file is never taken as empty.
    const bool existe = fs::exists(arquivo, erro);
    if (erro) {
        motivo = "Não foi possível verificar o arquivo " + arquivo.string() + ": " + TextoErroSistema(erro);
        return Conteudo::Ilegivel;
    }
    if (!existe) return Conteudo::SemRegistro;
    std::string texto;
    try {
        LeArquivoEmBlocos(arquivo, [&](const unsigned char* bytes, std::size_t n) {
            texto.append(reinterpret_cast<const char*>(bytes), n);
        });
    } catch (const ErroArquivo& e) {
        motivo = e.what();
        return Conteudo::Ilegivel;
    }
    if (texto.find_first_not_of(" \t\r\n") == std::string::npos) return Conteudo::SemRegistro;

    try {
        const json j = json::parse(texto);
        // A "tabela" that is not a text makes value throw a json type error, which ends in the
        // json::exception handler. More than one record makes the file invalid; it is not cut down
        // to one.
        if (!j.is_object() || j.value("tabela", "") != tabela || !j.contains("registros") ||
            !j["registros"].is_array() || j["registros"].size() > 1) {
            motivo = "o conteúdo não é o esperado";
            return Conteudo::Invalido;
        }
        if (j["registros"].empty()) return Conteudo::SemRegistro;
        if (!j["registros"][0].is_object()) {
            motivo = "o registro não é o esperado";
            return Conteudo::Invalido;
        }
        // Whatever the callback throws, such as DataDeJson's invalid_argument, reaches the
        // handlers below, so a bad field marks the file invalid.
        registro(j["registros"][0]);
        return Conteudo::ComRegistro;
    } catch (const json::parse_error& e) {
        motivo = "o texto não é JSON válido (byte " + std::to_string(e.byte) + ")";
        return Conteudo::Invalido;
    } catch (const json::exception&) {
        motivo = "um campo tem um valor de tipo inesperado";
        return Conteudo::Invalido;
    } catch (const std::exception& e) {
        motivo = e.what();  // our own texts (e.g. an invalid date)
        return Conteudo::Invalido;
    }
}

}  // namespace

Resultado CarregaRegistroJson(const fs::path& arquivo, const std::string& tabela,
                              const std::function<void(const json&)>& registro, bool& carregado) {
    carregado = false;
    std::string motivo;
    switch (LeConteudo(arquivo, tabela, registro, motivo)) {
        case Conteudo::SemRegistro:
        // carregado is true when the caller may go on: with the record, without one, or after an
        // invalid file was moved aside.
        case Conteudo::ComRegistro: carregado = true; return Resultado::Sucesso();
        case Conteudo::Ilegivel:
            return Resultado::Falha(motivo + kQuebraLinha + "O arquivo não será alterado.");
        case Conteudo::Invalido: break;
    }

    // Moved aside, never over an older file of that name (nor a folder).
    fs::path invalido = arquivo;
    invalido += ".invalido";
    const std::string leitura = "O arquivo " + arquivo.string() + " não pôde ser lido (" + motivo + ")." + kQuebraLinha;
    // RENAME_NOREPLACE makes the rename fail instead of overwriting an existing ".invalido".
    // Nothing moves, and carregado stays false.
    if (::renameat2(AT_FDCWD, arquivo.c_str(), AT_FDCWD, invalido.c_str(), RENAME_NOREPLACE) != 0) {
        const int erro = errno;
        return Resultado::Falha(leitura + "Não foi possível renomeá-lo para " + invalido.string() + ": " +
                                TextoErroSistema(erro) + kQuebraLinha + "O arquivo não será alterado.");
    }
    carregado = true;
    return Resultado::Falha(leitura + "Ele foi guardado como " + invalido.string() +
                            " e os dados devem ser informados novamente.");
}

Resultado GravaRegistroJson(const fs::path& arquivo, const std::string& tabela, const json& registro,
                            const std::function<void(const json&)>& confere) {
    std::string motivo;
    // The file is read first, with confere as the callback. An unreadable or invalid file is
    // therefore never overwritten; a missing or blank one is.
    if (const Conteudo atual = LeConteudo(arquivo, tabela, confere, motivo);
        atual == Conteudo::Invalido || atual == Conteudo::Ilegivel)
        return Resultado::Falha("O arquivo " + arquivo.string() + " não será substituído, para que seu conteúdo " +
                                "não se perca: ele não pôde ser lido (" + motivo + ").");

    json j = {{"tabela", tabela}, {"registros", json::array()}};
    if (!registro.is_null()) j["registros"].push_back(registro);
    std::string texto;
    try {
        // With its default error handler, dump throws type_error on a string that is not valid
        // UTF-8.
        texto = j.dump(2) + "\n";
    } catch (const json::type_error&) {  // a text that is not UTF-8
        return Resultado::Falha("Não foi possível gravar o arquivo " + arquivo.string() +
                                ": um dos textos informados não está em UTF-8.");
    }

    fs::path novo = arquivo;
    novo += ".novo";
    const int fd = ::open(novo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int erro = errno;
        return Resultado::Falha("Não foi possível gravar o arquivo " + arquivo.string() + ": " +
                                TextoErroSistema(erro));
    }
    // The text is written to a side file and synced before the rename replaces the target, so the
    // target holds either its old text or the new one. close runs even after a failed write, and
    // its result counts because write errors can show up there.
    bool ok = ::write(fd, texto.data(), texto.size()) == static_cast<ssize_t>(texto.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(novo.c_str(), arquivo.c_str()) == 0) return Resultado::Sucesso();
    const int erro = errno;
    ::unlink(novo.c_str());
    return Resultado::Falha("Não foi possível gravar o arquivo " + arquivo.string() + ": " + TextoErroSistema(erro));
}

void LeCampo(const json& j, const char* nome, std::string& campo) {
    // A missing or null field leaves campo as it was. Any other type throws a json type_error.
    if (auto it = j.find(nome); it != j.end() && !it->is_null()) campo = it->get<std::string>();
}

void LeCampo(const json& j, const char* nome, bool& campo) {
    if (auto it = j.find(nome); it != j.end() && !it->is_null()) campo = it->get<bool>();
}

std::string DataParaJson(std::chrono::year_month_day d) {
    // 16 bytes hold the longest text: a year of -32767 takes 6 characters, which makes 12
    // characters plus the NUL.
    char texto[16];
    std::snprintf(texto, sizeof texto, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return texto;
}

std::chrono::year_month_day DataDeJson(const json& valor) {
    const std::string t = valor.get<std::string>();
    int a = 0;
    unsigned m = 0, d = 0;
    char resto = 0;
    // %c converts only when something follows the day, making the count 4, so trailing text is
    // rejected. A one-digit month or day still passes, and ok() then rejects a month or day out of
    // range.
    if (std::sscanf(t.c_str(), "%4d-%2u-%2u%c", &a, &m, &d, &resto) != 3)
        throw std::invalid_argument("data inválida: " + t);
    const std::chrono::year_month_day data{std::chrono::year{a}, std::chrono::month{m}, std::chrono::day{d}};
    if (!data.ok()) throw std::invalid_argument("data inválida: " + t);
    return data;
}

}  // namespace zot
