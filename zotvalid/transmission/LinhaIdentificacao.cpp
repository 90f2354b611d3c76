/*
 * Builds and parses the 272-byte fixed-width identification line. MontaLinhaIdentificacao appends
 * each field in layout order. Text fields go through CampoFixo, counts through CampoNumerico, and
 * the generation moment through DataHoraTexto. It then appends the chained control of the 262
 * bytes built so far. LeLinhaIdentificacao reads the same positions back into UTF-8 and records
 * each failed check in Erro. It compares the control only when no field failed.
 */
#include "transmission/LinhaIdentificacao.h"

#include "common/Codificacao.h"
#include "engine/ValidaNumeros.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>

namespace zot {

namespace {

constexpr const char* kPrefixoErro = "Erro na identificacação do arquivo: ";

// Digits of a text as a number; nothing when it is not all digits.
std::optional<std::int64_t> NumeroDe(std::string_view texto) {
    // The 18-digit cap keeps the value below 10^18, inside int64_t, so from_chars cannot overflow
    // and its result is not checked.
    if (!SoDigitos(texto) || texto.size() > 18) {
        return std::nullopt;
    }
    std::int64_t valor = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return valor;
}

std::string DataHoraTexto(DataHoraLocal quando) {
    using namespace std::chrono;
    // Flooring to days splits the local moment into a date and the time since midnight, which
    // hh_mm_ss breaks into hours, minutes and seconds.
    const auto dia = floor<days>(quando);
    const year_month_day data{dia};
    const hh_mm_ss hora{quando - dia};
    char texto[32];
    std::snprintf(texto, sizeof texto, "%02u%02u%04d%02d%02d%02d", static_cast<unsigned>(data.day()),
                  static_cast<unsigned>(data.month()), static_cast<int>(data.year()),
                  static_cast<int>(hora.hours().count()), static_cast<int>(hora.minutes().count()),
                  static_cast<int>(hora.seconds().count()));
    // Taking 14 bytes keeps the field at the width the layout gives it, e.g. "31012023143005".
    return std::string(texto, 14);
}

// "ddmmaaaahhmmss" as a local date and time; nothing when it is not one.
std::optional<DataHoraLocal> DataHoraDe(std::string_view texto) {
    using namespace std::chrono;
    if (!SoDigitos(texto) || texto.size() != 14) {
        return std::nullopt;
    }
    // Dereferencing is sound here because the whole text was already checked as 14 digits, so
    // every slice is digits too.
    const auto parte = [&](std::size_t inicio, std::size_t tamanho) { return *NumeroDe(texto.substr(inicio, tamanho)); };
    const year_month_day data{year{static_cast<int>(parte(4, 4))}, month{static_cast<unsigned>(parte(2, 2))},
                              day{static_cast<unsigned>(parte(0, 2))}};
    const auto h = parte(8, 2), m = parte(10, 2), s = parte(12, 2);
    // year_month_day::ok() rejects dates such as 30 February. Hours, minutes and seconds are
    // checked by hand because chrono durations accept any count.
    if (!data.ok() || h > 23 || m > 59 || s > 59) {
        return std::nullopt;
    }
    return local_days{data} + hours{h} + minutes{m} + seconds{s};
}

std::string_view AparaDireita(std::string_view texto) {
    // Drops trailing spaces and any byte up to 32, such as CR or LF, and leaves the leading ones.
    while (!texto.empty() && static_cast<unsigned char>(texto.back()) <= 32) {
        texto.remove_suffix(1);
    }
    return texto;
}

}  // namespace

std::string CampoFixo(std::string_view texto, std::size_t largura) {
    // Converting before resizing makes the width count Windows-1252 bytes, so a two-byte UTF-8
    // accent takes one position.
    std::string campo = Utf8ParaCp1252(texto);
    campo.resize(largura, ' ');
    return campo;
}

std::string CampoNumerico(std::int64_t valor, std::size_t largura) {
    // Negative counts become 0. A longer value keeps only its last `largura` digits: 1234 at width
    // 3 gives "234", and 7 at width 5 gives "00007".
    std::string digitos = std::to_string(valor < 0 ? 0 : valor);
    if (digitos.size() < largura) {
        digitos.insert(0, largura - digitos.size(), '0');
    }
    return digitos.substr(digitos.size() - largura);
}

std::string MontaLinhaIdentificacao(const TInfoIdentificacao& info) {
    std::string linha;
    linha.reserve(kTamanhoLinhaIdentificacao);
    linha += CampoFixo(info.TipoRegistro, 4);
    linha += CampoFixo(info.Versao, 3);
    linha += CampoFixo(info.CodigoTipo, 2);
    linha += CampoFixo(info.CodigoConteudo, 2);
    linha += DataHoraTexto(info.DataHoraGeracao);
    linha += CampoFixo(info.Cnpj, 14);
    linha += CampoFixo(info.Periodo, 6);
    linha += CampoFixo(info.IndicadorMovimento, 1);
    linha += CampoFixo(info.Nome, 60);
    linha += CampoFixo(info.CpfResponsavel, 11);
    // The name is cut to 55 bytes and then padded to 60, so layout positions 173-177 are always
    // spaces.
    linha += CampoFixo(Utf8ParaCp1252(info.NomeResponsavel).substr(0, 55), 60);
    linha += CampoFixo(info.Uf, 2);
    linha += CampoFixo(info.EstabIndustrial, 1);
    linha += CampoFixo(info.VariasIE, 1);
    linha += CampoFixo(info.IndSituacao, 2);
    linha += CampoFixo(info.DataEvento, 8);
    linha += CampoFixo(info.CnpjSucessora, 14);
    linha += CampoFixo(info.Retificadora, 1);
    linha += CampoFixo(info.ReciboOriginal, 26);
    linha += CampoNumerico(info.TotalAvisos, 15);
    linha += CampoNumerico(info.TotalErros, 15);
    // The control covers exactly the 262 bytes appended so far, with seed "0", which is what
    // LeLinhaIdentificacao recomputes.
    linha += CRC32Encadeado(linha, "0");
    return linha;
}

TInfoIdentificacao LeLinhaIdentificacao(std::string_view linha) {
    TInfoIdentificacao info;
    // The struct's defaults ("1000" and the program version) are cleared so that a rejected line
    // does not seem to carry them.
    info.TipoRegistro.clear();
    info.Versao.clear();
    // Each failure overwrites Erro, so only the last failed item remains.
    const auto falha = [&](const char* item) { info.Erro = std::string(kPrefixoErro) + item; };

    // Trimming first lets a line read with its CR/LF end still pass the 272-byte check.
    linha = Apara(linha);
    if (linha.size() != kTamanhoLinhaIdentificacao) {
        falha("Tamanho da linha de identificação é inválido!");
        return info;
    }
    // Positions as the layout counts them, from 1.
    const auto campo = [&](std::size_t inicio, std::size_t fim) { return linha.substr(inicio - 1, fim - inicio + 1); };
    const auto texto = [&](std::size_t inicio, std::size_t fim) { return Cp1252ParaUtf8(campo(inicio, fim)); };

    info.TipoRegistro = texto(1, 4);
    info.Versao = texto(5, 7);
    const auto versao = NumeroDe(campo(5, 7));
    // A bad version is recorded, but reading goes on, unlike a bad type code below, which stops
    // it.
    if (!versao || *versao < 300) {
        falha("Versão inválida!");
    }
    info.CodigoTipo = texto(8, 9);
    if (info.CodigoTipo != "01" && info.CodigoTipo != "21") {
        falha("Código de Tipo de Arquivo inválido!");
        return info;
    }
    info.CodigoConteudo = texto(10, 11);
    if (const auto quando = DataHoraDe(campo(12, 25))) {
        info.DataHoraGeracao = *quando;
    } else {
        falha("Data/Hora da geração do arquivo");
    }
    info.Cnpj = texto(26, 39);
    if (!TValidaNumeros::ValidaCNPJ(info.Cnpj)) {
        falha("CNPJ do declarante");
    }
    info.Periodo = texto(40, 45);
    const auto mes = NumeroDe(campo(40, 41));
    const auto ano = NumeroDe(campo(42, 45));
    // Period "mmaaaa" is compared as aaaamm: "012023" gives 2023*100+1 = 202301 >= 200001, so
    // anything before January 2000 fails.
    if (!mes || !ano || *ano * 100 + *mes < 200001) {
        falha("Período da declaração");
    }
    // The month gets its own check because "132023" would pass the period test.
    if (!mes || *mes < 1 || *mes > 12) {
        falha("Mês da declaração");
    }
    info.IndicadorMovimento = texto(46, 46);
    if (info.IndicadorMovimento != "0" && info.IndicadorMovimento != "1") {
        falha("Indicador de movimento");
    }
    info.Nome = Cp1252ParaUtf8(Apara(campo(47, 106)));
    info.CpfResponsavel = texto(107, 117);
    if (!TValidaNumeros::ValidaCPF(info.CpfResponsavel)) {
        falha("CPF do responsável");
    }
    // Only the 55 bytes that are written are read; 173-177 are padding and are skipped.
    info.NomeResponsavel = Cp1252ParaUtf8(AparaDireita(campo(118, 172)));
    info.Uf = texto(178, 179);
    info.EstabIndustrial = texto(180, 180);
    info.VariasIE = texto(181, 181);
    info.IndSituacao = texto(182, 183);
    info.DataEvento = texto(184, 191);
    info.CnpjSucessora = texto(192, 205);
    // A blank successor CNPJ is allowed; only a filled one must validate.
    if (!Apara(info.CnpjSucessora).empty() && !TValidaNumeros::ValidaCNPJ(info.CnpjSucessora)) {
        falha("CNPJ da empresa sucessora");
    }
    info.Retificadora = texto(206, 206);
    if (info.Retificadora != "0" && info.Retificadora != "1") {
        falha("Indicador de original/retificadora");
    }
    info.ReciboOriginal = std::string(Apara(campo(207, 232)));
    const auto avisos = NumeroDe(campo(233, 247));
    if (avisos) {
        info.TotalAvisos = *avisos;
    } else {
        falha("Total de avisos");
    }
    const auto erros = NumeroDe(campo(248, 262));
    if (erros) {
        info.TotalErros = *erros;
    } else {
        falha("Total de erros");
    }
    info.Controle = std::string(campo(263, 272));
    // The control is checked only when no field failed, so a field error is never replaced by the
    // hash message. It covers bytes 1-262 from seed "0", as MontaLinhaIdentificacao writes them.
    if (info.Erro.empty() && CRC32Encadeado(linha.substr(0, kTamanhoSemControle), "0") != info.Controle) {
        info.Erro = "Hash inválido!";
    }
    return info;
}

}  // namespace zot
