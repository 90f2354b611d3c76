#pragma once
// Splitting a line of a validated file into its field values, in the three
// ways the files are written: fixed positions, values separated by ";"
// (delimited files) and values separated by "|" (NORVA files).
//
// A line arrives as raw Windows-1252 bytes, as the line reader hands it out
// (without its end-of-line characters). It is measured and cut by byte
// position (one byte is one character); each value becomes UTF-8 only once
// it has been cut. The values go into the slots of a TMatrizCamposBuffer,
// whose texts keep their capacity from one line to the next, so a line costs
// no allocation beyond values longer than the ones before.
//
// Nothing here fails: any bytes give values. The splitters never make more
// slots than their caller asks for, however many separators a line holds.
#include "engine/LeiauteCampos.h"
#include "common/UnitUtils.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zot {

// Fixed width: one slot per field of the layout. Value i is the text from
// character Inicio of length Comprimento (shorter when the line ends first,
// empty when it ends before Inicio), trimmed of the characters of code 32
// and below at both ends.
void SeparaCamposFixos(std::string_view linha, const TLayoutDosCampos& leiaute, TMatrizCamposBuffer& valores);

// Delimited (";"): returns how many values the line holds, 0 for an empty
// line and otherwise the number of ";" plus one. The values are the pieces
// between ";" characters, not trimmed; a line that ends with ";" has an empty
// last value. Only the first `maximo` values are put into slots.
std::size_t SeparaCamposCSV(std::string_view linha, std::size_t maximo, TMatrizCamposBuffer& valores);

// NORVA ("|"): returns how many slots the line has, 0 for an empty line and
// otherwise the number of "|" plus one (a "|" ends every line). The values
// are the pieces between "|" characters of the text from the sixth character
// on, after the four-character record code and its separator: slot 0 holds
// the first field after the record code, and the last slot stays empty. The
// values are not trimmed. Only the first `maximo` slots are filled.
std::size_t SeparaCamposNorva(std::string_view linha, std::size_t maximo, TMatrizCamposBuffer& valores);

// The bytes of a value as UTF-8 in `destino`, whose capacity is reused. The
// five bytes Windows-1252 leaves undefined become "?": a value goes into the
// database's Windows-1252 columns, which cannot hold them (the importer
// reports such a line with a finding of its own).
void ValorParaUtf8(std::string_view bytes, std::string& destino);

}  // namespace zot
