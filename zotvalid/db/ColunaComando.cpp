// Reading the columns of the current row.
#include "db/EstadoComando.h"

#include "common/UnitUtils.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zot {

using namespace mensagem_firebird;

// Looks the name up by this column's index in the statement state's list of names, so it works
// whether or not a row has been fetched.
const std::string& ColunaComando::Nome() const {
    return estado_->nomesColunas.at(indice_);
}

bool ColunaComando::Nula() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    // The null indicator is a 16-bit value at its own offset in the output message; any nonzero
    // value there means NULL.
    return Le<ISC_SHORT>(estado_->Saida() + c.deslocamentoNulo) != 0;
}

namespace {

// Bytes per character of a character set, as messages size text fields.
unsigned BytesPorCaractere(unsigned conjunto) {
    // Messages size a text field in bytes at the set's widest character, so a CHAR(5) column in
    // set 4 takes 20 bytes; Texto divides by this to learn how many characters the field holds.
    switch (conjunto) {
        case 3: return 3;  // UNICODE_FSS
        case 4: return 4;  // UTF8
        default: return 1;
    }
}

// Declared noreturn so that the switches below need no return after their default case.
[[noreturn]] void TipoIncompativel(const ColunaComando& coluna, const char* pedido) {
    FalhaDeUso("A coluna " + coluna.Nome() + " não pode ser lida como " + pedido + ".");
}

// An integer column without decimals, widened to 64 bits.
std::int64_t LeInteiro(const ColunaComando& coluna, const Campo& c, const unsigned char* valor, const char* pedido) {
    // A column with a scale, such as NUMERIC(9,2), stores hundredths; reading it as a plain
    // integer would be off by that factor, so it is refused.
    if (c.escala != 0) TipoIncompativel(coluna, pedido);
    switch (c.tipo) {
        case SQL_SHORT: return Le<ISC_SHORT>(valor);
        case SQL_LONG: return Le<ISC_LONG>(valor);
        case SQL_INT64: return Le<ISC_INT64>(valor);
        default: TipoIncompativel(coluna, pedido);
    }
}

template <class T>
T LeInteiroEstreito(const ColunaComando& coluna, const Campo& c, const unsigned char* valor, const char* pedido) {
    const std::int64_t lido = LeInteiro(coluna, c, valor, pedido);
    // Checked after widening, so reading 40000 from a 32-bit column as 16 bits throws
    // std::out_of_range instead of wrapping.
    if (lido < std::numeric_limits<T>::min() || lido > std::numeric_limits<T>::max())
        throw std::out_of_range("O valor " + std::to_string(lido) + " da coluna " + coluna.Nome() +
                                " não cabe em " + pedido + ".");
    return static_cast<T>(lido);
}

}  // namespace

std::string ColunaComando::Texto() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    // NULL reads as empty text, the same as a stored empty string; callers that must tell them
    // apart ask Nula().
    if (Nula()) return {};
    const unsigned char* valor = estado_->Saida() + c.deslocamento;
    switch (c.tipo) {
        case SQL_VARYING:
            // A VARYING field is a 16-bit byte count followed by the bytes; only that many bytes
            // are copied.
            return std::string(reinterpret_cast<const char*>(valor) + sizeof(ISC_USHORT), Le<ISC_USHORT>(valor));
        case SQL_TEXT: {
            const std::string_view bruto(reinterpret_cast<const char*>(valor), c.comprimento);
            const unsigned largura = BytesPorCaractere(c.conjunto);
            // With a multi-byte set, the 20 bytes of a CHAR(5) field are cut to their first 5
            // UTF-8 characters, which drops the padding beyond them.
            return std::string(largura == 1 ? bruto : PrimeirosCaracteres(bruto, c.comprimento / largura));
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: return std::to_string(LeInteiro(*this, c, valor, "texto"));
        default: TipoIncompativel(*this, "texto");
    }
}

std::int16_t ColunaComando::Inteiro16() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    // NULL reads as 0, the same as a stored zero.
    if (Nula()) return 0;
    return LeInteiroEstreito<std::int16_t>(*this, c, estado_->Saida() + c.deslocamento, "inteiro de 16 bits");
}

std::int32_t ColunaComando::Inteiro32() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return 0;
    return LeInteiroEstreito<std::int32_t>(*this, c, estado_->Saida() + c.deslocamento, "inteiro de 32 bits");
}

std::int64_t ColunaComando::Inteiro64() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return 0;
    return LeInteiro(*this, c, estado_->Saida() + c.deslocamento, "inteiro de 64 bits");
}

double ColunaComando::Real() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return 0;
    const unsigned char* valor = estado_->Saida() + c.deslocamento;
    // escala is the stored power of ten: 12345 with escala -2 gives 123.45. The floating types
    // ignore the factor.
    const double fator = std::pow(10.0, c.escala);
    switch (c.tipo) {
        case SQL_SHORT: return Le<ISC_SHORT>(valor) * fator;
        case SQL_LONG: return Le<ISC_LONG>(valor) * fator;
        case SQL_INT64: return static_cast<double>(Le<ISC_INT64>(valor)) * fator;
        case SQL_FLOAT: return Le<float>(valor);
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return Le<double>(valor);
        default: TipoIncompativel(*this, "número");
    }
}

std::int64_t ColunaComando::Decimal(int casas) const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return 0;
    const unsigned char* valor = estado_->Saida() + c.deslocamento;
    std::int64_t n = 0;
    switch (c.tipo) {
        case SQL_SHORT: n = Le<ISC_SHORT>(valor); break;
        case SQL_LONG: n = Le<ISC_LONG>(valor); break;
        case SQL_INT64: n = Le<ISC_INT64>(valor); break;
        default: TipoIncompativel(*this, "número exato");
    }
    auto fora = [&] {
        return std::out_of_range("O valor da coluna " + Nome() + " não pode ser lido com " + std::to_string(casas) +
                                 " casas decimais.");
    };
    // The column holds n × 10^escala; the answer counts 10^-casas.
    for (int e = c.escala; e < -casas; ++e) {
        // Fewer places are allowed only when the dropped digits are zero: 12340 at escala -4 read
        // with casas 3 gives 1234, while 12345 throws.
        if (n % 10 != 0) throw fora();
        n /= 10;
    }
    for (int e = -casas; e < c.escala; ++e) {
        // Each extra place multiplies by ten and throws on 64-bit overflow: 12345 at escala -2
        // read with casas 4 gives 1234500.
        if (__builtin_mul_overflow(n, 10, &n)) throw fora();
    }
    return n;
}

std::optional<year_month_day> ColunaComando::Data() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return std::nullopt;
    const unsigned char* valor = estado_->Saida() + c.deslocamento;
    switch (c.tipo) {
        // A TIMESTAMP is accepted as well; its time part is dropped.
        case SQL_TYPE_DATE: return year_month_day{DecodificaData(Le<ISC_DATE>(valor))};
        case SQL_TIMESTAMP: return year_month_day{DecodificaData(Le<ISC_TIMESTAMP>(valor).timestamp_date)};
        default: TipoIncompativel(*this, "data");
    }
}

std::optional<zot::DataHora> ColunaComando::DataHora() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return std::nullopt;
    const unsigned char* valor = estado_->Saida() + c.deslocamento;
    switch (c.tipo) {
        case SQL_TIMESTAMP: return DecodificaDataHora(Le<ISC_TIMESTAMP>(valor));
        // A DATE column is accepted as well and is built from its day alone.
        case SQL_TYPE_DATE: return zot::DataHora{DecodificaData(Le<ISC_DATE>(valor))};
        default: TipoIncompativel(*this, "data e hora");
    }
}

ResultadoBanco<std::string> ColunaComando::LeBlob() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    // The type is checked before NULL, so a NULL column of another type still throws. A NULL BLOB
    // gives empty text. Otherwise the BLOB id stored in the row is handed to the statement state,
    // which reads the contents.
    if (c.tipo != SQL_BLOB) TipoIncompativel(*this, "BLOB");
    if (Nula()) return std::string{};
    return estado_->LeBlob(Le<ISC_QUAD>(estado_->Saida() + c.deslocamento));
}

}  // namespace zot
