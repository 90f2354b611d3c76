#pragma once
// SQL scripts: the sources from which the program's databases are built.
//
// Statements end with the terminator, ";" at first. "SET TERM x ;" changes
// it, so that procedures and triggers, whose bodies hold ";", can be written
// between "SET TERM ^ ;" and "SET TERM ; ^". Terminators inside literals and
// comments do not count. "COMMIT" and "ROLLBACK" end the script's current
// transaction; "SET SQL DIALECT", "SET NAMES" and "SET AUTODDL" are accepted
// and ignored (the script always runs in dialect 3, with the connection's
// character set, committing each definition). Anything else goes to the
// engine as it is.
#include "db/Conexao.h"
#include "db/ResultadoBanco.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

struct InstrucaoScript {
    std::string texto;    // without its terminator
    std::size_t linha;    // line of the script where it begins, from 1
};

// The statements of a script, SET TERM already applied (and left out). Fails
// on a literal or comment that is never closed.
ResultadoBanco<std::vector<InstrucaoScript>> SeparaScript(std::string_view script);

// Runs a script statement by statement in transactions of its own: data
// statements accumulate until the next COMMIT, definition or the end, and
// each definition (CREATE, ALTER, DROP...) is committed at once so that the
// statements after it can use it. On an error the pending work is rolled
// back and the error says at which line the failing statement begins.
ResultadoBanco<void> ExecutaScript(Conexao& conexao, std::string_view script);

}  // namespace zot
