/*
 * Checks the structure of a NORVA file, a text of "|"-separated records, stopping at the first
 * fault and keeping its message for the caller. TestaArquivo resets every counter through
 * Reinicia, then passes each line to VerificaLinha. That step checks the order of record codes and
 * reads each 0000 opening record (identification, period, version). It also loads the expected
 * field counts of that version through the supplied callback and counts lines per block and per
 * record code. After the last line, VerificaBlocos, VerificaTotalizadores and VerificaQtdLinhas
 * compare those counts with what the block closings, the 9900 totalizers and the 9999 record
 * declare.
 */
#include "engine/TestaArquivoNorva.h"

#include "common/Codificacao.h"
#include "common/LeitorLinhas.h"
#include "common/UnitUtils.h"
#include "engine/LeituraValores.h"
#include "engine/ValidaNumeros.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace zot {

namespace {

// The record codes, each followed by "|", in the only order in which they may
// appear. A code's index is its place in this list.
constexpr std::string_view kListaRegistros =
    "0000|0001|0050|0100|0990|"
    "I001|I005|I050|I100|I150|I200|I250|I990|"
    "K001|K050|K100|K150|K200|K250|K300|K990|"
    "L001|L050|L100|L150|L180|L200|L250|L300|L350|L400|L450|L500|L550|L600|L650|L700|L750|L800|L990|"
    "9000|9001|9900|9990|9999|";
// Each code takes exactly five characters, the code and its "|", which ties the list's length to
// kQtdRegistros; the list holds 45 codes.
static_assert(kListaRegistros.size() == TTestaArquivoNorva::kQtdRegistros * 5);

// The blocks, in order; a line belongs to the block named by its first character.
constexpr std::string_view kLetrasBloco = "0IKL9";

constexpr std::array<std::string_view, TTestaArquivoNorva::kQtdRegistros> MontaCodigos() {
    std::array<std::string_view, TTestaArquivoNorva::kQtdRegistros> codigos{};
    // substr(i * 5, 4) keeps the code and drops its "|": index 1 gives "0001".
    for (std::size_t i = 0; i < codigos.size(); ++i) codigos[i] = kListaRegistros.substr(i * 5, 4);
    return codigos;
}
constexpr auto kCodigos = MontaCodigos();

constexpr int IndiceBloco(char letra) {
    const std::size_t p = kLetrasBloco.find(letra);
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

// Every listed code is a block letter and three digits, so the index of a code
// is looked up in a table by block and number.
struct TabelaIndices {
    // One slot per block letter and three-digit number, 5 times 1000; slots of unlisted codes stay
    // -1.
    std::array<std::int8_t, kLetrasBloco.size() * 1000> indice{};
};

constexpr TabelaIndices MontaTabelaIndices() {
    TabelaIndices t;
    for (auto& i : t.indice) i = -1;
    for (std::size_t i = 0; i < kCodigos.size(); ++i) {
        const std::string_view c = kCodigos[i];
        const int numero = (c[1] - '0') * 100 + (c[2] - '0') * 10 + (c[3] - '0');
        // Example: "K200" is block 2 and number 200, so slot 2200 holds 17, its place in the list.
        t.indice[static_cast<std::size_t>(IndiceBloco(c[0]) * 1000 + numero)] = static_cast<std::int8_t>(i);
    }
    return t;
}
constexpr TabelaIndices kTabelaIndices = MontaTabelaIndices();

// Index of a four-character record code, or -1 when it is not in the list.
int IndiceRegistro(std::string_view codigo) {
    if (codigo.size() != 4) return -1;
    const int bloco = IndiceBloco(codigo[0]);
    // A wrong letter or a non-digit is refused before the slot is computed, so the slot stays
    // inside the table; the largest is 4 * 1000 + 999.
    if (bloco < 0 || !EhDigito(codigo[1]) || !EhDigito(codigo[2]) || !EhDigito(codigo[3])) return -1;
    const int numero = (codigo[1] - '0') * 100 + (codigo[2] - '0') * 10 + (codigo[3] - '0');
    return kTabelaIndices.indice[static_cast<std::size_t>(bloco * 1000 + numero)];
}

// Positions in kListaRegistros, checked by the static_assert below; they must change together with
// the list.
constexpr int kIndice9900 = 42;
constexpr int kIndiceK200 = 17;
static_assert(kCodigos[kIndice9900] == "9900" && kCodigos[kIndiceK200] == "K200");

// Positions of the letters in kLetrasBloco "0IKL9", which is also the order of blocos_ set by
// Reinicia.
constexpr std::size_t kBlocoI = 1, kBlocoK = 2, kBlocoL = 3;

// The opening record 0000 has 17 items: 0 the code, 1 the company name,
// 2 the CNPJ, 4 the CEI, 6 the state, 11 "1" for the centralising
// establishment, 12 and 13 the initial and final dates, 14 the version.
constexpr std::size_t kItensAbertura = 17;

// Splits a line at "|", keeping the empty items between separators but adding
// none after a final "|". Puts the first items into `itens` (as many as fit)
// and returns how many there are.
std::size_t SeparaItens(std::string_view linha, std::span<std::string_view> itens) {
    // Example: "0000|a||b|" loses its last "|" and yields "0000", "a", "" and "b", a count of 4.
    // Items past the span's size are counted but not stored, so callers test the count before
    // reading items.
    if (linha.ends_with('|')) linha.remove_suffix(1);
    std::size_t quantidade = 0;
    for (;;) {
        const std::size_t separador = linha.find('|');
        if (quantidade < itens.size()) itens[quantidade] = linha.substr(0, separador);
        ++quantidade;
        if (separador == std::string_view::npos) return quantidade;
        linha.remove_prefix(separador + 1);
    }
}

bool EmBranco(std::string_view texto) { return Apara(texto).empty(); }

// Bytes of the file, as a text to show.
std::string Texto(std::string_view bytes) { return Cp1252ParaUtf8(bytes); }

std::string Numero(std::int64_t n) { return std::to_string(n); }

// Doubles each single quote and wraps the text in quotes, so "a'b" becomes 'a''b'.
std::string AspasSql(std::string_view texto) {
    std::string r = "'";
    for (char c : texto) {
        if (c == '\'') r += '\'';
        r += c;
    }
    return r + "'";
}

const std::string kNaoNorva = "Arquivo não está no padrão NORVA ou a primeira linha de identificação é inválida!";
const std::string kVersaoNaoIdentificada =
    "Não foi possível identificar a versão do arquivo no(s) registro(s) de abertura (0000)";

std::string RegistroIncompativel(std::string_view codigo) {
    return std::string("Tipo de Registro incompatível com a versão do leiaute informada no registro de abertura "
                       "(0000)") +
           kQuebraLinha + "Verifique no leiaute os tipos de registro compatíveis com a versão que está sendo utilizada." +
           kQuebraLinha + "Registro: " + std::string(codigo) + kQuebraLinha;
}

}  // namespace

// The LIKE pattern "NORVA$vvv%" matches every record type of version vvv; the query returns one
// row per ID_REGISTRO with its number of field rows.
std::string SqlQuantidadeCamposNorva(std::string_view versao) {
    return "SELECT C.ID_REGISTRO, COUNT(*) AS QTDE FROM CFG_CAMPOS C  WHERE C.ID_REGISTRO LIKE " +
           AspasSql("NORVA$" + std::string(versao) + "%") + " GROUP BY C.ID_REGISTRO ";
}

const std::array<std::string_view, TTestaArquivoNorva::kQtdRegistros>& TTestaArquivoNorva::CodigosRegistro() {
    return kCodigos;
}

TTestaArquivoNorva::TTestaArquivoNorva(CarregaQuantidadeCampos carregaQuantidadeCampos)
    : carregaQuantidadeCampos_(std::move(carregaQuantidadeCampos)) {
    // Reinicia also writes each block's letter and each record's code, which later lookups by
    // index rely on.
    Reinicia();
}

void TTestaArquivoNorva::Reinicia() {
    for (std::size_t i = 0; i < blocos_.size(); ++i) {
        blocos_[i] = BlocoNorva{};
        blocos_[i].letra = kLetrasBloco[i];
    }
    for (std::size_t i = 0; i < registros_.size(); ++i) {
        registros_[i] = RegistroNorva{};
        registros_[i].codigo = kCodigos[i];
    }
    erro_.clear();
    versao_.clear();
    // Clearing this makes CarregaCampos reload the counts for each file, while several 0000 lines
    // of one file with the same version load them once.
    versaoCarregada_.clear();
    dataInicial_.reset();
    dataFinal_.reset();
    qtdLinhas_ = 0;
    qtdLinhasInformada_ = 0;
    temBlocoI_ = temBlocoK_ = temBlocoL_ = false;
    cnpjEstabelecimento_.clear();
    ufEstabelecimento_.clear();
    nomeEstabelecimento_.clear();
    // Also cleared here, so that a second file checked by the same object
    // does not find the first one's establishments.
    raizCnpj_.clear();
    identificacoes_.clear();
    identificacoesVistas_.clear();
    qtdCentralizadores_ = 0;
    // Index 0 lets the first line, always a 0000, pass the order check.
    indiceAnterior_ = 0;
}

// Returns false so that a check can end with return Falha(...); erro_ keeps only the latest
// message.
bool TTestaArquivoNorva::Falha(std::string mensagem) {
    erro_ = std::move(mensagem);
    return false;
}

Resultado TTestaArquivoNorva::TestaArquivo(const std::filesystem::path& arquivo) {
    Reinicia();
    arquivo_ = arquivo;
    std::error_code erroSistema;
    // The error_code form keeps a file-system error from throwing; such an error then reads as a
    // missing file.
    if (!std::filesystem::exists(arquivo, erroSistema)) {
        Falha("Não foi possível localizar o arquivo");
        return Resultado::Falha(erro_);
    }

    LeitorLinhas leitor(arquivo);
    std::string_view linha;
    bool ok = true;
    while (ok && leitor.ProximaLinha(linha)) ok = VerificaLinha(linha, leitor.NumeroLinha());
    // A file without lines has no opening record either.
    if (ok && leitor.NumeroLinha() == 0) ok = Falha(kNaoNorva);

    // The whole-file checks run only when every line passed, in this order, and the first that
    // fails ends the chain.
    ok = ok && VerificaBlocos() && VerificaTotalizadores() && VerificaQtdLinhas(leitor.NumeroLinha());
    return ok ? Resultado::Sucesso() : Resultado::Falha(erro_);
}

bool TTestaArquivoNorva::VerificaLinha(std::string_view linha, std::int64_t numero) {
    if (numero == 1 && !linha.starts_with("0000|")) return Falha(kNaoNorva);
    if (linha.starts_with("0000|") && !(VerificaAbertura(linha, numero) && CarregaCampos())) return false;
    if (linha.starts_with("9999|") && !LeQtdLinhasInformada(linha)) return false;
    if (linha.starts_with("9000|") && versao_ != "002") return Falha(RegistroIncompativel("9000"));
    if (linha.starts_with("9001|") && versao_ == "002") return Falha(RegistroIncompativel("9001"));
    // This test and the length test below come before ContaBloco and the substr calls, which read
    // the first five characters.
    if (linha.empty()) return Falha("A Informação existente na linha é inválida (" + Numero(numero) + ")");
    if (linha.size() < 5 || linha[4] != '|')
        return Falha("Não existe o caracter separador do tipo de registro  (Linha: " + Numero(numero) + ")");
    if (!ContaBloco(linha, numero)) return false;

    const std::string_view codigo = linha.substr(0, 4);
    const int indice = IndiceRegistro(codigo);
    if (indice < 0)
        return Falha("Tipo de registro inválido (Registro: " + Texto(codigo) + "  Linha: " + Numero(numero) + ")");
    // Equal indexes pass, so a code may repeat on consecutive lines, but going back to an earlier
    // code fails. indiceAnterior_ changes only when the whole line passes.
    if (indice < indiceAnterior_)
        return Falha("O registro está fora de ordem no arquivo  (Registro: " + Texto(codigo) +
                     "  Linha: " + Numero(numero) + ")");

    RegistroNorva& registro = registros_[static_cast<std::size_t>(indice)];
    // A line ending with "|" has one "|" per field, so "K200|a|b|" gives 4, matching a stored
    // count of 3 plus one. A code missing from the version's configuration keeps qtdCampos 0 and
    // always fails here, because a line reaching this point has at least one "|".
    const auto campos = static_cast<std::int64_t>(std::count(linha.begin(), linha.end(), '|')) + 1;
    if (campos != registro.qtdCampos)
        return Falha("5002 - A quantidade de campos da linha é diferente da quantidade esperada" +
                     std::string(kQuebraLinha) + "Linha: " + Numero(numero) + "   Reg: " + Texto(codigo) +
                     "   Qtd Esperada: " + Numero(registro.qtdCampos) + "  Qtd Arquivo: " + Numero(campos));
    // This count is taken before the totalizer is read, so a 9900 line counts toward the 9900
    // total it may itself declare.
    ++registro.qtdLinhas;
    if (indice == kIndice9900 && !LeTotalizador(linha, numero)) return false;

    indiceAnterior_ = indice;
    return true;
}

bool TTestaArquivoNorva::VerificaAbertura(std::string_view linha, std::int64_t numero) {
    std::array<std::string_view, kItensAbertura> item;
    const std::size_t quantidade = SeparaItens(linha, item);
    // A 16-item opening with "001" in item 13 gets its own message; any other count but 17 means
    // the version cannot be found at item 14.
    if (quantidade == kItensAbertura - 1 && item[13] == "001")
        return Falha("O Leiaute da versão 001 não deve ser utilizada!");
    if (quantidade != kItensAbertura) return Falha(kVersaoNaoIdentificada);

    versao_ = Texto(item[14]);
    const std::string n = Numero(numero);

    // The CNPJ is used as it stands and must be exactly 14 characters; the CEI, after Apara, may
    // be empty or exactly 12 characters.
    const std::string_view cnpj = item[2];
    if (cnpj.size() != 14)
        return Falha("CNPJ informado no registro de abertura possui tamanho inválido (CNPJ: " + Texto(cnpj) +
                     "  Linha: " + n + ")");
    if (!TValidaNumeros::ValidaCNPJ(cnpj))
        return Falha("CNPJ informado no registro de abertura é inválido (CNPJ: " + Texto(cnpj) + "  Linha: " + n +
                     ")");

    const std::string_view cei = Apara(item[4]);
    if (cei.size() == 12 && !TValidaNumeros::ValidaCEI(cei))
        return Falha("CEI informado no registro de abertura é inválido (CEI: " + Texto(cei) + "  Linha: " + n + ")");
    if (cei.size() != 12 && !cei.empty())
        return Falha("CEI informado no registro de abertura possui tamanho inválido (CEI: " + Texto(cei) +
                     "  Linha: " + n + ")");

    // From here on the CNPJ is 14 characters (digits, or letters in its first
    // twelve) and the CEI empty or 12 digits.
    if (numero == 1) {
        raizCnpj_ = cnpj.substr(0, 8);
    } else if (cnpj.substr(0, 8) != raizCnpj_) {
        return Falha("CNPJ com raiz diferente do CNPJ da primeira linha do arquivo (CNPJ: " + std::string(cnpj) +
                     " Linha: " + n + ")");
    }

    const bool temCei = !cei.empty();
    // An opening line is identified by its CEI when it has one, else by its CNPJ; the set rejects
    // repeats and the vector keeps them in file order.
    std::string identificacao(temCei ? cei : cnpj);
    if (!identificacoesVistas_.insert(identificacao).second)
        return Falha(temCei ? "CEI já existente em outra linha do registro de abertura (CEI: " + identificacao +
                                  "  Linha: " + n + ")"
                            : "CNPJ já existente em outra linha do registro de abertura (CNPJ: " + identificacao +
                                  "  Linha: " + n + ")");
    identificacoes_.push_back(std::move(identificacao));

    // The dates are read from their first eight characters.
    const auto inicial = LeDataDdMmAaaa(item[12].substr(0, 8));
    if (!inicial)
        return Falha("A Data Inicial das informações existente no registro de abertura (0000) é inválida");
    const auto final = LeDataDdMmAaaa(item[13].substr(0, 8));
    if (!final) return Falha("A Data Final das informações existente no registro de abertura (0000) é inválida");
    if (*inicial > *final)
        return Falha("Período das informações (Data inicial/final) existente no registro de abertura (0000) é "
                     "inválido");
    // Across several opening lines the period widens: the earliest initial date and the latest
    // final date are kept.
    if (!dataInicial_ || *inicial < *dataInicial_) dataInicial_ = inicial;
    if (!dataFinal_ || *final > *dataFinal_) dataFinal_ = final;

    const auto defineEstabelecimento = [&] {
        cnpjEstabelecimento_ = Texto(item[2]);
        ufEstabelecimento_ = Texto(item[6]);
        nomeEstabelecimento_ = Texto(item[1]);
    };
    // A line with "1" in item 11 takes the establishment fields, replacing any chosen earlier.
    // With no centralising line so far, only the first line with a non-blank CNPJ takes them.
    if (item[11] == "1") {
        defineEstabelecimento();
        ++qtdCentralizadores_;
    } else if (qtdCentralizadores_ == 0 && cnpjEstabelecimento_.empty() && !EmBranco(item[2])) {
        defineEstabelecimento();
    }

    // The version is checked only after the identification, dates and establishment, so those
    // faults are reported first even when the version is wrong.
    if (versao_ != "002" && versao_ != "003" && versao_ != "004")
        return Falha("A versão informada no(s) registro(s) de abertura não é válida  (" + versao_ + ")");
    // A second centralising line is caught on the line that makes the count 2.
    if (qtdCentralizadores_ >= 2) return Falha("Arquivo com mais de um estabelecimento definido como centralizador");
    return true;
}

// Expected number of fields of each record code of the version: the rules
// database counts the fields of each "NORVA$vvv$CCCC" (the code is characters
// 11 to 14); a line has one field more than that, as it ends with "|".
bool TTestaArquivoNorva::CarregaCampos() {
    if (versao_ == versaoCarregada_) return true;
    const std::vector<QuantidadeCamposRegistro> linhas =
        carregaQuantidadeCampos_ ? carregaQuantidadeCampos_(versao_) : std::vector<QuantidadeCamposRegistro>{};
    if (linhas.empty())
        return Falha("5001 - Não foi localizada a configuração dos campos para a versão de leiaute informada. "
                     "(Versão: " +
                     versao_ + ")");
    // Zeroing first leaves codes absent from the new version at 0, so their lines fail the count
    // check in VerificaLinha.
    for (RegistroNorva& registro : registros_) registro.qtdCampos = 0;
    for (const QuantidadeCamposRegistro& linha : linhas) {
        if (linha.idRegistro.size() < 14) continue;
        // Example: "NORVA$003$K200" gives "K200" at offset 10; shorter ids and unlisted codes are
        // skipped.
        const int indice = IndiceRegistro(std::string_view(linha.idRegistro).substr(10, 4));
        if (indice >= 0) registros_[static_cast<std::size_t>(indice)].qtdCampos = linha.qtde + 1;
    }
    versaoCarregada_ = versao_;
    return true;
}

bool TTestaArquivoNorva::LeQtdLinhasInformada(std::string_view linha) {
    std::array<std::string_view, 2> item;
    // Example: "9999|120|" gives item 1 "120"; a line with no second item fails.
    if (SeparaItens(linha, item) < 2)
        return Falha("A quantidade de linhas do arquivo não foi informada no registro 9999");
    const auto quantidade = LeInteiro64(Apara(item[1]));
    if (!quantidade)
        return Falha("A quantidade de linhas informada no registro 9999 é inválida (" + Texto(item[1]) + ")");
    qtdLinhasInformada_ = *quantidade;
    return true;
}

bool TTestaArquivoNorva::ContaBloco(std::string_view linha, std::int64_t numero) {
    // VerificaLinha has already required at least five characters, so characters 0 to 4 exist
    // here.
    const char letra = linha[0];
    const int indiceBloco = IndiceBloco(letra);
    if (indiceBloco < 0)
        return Falha("Bloco inválido na linha " + Numero(numero) + " (" + Texto(linha.substr(0, 1)) + ")");
    const auto sufixo = [&] {
        return std::string(kQuebraLinha) + "Bloco: " + letra + "   Linha: " + Numero(numero);
    };

    BlocoNorva& bloco = blocos_[static_cast<std::size_t>(indiceBloco)];
    // Every line of the block is counted, its opening and closing included, which is why
    // VerificaBlocos treats 2 lines as a block with no data.
    ++bloco.qtdLinhas;
    const std::string_view numeroRegistro = linha.substr(1, 3);
    // Number 001 opens each block; block 9 may also be opened by 9000, which VerificaLinha allows
    // only in version 002.
    if (numeroRegistro == "001" || linha.starts_with("9000")) {
        if (++bloco.qtdAberturas > 1) return Falha("Arquivo com mais de uma linha de abertura no Bloco " + sufixo());
        if (linha.size() < 6 || (linha[5] != '0' && linha[5] != '1'))
            return Falha("O registro de abertura do bloco não indica se o bloco contém dados ou não (0/1)" + sufixo());
        // Character 6, after "XXXX|", is the flag: "0" means the block has data, "1" that it has
        // none.
        bloco.temDados = linha[5] == '0';
    } else if (numeroRegistro == "990") {
        if (++bloco.qtdEncerramentos > 1)
            return Falha("Arquivo com mais de uma linha de encerramento no Bloco " + sufixo());
        // The declared count is the item after the code: "I990|25|" gives 25.
        std::string_view texto = linha.substr(5);
        texto = texto.substr(0, texto.find('|'));
        const auto quantidade = LeInteiro64(Apara(texto));
        if (!quantidade)
            return Falha("A quantidade de registros informada no registro de encerramento é inválida  (" +
                         Texto(Apara(texto)) + ")" + sufixo());
        bloco.qtdInformada = *quantidade;
    }
    return true;
}

// A 9900 record: characters 6 to 10 name the totalised code, with its "|";
// the rest of the line is its quantity.
bool TTestaArquivoNorva::LeTotalizador(std::string_view linha, std::int64_t numero) {
    const std::string_view totalizado = linha.substr(5, 5);
    // Example: a line starting "9900|K200|" gives "K200|", whose code has index 17; an unlisted
    // code, or one without its "|", fails.
    const int indice = totalizado.size() == 5 && totalizado[4] == '|' ? IndiceRegistro(totalizado.substr(0, 4)) : -1;
    if (indice < 0)
        return Falha("O registro totalizado no registro 9900 é inválido " + std::string(kQuebraLinha) +
                     "Registro: " + Texto(totalizado.substr(0, 4)) + "  Linha: " + Numero(numero));
    const auto quantidade = LeInteiro64(Apara(linha.substr(std::min<std::size_t>(10, linha.size()))));
    if (!quantidade)
        return Falha("A quantidade informada no registro 9900 é inválida (Linha: " + Numero(numero) + ")");
    // A second 9900 line for the same code replaces the first one's quantity.
    registros_[static_cast<std::size_t>(indice)].qtdInformada = *quantidade;
    return true;
}

bool TTestaArquivoNorva::VerificaBlocos() {
    const std::string q(kQuebraLinha);
    for (const BlocoNorva& bloco : blocos_) {
        const std::string letra(1, bloco.letra);
        // A block with any line needs both an opening and a closing; the counts compared next
        // include those two lines.
        if (bloco.qtdLinhas > 0 && bloco.qtdAberturas == 0)
            return Falha("Não foi localizado o registro de abertura do Bloco " + letra);
        if (bloco.qtdLinhas > 0 && bloco.qtdEncerramentos == 0)
            return Falha("Não foi localizado o registro de encerramento do Bloco  " + letra);
        if (bloco.qtdLinhas != bloco.qtdInformada)
            return Falha("Diferença entre a quantidade de registros existentes no bloco " + q +
                         "e a quantidade informada no registro de encerramento " + q + "Bloco: " + letra +
                         "   Qtde Existente: " + Numero(bloco.qtdLinhas) +
                         "   Qtde Informada: " + Numero(bloco.qtdInformada));
        // Two lines are just the opening and the closing, so a block flagged "0" needs a third
        // line and a block flagged "1" must have none.
        if (bloco.temDados && bloco.qtdLinhas <= 2)
            return Falha("O registro de abertura indica que o bloco contém dados (0), mas" + q +
                         "não existem registros entre a abertura e o encerramento do Bloco " + letra);
        if (!bloco.temDados && bloco.qtdLinhas > 2)
            return Falha("O registro de abertura indica que o bloco não contém dados (1), mas" + q +
                         "existem registros entre a abertura e o encerramento do Bloco " + letra);
    }
    // The flags are set only after every block passed, and VerificaConteudoDoTipo reads them next.
    temBlocoL_ = blocos_[kBlocoL].temDados;
    temBlocoK_ = blocos_[kBlocoK].temDados;
    temBlocoI_ = blocos_[kBlocoI].temDados;
    return VerificaConteudoDoTipo();
}

// The blocks that carry data against what the validation type requires or
// forbids.
bool TTestaArquivoNorva::VerificaConteudoDoTipo() {
    const std::string q(kQuebraLinha);
    const std::string selecioneOTipo =
        q + "Para efetuar a validação do arquivo, selecione o tipo correspondente na tela inicial!";
    // Tells a block that never appears from one that appears with no data, to choose the message.
    const auto semLinhas = [&](std::size_t bloco) { return blocos_[bloco].qtdLinhas == 0; };

    // Each "S" requires its block to carry data and each "N" forbids it; other values impose
    // neither.
    if (infoOp_ == "S" && !temBlocoL_)
        return Falha(semLinhas(kBlocoL)
                         ? "O arquivo selecionado não contém o bloco de informações orçamentárias e financeiras "
                           "(Bloco L)!"
                         : "O arquivo selecionado não apresenta informações no Bloco L!");
    if (infoFpg_ == "S" && !temBlocoK_)
        return Falha(semLinhas(kBlocoK)
                         ? "O arquivo selecionado não contém o bloco de informações de folha de pagamentos (Bloco K)!"
                         : "O arquivo selecionado não apresenta informações no bloco K (Folha de Pagamentos)!");
    if (infoCtb_ == "S" && !temBlocoI_)
        return Falha(semLinhas(kBlocoI)
                         ? "O arquivo selecionado não contém o bloco de Lançamentos Contábeis (Bloco I)!"
                         : "O arquivo selecionado não apresenta informações no bloco I (Lançamentos Contábeis)!");
    // Unlike the checks around it, this one applies unless infoOp_ is exactly "N", so a K200 line
    // fails for every other value.
    if (infoOp_ != "N" && registros_[kIndiceK200].qtdLinhas > 0)
        return Falha("Arquivo de órgãos públicos não deve conter registro(s) K200!");
    if (infoOp_ == "N" && temBlocoL_)
        return Falha("O arquivo selecionado contém informações exclusivas de Órgãos Públicos (Bloco L)." +
                     selecioneOTipo);
    if (infoFpg_ == "N" && temBlocoK_)
        return Falha("O arquivo selecionado contém informações de Folha de Pagamentos (Bloco K)." + selecioneOTipo);
    if (infoCtb_ == "N" && temBlocoI_)
        return Falha("O arquivo selecionado contém informações de Lançamentos Contábeis (Bloco I)." + selecioneOTipo);
    return true;
}

bool TTestaArquivoNorva::VerificaTotalizadores() {
    const std::string q(kQuebraLinha);
    std::string divergencias;
    // All codes are compared and every divergence is listed in one message, while the other checks
    // stop at the first fault.
    for (const RegistroNorva& r : registros_) {
        const std::string codigo(r.codigo);
        // The three cases are lines with no 9900 entry, a different quantity, or a quantity above
        // 0 with no lines. A declared 0 for an absent code is no divergence.
        if (r.qtdLinhas > 0 && !r.qtdInformada)
            divergencias += q + "  Registro " + codigo + " -> " + Numero(r.qtdLinhas) +
                            " registro(s) no arquivo, NÃO INFORMADO no totalizador (9900);";
        else if (r.qtdLinhas > 0 && *r.qtdInformada != r.qtdLinhas)
            divergencias += q + "  Registro " + codigo + " -> " + Numero(r.qtdLinhas) + " registro(s) no arquivo, " +
                            Numero(*r.qtdInformada) + " registro(s) no totalizador (9900);";
        else if (r.qtdLinhas == 0 && r.qtdInformada.value_or(0) > 0)
            divergencias += q + "  Registro " + codigo + " -> NENHUM registro(s) no arquivo, " +
                            Numero(*r.qtdInformada) + " registro(s) no totalizador (9900);";
    }
    if (divergencias.empty()) return true;
    return Falha("Divergência entre a qtde de registros existentes e a qtde informada no registro 9900" + q +
                 "Você pode consultar um exemplo do arquivo NORVA através do botão AJUDA." + q +
                 "Corrija os erros apontados e submeta o arquivo a uma nova validação:" + divergencias);
}

bool TTestaArquivoNorva::VerificaQtdLinhas(std::int64_t linhasLidas) {
    // Without a 9999 line qtdLinhasInformada_ stays 0, so such a file always fails here, because
    // reaching this point needs a line count above 0; qtdLinhas_ is set only when the counts
    // agree.
    if (linhasLidas != qtdLinhasInformada_)
        return Falha("A quantidade de linhas do arquivo (" + Numero(linhasLidas) +
                     ") é diferente da quantidade informada no registro de encerramento (" +
                     Numero(qtdLinhasInformada_) + ")");
    qtdLinhas_ = linhasLidas;
    return true;
}

}  // namespace zot
