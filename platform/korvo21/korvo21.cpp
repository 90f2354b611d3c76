// The entry of the stand-in transmission program: receives the file, writes
// the receipt (.REC) and records the reception.
#include "korvo21.h"

#include "Declaracao.h"
#include "RegistroEnvios.h"
#include "autenticacao.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

namespace korvo21 {

namespace {

// Sizes of the caller's message and authentication buffers; every Copia into them is bounded by
// these.
constexpr std::size_t kTamanhoMensagem = 1024;
constexpr std::size_t kTamanhoAutenticacao = 128;

// 2 means the file passed its checks but authenticating, writing the receipt or recording failed.
enum Resultado : int { kRecebido = 0, kRecusado = 1, kFalhaRecibo = 2 };

// The program's texts are Windows-1252: the accented letters of these UTF-8
// sources (U+00A0 to U+00FF) become their single bytes.
std::string ParaCp1252(const std::string& utf8) {
    std::string r;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            // Two-byte sequences led by C2 or C3 carry U+0080 to U+00FF. The lead's low two bits
            // and the next byte's low six bits rebuild the code point, so "é" (C3 A9) gives 0xE9.
            r += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            // Any other non-ASCII character becomes a single '?', and its continuation bytes are
            // skipped.
            r += '?';
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
        }
    }
    return r;
}

void Copia(char* destino, std::size_t tamanho, const std::string& texto) {
    if (destino == nullptr) return;
    // Truncates to leave room for the NUL; tamanho must be at least 1.
    const std::size_t n = std::min(texto.size(), tamanho - 1);
    std::memcpy(destino, texto.data(), n);
    destino[n] = '\0';
}

// Returns resultado so that callers can answer and return in one statement.
int Responde(char* mensagem, int resultado, const std::string& texto) {
    Copia(mensagem, kTamanhoMensagem, ParaCp1252(texto));
    return resultado;
}

// The folder the library was loaded from: where its record lives.
std::filesystem::path PastaPropria() {
    Dl_info info{};
    // The address of the exported function locates the loaded library file. On failure, the empty
    // path makes the record a relative name in the current directory.
    if (dladdr(reinterpret_cast<void*>(&EnviarDeclaracaoEx), &info) == 0 || info.dli_fname == nullptr) return {};
    return std::filesystem::absolute(info.dli_fname).parent_path();
}

std::string Digitos(int valor, int largura) {
    char t[16];
    // Zero-padded to largura, so Digitos(7, 2) is "07"; wider values are not cut.
    std::snprintf(t, sizeof t, "%0*d", largura, valor);
    return t;
}

std::string Preenche(std::string texto, std::size_t largura) {
    // Pads with spaces, or cuts, to exactly largura.
    texto.resize(largura, ' ');
    return texto;
}

// The three chained lines of the receipt:
//   HC cnpj control
//   RC cnpj ddmmaaaa hhmmss [31-55 the file's control, type, period, content]
//      [56-59 "0001"] authentication [70-121 the file's name] control
//   TC cnpj [17-48 number of lines] control
std::string TextoRecibo(const Declaracao& d, const std::tm& agora, const std::string& autenticacao,
                        const std::string& nome) {
    const std::string cabecalho = "HC" + d.cnpj;
    // The header is seeded with 0, the detail with the header's control and the trailer with the
    // detail's, chaining as the transmission file does.
    const std::string controleCabecalho = Controle(cabecalho, 0);
    // Control 10, type 2, period 6 and content 2 make 20 characters, padded with 5 spaces to 25.
    const std::string detalhe =
        "RC" + d.cnpj + Digitos(agora.tm_mday, 2) + Digitos(agora.tm_mon + 1, 2) + Digitos(agora.tm_year + 1900, 4) +
        Digitos(agora.tm_hour, 2) + Digitos(agora.tm_min, 2) + Digitos(agora.tm_sec, 2) +
        Preenche(d.controle + d.codigoTipo + d.periodo + d.codigoConteudo, 25) + "0001" + autenticacao +
        Preenche(nome, 52);
    // A ten-digit control came from a 32-bit CRC, so stoul gives that value back exactly.
    const std::string controleDetalhe = Controle(detalhe, static_cast<std::uint32_t>(std::stoul(controleCabecalho)));
    const std::string trailer = "TC" + d.cnpj + Preenche(Digitos(static_cast<int>(d.linhas), 12), 32);
    const std::string controleTrailer = Controle(trailer, static_cast<std::uint32_t>(std::stoul(controleDetalhe)));
    return cabecalho + controleCabecalho + "\r\n" + detalhe + controleDetalhe + "\r\n" + trailer + controleTrailer +
           "\r\n";
}

bool GravaRecibo(const std::filesystem::path& recibo, const std::string& texto) {
    // Writes beside the receipt and then renames, so a half-written text never carries the
    // receipt's name.
    const std::filesystem::path novo = recibo.string() + ".novo";
    {
        // Scoped so that the stream closes before the rename.
        std::ofstream saida(novo, std::ios::binary | std::ios::trunc);
        saida << texto;
        saida.flush();
        if (!saida) {
            std::error_code e;
            std::filesystem::remove(novo, e);
            return false;
        }
    }
    std::error_code erro;
    std::filesystem::rename(novo, recibo, erro);
    if (erro) std::filesystem::remove(novo, erro);
    return !erro;
}

}  // namespace

}  // namespace korvo21

extern "C" __attribute__((visibility("default"))) int EnviarDeclaracaoEx(void*, char* arquivo, int opcao,
                                                                          char* mensagem, char* autenticacao,
                                                                          const char*) {
    using namespace korvo21;
    try {
        // Without a message buffer there is nowhere to say why, so only the code is returned.
        if (arquivo == nullptr || mensagem == nullptr) return kRecusado;
        if (opcao != 1) return Responde(mensagem, kRecusado, "Opção de envio não suportada: " + std::to_string(opcao));
        // Reads the path up to 1024 bytes.
        const std::filesystem::path caminho(std::string(arquivo, strnlen(arquivo, kTamanhoMensagem)));
        Declaracao d = LeDeclaracao(caminho);
        if (!d.erro.empty()) return Responde(mensagem, kRecusado, "Arquivo recusado: " + d.erro);
        const std::filesystem::path registro = PastaPropria() / "registro_envios.txt";
        // The record is checked before anything is written, so a refusal leaves no receipt behind.
        if (const std::string recusa = ConfereRegistro(registro, d); !recusa.empty())
            return Responde(mensagem, kRecusado, "Arquivo recusado: " + recusa);

        const std::time_t t = std::time(nullptr);
        std::tm agora{};
        localtime_r(&t, &agora);
        // 11 bytes: the ten digits plus the NUL that CalculaAutenticacaoTransmissao writes.
        char valor[11];
        if (CalculaAutenticacaoTransmissao(d.cnpj.c_str(), d.controle.c_str(), agora.tm_mday, agora.tm_mon + 1,
                                           agora.tm_year + 1900, agora.tm_hour, agora.tm_min, agora.tm_sec,
                                           valor) != 0)
            return Responde(mensagem, kFalhaRecibo, "Não foi possível autenticar a recepção do arquivo.");

        const std::string nome = caminho.filename().string();
        std::string textoRecibo = caminho.string();
        // The name pattern guarantees a four-character ".dec" ending in any case, which is cut and
        // replaced by ".REC".
        textoRecibo.resize(textoRecibo.size() - 4);
        const std::filesystem::path recibo = textoRecibo + ".REC";
        if (!GravaRecibo(recibo, TextoRecibo(d, agora, valor, nome)))
            return Responde(mensagem, kFalhaRecibo, "Não foi possível gravar o arquivo de recibo " + recibo.string());
        // Two digits each for day, month and year of century.
        const std::string data = Digitos(agora.tm_mday, 2) + Digitos(agora.tm_mon + 1, 2) +
                                 Digitos(agora.tm_year % 100, 2);
        // Removing the receipt when recording fails keeps a receipt only for receptions the record
        // knows.
        if (!Registra(registro, d, {data, nome})) {
            std::error_code e;
            std::filesystem::remove(recibo, e);
            return Responde(mensagem, kFalhaRecibo, "Não foi possível registrar a recepção do arquivo.");
        }
        // Filled only on success, after the record is written.
        Copia(autenticacao, kTamanhoAutenticacao, valor);
        return Responde(mensagem, kRecebido,
                        "Arquivo " + nome + " recebido com sucesso em " + Digitos(agora.tm_mday, 2) + "/" +
                            Digitos(agora.tm_mon + 1, 2) + "/" + Digitos(agora.tm_year + 1900, 4) + " às " +
                            Digitos(agora.tm_hour, 2) + ":" + Digitos(agora.tm_min, 2) + ":" +
                            Digitos(agora.tm_sec, 2) + ".\nRecibo gravado em " + recibo.string());
    } catch (const std::exception&) {
        // Any std::exception thrown while reading or building the receipt becomes a refusal.
        return mensagem ? Responde(mensagem, kRecusado, "Não foi possível ler o arquivo de transmissão.") : kRecusado;
    }
}
