/*
 * Builds the transmission file for one establishment and period. Gera drives a fixed order:
 * ConfereDados, the file name, the integrity check of the validated files, GravaArquivo
 * (identification, 1100 lines, layouts, data through GravaDados, 9999 trailer), then Fecha, the
 * MD5 and CRC-32, GravaEnvelope on the closed file and a rename from the hidden partial name.
 * Saida appends each line's chained control, buffers about a megabyte and feeds every written byte
 * to both hashes. A failure or cancel removes the partial file and returns an empty path with Erro
 * or Cancelado set.
 */
#include "transmission/GeraArquivoTrelix.h"

#include "TreloEnv.h"
#include "app/Empresa.h"
#include "common/CalculaCRC32Arquivo.h"
#include "common/Codificacao.h"
#include "common/ErroSistema.h"
#include "common/LeitorLinhas.h"
#include "common/LeituraArquivo.h"
#include "delivery/NomesEntrega.h"
#include "engine/UnitDMAlvo.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace zot {

namespace fs = std::filesystem;

namespace {

// CR LF ends every line and is counted in the hashes like the rest of the line.
constexpr const char* kFimLinha = "\r\n";
// Each code is enclosed by ';', so a search for ";XX;" matches a whole code and never letters from
// two neighbouring codes.
constexpr const char* kUfs = ";AC;AL;AM;AP;BA;CE;ES;DF;GO;MA;MG;MT;MS;PA;PB;PE;PI;PR;RJ;RN;RS;RO;RR;SC;SE;SP;TO;";

// The state registration of a file: the second "$"-separated part of its
// identification key, empty when the key has no second "$".
std::string InscricaoDoArquivo(const std::string& identificacao) {
    // Example: "A$123$B" has '$' at 1 and 5, giving substr(2, 3) = "123"; "A$123" has no second
    // '$' and gives empty.
    const auto primeiro = identificacao.find('$');
    if (primeiro == std::string::npos) return {};
    const auto segundo = identificacao.find('$', primeiro + 1);
    if (segundo == std::string::npos) return {};
    return identificacao.substr(primeiro + 1, segundo - primeiro - 1);
}

// Day, month and year zero-padded to 2, 2 and 4 digits with no separators; the 16-byte buffer
// leaves room beyond the eight digits.
std::string DataTexto(const std::chrono::year_month_day& data) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02u%02u%04d", static_cast<unsigned>(data.day()),
                  static_cast<unsigned>(data.month()), static_cast<int>(data.year()));
    return texto;
}

}  // namespace

// The file being written: its lines go out with their controls, each seeding
// the next one. The MD5 and the CRC-32 of everything written are taken on
// the way, so the finished file is not read again for them.
struct TGeraArquivoTrelix::Saida {
    // Flush threshold: 2^20 = 1048576 bytes.
    static constexpr std::size_t kBloco = std::size_t{1} << 20;
    fs::path caminho;
    std::FILE* arquivo = nullptr;
    // Each GravaLinha replaces it with the control just written, so it always holds the previous
    // line's control.
    std::string semente = "0";
    // Counts every line given to GravaLinha, buffered or not; the trailer is built from it.
    std::int64_t linhas = 0;
    std::string linha;     // reused for every line
    std::string pendente;  // lines not yet written, hashed a block at a time
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md5{EVP_MD_CTX_new(), EVP_MD_CTX_free};
    // Running CRC-32 from 0, continued block by block with ContinuaCRC32.
    std::uint32_t crc = 0;

    // Closes a file that is still open when the object is destroyed without Fecha.
    ~Saida() {
        if (arquivo) std::fclose(arquivo);
    }

    void Abre() {
        // The digest is set up before the file is opened, so a hash failure leaves no file behind.
        if (!md5 || EVP_DigestInit_ex(md5.get(), EVP_md5(), nullptr) != 1)
            throw std::runtime_error("Não foi possível calcular o hash do arquivo gerado.");
        arquivo = std::fopen(caminho.c_str(), "wb");
        if (!arquivo) throw ErroDeArquivo("criar", caminho, errno);
        // The 4096 extra bytes give room for a line appended when pendente is just under the
        // threshold.
        pendente.reserve(kBloco + 4096);
    }

    // MD5 (32 lower-case hex digits) and CRC-32 (10 digits) of what was written.
    std::string Md5() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int tamanho = 0;
        // Finalising ends the digest, so this is called once and only after Fecha has flushed the
        // last block; an MD5 of 16 bytes gives 32 hex digits.
        EVP_DigestFinal_ex(md5.get(), digest, &tamanho);
        std::string hex;
        char par[3];
        for (unsigned int i = 0; i < tamanho; ++i) {
            std::snprintf(par, sizeof par, "%02x", digest[i]);
            hex += par;
        }
        return hex;
    }
    std::string Crc() const { return FormataCRC32Decimal(crc); }

    // Writes the line in `linha` with its control.
    void GravaLinha() {
        // The control depends on the line and on the previous control, so a change in any line
        // changes the controls of every line after it.
        semente = CRC32Encadeado(linha, semente);
        pendente += linha;
        pendente += semente;
        pendente += kFimLinha;
        // The check follows a whole line, so blocks end on line boundaries and can pass kBloco by
        // up to one line.
        if (pendente.size() >= kBloco) Descarrega();
        ++linhas;
    }
    // Writes the pending block and takes it into the MD5 and the CRC-32:
    // one call each per megabyte, not per line.
    void Descarrega() {
        if (pendente.empty()) return;
        if (std::fwrite(pendente.data(), 1, pendente.size(), arquivo) != pendente.size())
            throw ErroDeArquivo("gravar", caminho, errno);
        EVP_DigestUpdate(md5.get(), pendente.data(), pendente.size());
        crc = ContinuaCRC32(crc, pendente.data(), pendente.size());
        pendente.clear();
    }
    // For lines built elsewhere; the text is moved into the reused buffer.
    void GravaLinha(std::string texto) {
        linha = std::move(texto);
        GravaLinha();
    }

    void Fecha() {
        // The last partial block goes out first, so the hashes cover everything before Md5 and Crc
        // read them.
        Descarrega();
        // arquivo is cleared before fclose, so the destructor never closes the handle again, even
        // when fclose fails.
        std::FILE* f = arquivo;
        arquivo = nullptr;
        if (std::fclose(f) != 0) throw ErroDeArquivo("gravar", caminho, errno);
    }
};

// A company that was not succeeded gets placeholders of the field widths: "00", "00000000" and 14
// spaces; a succeeded one with no event date gets an empty DataEvento.
TDadosDeclarante DadosDeclaranteDe(const Empresa& empresa, const std::string& estabelecimento) {
    TDadosDeclarante d;
    d.Cnpj = estabelecimento;
    d.Nome = empresa.Nome;
    d.Uf = empresa.UF;
    d.CpfResponsavel = empresa.Contato_Cpf;
    d.NomeResponsavel = empresa.Contato_Nome;
    d.EstabIndustrial.assign(1, empresa.QUALTO_EstabIndustrial ? '1' : '0');
    d.VariasIE.assign(1, empresa.Varias_IE ? '1' : '0');
    if (empresa.QUALTO_Sucedida) {
        d.IndSituacao = empresa.QUALTO_Ind_Situacao;
        d.DataEvento = empresa.QUALTO_DataEvento ? DataTexto(*empresa.QUALTO_DataEvento) : std::string();
        d.CnpjSucessora = empresa.QUALTO_CnpjSucessora;
    } else {
        d.IndSituacao.assign(2, '0');
        d.DataEvento.assign(8, '0');
        d.CnpjSucessora.assign(14, ' ');
    }
    return d;
}

// Trace: "01" with movement "1" and rectifying gives "51"; "01" with "0" and original gives "02";
// "21" ignores movement and rectification.
std::string CodigoConteudoDe(const std::string& codigoTipo, const std::string& indicadorMovimento, bool retificador) {
    if (codigoTipo == "21") return "21";
    if (codigoTipo != "01") return {};
    if (indicadorMovimento == "1") return retificador ? "51" : "01";
    return retificador ? "52" : "02";
}

std::string MensagemErroEnvelope(std::int64_t numero) {
    return "Erro na geração do envelope XML (" + std::to_string(numero) + ")";
}

TGeraArquivoTrelix::TGeraArquivoTrelix(Interacao& ui) : Agora(AgoraLocal), ui_(ui) {}

// Every check runs even after one fails, each overwriting Erro, so the message reports the last
// failing check in this order.
bool TGeraArquivoTrelix::ConfereDados() {
    const TDadosDeclarante& d = DadosDeclarante;
    Erro.clear();
    if (d.Cnpj.size() != 14) Erro = "CNPJ com tamanho inválido";
    // Counts UTF-8 characters, so accented names are not measured in bytes.
    if (ContaCaracteresUtf8(d.Nome) < 5) Erro = "Razão Social com tamanho inválido";
    if (d.CpfResponsavel.size() != 11) Erro = "CPF do responsável com tamanho inválido";
    if (ContaCaracteresUtf8(d.NomeResponsavel) < 5) Erro = "Nome do Responsável com tamanho inválido";
    // A year (month "00") is no period a transmission file can carry.
    const bool periodoValido = Periodo.size() == 6 && SoDigitos(Periodo) && Periodo.substr(4) >= "01" &&
                               Periodo.substr(4) <= "12";
    // "202313" fails because "13" > "12"; comparing strings works because both sides are two
    // digits.
    if (!periodoValido) Erro = "Período inválido";
    // The size test comes first, so a short or long UF never reaches the search.
    if (d.Uf.size() != 2 || std::string_view(kUfs).find(";" + d.Uf + ";") == std::string_view::npos)
        Erro = "UF inválida";
    if (IndicadorMovimento != "0" && IndicadorMovimento != "1") Erro = "Indicador de movimento inválido";
    // Apara trims first, so surrounding spaces do not count toward the four characters.
    if (Apara(CodigoFormulario).size() != 4)
        Erro = "O parâmetro \"Código de Formulário\" do Trelix é inválido";
    if (CodigoTipo != "01" && CodigoTipo != "21") Erro = "Tipo de arquivo não esperado";
    if (!Erro.empty()) return false;
    // A non-empty ReciboOriginal makes the file rectifying.
    CodigoConteudo = CodigoConteudoDe(CodigoTipo, IndicadorMovimento, !ReciboOriginal.empty());
    return true;
}

// Example: type "01", period "202301", original gives "<CNPJ>-ZOT-01-202301-ORIGI"; NomeArquivo is
// that name inside PastaDestino, still without extension.
std::string TGeraArquivoTrelix::MontaNomeArquivo() {
    const std::string nome = DadosDeclarante.Cnpj + "-ZOT-" + CodigoTipo + "-" + Periodo + "-" +
                             (ReciboOriginal.empty() ? "ORIGI" : "RETIF");
    NomeArquivo = PastaDestino / nome;
    return nome;
}

// Totals restart from zero on each call, so loading again replaces them instead of adding.
void TGeraArquivoTrelix::CarregaTotais(std::vector<LinhaResumoArquivo> arquivos) {
    Arquivos = std::move(arquivos);
    TotalLinhas = TotalAvisos = TotalErros = 0;
    for (const auto& a : Arquivos) {
        TotalLinhas += a.QTD_LINHAS;
        TotalAvisos += a.QTD_AVISOS;
        TotalErros += a.QTD_ERROS;
    }
}

void TGeraArquivoTrelix::Progresso(EtapaProgresso etapa, std::int64_t numero, const std::string& arquivo) {
    ProgressoValidacao p;
    p.tipo = etapa;
    p.numero = numero;
    p.tituloJanela = "Gravação de Arquivo (Trelix)";
    p.titulo = "Estabelecimento:  " + DadosDeclarante.Cnpj;
    p.somenteArquivo = true;
    // "202301" becomes "01/2023".
    p.textoPeriodo = Periodo.substr(4, 2) + "/" + Periodo.substr(0, 4);
    p.textoArquivo = arquivo;
    ui_.MostraProgressoValidacao(p);
    // Processing events after each update keeps the window responsive and lets a cancel request
    // arrive during the long loops.
    ui_.ProcessaEventos();
}

// Asks only when a cancel was requested; the busy cursor is lifted during the question and
// restored only if the user goes on, and the request is cleared either way so it is not asked
// again.
bool TGeraArquivoTrelix::CancelamentoConfirmado() {
    if (!ui_.CancelamentoPedido()) return false;
    ui_.CursorOcupado(false);
    const bool cancela = ui_.Pergunta("Cancelar geração de arquivo?");
    ui_.LimpaCancelamento();
    ui_.CursorOcupado(!cancela);
    return cancela;
}

// Each file must still be the one that was validated: a changed file would
// be sent with the findings of another.
bool TGeraArquivoTrelix::ConfereArquivosValidados() {
    for (const auto& a : Arquivos) {
        ui_.MostraStatus("Calculando hash do arquivo " + fs::path(a.NOME_ORIGINAL).filename().string() + "...");
        std::string hash;
        try {
            // An unreadable file leaves hash empty, which the next test treats as a mismatch.
            hash = MD5Arquivo(a.NOME_ORIGINAL);
        } catch (const ErroArquivo&) {
        }
        // A file with no recorded hash fails as well.
        if (a.HASH.empty() || hash != a.HASH) {
            ui_.MostraStatus("");
            Erro = a.NOME_ORIGINAL +
                   "\n\nErro na verificação da integridade do arquivo. \n"
                   "Reinicie a validação e tente gerar o arquivo novamente!";
            return false;
        }
    }
    ui_.MostraStatus("");
    return true;
}

std::filesystem::path TGeraArquivoTrelix::Gera() {
    Erro.clear();
    Cancelado = false;
    if (!ConfereDados()) return {};
    // A name already set by the caller or an earlier call is kept.
    if (NomeArquivo.empty()) MontaNomeArquivo();
    DataHoraGeracao = Agora();
    // Only files with movement carry data, so only they are checked.
    if (IndicadorMovimento == "1" && !ConfereArquivosValidados()) return {};

    const fs::path final = fs::path(NomeArquivo).concat(".dec");
    Saida saida;
    // Example: NomeArquivo ".../X" gives ".X.dec.parcial" in PastaDestino; the leading dot hides
    // it and the different name leaves an existing "X.dec" untouched until the rename.
    saida.caminho = PastaDestino / ("." + NomeArquivo.filename().string() + ".dec.parcial");
    std::error_code ignorado;
    bool completo = false;
    ui_.CursorOcupado(true);
    Progresso(EtapaProgresso::Cria, TotalLinhas);
    try {
        saida.Abre();
        if (GravaArquivo(saida)) {
            // Fecha must come before Md5 and Crc because it flushes the last block; the envelope
            // is added to the closed file afterwards, so both values leave it out.
            saida.Fecha();
            ui_.MostraStatus("Checando arquivo gerado...");
            HashArquivo = saida.Md5();
            ui_.MostraStatus("Calculando hash do arquivo gerado...");
            ControleArquivo = saida.Crc();
            ui_.MostraStatus("Incluindo informações de transmissão...");
            if (GravaEnvelope(saida.caminho)) {
                ui_.MostraStatus("Finalizando...");
                // Taken after the envelope is written, so the size includes it.
                TamanhoArquivo = static_cast<std::int64_t>(fs::file_size(saida.caminho));
                std::error_code erro;
                // Only a complete file with its envelope takes the final name, replacing any file
                // already there.
                fs::rename(saida.caminho, final, erro);
                if (erro)
                    Erro = "Não foi possível gravar o arquivo " + final.string() + ": " + TextoErroSistema(erro);
                else
                    completo = true;
            }
        }
    } catch (const std::exception& e) {
        // Errors thrown by Saida and the filesystem calls end up in Erro.
        Erro = e.what();
    }
    ui_.MostraStatus("");
    Progresso(EtapaProgresso::Fecha, 0);
    ui_.CursorOcupado(false);
    if (!completo) {
        // A file left open by a failure or cancel is closed before the partial file is removed;
        // errors of the removal are ignored.
        if (saida.arquivo) {
            std::fclose(saida.arquivo);
            saida.arquivo = nullptr;
        }
        fs::remove(saida.caminho, ignorado);
        return {};
    }
    return final;
}

bool TGeraArquivoTrelix::GravaArquivo(Saida& saida) {
    // Reset first so no field of an earlier generation carries over.
    Identificacao = {};
    Identificacao.CodigoTipo = CodigoTipo;
    Identificacao.CodigoConteudo = CodigoConteudo;
    Identificacao.DataHoraGeracao = DataHoraGeracao;
    Identificacao.Cnpj = DadosDeclarante.Cnpj;
    // Month before year: "202301" becomes "012023".
    Identificacao.Periodo = Periodo.substr(4, 2) + Periodo.substr(0, 4);
    Identificacao.IndicadorMovimento = IndicadorMovimento;
    Identificacao.Nome = DadosDeclarante.Nome;
    Identificacao.CpfResponsavel = DadosDeclarante.CpfResponsavel;
    Identificacao.NomeResponsavel = DadosDeclarante.NomeResponsavel;
    Identificacao.Uf = DadosDeclarante.Uf;
    Identificacao.EstabIndustrial = DadosDeclarante.EstabIndustrial;
    Identificacao.VariasIE = DadosDeclarante.VariasIE;
    Identificacao.IndSituacao = DadosDeclarante.IndSituacao;
    Identificacao.DataEvento = DadosDeclarante.DataEvento;
    Identificacao.CnpjSucessora = DadosDeclarante.CnpjSucessora;
    Identificacao.Retificadora = ReciboOriginal.empty() ? "0" : "1";
    Identificacao.ReciboOriginal = ReciboOriginal;
    Identificacao.TotalAvisos = TotalAvisos;
    Identificacao.TotalErros = TotalErros;

    const std::string identificacao = MontaLinhaIdentificacao(Identificacao);
    // The text past kTamanhoSemControle is the control from MontaLinhaIdentificacao, kept in
    // Identificacao; only the text before it is written, and GravaLinha adds Saida's chained
    // control.
    Identificacao.Controle = identificacao.substr(kTamanhoSemControle);
    saida.GravaLinha(identificacao.substr(0, kTamanhoSemControle));

    if (IndicadorMovimento == "1") {
        for (const auto& a : Arquivos) {
            // Without the table, or without a match in it, the description is left blank.
            const LinhaTipoAux* tipo = TiposRegistro ? TiposRegistro->Localiza(a.ID_REGISTRO) : nullptr;
            saida.GravaLinha("1100" + CampoFixo(CodigoRegistro(a.ID_REGISTRO), 4) +
                             CampoFixo(tipo ? tipo->DESCRICAO : std::string(), 120) + CampoFixo(a.HASH, 32) +
                             CampoFixo(InscricaoDoArquivo(a.IDENTIFICACAO), 15) +
                             CampoFixo(fs::path(a.NOME_ORIGINAL).filename().string(), 150) +
                             CampoNumerico(a.TAMANHO, 15) + CampoNumerico(a.QTD_LINHAS, 15) +
                             CampoNumerico(a.QTD_AVISOS, 15) + CampoNumerico(a.QTD_ERROS, 15));
        }
        for (const auto& a : Arquivos) {
            std::vector<std::string> linhas;
            // An unset LeiauteFmt counts as success with no lines.
            if (auto r = LeiauteFmt ? LeiauteFmt(a, linhas) : Resultado::Sucesso(); !r) {
                Erro = r.mensagem();
                return false;
            }
            // Layout lines are converted to Windows-1252 here; data lines are copied as read in
            // GravaDados.
            for (const auto& l : linhas) saida.GravaLinha(Utf8ParaCp1252(l));
        }
        const std::int64_t passo = PassoProgresso(TotalLinhas);
        // One counter across all files, so progress runs over TotalLinhas and not per file.
        std::int64_t escritas = 0;
        for (const auto& a : Arquivos)
            if (!GravaDados(saida, a, escritas, passo)) return false;
    }
    // The + 1 counts the trailer itself: after five lines the trailer carries 6.
    saida.GravaLinha("9999" + CampoNumerico(saida.linhas + 1, 12));
    return true;
}

bool TGeraArquivoTrelix::GravaDados(Saida& saida, const LinhaResumoArquivo& arquivo, std::int64_t& escritas,
                                    std::int64_t passo) {
    const std::string nome = fs::path(arquivo.NOME_ORIGINAL).filename().string();
    Progresso(EtapaProgresso::NovoTipoArquivo, TotalLinhas, nome);
    Progresso(EtapaProgresso::Avanca, escritas);
    const std::string inscricao = InscricaoDoArquivo(arquivo.IDENTIFICACAO);
    const std::string prefixo =
        CampoFixo(CodigoRegistro(arquivo.ID_REGISTRO), 4) + (inscricao.empty() ? "" : CampoFixo(inscricao, 15));

    std::error_code erro;
    // Size and time are taken before reading so a change made during the copy is noticed at the
    // end.
    const auto tamanhoAntes = fs::file_size(arquivo.NOME_ORIGINAL, erro);
    const auto horaAntes = fs::last_write_time(arquivo.NOME_ORIGINAL, erro);
    LeitorLinhas leitor(arquivo.NOME_ORIGINAL);
    std::string_view linha;
    while (leitor.ProximaLinha(linha)) {
        // Reuses the buffer of saida.linha instead of building a new string for every line.
        saida.linha.assign(prefixo);
        saida.linha.append(linha);
        saida.GravaLinha();
        // Every passo-th line across all files updates progress and may cancel; a cancel leaves
        // Erro empty and sets Cancelado.
        if (++escritas % passo == 0) {
            Progresso(EtapaProgresso::Avanca, escritas);
            if (CancelamentoConfirmado()) {
                Cancelado = true;
                return false;
            }
        }
    }
    // Checked against its hash before writing began; it must not have changed since.
    if (fs::file_size(arquivo.NOME_ORIGINAL, erro) != tamanhoAntes ||
        fs::last_write_time(arquivo.NOME_ORIGINAL, erro) != horaAntes) {
        Erro = arquivo.NOME_ORIGINAL +
               "\n\nErro na verificação da integridade do arquivo. \n"
               "Reinicie a validação e tente gerar o arquivo novamente!";
        return false;
    }
    return true;
}

// The envelope through libTreloEnv: every value, then the envelope written at
// the end of the file. A call that fails fails the generation.
bool TGeraArquivoTrelix::GravaEnvelope(const fs::path& arquivo) {
    const TDadosDeclarante& d = DadosDeclarante;
    const std::string ano = Periodo.substr(0, 4);
    const std::string mes = Periodo.substr(4, 2);
    // Fixed-width fields: "1", situation (2), CPF (11), event date (8), "1", the first 10
    // characters of the receipt in a 26 field, successor CNPJ (14), year, month, movement and the
    // full receipt (26).
    const std::string areaReservada = "1" + CampoFixo(d.IndSituacao, 2) + CampoFixo(d.CpfResponsavel, 11) +
                                      CampoFixo(d.DataEvento, 8) + "1" + CampoFixo(ReciboOriginal.substr(0, 10), 26) +
                                      CampoFixo(d.CnpjSucessora, 14) + ano + mes + IndicadorMovimento +
                                      CampoFixo(ReciboOriginal, 26);
    // The envelope takes the raw digest bytes, converted from the 32 hex digits.
    const std::string hash = HashHexParaBytes(HashArquivo);

    std::int64_t primeiroErro = 0;
    // Keeps only the first nonzero result, so later calls still run but the message names the
    // first failure.
    const auto confere = [&](std::int64_t resultado) {
        if (resultado != 0 && primeiroErro == 0) primeiroErro = resultado;
    };
    const intptr_t envelope = Abrir(1, arquivo.c_str());
    // A handle of zero or less is the failure itself and goes into the message.
    if (envelope <= 0) {
        Erro = MensagemErroEnvelope(envelope);
        return false;
    }
    confere(Limpar(envelope));
    const auto valor = [&](const char* chave, const std::string& texto) {
        confere(SetValor(envelope, chave, Utf8ParaCp1252(texto).c_str()));
    };
    const auto bytes = [&](const char* chave, const std::string& b) {
        confere(SetValorB64(envelope, chave, reinterpret_cast<const unsigned char*>(b.data()),
                            static_cast<std::int32_t>(b.size())));
    };
    valor("controle_ofz", ControleArquivo);
    bytes("hash_arquivo", hash);
    valor("certificavel", "1");
    valor("retificadora", ReciboOriginal.empty() ? "0" : "1");
    valor("sistema", "ZOT");
    valor("formulario", std::string(Apara(CodigoFormulario)));
    valor("exercicio_gvx", "2015");
    valor("exercicio_arquivo", ano);
    valor("versao_gvx", kVersaoPrograma);
    valor("uf", d.Uf);
    // std::stoi drops the leading zero: "01" becomes "1".
    valor("competencia_periodo", std::to_string(std::stoi(mes)));
    valor("competencia_ano", ano);
    // The name is cut to 60 bytes after conversion to Windows-1252, a single-byte encoding, so 60
    // characters are kept.
    confere(SetValor(envelope, "nome", Utf8ParaCp1252(d.Nome).substr(0, 60).c_str()));
    valor("nome_label", "Razão Social");
    valor("ni", d.Cnpj);
    valor("ni_tipo", "cnpj");
    bytes("area_reservada", areaReservada);
    // Saved even after an earlier failure; the first recorded result still decides the outcome.
    confere(SalvarEnvelope(envelope));
    if (primeiroErro != 0) {
        Erro = MensagemErroEnvelope(primeiroErro);
        return false;
    }
    return true;
}

}  // namespace zot
