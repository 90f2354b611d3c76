#pragma once
// The general hash of a set of files, printed on delivery receipts and
// computed again by the receipt check.
#include <string>
#include <string_view>
#include <vector>

namespace zot {

// The sorted distinct hashes: one hash is its own general hash; several give
// the MD5 of their concatenation. Never called with an empty list.
std::string CalculaHashGeral(const std::vector<std::string>& hashes);

// Receipts of version "3.2.0": the MD5 of the kind of files ("1" NORVA, "2"
// fixed-width, "8" pension CSV, "0" not validated) followed by the
// concatenation, also for a single hash.
std::string CalculaHashGeral320(const std::vector<std::string>& hashes, std::string_view tipoArquivos);

// "0123abcd-..." : the 32 digits in four groups of eight.
std::string FormataHash(std::string_view hash);

}  // namespace zot
