/*
 * Holds the logic of the transmission window without its controls. The send tab lists the .dec
 * files of a folder that have no .REC beside them, newest generation first. Sending a row checks
 * for name clashes in the transmitted folder and for agreement between the identification line and
 * the file name, calls EnviarDeclaracaoEx from the library found by ConfiguraParametrosTrelix, and
 * moves file and receipt to the transmitted folder when the file came from the saved folder. The
 * receipt tab lists .REC files; for the chosen one it checks the .dec, envelope, CRC and
 * identification before building the printable receipt. The click handlers take row indices into
 * the current lists, so each list must be read before its handler is used.
 */
#include "transmission/UnitEnvioTrelix.h"

#include "common/UnitUtils.h"
#include "app/Configuracao.h"
#include "common/Maiusculas.h"
#include "transmission/ProgramaTrelix.h"
#include "transmission/RelatorioTransmissao.h"
#include "transmission/ReciboTransmissao.h"
#include "workflow/UnitAdicionaArquivos.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace zot {

namespace fs = std::filesystem;

namespace {

// The last four characters of a name ("" when shorter).
std::string UltimosQuatro(const std::string& nome) { return nome.size() >= 4 ? nome.substr(nome.size() - 4) : ""; }
// Names shorter than four characters are kept whole.
std::string SemUltimosQuatro(const std::string& nome) { return nome.size() >= 4 ? nome.substr(0, nome.size() - 4) : nome; }

bool MesmoNome(std::string_view a, std::string_view b) { return MaiusculasAscii(a) == MaiusculasAscii(b); }

// A file of the folder whose name is `nome` without regard to letter case;
// the exact name first.
std::optional<fs::path> ProcuraNome(const fs::path& pasta, const std::string& nome) {
    std::error_code erro;
    // The exact name is tried first and avoids scanning the folder.
    if (fs::is_regular_file(pasta / nome, erro)) return pasta / nome;
    // The scan stops at the first directory error and then finds nothing; among several
    // case-variant matches, the first in iteration order wins.
    for (fs::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro))
        if (MesmoNome(it->path().filename().string(), nome) && it->is_regular_file(erro)) return it->path();
    return std::nullopt;
}

// The identification line's period (mmaaaa) as aaaamm.
std::string PeriodoAnoMes(std::string_view mesAno) {
    // For example, "032011" becomes "201103"; any length other than 6 gives an empty string.
    return mesAno.size() == 6 ? std::string(mesAno.substr(2, 4)) + std::string(mesAno.substr(0, 2)) : std::string();
}

void OrdenaRecentesPrimeiro(std::vector<LinhaArquivoTrelix>& linhas) {
    // Sorts descending; a missing DataHora compares as a default DataHoraLocal, and the stable
    // sort keeps listing order for ties.
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
        return a.DataHora.value_or(DataHoraLocal{}) > b.DataHora.value_or(DataHoraLocal{});
    });
}

// Takes only what the name holds; callers set DataHora afterwards.
LinhaArquivoTrelix LinhaDoNome(const TCamposNomeArquivo& campos) {
    LinhaArquivoTrelix l;
    l.Cnpj = campos.Cnpj;
    l.Periodo = campos.Periodo;
    l.Conteudo = campos.CodigoTipo;
    l.Orig_ou_Retif = campos.OrigRetif;
    l.Nome_Arquivo = campos.Caminho.filename().string();
    return l;
}

// Every message of the program joins its lines with "\n".
std::string Linhas(std::initializer_list<std::string_view> linhas) {
    std::string texto;
    // The newline goes only between lines, never before the first or after the last.
    for (auto l : linhas) texto += (texto.empty() ? "" : "\n") + std::string(l);
    return texto;
}

}  // namespace

// For example, "11111111000111-ZOT-01-201103-ORIGI.dec" gives Cnpj "11111111000111", CodigoTipo
// "01", Periodo "201103", OrigRetif "ORIGI" and Extensao ".dec". The second piece is skipped, and
// missing pieces become empty strings.
TCamposNomeArquivo SeparaCamposNomeArquivo(const fs::path& arquivo) {
    TCamposNomeArquivo c;
    c.Caminho = arquivo;
    c.Pasta = arquivo.parent_path();
    const std::string nome = arquivo.filename().string();
    c.Extensao = UltimosQuatro(nome);
    c.Nome = SemUltimosQuatro(nome);
    const auto partes = SeparaTexto(c.Nome, "-");
    auto parte = [&](std::size_t i) { return i < partes.size() ? partes[i] : std::string(); };
    c.Cnpj = parte(0);
    c.CodigoTipo = parte(2);
    c.Periodo = parte(3);
    c.OrigRetif = parte(4);
    return c;
}

std::optional<fs::path> ProcuraPar(const fs::path& arquivo, std::string_view extensao) {
    // Replaces the last four characters, e.g. "X-....-ORIGI.dec" is looked up as
    // "X-....-ORIGI.REC", in any letter case.
    return ProcuraNome(arquivo.parent_path(), SemUltimosQuatro(arquivo.filename().string()) + std::string(extensao));
}

std::string TextoCnpjTrelix(std::string_view cnpj) { return AplicaMascara(cnpj, "00.000.000/0000-00;0; "); }

std::string TextoPeriodoTrelix(std::string_view periodo) {
    // For example, "201103" becomes "03/2011"; any other length is returned unchanged.
    return periodo.size() == 6 ? std::string(periodo.substr(4, 2)) + "/" + std::string(periodo.substr(0, 4))
                               : std::string(periodo);
}

std::string TextoConteudoTrelix(std::string_view codigo) {
    if (codigo == "01") return "Doc. Fiscais QUALTO";
    if (codigo == "21") return "Prev. Complementar";
    return std::string(codigo);
}

// The first letter only; an empty value gives an empty string.
std::string TextoOrigRetif(std::string_view origRetif) { return std::string(origRetif.substr(0, 1)); }

std::string TextoDataHoraTrelix(const std::optional<DataHoraLocal>& quando) {
    return quando ? FormataDataHora(*quando, "  ") : std::string();
}

TInfoIdentificacao BuscaInfoIdentificacaoArquivo(const fs::path& arquivo) {
    // The line is 272 bytes: what goes beyond the first kilobyte is never
    // read, however large a file without line ends may be.
    std::ifstream entrada(arquivo, std::ios::binary);
    std::string linha(1024, '\0');
    entrada.read(linha.data(), static_cast<std::streamsize>(linha.size()));
    // gcount keeps only the bytes actually read, so a file that cannot be opened or is empty gives
    // an empty line and the error below.
    linha.resize(static_cast<std::size_t>(entrada.gcount()));
    if (linha.empty()) {
        TInfoIdentificacao info;
        info.Erro = "Não foi possível ler a linha de identificação do arquivo " + arquivo.string();
        return info;
    }
    // Cuts at the first newline; without one, find returns npos and the whole kilobyte is kept.
    linha.resize(std::min(linha.size(), linha.find('\n')));
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    return LeLinhaIdentificacao(linha);
}

Resultado ValidaArquivoSelecionado(const fs::path& arquivo) {
    std::error_code erro;
    if (!fs::is_regular_file(arquivo, erro)) return Resultado::Falha("Não foi possível localizar o arquivo selecionado ");
    fs::path transmissao = arquivo;
    // A file not ending in ".DEC" (in any letter case) is taken as a receipt and must have its
    // transmission file beside it; every check below reads that transmission file.
    if (!MesmoNome(UltimosQuatro(arquivo.filename().string()), ".DEC")) {
        const auto par = ProcuraPar(arquivo, ".DEC");
        if (!par) return Resultado::Falha("Não foi localizado o arquivo de Transmissão referente ao Recibo selecionado!");
        transmissao = *par;
    }
    const TInfoIdentificacao info = BuscaInfoIdentificacaoArquivo(transmissao);
    if (!info.Erro.empty()) return Resultado::Falha(info.Erro);
    const TCamposNomeArquivo nome = SeparaCamposNomeArquivo(transmissao);
    const std::string inconsistencia = "Inconsistência nas informações do arquivo de transmissão: ";
    if (info.Cnpj != nome.Cnpj) return Resultado::Falha(inconsistencia + "\nCNPJ não confere");
    // The line holds mmaaaa while the name holds aaaamm, so the period is converted before
    // comparing.
    if (PeriodoAnoMes(info.Periodo) != nome.Periodo) return Resultado::Falha(inconsistencia + "\nPeríodo não confere");
    if (info.CodigoTipo != nome.CodigoTipo) return Resultado::Falha(inconsistencia + "\nTipo de Arquivo não confere");
    return Resultado::Sucesso();
}

Resultado MoveParaTransmitidas(const fs::path& arquivo, const fs::path& recibo, const fs::path& transmitidas) {
    std::error_code erro;
    // A failure to create the folder is not reported here; the copy below then fails with its own
    // message.
    fs::create_directories(transmitidas, erro);
    const fs::path copiaArquivo = transmitidas / arquivo.filename();
    if (auto r = CopiaArquivo(arquivo, copiaArquivo); !r)
        return Resultado::Falha(
            "Não foi possível copiar os arquivos (DEC e REC) para a pasta padrão de arquivos transmitidos!\n" +
            r.mensagem());
    if (auto r = CopiaArquivo(recibo, transmitidas / recibo.filename()); !r) {
        // The transmission file never stays there without its receipt.
        fs::remove(copiaArquivo, erro);
        return Resultado::Falha(
            "Não foi possível copiar o arquivo de recibo para a pasta padrão de arquivos transmitidos!\n" +
            r.mensagem());
    }
    // The originals are removed only after both copies succeeded.
    fs::remove(arquivo, erro);
    fs::remove(recibo, erro);
    if (erro)
        return Resultado::Falha("Os arquivos foram copiados para a pasta de arquivos transmitidos, mas não foi "
                                "possível removê-los da pasta " + arquivo.parent_path().string() + ": " +
                                erro.message());
    return Resultado::Sucesso();
}

PastasTrelix PastasDoPrograma(const Caminhos& caminhos) {
    ArquivoConfiguracao ini(caminhos.ini);
    std::string registro;
    // The key is read only when ZOT.INI exists and loads; otherwise the value stays empty.
    if (ini.Existe() && ini.Carrega()) registro = ini.Le("TRELIX", "REGISTRO", "");
    if (!registro.empty() && fs::path(registro).is_relative()) registro = (caminhos.pasta / registro).string();
    std::error_code e;
    // The folders are normalised so PastaEnvioPadrao and PastaReciboPadrao can compare them with a
    // chosen folder.
    return {fs::weakly_canonical(caminhos.gravadas, e), fs::weakly_canonical(caminhos.transmitidas, e), registro};
}

TFormEnvioTrelix::TFormEnvioTrelix(Interacao& ui, PastasTrelix pastas) : ui_(ui), pastas_(std::move(pastas)) {}

// Looks the program up again on every call. The out-parameter is set only on success; on failure
// the standard message has already been shown.
bool TFormEnvioTrelix::ConfiguraParametrosTrelix(fs::path& biblioteca) {
    const InstalacaoTrelix instalacao = zot::ConfiguraParametrosTrelix(pastas_.registroIndicado);
    if (!instalacao.encontrada()) {
        MostraMensagemPadrao(instalacao);
        return false;
    }
    biblioteca = instalacao.biblioteca;
    return true;
}

void TFormEnvioTrelix::MostraMensagemPadrao(const InstalacaoTrelix& instalacao) {
    // The text is kept even when the front end's own window shows it, so MensagemTrelix always has
    // the last message.
    mensagemTrelix_ = MostraMensagemPadraoTrelix(instalacao);
    if (MostraMsgTrelix) MostraMsgTrelix(instalacao);
    else ui_.MostraMensagem(mensagemTrelix_);
}

bool TFormEnvioTrelix::FormShow() {
    // The list is read even when the program is missing; the result reflects only the program
    // lookup.
    SelecionaArquivosNaoEnviados(pastas_.gravadas);
    fs::path biblioteca;
    return ConfiguraParametrosTrelix(biblioteca);
}

void TFormEnvioTrelix::SelecionaArquivosNaoEnviados(const fs::path& pasta) {
    pastaEnvio_ = pasta;
    naoEnviados_.clear();
    ui_.CursorOcupado(true);
    bool algumTransmitido = false;
    for (const auto& arquivo : ListaArquivosPasta(pasta, kMascaraArquivoTrelix)) {
        const TInfoIdentificacao info = BuscaInfoIdentificacaoArquivo(arquivo);
        if (!info.Erro.empty()) {
            // The busy cursor is turned off only while the message is up, and the unreadable file
            // is left out of the list.
            ui_.CursorOcupado(false);
            ui_.MostraMensagem(arquivo.string() + "\n\n" + info.Erro);
            ui_.CursorOcupado(true);
            continue;
        }
        // A .REC beside the file means it was sent already.
        if (ProcuraPar(arquivo, ".REC")) {
            algumTransmitido = true;
            continue;
        }
        LinhaArquivoTrelix linha = LinhaDoNome(SeparaCamposNomeArquivo(arquivo));
        linha.DataHora = info.DataHoraGeracao;
        naoEnviados_.push_back(std::move(linha));
    }
    OrdenaRecentesPrimeiro(naoEnviados_);
    ui_.CursorOcupado(false);
    // Only a chosen folder gets this message; an empty default folder stays silent.
    if (!PastaEnvioPadrao() && naoEnviados_.empty())
        ui_.MostraMensagem(algumTransmitido
                               ? "Todos os arquivos (.DEC) existentes na pasta já foram transmitidos!"
                               : "Nenhum arquivo de transmissão (.DEC) válido foi localizado na pasta selecionada!");
}

bool TFormEnvioTrelix::btnEnviarClick(std::size_t indice) {
    // An index outside the current list returns false with no message.
    if (indice >= naoEnviados_.size()) return false;
    fs::path biblioteca;
    if (!ConfiguraParametrosTrelix(biblioteca)) return false;
    const fs::path arquivo = pastaEnvio_ / naoEnviados_[indice].Nome_Arquivo;
    const std::string nomeRecibo = SemUltimosQuatro(arquivo.filename().string()) + ".REC";
    // A file or receipt of that name in the transmitted folder, in any letter case, blocks the
    // send.
    if (ProcuraNome(pastas_.transmitidas, arquivo.filename().string()) ||
        ProcuraNome(pastas_.transmitidas, nomeRecibo)) {
        ui_.MostraMensagem(Linhas(
            {"A transmissão não pode ser efetuada porque já existe arquivo transmitido com o",
             "mesmo nome do arquivo selecionado na pasta de arquivos transmitidos: ",
             (pastas_.transmitidas / arquivo.filename()).string(),
             "Para efetuar a transmissão é necessário remover o arquivo e o respectivo ",
             "arquivo de recibo (com o mesmo nome do arquivo e extensão .rec).  Recomenda-se ",
             "efetuar uma cópia de segurança dos dois arquivos antes de removê-los."}));
        return false;
    }
    if (auto r = ValidaArquivoSelecionado(arquivo); !r) {
        ui_.MostraMensagem(r.mensagem());
        return false;
    }
    ui_.MostraStatus("Transmitindo o Arquivo...");
    const RespostaEnvio resposta = EnviarDeclaracaoEx(biblioteca, arquivo);
    ui_.MostraStatus("");
    // The function could not be called at all; the message goes through the standard window with
    // an empty installation.
    if (!resposta.chamada) {
        MostraMensagemPadrao(
            {{}, "Não foi possível carregar a função EnviarDeclaracaoEx de " + biblioteca.string() + "."});
        return false;
    }
    if (!resposta.mensagem.empty()) ui_.MostraMensagem(resposta.mensagem);
    // A nonzero result means the program refused the file; its message was already shown.
    if (resposta.resultado != 0) return false;

    const auto recibo = ProcuraPar(arquivo, ".REC");
    if (!recibo) {
        ui_.MostraMensagem("Não foi possível encontrar o arquivo de recibo (.REC)");
        // The send counts as done, but the row stays in the list.
        return true;
    }
    if (PastaEnvioPadrao()) {
        ui_.MostraStatus("Copiando para a pasta de arquivos transmitidos...");
        // Only files from the default saved folder move; a chosen folder keeps its files and
        // receipts.
        if (auto r = MoveParaTransmitidas(arquivo, *recibo, pastas_.transmitidas); !r) {
            ui_.MostraMensagem(r.mensagem());
        } else {
            // The receipt tab reads its list again when it is next shown.
            pastaRecibo_.clear();
            enviados_.clear();
        }
    }
    // The row leaves the list even when the move failed, since the file now has its receipt.
    naoEnviados_.erase(naoEnviados_.begin() + static_cast<std::ptrdiff_t>(indice));
    ui_.MostraStatus("");
    return true;
}

void TFormEnvioTrelix::AtivaAbaRecibo() {
    // Uses the transmitted folder when the send tab uses the default folder or has no folder yet.
    SelecionaArquivosDeRecibo(PastaEnvioPadrao() || pastaEnvio_.empty() ? pastas_.transmitidas : pastaEnvio_);
}

void TFormEnvioTrelix::SelecionaArquivosDeRecibo(const fs::path& pasta) {
    pastaRecibo_ = pasta;
    enviados_.clear();
    for (const auto& recibo : ListaArquivosPasta(pasta, kMascaraReciboTrelix)) {
        LinhaArquivoTrelix linha = LinhaDoNome(SeparaCamposNomeArquivo(recibo));
        // The receipt is read without an envelope control, only to take its reception time.
        linha.DataHora = MomentoRecepcao(BuscaDadosRecibo(recibo, std::nullopt));
        enviados_.push_back(std::move(linha));
    }
    OrdenaRecentesPrimeiro(enviados_);
    if (enviados_.empty()) ui_.MostraMensagem("Nenhum arquivo de recibo localizado na pasta selecionada!");
}

std::optional<ReciboTrelo> TFormEnvioTrelix::btnReciboClick(std::size_t indice) {
    if (indice >= enviados_.size()) return std::nullopt;
    auto recusa = [this](const std::string& mensagem) {
        ui_.MostraStatus("");
        ui_.MostraMensagem(mensagem);
        return std::nullopt;
    };
    const fs::path recibo = pastaRecibo_ / enviados_[indice].Nome_Arquivo;
    if (auto r = ValidaArquivoSelecionado(recibo); !r) return recusa(r.mensagem());
    // ValidaArquivoSelecionado has just required the receipt's .DEC to exist, and this dereference
    // relies on that.
    const fs::path arquivo = *ProcuraPar(recibo, ".DEC");

    const TDadosEnvelope envelope = BuscaDadosEnvelope(arquivo);
    if (!envelope.Erro.empty()) return recusa(envelope.Erro);
    DataHoraLocal gravacao{};
    const std::int64_t tamanho = TamanhoDataArquivo(arquivo, gravacao);
    // The receipt is read with the envelope's control, unlike in the list above.
    const TDadosArquivoRec dadosRecibo = BuscaDadosRecibo(recibo, envelope.Controle);
    if (!dadosRecibo.Erro.empty()) return recusa(dadosRecibo.Erro);

    ui_.MostraStatus("Verificando integridade do arquivo de transmissão...");
    std::string erro;
    // The CRC covers the file without its envelope; an empty result means the read failed and erro
    // says why.
    const std::string controle = CalculaCRC32DoArquivoSemEnvelope(arquivo, envelope.Tamanho, erro);
    ui_.MostraStatus("");
    if (controle.empty()) return recusa(erro);
    // A CRC different from the envelope's control means the file differs from the one sealed in
    // its envelope.
    if (controle != envelope.Controle) return recusa("Falha na verificação da integridade do arquivo de transmissão.");

    const TInfoIdentificacao info = BuscaInfoIdentificacaoArquivo(arquivo);
    if (!info.Erro.empty()) return recusa(info.Erro);
    // The identification line was already checked against the file name; here it must also match
    // the envelope.
    if (info.Cnpj != envelope.Cnpj)
        return recusa("Inconsistência entre as informações do Envelope e do Arquivo de Transmissão (CNPJ)!");
    if (PeriodoAnoMes(info.Periodo) != envelope.Periodo)
        return recusa("Inconsistência entre as informações do Envelope e do Arquivo de Transmissão (PERÍODO)!");

    // versaoPrograma keeps its default; the list is read from the same transmission file whose CRC
    // was just checked.
    const auto parametros = Rel_ConfiguraParametrosTrelo({info, dadosRecibo, envelope.Controle, arquivo, tamanho});
    return ReciboTrelo{parametros, DocumentoReciboTrelo(parametros, GeraListaArquivosTabelaTemp(arquivo))};
}

}  // namespace zot
