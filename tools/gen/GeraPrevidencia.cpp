// Pension-fund files: delimited, one month (PREVCOMPL$CSV), and fixed
// width, one year (PREVCOMPL$FIXO). Fields follow
// rules/regras/30-previdencia-complementar.sql.
#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

#include "Cadastros.h"
#include "Escrita.h"
#include "Falhas.h"
#include "Gerador.h"
#include "Numeros.h"

namespace zot::gerador {

namespace {

namespace fs = std::filesystem;

// Turns a 0-based plan index into a 1-based code: 0 gives "PL0001".
std::string Plano(std::uint64_t n) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "PL%04llu", static_cast<unsigned long long>(n + 1));
    return texto;
}

// Bounds the plan each participant draws and sizes the consolidated totals.
constexpr std::uint64_t kPlanos = 5;

// Holds one participant's register data, drawn once per series and reused on every line about
// them.
struct Participante {
    std::string cpf, pis, nome, uf;
    std::uint64_t plano;
    Data nascimento;
};

// The CPF comes from the series. The other fields are drawn in a fixed order, and the birth date
// falls 20*365 to 70*365 days before the reference date.
Participante NovoParticipante(Aleatorio& a, std::uint64_t serie, Data referencia) {
    const Cadastros& cad = Cadastros::Instancia();
    Participante p;
    p.cpf = CpfDaSerie(serie);
    p.pis = NovoPis(a);
    p.nome = cad.Pessoa(a);
    p.uf = a.Um(cad.ufs);
    p.plano = a.Abaixo(kPlanos);
    p.nascimento = MaisDias(referencia, -static_cast<int>(a.Entre(20 * 365, 70 * 365)));
    return p;
}

// A redemption or benefit: gross, tax at 15% (progressive table) or 10%
// (regressive), net.
struct Pagamento {
    std::int64_t bruto, irrf, liquido;
    bool regressivo;
};

// For example, a gross of 200000 taxed progressively gives 30000 tax and 170000 net; taxed
// regressively it gives 20000 and 180000.
Pagamento NovoPagamento(Aleatorio& a) {
    Pagamento p;
    p.bruto = a.Entre(100000, 10000000);
    p.regressivo = a.PorMil(500);
    p.irrf = Aliquota(p.bruto, p.regressivo ? 1000 : 1500);
    p.liquido = p.bruto - p.irrf;
    return p;
}

}  // namespace

// Needs a month from 1 to 12. It draws one participant per series until the contributions file
// reaches o.linhas.
std::vector<ArquivoGerado> GeraPrevidenciaCsv(const Opcoes& o) {
    if (o.mes < 1 || o.mes > 12) throw std::runtime_error("Informe o mês do período (--periodo AAAAMM).");
    const Data inicio = PrimeiroDia(o.ano, o.mes), fim = UltimoDia(o.ano, o.mes);
    const int dias = DiasEntre(inicio, fim);
    char nomeMes[16];
    // Gives the folder name: 2023 and 3 give "202303".
    std::snprintf(nomeMes, sizeof nomeMes, "%04d%02u", o.ano, o.mes);
    const fs::path pasta = o.pasta / nomeMes;
    fs::create_directories(pasta);

    Aleatorio a(o.semente, 20);
    Injetor dv(o, Falha::DigitoVerificador, 20), data(o, Falha::ForaDoPeriodo, 20), soma(o, Falha::Soma, 20),
        somaPagamento(o, Falha::Soma, 21);
    ArquivoSaida contrib(pasta / "contribuicoes.csv"), resgates(pasta / "resgates.csv");
    // The "cabecalho" mistake spells the third field name CPF_PARTICIPANTE instead of CPF_PARTIC.
    contrib.Linha(std::string(o.falhas.count(Falha::Cabecalho) ? "CNPJ_ESTAB;COD_PLANO;CPF_PARTICIPANTE;" : "CNPJ_ESTAB;COD_PLANO;CPF_PARTIC;") +
                  "NOME_PARTIC;DT_NASC;UF_PARTIC;COMPETENCIA;DT_PAGTO;TIPO_CONTRIB;VR_CONTR;VR_CARRE;VR_CONT_PF;VR_CARR_PF");
    resgates.Linha("CNPJ_ESTAB;COD_PLANO;CPF_PARTIC;NOME_PARTIC;DT_PAGTO;TIPO_RESG;REGIME_TRIB;VR_BRUTO;IRRF;VR_LIQ");
    const std::string competencia = MesAno(o.ano, o.mes);
    std::string l;
    for (std::uint64_t serie = 0; contrib.QtdLinhas() < o.linhas; ++serie) {
        const Participante p = NovoParticipante(a, serie, inicio);
        const std::string cpf = dv.Agora() ? ComDigitoErrado(p.cpf) : p.cpf;
        const Data pagamento = MaisDias(inicio, static_cast<int>(a.Abaixo(dias + 1)));
        const std::int64_t contribuicao = a.Entre(10000, 300000);
        // The participant's own contribution, and often the sponsor's.
        for (int tipo = 1; tipo <= 2; ++tipo) {
            // The sponsor line comes with PorMil(500) and is half the participant's amount.
            if (tipo == 2 && !a.PorMil(500)) break;
            const std::int64_t valor = tipo == 1 ? contribuicao : contribuicao / 2;
            // Loading is 2% (200): a value of 10000 gives 200.
            const std::int64_t carregamento = Aliquota(valor, 200);
            const Data quando = data.Agora() ? MaisDias(fim, 1 + static_cast<int>(a.Abaixo(10))) : pagamento;
            std::int64_t parteParticipante = tipo == 1 ? valor : 0;
            // Sets value + 1000 for either type, so the participant's part exceeds the
            // contribution.
            if (soma.Agora()) parteParticipante = valor + 1000;
            l = o.cnpj + ";" + Plano(p.plano) + ";" + cpf + ";" + p.nome + ";" + DataTexto(p.nascimento) + ";" +
                p.uf + ";" + competencia + ";" + DataTexto(quando) + ";" + std::to_string(tipo) + ";" +
                ValorComVirgula(valor) + ";" + ValorComVirgula(carregamento) + ";" +
                ValorComVirgula(parteParticipante) + ";" + ValorComVirgula(tipo == 1 ? carregamento : 0);
            contrib.Linha(l);
        }
        // Series 1 always gets a redemption, so resgates.csv has a data line once a second
        // participant is drawn. For that series PorMil is not called.
        if (serie == 1 || a.PorMil(30)) {
            Pagamento pg = NovoPagamento(a);
            if (somaPagamento.Agora()) pg.liquido += 5000;
            l = o.cnpj + ";" + Plano(p.plano) + ";" + cpf + ";" + p.nome + ";" +
                DataTexto(MaisDias(inicio, static_cast<int>(a.Abaixo(dias + 1)))) + ";" +
                std::to_string(a.Entre(1, 3)) + ";" + (pg.regressivo ? "R" : "P") + ";" + ValorComVirgula(pg.bruto) +
                ";" + ValorComVirgula(pg.irrf) + ";" + ValorComVirgula(pg.liquido);
            resgates.Linha(l);
        }
    }
    contrib.Fecha();
    resgates.Fecha();
    return {{pasta / "contribuicoes.csv", "PREVC$CTRB", contrib.QtdLinhas()},
            {pasta / "resgates.csv", "PREVC$RESG", resgates.QtdLinhas()}};
}

// Writes one year, ignoring the month: 13 lines per participant, or with o.consolidado the totals
// per plan and month.
std::vector<ArquivoGerado> GeraPrevidenciaFixo(const Opcoes& o) {
    const Data inicio = PrimeiroDia(o.ano, 1), fim = UltimoDia(o.ano, 12);
    const fs::path pasta = o.pasta / std::to_string(o.ano);
    fs::create_directories(pasta);

    Aleatorio a(o.semente, 30);
    Injetor dv(o, Falha::DigitoVerificador, 30), dvPis(o, Falha::DigitoVerificador, 31),
        data(o, Falha::ForaDoPeriodo, 30), soma(o, Falha::Soma, 30), curta(o, Falha::Tamanho, 30);
    const fs::path nomeContrib = pasta / (o.consolidado ? "contribuicoes_consolidadas.txt" : "contribuicoes.txt");
    ArquivoSaida contrib(nomeContrib), resgates(pasta / "resgates.txt");

    // Per plan and month (13: the yearly bonus), for the consolidated file.
    struct Total { std::int64_t participantes = 0, contr = 0, carre = 0, contPf = 0, carrPf = 0; };
    // Indexed by plan and then by month minus 1. It is filled in both modes but written only when
    // consolidated.
    std::array<std::array<Total, 13>, kPlanos> totais{};
    const std::uint64_t alvo = o.linhas;
    std::uint64_t contribuicoes = 0;
    std::string l;
    // contribuicoes counts every participant-month in both modes, and the check runs per
    // participant. So 1000 lines give 77 participants and 1001 lines, or their totals.
    for (std::uint64_t serie = 0; contribuicoes < alvo; ++serie) {
        const Participante p = NovoParticipante(a, serie, inicio);
        const std::string cpf = dv.Agora() ? ComDigitoErrado(p.cpf) : p.cpf;
        const std::string pis = dvPis.Agora() ? ComDigitoErrado(p.pis) : p.pis;
        const std::int64_t mensal = a.Entre(10000, 300000);
        for (unsigned mes = 1; mes <= 13; ++mes) {
            const Data pagamento = mes == 13 ? PrimeiroDia(o.ano, 12) : PrimeiroDia(o.ano, mes);
            // Monthly payments fall on the 10th (first day + 9), and month 13 on 20 December. The
            // mistake dates a payment five days after year end.
            const Data quando = data.Agora() ? MaisDias(fim, 5) : MaisDias(pagamento, 9 + (mes == 13 ? 10 : 0));
            const std::int64_t carregamento = Aliquota(mensal, 200);
            Total& t = totais[p.plano][mes - 1];
            ++t.participantes; t.contr += mensal; t.carre += carregamento; t.contPf += mensal; t.carrPf += carregamento;
            ++contribuicoes;
            if (o.consolidado) continue;
            l.clear();
            Texto(l, o.cnpj, 14); Texto(l, Plano(p.plano), 20); Texto(l, cpf, 11); Texto(l, pis, 11);
            Texto(l, p.nome, 60); Texto(l, MesAno(o.ano, mes), 6); DataFixa(l, quando); Texto(l, "1", 1);
            Centavos(l, mensal, 15); Centavos(l, carregamento, 15); Centavos(l, mensal, 15); Centavos(l, carregamento, 15);
            // Drops the last character for the "tamanho" mistake.
            if (curta.Agora()) l.pop_back();
            contrib.Linha(l);
        }
        if (serie == 1 || a.PorMil(30)) {
            Pagamento pg = NovoPagamento(a);
            if (soma.Agora()) pg.liquido += 5000;
            l.clear();
            Texto(l, o.cnpj, 14); Texto(l, Plano(p.plano), 20); Texto(l, cpf, 11); Texto(l, p.nome, 60);
            // The redemption date falls 0 to 359 days after 1 January.
            DataFixa(l, MaisDias(inicio, static_cast<int>(a.Abaixo(360)))); Texto(l, std::to_string(a.Entre(1, 3)), 1);
            Centavos(l, pg.bruto, 15); Centavos(l, pg.irrf, 15); Centavos(l, pg.liquido, 15);
            resgates.Linha(l);
        }
    }
    // At most 5 plans times 13 months, that is 65 lines, with empty cells skipped.
    if (o.consolidado) {
        for (std::uint64_t plano = 0; plano < kPlanos; ++plano)
            for (unsigned mes = 1; mes <= 13; ++mes) {
                const Total& t = totais[plano][mes - 1];
                if (t.participantes == 0) continue;
                l.clear();
                Texto(l, o.cnpj, 14); Texto(l, Plano(plano), 20); Texto(l, MesAno(o.ano, mes), 6);
                Inteiro(l, t.participantes, 7); Centavos(l, t.contr, 15); Centavos(l, t.carre, 15);
                Centavos(l, t.contPf, 15); Centavos(l, t.carrPf, 15);
                contrib.Linha(l);
            }
    }
    contrib.Fecha();
    resgates.Fecha();
    return {{nomeContrib, o.consolidado ? "PREVF$CTRC" : "PREVF$CTRB", contrib.QtdLinhas()},
            {pasta / "resgates.txt", "PREVF$RESG", resgates.QtdLinhas()}};
}

}  // namespace zot::gerador
