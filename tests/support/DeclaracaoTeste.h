/*
 * Builds transmission files for the tests. DadosDeclaracaoTeste holds the fields that vary, and
 * IdentificacaoTeste and LinhaArquivo render them as fixed-width lines. EscreveDeclaracao adds a
 * closing 9999 line, chains a control onto every line and writes the bytes. It then opens the
 * written file with Abrir and seals its envelope with SetValor, SetValorB64 and SalvarEnvelope.
 * TrelixInstalado runs the installer script into a test's folder and points XDG_CONFIG_HOME at a
 * sibling config folder until it is destroyed.
 */
#pragma once
// Transmission files written by the tests themselves, line by line with
// their chained controls and a sealed envelope (through TreloEnv), and the
// stand-in transmission program installed into a test's own folder.
#include "PastaTemporaria.h"
#include "TreloEnv.h"
#include "common/UnitUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zot::teste {

// The defaults describe an original file. A non-empty reciboOriginal makes it rectifying, which
// changes the file name, the content code, a flag and the receipt in the identification line, and
// the envelope's retificadora value.
struct DadosDeclaracaoTeste {
    std::string cnpj = "12345678000195";
    std::string tipo = "01";
    std::string periodo = "202301";  // aaaamm
    std::string reciboOriginal;      // 26 digits: a rectifying file
    std::string geracao = "15022023103000";  // ddmmaaaahhmmss
    // The file lines ("1100": record, description, hash, registration,
    // name, size, lines, warnings, errors), without their controls.
    std::vector<std::string> linhasArquivo = {LinhaArquivo("NFCB", "Notas fiscais - cabeçalho", 3)};

    // Widths add up to 4 + 4 + 120 + 32 + 15 + 150 + 4×15 = 385 characters. resize pads short text
    // with spaces and cuts longer text, so a description over 120 bytes after conversion is
    // truncated.
    static std::string LinhaArquivo(const std::string& registro, const std::string& descricao, long linhas) {
        // Left-pads with zeros to 15 characters, so 3 becomes fourteen zeros followed by 3; it
        // expects at most 15 digits.
        auto numero = [](long n) {
            std::string t = std::to_string(n);
            return std::string(15 - t.size(), '0') + t;
        };
        auto preenche = [](std::string t, std::size_t largura) {
            t.resize(largura, ' ');
            return t;
        };
        return "1100" + preenche(registro, 4) + preenche(Utf8Cp1252(descricao), 120) + std::string(32, 'a') +
               std::string(15, ' ') + preenche("documentos.txt", 150) + numero(1234) +
               numero(linhas) + numero(0) + numero(0);
    }
    // Descriptions are Windows-1252 in the file.
    static std::string Utf8Cp1252(const std::string& texto);
};

// Only two-byte sequences led by 0xC2 or 0xC3 are converted, and the lead's low two bits become
// the top bits. For ç (C3 A7): (0x03<<6)|(0xA7&0x3F) = 0xC0|0x27 = 0xE7. Every other byte,
// including a lead at the very end, is copied unchanged.
inline std::string DadosDeclaracaoTeste::Utf8Cp1252(const std::string& texto) {
    std::string r;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if ((c == 0xC2 || c == 0xC3) && i + 1 < texto.size())
            r += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(texto[++i]) & 0x3F));
        else
            r += texto[i];
    }
    return r;
}

// With the defaults this gives 12345678000195-ZOT-01-202301-ORIGI.dec.
inline std::string NomeDeclaracao(const DadosDeclaracaoTeste& d) {
    return d.cnpj + "-ZOT-" + d.tipo + "-" + d.periodo + "-" + (d.reciboOriginal.empty() ? "ORIGI" : "RETIF") + ".dec";
}

// The identification line without its control (262 characters).
inline std::string IdentificacaoTeste(const DadosDeclaracaoTeste& d) {
    const bool retificadora = !d.reciboOriginal.empty();
    // Type "21" keeps content code 21 whether or not the file is rectifying; any other type gets
    // 51 when rectifying and 01 otherwise.
    const std::string conteudo = d.tipo == "21" ? "21" : (retificadora ? "51" : "01");
    // The period is written month first, then year, so 202301 becomes 012023; periodo needs at
    // least six characters for these substr calls.
    return "1000" "322" + d.tipo + conteudo + d.geracao + d.cnpj + d.periodo.substr(4, 2) + d.periodo.substr(0, 4) +
           "1" + CompletaDireita("Papelaria Modelo Ltda", 60) + "52998224725" + CompletaDireita("Maria Souza", 60) +
           "SP" "0" "0" "00" "00000000" + std::string(14, ' ') + (retificadora ? "1" : "0") +
           CompletaDireita(d.reciboOriginal, 26) + std::string(15, '0') + std::string(15, '0');
}

// Writes the file into `pasta` and seals its envelope; returns its path.
inline std::filesystem::path EscreveDeclaracao(const std::filesystem::path& pasta, const DadosDeclaracaoTeste& d) {
    std::vector<std::string> textos = {IdentificacaoTeste(d)};
    textos.insert(textos.end(), d.linhasArquivo.begin(), d.linhasArquivo.end());
    // The count includes the closing line itself. With one file line, textos holds 2 entries,
    // total is "3" and the line is 9999 followed by eleven zeros and 3.
    const std::string total = std::to_string(textos.size() + 1);
    textos.push_back("9999" + std::string(12 - total.size(), '0') + total);
    // Each control is CRC32Encadeado of the line seeded with the previous control, the first with
    // "0". It is placed after the text and before CR LF, where DesmontaDec reads the last ten
    // characters as the control.
    std::string bytes, controle = "0";
    for (const auto& texto : textos) {
        controle = CRC32Encadeado(texto, controle);
        bytes += texto + controle + "\r\n";
    }
    std::filesystem::create_directories(pasta);
    const auto arquivo = pasta / NomeDeclaracao(d);
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before Abrir opens it.
    std::ofstream(arquivo, std::ios::binary) << bytes;

    // controle_ofz chains over all the written bytes from "0", and hash_arquivo receives 16 bytes
    // converted from MD5Texto of those same bytes.
    const intptr_t h = Abrir(1, arquivo.c_str());
    const std::string hash = HashHexParaBytes(MD5Texto(bytes));
    // stoi drops the leading zero, so "01" is stored as "1".
    const std::string mes = std::to_string(std::stoi(d.periodo.substr(4, 2)));
    const std::pair<const char*, std::string> valores[] = {
        {"controle_ofz", CRC32Encadeado(bytes, "0")}, {"certificavel", "1"},
        {"retificadora", d.reciboOriginal.empty() ? "0" : "1"}, {"sistema", "ZOT"}, {"formulario", "1234"},
        {"exercicio_gvx", "2015"}, {"exercicio_arquivo", d.periodo.substr(0, 4)}, {"versao_gvx", "322"},
        {"uf", "SP"}, {"competencia_periodo", mes}, {"competencia_ano", d.periodo.substr(0, 4)},
        {"nome", "Papelaria Modelo Ltda"}, {"nome_label", "Raz\xe3o Social"}, {"ni", d.cnpj}, {"ni_tipo", "cnpj"},
        {"area_reservada", "MQ=="}};
    // Failures are non-fatal and name their key, so the remaining keys are still set and the
    // envelope is still saved.
    for (const auto& [chave, valor] : valores) EXPECT_EQ(SetValor(h, chave, valor.c_str()), 0) << chave;
    EXPECT_EQ(SetValorB64(h, "hash_arquivo", reinterpret_cast<const unsigned char*>(hash.data()), 16), 0);
    EXPECT_EQ(SalvarEnvelope(h), 0);
    return arquivo;
}

// The stand-in transmission program installed by its installer into the
// test's folder, the installation record in the test's configuration
// folder (XDG_CONFIG_HOME points there while the object lives).
class TrelixInstalado {
public:
    explicit TrelixInstalado(const std::filesystem::path& pasta)
        : pasta_(pasta / "trelix"), configuracao_(pasta / "config") {
        if (const char* antes = std::getenv("XDG_CONFIG_HOME")) anterior_ = antes;
        // The variable is switched before the installer runs so that the installation record goes
        // under configuracao_, where registro() looks for it.
        setenv("XDG_CONFIG_HOME", configuracao_.c_str(), 1);
        // The installer's arguments are the build folder and the target folder. Its output is
        // discarded and only the exit status is checked.
        const std::string comando = "sh '" ZOT_FONTES "/platform/korvo21/instala.sh' '" ZOT_CONSTRUCAO "' '" +
                                    pasta_.string() + "' >/dev/null";
        EXPECT_EQ(std::system(comando.c_str()), 0) << comando;
    }
    ~TrelixInstalado() {
        // A saved value of "" is indistinguishable from none, so in both cases the variable is
        // removed.
        if (anterior_.empty()) unsetenv("XDG_CONFIG_HOME");
        else setenv("XDG_CONFIG_HOME", anterior_.c_str(), 1);
    }
    const std::filesystem::path& pasta() const { return pasta_; }
    std::filesystem::path biblioteca() const { return pasta_ / "libkorvo21.so"; }
    std::filesystem::path registro() const { return configuracao_ / "tre-lo.ini"; }

private:
    std::filesystem::path pasta_, configuracao_;
    std::string anterior_;
};

}  // namespace zot::teste
