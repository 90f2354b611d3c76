#pragma once
// The PDF writer stamps each file with the time it was written and a random
// document identifier; the documents of the build must be the same bytes for
// the same sources. Both are overwritten in place with fixed texts of the
// same length, so the file's cross-reference offsets stay valid.
#include "common/Resultado.h"

#include <filesystem>

namespace zot::documentos {

Resultado TornaReproduzivel(const std::filesystem::path& pdf);

}  // namespace zot::documentos
