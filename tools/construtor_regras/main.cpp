// Builds the databases that ship with the program from their SQL sources:
//
//   construtor_regras FONTES HOME CABECALHO
//
// FONTES is the rules/ folder: regras/*.sql (the rules database),
// layout/*.sql (the layout database) and modelos/<CODIGO>/*.sql (one model
// database per code, after what every model shares in modelos/comum/*.sql).
// Each folder's files run in name order, each file in its own transactions.
// The sources are UTF-8; the connections are too, and the engine stores the
// texts in the WIN1252 columns. The model databases are built first and stored, file
// image and all, in TAB_BASES of the rules database; the rules database is
// then made read-only (so its bytes, and its MD5, never change when the
// program opens it) and put in HOME/regras30.dat. HOME/Config/layout.dat is
// created only when missing: it holds the user's own layouts. CABECALHO
// receives the rules database's MD5 as the constant the start-up compares.
#include "db/AmbienteFirebird.h"
#include "db/Comando.h"
#include "db/Conexao.h"
#include "db/Script.h"
#include "db/Transacao.h"
#include "common/UnitUtils.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace zot;

namespace {

struct Falha {
    std::string texto;
};

std::string LeArquivo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw Falha{"não foi possível ler " + p.string()};
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<fs::path> ArquivosSql(const fs::path& pasta) {
    std::vector<fs::path> arquivos;
    if (!fs::is_directory(pasta)) return arquivos;
    for (const auto& e : fs::directory_iterator(pasta))
        if (e.is_regular_file() && e.path().extension() == ".sql") arquivos.push_back(e.path());
    std::sort(arquivos.begin(), arquivos.end());
    return arquivos;
}

ParametrosConexao Parametros(const fs::path& banco) {
    ParametrosConexao p;
    p.banco = banco.string();
    p.usuario = "SYSDBA";
    return p;
}

template <class T>
T Exige(ResultadoBanco<T> r, const std::string& contexto) {
    if (!r) throw Falha{contexto + ": " + r.erro().texto};
    if constexpr (!std::is_void_v<T>) return std::move(r.valor());
}

void Exige(ResultadoBanco<void> r, const std::string& contexto) {
    if (!r) throw Falha{contexto + ": " + r.erro().texto};
}

// Runs every script of a folder on the connection, one transaction per file.
void ExecutaScripts(Conexao& conexao, const fs::path& pasta) {
    for (const auto& arquivo : ArquivosSql(pasta)) {
        Exige(ExecutaScript(conexao, LeArquivo(arquivo)), arquivo.string());
    }
}

// Creates a database at `destino` from the scripts of the folders, in order.
Conexao CriaBanco(const fs::path& destino, std::initializer_list<fs::path> pastas) {
    std::error_code erro;
    fs::remove(destino, erro);
    Conexao conexao = Exige(Conexao::CriaBanco(Parametros(destino)), "criação de " + destino.string());
    for (const auto& pasta : pastas) ExecutaScripts(conexao, pasta);
    return conexao;
}

void GravaCabecalho(const fs::path& cabecalho, const std::string& hash) {
    const std::string texto =
        "#pragma once\n"
        "// Written by the build: the MD5 of the rules database it produced.\n"
        "inline constexpr char kHashRegrasEsperado[] = \"" + hash + "\";\n";
    std::error_code erro;
    if (fs::exists(cabecalho, erro) && LeArquivo(cabecalho) == texto) return;
    fs::create_directories(cabecalho.parent_path());
    std::ofstream(cabecalho, std::ios::binary) << texto;
}

void Constroi(const fs::path& fontes, const fs::path& home, const fs::path& cabecalho) {
    Exige(IniciaFirebird(), "Firebird");
    for (const char* pasta : {"", "Config", "temp", "Documentos"}) fs::create_directories(home / pasta);
    const fs::path obra = home / "temp" / "construcao";
    fs::remove_all(obra);
    fs::create_directories(obra);

    // The model databases, as file images.
    std::vector<std::pair<std::string, std::string>> modelos;
    if (fs::is_directory(fontes / "modelos")) {
        std::vector<fs::path> pastas;
        for (const auto& e : fs::directory_iterator(fontes / "modelos"))
            if (e.is_directory() && e.path().filename() != "comum") pastas.push_back(e.path());
        std::sort(pastas.begin(), pastas.end());
        for (const auto& pasta : pastas) {
            const fs::path banco = obra / (pasta.filename().string() + ".fdb");
            Conexao conexao = CriaBanco(banco, {fontes / "modelos" / "comum", pasta});
            Exige(conexao.Desconecta(), banco.string());
            // Every validation database is a copy of its model and is thrown
            // away after use: it needs no synchronous writes.
            Exige(Conexao::DefineEscritaForcada(Parametros(banco), false), "escrita assíncrona de " + banco.string());
            modelos.emplace_back(pasta.filename().string(), LeArquivo(banco));
        }
    }

    // The rules database, with the models in TAB_BASES.
    const fs::path regras = obra / "regras30.dat";
    {
        Conexao conexao = CriaBanco(regras, {fontes / "regras"});
        Transacao transacao(conexao, {});
        Exige(transacao.Inicia(), "TAB_BASES");
        Comando insere(transacao);
        Exige(insere.Prepara("INSERT INTO TAB_BASES (CODIGO, CONTEUDO) VALUES (:CODIGO, :CONTEUDO)"), "TAB_BASES");
        for (const auto& [codigo, imagem] : modelos) {
            insere.Parametro("CODIGO").DefineTexto(codigo);
            insere.Parametro("CONTEUDO").DefineBytes(imagem);
            Exige(insere.Executa(), "TAB_BASES " + codigo);
        }
        Exige(transacao.Confirma(), "TAB_BASES");
        Exige(conexao.Desconecta(), regras.string());
    }
    Exige(Conexao::DefineSomenteLeitura(Parametros(regras), true), "modo somente leitura de " + regras.string());
    fs::rename(regras, home / "regras30.dat");

    if (!fs::exists(home / "Config" / "layout.dat")) {
        const fs::path layout = obra / "layout.dat";
        Conexao conexao = CriaBanco(layout, {fontes / "layout"});
        Exige(conexao.Desconecta(), layout.string());
        fs::rename(layout, home / "Config" / "layout.dat");
    }
    fs::remove_all(obra);
    GravaCabecalho(cabecalho, MD5Arquivo(home / "regras30.dat"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "uso: construtor_regras FONTES HOME CABECALHO\n");
        return 2;
    }
    try {
        Constroi(argv[1], argv[2], argv[3]);
    } catch (const Falha& f) {
        std::fprintf(stderr, "construtor_regras: %s\n", f.texto.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "construtor_regras: %s\n", e.what());
        return 1;
    }
    return 0;
}
