#pragma once
// The program's own guides (questions and answers, the user's guide, the
// changes of the version) are written in a small part of Markdown and become
// report documents:
//
//   # Title                  the document's title (first line)
//   A line of text           the subtitle (optional, right after the title)
//   ## Section               a block
//   ### Question or item     an entry of the block
//   text ...                 the entry's text: lines joined by spaces,
//                            paragraphs separated by a blank line
//
// Anything else (text outside an entry, an entry outside a section, an entry
// without text) is refused with its line, so a mistake fails the build.
#include "delivery/DocumentoRelatorio.h"

#include <stdexcept>
#include <string>

namespace zot::documentos {

class ErroTexto : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `nome` names the source in messages; `versao` is the running head's text.
DocumentoRelatorio DocumentoDoTexto(const std::string& texto, const std::string& nome, const std::string& versao);

}  // namespace zot::documentos
