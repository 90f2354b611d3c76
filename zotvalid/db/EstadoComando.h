#pragma once
// Inside the layer: the state behind a Comando handle, and the message
// formats it shares with the reading of columns (ColunaComando.cpp).
#include "db/Comando.h"
#include "db/Sessao.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zot {

namespace mensagem_firebird {

using namespace std::chrono;

// ---- Dates: days since 17 November 1858; times in tenths of a millisecond.

inline constexpr local_days kOrigemDatas{year{1858} / November / 17};
inline constexpr std::int64_t kMicrossegundosPorUnidade = 100;

inline ISC_DATE CodificaData(local_days dia) {
    return static_cast<ISC_DATE>((dia - kOrigemDatas).count());
}

inline local_days DecodificaData(ISC_DATE data) {
    return kOrigemDatas + days{data};
}

inline ISC_TIMESTAMP CodificaDataHora(DataHora momento) {
    const local_days dia = floor<days>(momento);
    const auto desdeMeiaNoite = momento - dia;
    return {CodificaData(dia), static_cast<ISC_TIME>(desdeMeiaNoite.count() / kMicrossegundosPorUnidade)};
}

inline DataHora DecodificaDataHora(ISC_TIMESTAMP momento) {
    return DataHora{DecodificaData(momento.timestamp_date)} +
           microseconds{static_cast<std::int64_t>(momento.timestamp_time) * kMicrossegundosPorUnidade};
}

// ---- Values and message fields ------------------------------------------------

enum class TipoValor : unsigned char { Texto, Bytes, Inteiro16, Inteiro32, Inteiro64, Real, Data, DataHora };

// The value of one parameter, kept between executions.
struct ValorParametro {
    bool nulo = true;
    TipoValor tipo = TipoValor::Texto;
    std::int64_t inteiro = 0;
    double real = 0;
    ISC_TIMESTAMP momento{};  // a date uses timestamp_date only
    std::string bytes;        // text and BLOB contents; the capacity is reused
};

// How one value travels in a message to or from the engine.
struct Campo {
    unsigned tipo = 0;
    int subtipo = 0;
    int escala = 0;
    unsigned comprimento = 0;
    unsigned conjunto = 0;
    unsigned deslocamento = 0;
    unsigned deslocamentoNulo = 0;

    bool MesmoFormato(const Campo& outro) const {
        return tipo == outro.tipo && subtipo == outro.subtipo && escala == outro.escala &&
               comprimento == outro.comprimento && conjunto == outro.conjunto;
    }
};

inline constexpr unsigned kConjuntoNenhum = 0;   // NONE
inline constexpr unsigned kConjuntoOctetos = 1;  // OCTETS
inline constexpr unsigned kLimiteVarying = 32765;
inline constexpr unsigned kPassoVarying = 64;    // text fields grow in steps to spare rebuilds

inline bool EhTexto(unsigned tipo) {
    return tipo == SQL_TEXT || tipo == SQL_VARYING;
}

[[noreturn]] inline void FalhaDeUso(const std::string& mensagem) {
    throw std::logic_error(mensagem);
}

template <class T>
T Le(const unsigned char* origem) {
    T valor;
    std::memcpy(&valor, origem, sizeof valor);
    return valor;
}

template <class T>
void Escreve(unsigned char* destino, T valor) {
    std::memcpy(destino, &valor, sizeof valor);
}

// Reads the fields of a message description (and their names, when `nomes`
// is given). False at the first call that fails; its error is in `status`.
bool DescreveCampos(Firebird::IMessageMetadata* meta, StatusFirebird& status, std::vector<Campo>& campos,
                    std::vector<std::string>* nomes);

// Sizes `mensagem` (8-byte units keep it aligned) for a description; false
// when the engine fails, its error in `status`.
bool DimensionaMensagem(Firebird::IMessageMetadata* meta, StatusFirebird& status,
                        std::vector<std::uint64_t>& mensagem);

}  // namespace mensagem_firebird

// ---- The statement's state ----------------------------------------------------

struct EstadoComando {
    explicit EstadoComando(std::shared_ptr<EstadoTransacao> t) : transacao(std::move(t)) {
        transacao->comandos.push_back(this);
    }
    ~EstadoComando() {
        FechaCursor(*this);
        LiberaInstrucao(*this);
        auto& lista = transacao->comandos;
        lista.erase(std::remove(lista.begin(), lista.end(), this), lista.end());
    }
    EstadoComando(const EstadoComando&) = delete;
    EstadoComando& operator=(const EstadoComando&) = delete;

    Sessao& sessao() const { return *transacao->sessao; }
    StatusFirebird& status() const { return transacao->sessao->status; }

    std::shared_ptr<EstadoTransacao> transacao;
    std::string sql;
    Firebird::IStatement* instrucao = nullptr;
    TipoComando tipo = TipoComando::Outro;
    bool temCursor = false;
    Firebird::IResultSet* cursor = nullptr;
    bool consultaTerminada = false;  // the last cursor reached its end
    bool temLinha = false;

    // Parameters: values by name, message fields by "?" position.
    std::vector<std::string> nomes;
    std::vector<mensagem_firebird::ValorParametro> valores;
    std::vector<std::size_t> parametroDaPosicao;
    std::vector<mensagem_firebird::Campo> descritos;  // as the engine described them
    std::vector<mensagem_firebird::Campo> campos;     // as they are sent
    Firebird::IMessageMetadata* metaEntrada = nullptr;
    std::vector<std::uint64_t> entrada;  // 8-byte units keep the message aligned

    // Columns, as the engine described them.
    std::vector<std::string> nomesColunas;
    std::vector<mensagem_firebird::Campo> colunas;
    Firebird::IMessageMetadata* metaSaida = nullptr;
    std::vector<std::uint64_t> saida;

    unsigned char* Entrada() { return reinterpret_cast<unsigned char*>(entrada.data()); }
    const unsigned char* Saida() const { return reinterpret_cast<const unsigned char*>(saida.data()); }
    unsigned char* Saida() { return reinterpret_cast<unsigned char*>(saida.data()); }

    ResultadoBanco<void> Prepara(std::string_view texto);
    ResultadoBanco<void> Executa();
    ResultadoBanco<bool> Proxima();
    ResultadoBanco<void> AjustaEntrada();
    ResultadoBanco<void> EscreveEntrada();
    ResultadoBanco<ISC_QUAD> CriaBlob(std::string_view bytes);
    ResultadoBanco<std::string> LeBlob(ISC_QUAD id) const;
    ResultadoBanco<void> LeMetadados();

    mensagem_firebird::ValorParametro& Valor(std::size_t indice) {
        if (indice >= valores.size())
            mensagem_firebird::FalhaDeUso("Parâmetro " + std::to_string(indice) + " inexistente em: " + sql);
        return valores[indice];
    }
    const mensagem_firebird::Campo& ColunaAtual(std::size_t indice) const {
        if (indice >= colunas.size())
            mensagem_firebird::FalhaDeUso("Coluna " + std::to_string(indice) + " inexistente em: " + sql);
        if (!temLinha) mensagem_firebird::FalhaDeUso("Não há linha atual em: " + sql);
        return colunas[indice];
    }
};

}  // namespace zot
