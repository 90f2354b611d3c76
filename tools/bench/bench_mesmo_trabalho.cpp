// The engine doing a validation's database work by itself: the references
// of tools/bench/validar.sh.
//
//   bench_mesmo_trabalho PASTA_PROGRAMA BANCO_VALIDADO ID_TIPO DATA_INICIAL DATA_FINAL
//
// BANCO_VALIDADO is the database that "zotvalid --manter validar" left of
// one period or one NORVA file; PASTA_PROGRAMA the program folder of that
// run (its regras30.dat); the dates (aaaa-mm-dd) are the period's. From the
// rules database the tool takes the type's model database, as a validation
// does, and into a copy of it puts the rows the validation stored, each
// record table's rows in a scratch table COPIA$n of the same columns, in the
// order of the file. Then, each in its own copy of that database and timed
// by the clock and by the process's CPU time (the embedded engine works
// inside this process):
//
//   1. bare insert: EXECUTE BLOCK loops inserting the same rows into the
//      same record tables, one transaction;
//   2. record procedures: EXECUTE BLOCK loops calling each record's SP_
//      procedure with the same values, in file order, as the importer calls
//      it (a record the importer inserts directly is inserted), then, for a
//      NORVA file, SP_9999, and the summary rows of the files, one
//      transaction, as the import of a file;
//   3. the type's final procedure (PROCEDIMENTO_FINAL), a transaction of its
//      own, as the run does.
//
// A NORVA file's records are replayed table after table (in the order of
// the records in the layout, CFG_IMPORTACAO.ORDEM), not line by line: a record only looks back at
// records of other codes stored before it, so the procedures find the same.
// The findings are compared with those of the validation. The last line,
// "medidas:", carries the figures for the script. Build it in the release
// preset; the scratch databases are removed at the end.
#include "Cronometro.h"
#include "db/Comando.h"
#include "db/Conexao.h"
#include "db/Script.h"
#include "db/Transacao.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace zot;

namespace {

namespace fs = std::filesystem;

using bench::Cronometro;
using bench::Tempos;

[[noreturn]] void Encerra(const std::string& texto) {
    std::fprintf(stderr, "%s\n", texto.c_str());
    std::exit(1);
}

template <class R>
auto Exige(R&& resultado, const std::string& oque) {
    if (!resultado) Encerra(oque + ": " + resultado.erro().texto);
    if constexpr (!std::is_same_v<std::decay_t<R>, ResultadoBanco<void>>) return std::move(resultado.valor());
}

ParametrosConexao Parametros(const fs::path& banco) {
    ParametrosConexao p;
    p.banco = banco.string();
    p.usuario = "SYSDBA";
    return p;
}

std::string Aspas(const std::string& texto) {
    std::string r = "'";
    for (char c : texto) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}

// Every row of a query, each column as text (NULL as std::nullopt).
using Linha = std::vector<std::optional<std::string>>;

std::vector<Linha> Consulta(Transacao& transacao, const std::string& sql) {
    Comando consulta(transacao);
    Exige(consulta.Prepara(sql), sql);
    Exige(consulta.Executa(), sql);
    std::vector<Linha> linhas;
    while (Exige(consulta.Proxima(), sql)) {
        Linha linha;
        for (std::size_t i = 0; i < consulta.NumeroColunas(); ++i) {
            const auto coluna = consulta.Coluna(i);
            linha.push_back(coluna.Nula() ? std::nullopt : std::optional<std::string>(coluna.Texto()));
        }
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

std::string Aparado(const std::optional<std::string>& texto) {
    if (!texto) return {};
    const auto inicio = texto->find_first_not_of(' ');
    if (inicio == std::string::npos) return {};
    return texto->substr(inicio, texto->find_last_not_of(' ') - inicio + 1);
}

// A column of a record table, with its SQL type as a column definition.
struct Coluna {
    std::string nome;
    std::string tipo;
};

// The columns of a table, in their order, read from the database's own
// description.
std::vector<Coluna> ColunasDe(Transacao& transacao, const std::string& tabela) {
    const auto linhas = Consulta(
        transacao,
        "SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, "
        "F.RDB$CHARACTER_LENGTH, TRIM(CS.RDB$CHARACTER_SET_NAME) "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
        "WHERE RF.RDB$RELATION_NAME = " + Aspas(tabela) + " ORDER BY RF.RDB$FIELD_POSITION");
    std::vector<Coluna> colunas;
    for (const Linha& l : linhas) {
        const int tipo = std::stoi(*l[1]);
        const int escala = l[2] ? std::stoi(*l[2]) : 0;
        const std::string precisao = l[3] ? *l[3] : "18";
        const std::string comprimento = l[4] ? *l[4] : "1";
        const std::string conjunto = l[5] ? " CHARACTER SET " + *l[5] : "";
        std::string definicao;
        if ((tipo == 7 || tipo == 8 || tipo == 16) && escala < 0)
            definicao = "NUMERIC(" + precisao + ", " + std::to_string(-escala) + ")";
        else if (tipo == 7) definicao = "SMALLINT";
        else if (tipo == 8) definicao = "INTEGER";
        else if (tipo == 16) definicao = "BIGINT";
        else if (tipo == 10) definicao = "FLOAT";
        else if (tipo == 27) definicao = "DOUBLE PRECISION";
        else if (tipo == 12) definicao = "DATE";
        else if (tipo == 13) definicao = "TIME";
        else if (tipo == 35) definicao = "TIMESTAMP";
        else if (tipo == 14) definicao = "CHAR(" + comprimento + ")" + conjunto;
        else if (tipo == 37) definicao = "VARCHAR(" + comprimento + ")" + conjunto;
        else Encerra("tipo de coluna " + std::to_string(tipo) + " de " + tabela + " não previsto");
        colunas.push_back({Aparado(l[0]), definicao});
    }
    return colunas;
}

bool TemColuna(const std::vector<Coluna>& colunas, const std::string& nome) {
    return std::any_of(colunas.begin(), colunas.end(), [&](const Coluna& c) { return c.nome == nome; });
}

// One record type whose lines the validation stored.
struct Registro {
    std::string id;           // ID_REGISTRO
    std::string nome;         // table and procedure name: the record code for NORVA
    char salvar = ' ';        // "T" inserted by the importer, "P" through SP_<nome>
    std::string tabela;       // where the rows are: <nome>, or where SP_<nome> stores them
    std::vector<Coluna> colunas;
    std::string copia;        // COPIA$n
    long linhas = 0;
    long long ordem = 0;      // NORVA: ORDEM of the record; otherwise its first file
};

// The table the procedure of a record stores into, when it is not named
// after the record (SP_0000 stores the opening record in ESTABELECIMENTO).
std::string TabelaDoProcedimento(Transacao& transacao, const std::string& procedimento) {
    Comando fonte(transacao);
    Exige(fonte.Prepara("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = " +
                        Aspas(procedimento)),
          procedimento);
    Exige(fonte.Executa(), procedimento);
    if (!Exige(fonte.Proxima(), procedimento)) Encerra("procedimento " + procedimento + " não encontrado");
    const std::string texto = Exige(fonte.Coluna(std::size_t{0}).LeBlob(), procedimento);
    for (std::size_t p = texto.find("INSERT INTO "); p != std::string::npos; p = texto.find("INSERT INTO ", p + 1)) {
        const std::size_t inicio = p + 12;
        const std::string tabela = texto.substr(inicio, texto.find_first_of(" (\n", inicio) - inicio);
        if (tabela != "TAB_VALIDACAO") return tabela;
    }
    Encerra(procedimento + " não insere em tabela alguma");
}

std::string Lista(const std::vector<Coluna>& colunas, const std::string& prefixo) {
    std::string lista;
    for (const Coluna& c : colunas) lista += (lista.empty() ? "" : ", ") + prefixo + c.nome;
    return lista;
}

// A loop over the rows of a record's copy, in file order, with one variable
// per column (named after it); `corpo` runs for each row.
std::string Laco(const Registro& r, const std::string& corpo) {
    std::string declaracoes;
    for (const Coluna& c : r.colunas) declaracoes += "DECLARE " + c.nome + " " + c.tipo + ";\n";
    return "EXECUTE BLOCK RETURNS (ERROS INTEGER, AVISOS INTEGER) AS\n" + declaracoes +
           "DECLARE E INTEGER;\nDECLARE A INTEGER;\nBEGIN\n  ERROS = 0;\n  AVISOS = 0;\n"
           "  FOR SELECT " + Lista(r.colunas, "") + " FROM " + r.copia + " INTO " + Lista(r.colunas, ":") +
           " DO\n  BEGIN\n" + corpo + "  END\n  SUSPEND;\nEND";
}

std::string Insercao(const Registro& r) {
    return "    INSERT INTO " + r.tabela + " (" + Lista(r.colunas, "") + ") VALUES (" + Lista(r.colunas, ":") +
           ");\n";
}

// The call the importer makes: the procedure's parameters by name, the
// period dates as the run gives them.
std::string Chamada(Transacao& transacao, const Registro& r, const std::string& dataInicial,
                    const std::string& dataFinal) {
    const auto parametros = Consulta(transacao, "SELECT RDB$PARAMETER_NAME FROM RDB$PROCEDURE_PARAMETERS "
                                                "WHERE RDB$PROCEDURE_NAME = " + Aspas("SP_" + r.nome) +
                                                    " AND RDB$PARAMETER_TYPE = 0 ORDER BY RDB$PARAMETER_NUMBER");
    std::string valores;
    for (const Linha& p : parametros) {
        const std::string nome = Aparado(p[0]);
        std::string valor;
        if (nome == "DATA_INICIAL") valor = "DATE " + Aspas(dataInicial);
        else if (nome == "DATA_FINAL") valor = "DATE " + Aspas(dataFinal);
        else if (TemColuna(r.colunas, nome)) valor = ":" + nome;
        else Encerra("SP_" + r.nome + ": a tabela " + r.tabela + " não guarda o parâmetro " + nome);
        valores += (valores.empty() ? "" : ", ") + valor;
    }
    return "    SELECT FIRST 1 QTD_ERROS, QTD_AVISOS FROM SP_" + r.nome + "(" + valores + ") INTO :E, :A;\n"
           "    ERROS = ERROS + COALESCE(E, 0);\n    AVISOS = AVISOS + COALESCE(A, 0);\n";
}

struct Contagem {
    long long erros = 0;
    long long avisos = 0;
};

Contagem SomaLinhas(Transacao& transacao, const std::string& sql) {
    Contagem soma;
    for (const Linha& l : Consulta(transacao, sql)) {
        soma.erros += l[l.size() - 2] ? std::stoll(*l[l.size() - 2]) : 0;
        soma.avisos += l[l.size() - 1] ? std::stoll(*l[l.size() - 1]) : 0;
    }
    return soma;
}

void Imprime(const char* nome, Tempos t, std::optional<Contagem> achados = std::nullopt) {
    std::printf("%-34s relógio %7.2f s   CPU %7.2f s", nome, t.relogio, t.cpu);
    if (achados) std::printf("   (%lld erros, %lld avisos)", achados->erros, achados->avisos);
    std::printf("\n");
}

// Findings per message number, as "ID_MSG TP_MSG quantity".
std::vector<Linha> Achados(Transacao& transacao) {
    return Consulta(transacao,
                    "SELECT ID_MSG, TP_MSG, COUNT(*) FROM TAB_VALIDACAO GROUP BY ID_MSG, TP_MSG ORDER BY 1, 2");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "uso: %s PASTA_PROGRAMA BANCO_VALIDADO ID_TIPO DATA_INICIAL DATA_FINAL\n", argv[0]);
        return 2;
    }
    const fs::path pastaPrograma = argv[1];
    const fs::path validado = argv[2];
    const std::string tipo = argv[3], dataInicial = argv[4], dataFinal = argv[5];
    const fs::path pasta = validado.parent_path() / ("mesmo_trabalho_" + std::to_string(::getpid()));
    fs::create_directories(pasta);

    // The model, its final procedure and the record types, from the rules.
    Conexao regras = Exige(Conexao::Conecta(Parametros(pastaPrograma / "regras30.dat")), "regras");
    Transacao leRegras(regras, kTransacaoLeitura);
    Exige(leRegras.Inicia(), "regras");
    const auto tipos = Consulta(leRegras, "SELECT BASE_MODELO, PROCEDIMENTO_FINAL, TIPO_VALIDACAO FROM CFG_TIPOS "
                                          "WHERE ID_TIPO = " + Aspas(tipo));
    if (tipos.empty()) Encerra("tipo " + tipo + " não encontrado");
    const std::string modelo = Aparado(tipos[0][0]), nomeFinal = Aparado(tipos[0][1]);
    const bool norva = Aparado(tipos[0][2]) == "1";
    {
        Comando conteudo(leRegras);
        Exige(conteudo.Prepara("SELECT CONTEUDO FROM TAB_BASES WHERE CODIGO = " + Aspas(modelo)), "modelo");
        Exige(conteudo.Executa(), "modelo");
        if (!Exige(conteudo.Proxima(), "modelo")) Encerra("modelo " + modelo + " não encontrado");
        const std::string imagem = Exige(conteudo.Coluna(std::size_t{0}).LeBlob(), "modelo");
        std::ofstream(pasta / "preparado.fdb", std::ios::binary).write(imagem.data(), imagem.size());
    }

    Conexao banco = Exige(Conexao::Conecta(Parametros(validado)), "banco validado");
    Transacao leBanco(banco, kTransacaoLeitura);
    Exige(leBanco.Inicia(), "banco validado");
    const std::string filtro =
        norva ? "ID_REGISTRO STARTING WITH " + Aspas("NORVA$" + tipo.substr(5, 3) + "$")
              : "ID_REGISTRO IN (SELECT ID_REGISTRO FROM TAB_RESUMO)";
    std::vector<std::string> idsRegistro;
    if (norva) {
        for (const Linha& l : Consulta(leRegras, "SELECT ID_REGISTRO FROM CFG_IMPORTACAO WHERE " + filtro))
            idsRegistro.push_back(Aparado(l[0]));
    } else {
        for (const Linha& l : Consulta(leBanco, "SELECT DISTINCT ID_REGISTRO FROM TAB_RESUMO"))
            idsRegistro.push_back(Aparado(l[0]));
    }

    Conexao preparado = Exige(Conexao::Conecta(Parametros(pasta / "preparado.fdb")), "cópia do modelo");
    std::vector<Registro> registros;
    std::vector<std::string> encerramentos;  // "E" records: SP_9999
    {
        Transacao ddl(preparado, kTransacaoLeituraConfirmada);
        Exige(ddl.Inicia(), "cópia do modelo");
        for (const std::string& id : idsRegistro) {
            const auto cfg = Consulta(leRegras, "SELECT TP_REGISTRO, SALVAR_REGISTROS, ORDEM FROM CFG_IMPORTACAO WHERE "
                                                "ID_REGISTRO = " + Aspas(id));
            if (cfg.empty()) continue;
            Registro r;
            r.id = id;
            r.nome = id.starts_with("NORVA") ? id.substr(10, 4) : id;
            const std::string salvar = Aparado(cfg[0][1]);
            r.salvar = salvar.empty() ? ' ' : salvar[0];
            if (r.salvar != 'P' && r.salvar != 'T') continue;
            if (Aparado(cfg[0][0]) == "E") {
                encerramentos.push_back("SP_" + r.nome);
                continue;
            }
            r.tabela = r.nome;
            r.colunas = ColunasDe(ddl, r.tabela);
            if (r.colunas.empty() && r.salvar == 'P') {
                r.tabela = TabelaDoProcedimento(ddl, "SP_" + r.nome);
                r.colunas = ColunasDe(ddl, r.tabela);
            }
            r.linhas = std::stol(*Consulta(leBanco, "SELECT COUNT(*) FROM " + r.tabela)[0][0]);
            if (r.linhas == 0) continue;
            const auto ordem = norva ? cfg[0][2]
                                     : Consulta(leBanco, "SELECT MIN(ID_ARQUIVO) FROM TAB_RESUMO WHERE ID_REGISTRO = " +
                                                             Aspas(id))[0][0];
            r.ordem = ordem ? std::stoll(*ordem) : 0;
            registros.push_back(std::move(r));
        }
        std::sort(registros.begin(), registros.end(),
                  [](const Registro& a, const Registro& b) { return a.ordem < b.ordem; });
        for (std::size_t i = 0; i < registros.size(); ++i) {
            Registro& r = registros[i];
            r.copia = "COPIA$" + std::to_string(i + 1);
            std::string definicao;
            for (const Coluna& c : r.colunas) definicao += (definicao.empty() ? "" : ", ") + c.nome + " " + c.tipo;
            Exige(ExecutaSql(ddl, "CREATE TABLE " + r.copia + " (" + definicao + ")"), r.copia);
        }
        Exige(ddl.Confirma(), "cópia do modelo");
    }

    // The stored rows into the copies, in file order; the NORVA parameters.
    long total = 0;
    {
        Transacao copia(preparado, kTransacaoLeituraConfirmada);
        Exige(copia.Inicia(), "cópia das linhas");
        for (const Registro& r : registros) {
            std::string colunas, marcas;
            for (const Coluna& c : r.colunas) {
                colunas += (colunas.empty() ? "" : ", ") + ("CAST(" + c.nome + " AS VARCHAR(400))");
                marcas += marcas.empty() ? "?" : ", ?";
            }
            const std::string ordem = !TemColuna(r.colunas, "NUM_LINHA")  ? ""
                                      : TemColuna(r.colunas, "ID_ARQUIVO") ? " ORDER BY ID_ARQUIVO, NUM_LINHA"
                                                                           : " ORDER BY NUM_LINHA";
            Comando le(leBanco);
            Exige(le.Prepara("SELECT " + colunas + " FROM " + r.tabela + ordem), r.tabela);
            Comando grava(copia);
            Exige(grava.Prepara("INSERT INTO " + r.copia + " VALUES (" + marcas + ")"), r.copia);
            Exige(le.Executa(), r.tabela);
            while (Exige(le.Proxima(), r.tabela)) {
                for (std::size_t i = 0; i < r.colunas.size(); ++i) {
                    const auto valor = le.Coluna(i);
                    if (valor.Nula()) grava.Parametro(i).DefineNulo();
                    else grava.Parametro(i).DefineTexto(valor.Texto());
                }
                Exige(grava.Executa(), r.copia);
            }
            total += r.linhas;
        }
        const auto criticas = Consulta(leBanco, "SELECT NORVA_INFO_FPG, NORVA_INFO_CTB, NORVA_INFO_OP FROM TAB_CRITICAS");
        if (!criticas.empty()) {
            Exige(ExecutaSql(copia, "UPDATE TAB_CRITICAS SET NORVA_INFO_FPG = " + Aspas(Aparado(criticas[0][0])) +
                                        ", NORVA_INFO_CTB = " + Aspas(Aparado(criticas[0][1])) +
                                        ", NORVA_INFO_OP = " + Aspas(Aparado(criticas[0][2]))),
                  "TAB_CRITICAS");
        }
        Exige(copia.Confirma(), "cópia das linhas");
    }
    Exige(preparado.Desconecta(), "cópia do modelo");
    std::printf("%ld linhas guardadas em %zu tabelas de registro\n", total, registros.size());
    fs::copy_file(pasta / "preparado.fdb", pasta / "insercao.fdb");
    fs::copy_file(pasta / "preparado.fdb", pasta / "trabalho.fdb");

    // 1. The same rows into the same tables.
    Tempos insercao;
    {
        Conexao conexao = Exige(Conexao::Conecta(Parametros(pasta / "insercao.fdb")), "inserção");
        Transacao transacao(conexao, kTransacaoLeituraConfirmada);
        const Cronometro cronometro;
        Exige(transacao.Inicia(), "inserção");
        // A selectable block runs as its rows are fetched.
        for (const Registro& r : registros) SomaLinhas(transacao, Laco(r, Insercao(r)));
        Exige(transacao.Confirma(), "inserção");
        insercao = cronometro.Medido();
    }
    Imprime("inserção pura (mesmas linhas):", insercao);

    // 2. The record procedures with the same values, then the closing record.
    Conexao trabalho = Exige(Conexao::Conecta(Parametros(pasta / "trabalho.fdb")), "procedimentos");
    Tempos procedimentos, encerramento, procedimentoFinal;
    Contagem achadosRegistros, achadosEncerramento, achadosFinal;
    {
        Transacao transacao(trabalho, kTransacaoLeituraConfirmada);
        const Cronometro cronometro;
        Exige(transacao.Inicia(), "procedimentos");
        for (const Registro& r : registros) {
            const std::string corpo = r.salvar == 'P' ? Chamada(transacao, r, dataInicial, dataFinal) : Insercao(r);
            const Contagem c = SomaLinhas(transacao, Laco(r, corpo));
            achadosRegistros.erros += c.erros;
            achadosRegistros.avisos += c.avisos;
        }
        procedimentos = cronometro.Medido();
        const Cronometro doEncerramento;
        for (const std::string& sp : encerramentos) {
            const Contagem c = SomaLinhas(transacao, "SELECT QTD_ERROS, QTD_AVISOS FROM " + sp);
            achadosEncerramento.erros += c.erros;
            achadosEncerramento.avisos += c.avisos;
        }
        encerramento = doEncerramento.Medido();
        for (const Linha& l : Consulta(leBanco, "SELECT ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS "
                                                "FROM TAB_RESUMO ORDER BY ID_ARQUIVO")) {
            std::string valores;
            for (const auto& v : l) valores += (valores.empty() ? "" : ", ") + (v ? Aspas(*v) : std::string("NULL"));
            Exige(ExecutaSql(transacao, "INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, "
                                        "QTD_LINHAS) VALUES (" + valores + ")"),
                  "TAB_RESUMO");
        }
        Exige(transacao.Confirma(), "procedimentos");
    }
    Imprime("procedimentos de registro:", procedimentos, achadosRegistros);
    if (!encerramentos.empty()) Imprime("encerramento (SP_9999):", encerramento, achadosEncerramento);

    // 3. The final procedure of the type.
    if (!nomeFinal.empty()) {
        Transacao transacao(trabalho, kTransacaoLeituraConfirmada);
        const Cronometro cronometro;
        Exige(transacao.Inicia(), "procedimento final");
        achadosFinal = SomaLinhas(transacao, "SELECT REGISTRO, QTD_ERROS, QTD_AVISOS FROM " + nomeFinal + "(DATE " +
                                                 Aspas(dataInicial) + ", DATE " + Aspas(dataFinal) + ", 'N')");
        Exige(transacao.Confirma(), "procedimento final");
        procedimentoFinal = cronometro.Medido();
        Imprime(("procedimento final (" + nomeFinal + "):").c_str(), procedimentoFinal, achadosFinal);
    }
    const Tempos mesmoTrabalho{procedimentos.relogio + encerramento.relogio + procedimentoFinal.relogio,
                               procedimentos.cpu + encerramento.cpu + procedimentoFinal.cpu};
    Imprime("mesmo trabalho (soma):", mesmoTrabalho);

    // The findings of the procedures against those of the validation, which
    // also holds the findings of the field rules.
    {
        Transacao le(trabalho, kTransacaoLeitura);
        Exige(le.Inicia(), "achados");
        const auto nossos = Achados(le), daValidacao = Achados(leBanco);
        auto texto = [](const std::vector<Linha>& linhas) {
            std::string t;
            for (const Linha& l : linhas) t += " " + *l[0] + *l[1] + "×" + *l[2];
            return t.empty() ? std::string(" nenhum") : t;
        };
        std::printf("achados do mesmo trabalho:%s\nachados da validação:     %s\n", texto(nossos).c_str(),
                    texto(daValidacao).c_str());
        Exige(le.Confirma(), "achados");
    }
    Exige(trabalho.Desconecta(), "procedimentos");
    Exige(banco.Desconecta(), "banco validado");
    Exige(regras.Desconecta(), "regras");
    std::printf("medidas: linhas %ld insercao %.3f %.3f trabalho %.3f %.3f final %.3f %.3f\n", total,
                insercao.relogio, insercao.cpu, mesmoTrabalho.relogio, mesmoTrabalho.cpu,
                procedimentoFinal.relogio + encerramento.relogio, procedimentoFinal.cpu + encerramento.cpu);
    fs::remove_all(pasta);
    return 0;
}
