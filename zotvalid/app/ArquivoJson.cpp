#include "app/ArquivoJson.h"
#include "common/ErroSistema.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zot {

namespace fs = std::filesystem;
using nlohmann::json;

Resultado CarregaRegistroJson(const fs::path& arquivo, const std::string& tabela,
                              const std::function<void(const json&)>& registro) {
    std::error_code erro;
    if (!fs::exists(arquivo, erro)) return Resultado::Sucesso();
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) return Resultado::Falha("Não foi possível abrir o arquivo " + arquivo.string());
    std::stringstream conteudo;
    conteudo << entrada.rdbuf();
    entrada.close();
    const std::string texto = conteudo.str();
    if (texto.find_first_not_of(" \t\r\n") == std::string::npos) return Resultado::Sucesso();

    std::string motivo;
    try {
        const json j = json::parse(texto);
        if (!j.is_object() || j.value("tabela", "") != tabela || !j.contains("registros") ||
            !j["registros"].is_array() || j["registros"].size() > 1)
            motivo = "o conteúdo não é o esperado";
        else if (j["registros"].size() == 1) {
            if (!j["registros"][0].is_object()) motivo = "o registro não é o esperado";
            else registro(j["registros"][0]);
        }
    } catch (const std::exception& e) {
        motivo = e.what();
    }
    if (motivo.empty()) return Resultado::Sucesso();

    fs::path invalido = arquivo;
    invalido += ".invalido";
    fs::rename(arquivo, invalido, erro);
    return Resultado::Falha("O arquivo " + arquivo.string() + " não pôde ser lido (" + motivo + ")." + kQuebraLinha +
                            (erro ? "Não foi possível renomeá-lo: " + TextoErroSistema(erro)
                                  : "Ele foi guardado como " + invalido.string() + " e os dados devem ser informados novamente."));
}

Resultado GravaRegistroJson(const fs::path& arquivo, const std::string& tabela, const json& registro) {
    json j = {{"tabela", tabela}, {"registros", json::array()}};
    if (!registro.is_null()) j["registros"].push_back(registro);
    const std::string texto = j.dump(2) + "\n";

    fs::path novo = arquivo;
    novo += ".novo";
    const int fd = ::open(novo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, texto.data(), texto.size()) == static_cast<ssize_t>(texto.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(novo.c_str(), arquivo.c_str()) == 0) return Resultado::Sucesso();
    ::unlink(novo.c_str());
    return Resultado::Falha("Não foi possível gravar o arquivo " + arquivo.string());
}

void LeCampo(const json& j, const char* nome, std::string& campo) {
    if (auto it = j.find(nome); it != j.end() && !it->is_null()) campo = it->get<std::string>();
}

void LeCampo(const json& j, const char* nome, bool& campo) {
    if (auto it = j.find(nome); it != j.end() && !it->is_null()) campo = it->get<bool>();
}

std::string DataParaJson(std::chrono::year_month_day d) {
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
    if (std::sscanf(t.c_str(), "%4d-%2u-%2u%c", &a, &m, &d, &resto) != 3)
        throw std::invalid_argument("data inválida: " + t);
    const std::chrono::year_month_day data{std::chrono::year{a}, std::chrono::month{m}, std::chrono::day{d}};
    if (!data.ok()) throw std::invalid_argument("data inválida: " + t);
    return data;
}

}  // namespace zot
