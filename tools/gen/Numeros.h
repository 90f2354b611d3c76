#pragma once
// Identity numbers with their check digits (CPF, CNPJ, PIS/NIT, CEI), as
// the check-digit component accepts them, and the same numbers spoiled.
#include <cstdint>
#include <string>

#include "Aleatorio.h"

namespace zot::gerador {

std::string NovoCpf(Aleatorio& a);
// A CPF of its own for every serial number (no two serials share one).
std::string CpfDaSerie(std::uint64_t serie);
std::string NovoPis(Aleatorio& a);
std::string NovoCei(Aleatorio& a);
// A CNPJ of the given 8-digit root and branch number (0001 the head office).
std::string CnpjDaRaiz(const std::string& raiz, int filial);
std::string NovoCnpj(Aleatorio& a);
// Whether a CNPJ has the right shape and check digits: its first twelve
// characters digits or upper-case letters A-Z (alphanumeric CNPJs, issued
// since July 2026), its last two digits.
bool CnpjValido(const std::string& cnpj);

// The number with its last check digit changed: the same length, invalid.
std::string ComDigitoErrado(std::string numero);

}  // namespace zot::gerador
