/*
 * Gathers helpers used across the program: CRC-32 and MD5 of files, streams and texts; UTF-8-aware
 * trimming, splitting, padding and counting of text; date formatting; and file-system tasks such
 * as recreating a folder, copying a file and listing a folder. Operations whose refusal the user
 * must see return a Resultado, bad arguments throw std::invalid_argument, and file read failures
 * throw ErroArquivo. Files are read through LeArquivoEmBlocos or LeArquivoEmBlocosAte, and no
 * function keeps state between calls.
 */
#include "common/UnitUtils.h"
#include "common/ErroSistema.h"

#include "common/CalculaCRC32Arquivo.h"
#include "common/Codificacao.h"
#include "common/LeituraArquivo.h"
#include "selvik32.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace zot {

namespace fs = std::filesystem;

// ---- Hashes and checksums -------------------------------------------------

std::string CRC32DecimalArquivo(const fs::path& arquivo) {
    return FormataCRC32Decimal(CRC32Arquivo(arquivo));
}

// Covers `quantidade` bytes from the current read position, 64 KiB at a time. A value of 0 takes
// the stream's length, measured by seeking to the end and then restoring the position.
std::string CRC32DecimalFluxo(std::istream& fluxo, std::uint64_t quantidade) {
    if (quantidade == 0) {
        const auto posicao = fluxo.tellg();
        fluxo.seekg(0, std::ios::end);
        const auto fim = fluxo.tellg();
        fluxo.seekg(posicao);
        // A stream that cannot seek reports -1 from tellg, and this check turns that into an
        // ErroArquivo.
        if (posicao < 0 || fim < 0 || !fluxo) throw ErroArquivo("Não foi possível medir o fluxo de dados");
        quantidade = static_cast<std::uint64_t>(fim);
    }
    std::uint32_t crc = 0;
    std::array<char, 64 * 1024> buffer;
    while (quantidade > 0) {
        const auto pedir = static_cast<std::streamsize>(std::min<std::uint64_t>(quantidade, buffer.size()));
        fluxo.read(buffer.data(), pedir);
        const auto lidos = fluxo.gcount();
        crc = ContinuaCRC32(crc, buffer.data(), static_cast<std::size_t>(lidos));
        // A stream that ends early throws instead of returning the CRC of fewer bytes.
        if (lidos < pedir) throw ErroArquivo("Fim inesperado dos dados ao calcular o CRC-32");
        quantidade -= static_cast<std::uint64_t>(lidos);
    }
    return FormataCRC32Decimal(crc);
}

// The seed is decimal text read as a 64-bit integer and then cut to its low 32 bits: "-1" gives
// 4294967295 and "4294967296" gives 0.
std::string CRC32Encadeado(std::string_view bytes, std::string_view semente) {
    std::int64_t valor = 0;
    const auto [fim, erro] = std::from_chars(semente.data(), semente.data() + semente.size(), valor);
    // An empty seed, a non-numeric seed, a leading '+' or space, trailing characters such as "12
    // ", or a value outside 64 bits all throw.
    if (erro != std::errc{} || fim != semente.data() + semente.size())
        throw std::invalid_argument("'" + std::string(semente) + "' não é um valor inteiro válido");
    const auto registro = static_cast<std::uint32_t>(static_cast<std::uint64_t>(valor));
    std::uint32_t resultado = 0;
    // The library takes a 32-bit length: feed longer texts in pieces.
    std::uint32_t estado = registro;
    // Because this is a do-while, empty `bytes` still makes one call, with length 0.
    do {
        // Each piece is at most 2^30 bytes, so its length fits the 32-bit parameter, and each
        // call's result becomes the state for the next call.
        const auto pedaco = static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), 0x40000000u));
        resultado = Crc32(bytes.data(), pedaco, &estado);
        estado = resultado;
        bytes.remove_prefix(pedaco);
    } while (!bytes.empty());
    return FormataCRC32Decimal(resultado);
}

namespace {

// Frees the EVP context when an MD5 object is destroyed, including after a throw.
struct LiberaContextoMD5 {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

class MD5 {
public:
    // A failure to allocate or initialise throws here, so a constructed MD5 object is always ready
    // for Acrescenta.
    MD5() : ctx_(EVP_MD_CTX_new()) {
        if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) != 1)
            throw std::runtime_error("Não foi possível iniciar o cálculo MD5");
    }
    void Acrescenta(const void* dados, std::size_t n) { EVP_DigestUpdate(ctx_.get(), dados, n); }
    // Finishes the digest, so Hex is the last call on an object. The digest length n, 16 for MD5,
    // gives 2n lowercase hex digits.
    std::string Hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        EVP_DigestFinal_ex(ctx_.get(), digest, &n);
        static constexpr char kDigitos[] = "0123456789abcdef";
        std::string texto;
        texto.reserve(2 * n);
        for (unsigned i = 0; i < n; ++i) {
            // Writes the high nibble first, so byte 0xA5 becomes "a5".
            texto += kDigitos[digest[i] >> 4];
            texto += kDigitos[digest[i] & 0xF];
        }
        return texto;
    }

private:
    std::unique_ptr<EVP_MD_CTX, LiberaContextoMD5> ctx_;
};

// Accepts a digit of either case and gives -1 for any other character.
int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string MD5Arquivo(const fs::path& arquivo) {
    MD5 md5;
    LeArquivoEmBlocos(arquivo, [&md5](const unsigned char* dados, std::size_t n) { md5.Acrescenta(dados, n); });
    return md5.Hex();
}

// After each block, `continua` receives the running byte total. If it returns false, reading stops
// and the result is an empty string rather than a hash of part of the file.
std::string MD5Arquivo(const fs::path& arquivo, const std::function<bool(std::uint64_t lidos)>& continua) {
    MD5 md5;
    std::uint64_t lidos = 0;
    const bool inteiro = LeArquivoEmBlocosAte(arquivo, [&](const unsigned char* dados, std::size_t n) {
        md5.Acrescenta(dados, n);
        lidos += n;
        return continua(lidos);
    });
    return inteiro ? md5.Hex() : std::string();
}

std::string MD5Texto(std::string_view bytes) {
    MD5 md5;
    md5.Acrescenta(bytes.data(), bytes.size());
    return md5.Hex();
}

// Turns exactly 32 hex digits, of either case, into 16 raw bytes, high digit first: "0aFF..."
// begins with the bytes 10 and 255.
std::string HashHexParaBytes(std::string_view hex) {
    if (hex.size() != 32)
        throw std::invalid_argument("O valor passado como parâmetro não é um hash hexadecimal válido!");
    std::string bytes(16, '\0');
    for (std::size_t i = 0; i < 16; ++i) {
        const int alto = ValorHex(hex[2 * i]);
        const int baixo = ValorHex(hex[2 * i + 1]);
        if (alto < 0 || baixo < 0)
            throw std::invalid_argument("'" + std::string(hex.substr(2 * i, 2)) +
                                        "' não é um valor hexadecimal válido");
        bytes[i] = static_cast<char>(alto * 16 + baixo);
    }
    return bytes;
}

// ---- Texts ----------------------------------------------------------------

bool SoDigitos(std::string_view texto) {
    // False for empty text. Otherwise true only when EhDigito holds for every byte.
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), EhDigito);
}

// Counts characters by their lead bytes, the bytes not of the form 10xxxxxx, and cuts just before
// the lead byte of the next character, so no multi-byte character is split. With 2, "ação" gives
// "aç", which is 3 bytes. A shorter text is returned whole, and 0 gives an empty view.
std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t caracteres) {
    std::size_t contados = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (contados == caracteres) return texto.substr(0, i);
        ++contados;
    }
    return texto;
}

// Trims bytes up to 32 from both ends: the space and every ASCII control byte, NUL included. Bytes
// from 0x80 up are never trimmed, so UTF-8 characters stay whole.
std::string_view Apara(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32) t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32) t.remove_suffix(1);
    return t;
}

// Splits the text and trims each piece with Apara. "a; ;b" with ";" gives "a", "" and "b", while
// "a;b;" gives only "a" and "b". Empty text gives no pieces, and an empty separator gives the
// trimmed text as a single piece.
std::vector<std::string> SeparaTexto(std::string_view texto, std::string_view separador) {
    std::vector<std::string> pedacos;
    std::string_view resto = texto;
    while (!resto.empty()) {
        const auto pos = separador.empty() ? std::string_view::npos : resto.find(separador);
        if (pos == std::string_view::npos) {
            pedacos.emplace_back(Apara(resto));
            break;
        }
        pedacos.emplace_back(Apara(resto.substr(0, pos)));
        resto = Apara(resto.substr(pos + 1));
    }
    return pedacos;
}

// Pads with spaces to `largura` characters, counted by ContaCaracteresUtf8 rather than in bytes,
// and never cuts a longer text. "ação" (6 bytes, 4 characters) at width 6 gets 2 spaces.
std::string CompletaDireita(std::string_view texto, std::size_t largura) {
    std::string r(texto);
    const std::size_t n = ContaCaracteresUtf8(texto);
    if (n < largura) r.append(largura - n, ' ');
    return r;
}

std::string CompletaEsquerda(std::string_view texto, std::size_t largura) {
    const std::size_t n = ContaCaracteresUtf8(texto);
    std::string r = n < largura ? std::string(largura - n, ' ') : std::string();
    r += texto;
    return r;
}

std::size_t ContaCaractere(std::string_view texto, char caractere) {
    std::size_t n = 0;
    for (char c : texto) n += c == caractere;
    return n;
}

// Returns a position counted from 1, or 0 when no byte from 1 to 19 occurs. The lowest code
// present decides, not the earliest byte: "a\x05b\x02" gives 4.
std::size_t PosicaoCaractereControle(std::string_view bytes) {
    // Where each code first occurs, found in one pass.
    std::array<std::size_t, 20> primeira{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Each position is stored plus 1 so that 0 can mean "not seen". NUL and bytes from 20 up
        // are not looked for.
        if (c >= 1 && c <= 19 && primeira[c] == 0) primeira[c] = i + 1;
    }
    for (int codigo = 1; codigo <= 19; ++codigo)
        if (primeira[codigo] != 0) return primeira[codigo];
    return 0;
}

// Replaces a two-byte sequence C3 xx whose second byte is in the table with one ASCII letter,
// consuming both bytes. Every other byte is copied unchanged, including a C3 whose second byte is
// missing or not listed.
std::string RetiraAcentos(std::string_view texto) {
    // Each entry: the UTF-8 letter (two bytes, C3 xx) and its replacement.
    struct Troca { unsigned char segundo; char por; };
    static constexpr Troca kTabela[] = {
        {0xA7, 'c'}, {0x87, 'C'}, {0x81, 'A'}, {0xA1, 'a'}, {0x80, 'A'}, {0xA0, 'a'},
        {0xA3, 'a'}, {0x83, 'A'}, {0x82, 'A'}, {0xA2, 'a'}, {0x89, 'E'}, {0xA9, 'e'},
        {0x8A, 'E'}, {0xAA, 'e'}, {0x8D, 'I'}, {0xAD, 'i'}, {0x93, 'O'}, {0x94, 'O'},
        {0xB4, 'o'}, {0x95, 'O'}, {0xB5, 'o'}, {0x9A, 'U'}, {0xBA, 'u'},
    };
    std::string r;
    r.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (static_cast<unsigned char>(texto[i]) == 0xC3 && i + 1 < texto.size()) {
            const auto segundo = static_cast<unsigned char>(texto[i + 1]);
            const Troca* achada = nullptr;
            for (const auto& t : kTabela)
                if (t.segundo == segundo) achada = &t;
            if (achada) {
                r += achada->por;
                ++i;
                continue;
            }
        }
        r += texto[i];
    }
    return r;
}

// Unknown codes give an empty string, and so do codes not written as exactly these two characters,
// such as "1".
std::string DescricaoEvento(std::string_view codigo) {
    if (codigo == "00") return "Nenhum";
    if (codigo == "01") return "Extinção";
    if (codigo == "02") return "Fusão";
    if (codigo == "03") return "Incorporação";
    if (codigo == "04") return "Cisão Total";
    if (codigo == "05") return "Administrador FAPI";
    return {};
}

// ---- Files, folders, dates, counts ---------------------------------------

std::string FormataData(std::chrono::year_month_day d) {
    // Writes day, month and year with 2, 2 and 4 zero-padded digits, separated by '/'.
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02u/%02u/%04d", static_cast<unsigned>(d.day()),
                  static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
    return texto;
}

// Splits the local time into the whole day and the time within it. The result is FormataData's
// text, then `separador`, then hh:mm:ss, with fractions of a second dropped.
std::string FormataDataHora(DataHoraLocal quando, std::string_view separador) {
    const auto dia = std::chrono::floor<std::chrono::days>(quando);
    const std::chrono::hh_mm_ss h{quando - dia};
    char hora[16];
    std::snprintf(hora, sizeof hora, "%02d:%02d:%02d", static_cast<int>(h.hours().count()),
                  static_cast<int>(h.minutes().count()), static_cast<int>(h.seconds().count()));
    return FormataData(std::chrono::year_month_day{dia}) + std::string(separador) + hora;
}

// Returns the size in bytes and sets `ultimaGravacao` to the modification time in local time, to
// the whole second. When stat fails, it returns -1 and leaves `ultimaGravacao` untouched, as it
// also does if localtime_r fails. stat follows symbolic links.
std::int64_t TamanhoDataArquivo(const fs::path& arquivo, DataHoraLocal& ultimaGravacao) {
    struct stat st {};
    if (::stat(arquivo.c_str(), &st) != 0) return -1;
    std::tm local{};
    const std::time_t quando = st.st_mtim.tv_sec;
    if (::localtime_r(&quando, &local)) {
        using namespace std::chrono;
        // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1.
        const auto dia = year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                         day{static_cast<unsigned>(local.tm_mday)};
        ultimaGravacao = local_days{dia} + hours{local.tm_hour} + minutes{local.tm_min} +
                         seconds{local.tm_sec};
    }
    return static_cast<std::int64_t>(st.st_size);
}

namespace {

// The freedesktop.org trash of the user, when there is one.
fs::path PastaLixeira() {
    fs::path base;
    // XDG_DATA_HOME wins when it is set and non-empty, then HOME/.local/share. With neither, there
    // is no trash.
    if (const char* dados = std::getenv("XDG_DATA_HOME"); dados && *dados) base = dados;
    else if (const char* casa = std::getenv("HOME"); casa && *casa) base = fs::path(casa) / ".local/share";
    else return {};
    std::error_code erro;
    const fs::path lixeira = base / "Trash";
    // The files and info folders must both exist already; the trash is never created here.
    if (fs::is_directory(lixeira / "files", erro) && fs::is_directory(lixeira / "info", erro)) return lixeira;
    return {};
}

// Keeps letters, digits and "/-_.~" and writes every other byte as %XX with upper-case hex digits:
// a space becomes "%20".
std::string CodificaCaminhoUrl(const std::string& caminho) {
    static constexpr char kDigitos[] = "0123456789ABCDEF";
    std::string r;
    for (unsigned char c : caminho) {
        if (std::isalnum(c) || std::strchr("/-_.~", c)) r += static_cast<char>(c);
        else { r += '%'; r += kDigitos[c >> 4]; r += kDigitos[c & 0xF]; }
    }
    return r;
}

// Moves a file or folder into the user's trash, with its .trashinfo record.
// False when there is no trash or the move is not possible (another file
// system); the caller then deletes.
bool MoveParaLixeira(const fs::path& alvo) {
    const fs::path lixeira = PastaLixeira();
    if (lixeira.empty()) return false;
    std::error_code erro;
    const fs::path absoluto = fs::absolute(alvo, erro);
    if (erro) return false;

    const std::string nome = absoluto.filename().string();
    // Tries the names x, x.2, and so on up to x.999. Creating the .trashinfo with O_EXCL reserves
    // a name, so two moves cannot claim the same record, and an existing record moves on to the
    // next number.
    for (int n = 1; n < 1000; ++n) {
        const std::string candidato = n == 1 ? nome : nome + "." + std::to_string(n);
        const fs::path info = lixeira / "info" / (candidato + ".trashinfo");
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            // Any failure other than an existing record, such as no permission on the info folder,
            // gives up.
            return false;
        }
        char quando[32];
        const std::time_t agora = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&agora, &local);
        std::strftime(quando, sizeof quando, "%Y-%m-%dT%H:%M:%S", &local);
        const std::string conteudo = "[Trash Info]\nPath=" + CodificaCaminhoUrl(absoluto.string()) +
                                     "\nDeletionDate=" + quando + "\n";
        const bool escrito = ::write(fd, conteudo.data(), conteudo.size()) == static_cast<ssize_t>(conteudo.size());
        ::close(fd);
        // rename cannot cross file systems, so a target on another device stays where it is. Its
        // record is then removed and false sends the caller to delete instead.
        if (escrito && ::rename(absoluto.c_str(), (lixeira / "files" / candidato).c_str()) == 0) return true;
        ::unlink(info.c_str());
        return false;
    }
    return false;
}

}  // namespace

// Recreates the folder empty by removing it and making it again. A trailing '/' is dropped first,
// since "a/b/" has an empty filename and its parent_path is "a/b".
Resultado RecriaPasta(const fs::path& pasta) {
    fs::path alvo = pasta;
    if (!alvo.empty() && !alvo.has_filename()) alvo = alvo.parent_path();  // trailing "/"
    const std::string nome = pasta.string();

    std::error_code erro;
    // symlink_status means a symbolic link at the path is itself moved or removed, and its target
    // is left alone.
    if (fs::exists(fs::symlink_status(alvo, erro))) {
        if (!MoveParaLixeira(alvo)) {
            // When there is no trash or the move fails, the folder is deleted along with
            // everything in it.
            fs::remove_all(alvo, erro);
            if (erro)
                return Resultado::Falha(nome + kQuebraLinha + "Não foi possível excluir a pasta " + kQuebraLinha +
                                        "devido ao seguinte erro: " + kQuebraLinha + TextoErroSistema(erro));
        }
        // Checked again, so a removal that reported no error but left the path in place still
        // fails.
        if (fs::exists(fs::symlink_status(alvo, erro)))
            return Resultado::Falha(nome + kQuebraLinha + "Não foi possível excluir a pasta");
    }
    // mkdir creates only the last level, so the parent must exist, and the process umask narrows
    // 0777. Messages quote the path as the caller gave it.
    if (::mkdir(alvo.c_str(), 0777) != 0) {
        const int codigo = errno;
        return Resultado::Falha(nome + kQuebraLinha + "Não foi possível criar a pasta " + kQuebraLinha +
                                "devido ao seguinte erro: " + kQuebraLinha + TextoErroSistema(codigo));
    }
    return Resultado::Sucesso();
}

Resultado CopiaArquivo(const fs::path& origem, const fs::path& destino) {
    std::error_code erro;
    // copy_options::none refuses a destination that already exists.
    if (fs::copy_file(origem, destino, fs::copy_options::none, erro)) return Resultado::Sucesso();
    // A false return that set no error code still reports a reason: that of an existing file.
    if (!erro) erro = std::make_error_code(std::errc::file_exists);
    return Resultado::Falha(std::string("Erro na cópia do arquivo ") + kQuebraLinha + "Origem: " + origem.string() +
                            kQuebraLinha + "Destino: " + destino.string() + kQuebraLinha + TextoErroSistema(erro));
}

std::vector<fs::path> ListaArquivosPasta(const fs::path& pasta, std::string_view mascara) {
    std::vector<fs::path> arquivos;
    // A folder that cannot be opened gives an empty list, not an error. Entries come in readdir
    // order, unsorted.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(pasta.c_str()), ::closedir);
    if (!dir) return arquivos;
    // "*.*" takes every file, names without an extension included.
    const std::string padrao = mascara == "*.*" ? std::string("*") : std::string(mascara);
    while (const dirent* entrada = ::readdir(dir.get())) {
        const std::string_view nome = entrada->d_name;
        // Names starting with '.' are skipped before matching, so no pattern can select hidden
        // files.
        if (nome.empty() || nome.front() == '.') continue;  // hidden, and "." and ".."
        // The match ignores case, so "*.TXT" also takes "a.txt".
        if (::fnmatch(padrao.c_str(), entrada->d_name, FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
        const fs::path caminho = pasta / entrada->d_name;
        struct stat st {};
        // Only regular files: folders, links to nowhere, devices and sockets are left out.
        if (::stat(caminho.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        arquivos.push_back(caminho);
    }
    return arquivos;
}

std::chrono::year_month_day MesSeguinte(std::chrono::year_month_day data) {
    using namespace std::chrono;
    // Keeps the day and moves to the next month, with December rolling into January of the next
    // year. A day that month lacks, such as the 31st before a 30-day month, throws instead of
    // moving to the month's last day.
    const year_month_day seguinte = (year_month{data.year(), data.month()} + months{1}) / data.day();
    if (!seguinte.ok()) throw std::invalid_argument("Data inválida");
    return seguinte;
}

// Gives the progress step: 20 below 1000 (negative values included), a fiftieth up to 500000 (1000
// gives 20, 500000 gives 10000), and a two-hundredth above that (1000000 gives 5000).
std::int64_t PassoProgresso(std::int64_t quantidade) {
    std::int64_t passo;
    if (quantidade < 1000) passo = 20;
    else if (quantidade <= 500000) passo = quantidade / 50;
    else passo = quantidade / 200;
    return passo < 1 ? 1 : passo;
}

}  // namespace zot
