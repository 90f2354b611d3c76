/*
 * Writes the findings file. LinhaArquivoMensagens makes six ";"-separated values per finding, each
 * quoted when needed by ValorArquivoMensagens, and GravaArquivoMensagens writes the header and
 * then every line, converted from UTF-8 to Windows-1252, with CR LF ends.
 */
#include "delivery/ArquivoMensagens.h"

#include "common/Codificacao.h"
#include "common/ErroSistema.h"

#include <cerrno>
#include <fstream>

namespace zot {

namespace fs = std::filesystem;

fs::path NomeSugeridoArquivoMensagens(const fs::path& pastaPrograma, const std::string& baseDados) {
    std::string nome = fs::path(baseDados).filename().string();
    // Only the first ".tmp" changes, wherever it is: "x.tmp.tmp" gives "x.txt.tmp". A name without
    // ".tmp" stays as it is.
    if (const auto p = nome.find(".tmp"); p != std::string::npos) nome.replace(p, 4, ".txt");
    return pastaPrograma / "Log" / nome;
}

std::string ValorArquivoMensagens(std::string_view valor) {
    // For example a;b becomes "a;b", and a"b becomes "a""b".
    if (valor.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(valor);
    std::string texto = "\"";
    for (const char c : valor) {
        if (c == '"') texto += '"';
        texto += c;
    }
    return texto + "\"";
}

std::string LinhaArquivoMensagens(const LinhaMsgAnaliticoRelatorio& l) {
    return ValorArquivoMensagens(l.NomeArquivo) + ";" + ValorArquivoMensagens(l.Rel_Registro) + ";" +
           std::to_string(l.msg.LINHA) + ";" + ValorArquivoMensagens(Codigo(l.msg.TP_MSG)) + ";" +
           ValorArquivoMensagens(l.msg.MENSAGEM) + ";" + ValorArquivoMensagens(l.msg.OBSERVACAO);
}

Resultado GravaArquivoMensagens(const fs::path& arquivo, const std::vector<LinhaMsgAnaliticoRelatorio>& linhas) {
    auto falha = [&](int codigo) {
        return Resultado::Falha("Não foi possível gravar o arquivo de mensagens " + arquivo.string() + ": " +
                                TextoErroSistema(codigo));
    };
    std::error_code erro;
    // The folder is created only when missing; an error while checking is ignored and only the
    // creation's error is reported.
    if (arquivo.has_parent_path() && !fs::is_directory(arquivo.parent_path(), erro)) {
        fs::create_directories(arquivo.parent_path(), erro);
        if (erro) return falha(erro.value());
    }
    // Cleared so that a nonzero errno after a failure comes from this open; EIO stands in when
    // none is set.
    errno = 0;
    // Binary mode keeps "\r\n" from being translated.
    std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
    if (!f) return falha(errno ? errno : EIO);
    f << kCabecalhoArquivoMensagens << "\r\n";
    for (const auto& l : linhas) f << Utf8ParaCp1252(LinhaArquivoMensagens(l)) << "\r\n";
    // Closing flushes, so checking the stream afterwards also catches failed writes.
    f.close();
    if (!f) return falha(errno ? errno : EIO);
    return Resultado::Sucesso();
}

}  // namespace zot
