#pragma once
// Where the embedded engine lives and how it is loaded.
//
// The client library (libfbclient) opens a database named by a local path
// in-process, through the engine plugin; a name "host:/path" goes to a
// Firebird server instead. Several processes of one user may open the same
// database at once (the window and a command line, tests in parallel): the
// engine's default mode would lock a database to the first process, so the
// engine runs in SuperClassic mode, where processes share a database through
// lock files.
//
// The mode is a global setting of firebird.conf in the engine's root folder.
// The layer therefore prepares a root folder of its own in a private working
// folder of the user and names it in FIREBIRD before it loads the client
// library:
//
//   <pasta de trabalho>/            mode 0700, owned by the user
//     raiz/                         FIREBIRD: the engine's root
//       firebird.conf               ServerMode = SuperClassic
//       plugins, lib, firebird.msg, plugins.conf   links to the system's
//       intl/libfbintl.so           a copy (the engine refuses a character-set
//                                   module reached through a link), fbintl.conf
//     travas/                       FIREBIRD_LOCK: the lock files
//     temp/                         FIREBIRD_TMP: sort and temporary files
//
// All processes that may open the same database at the same time must use
// the same working folder (the default does, for one user); processes of
// different users must not share a database file this way and go through a
// server instead.
#include "db/ResultadoBanco.h"

#include <filesystem>
#include <string>

namespace zot {

struct ConfiguracaoFirebird {
    // The system's Firebird root, holding plugins, intl, lib and firebird.msg.
    std::filesystem::path raizSistema = ZOT_FIREBIRD_RAIZ_SISTEMA;
    // The client library, as dlopen looks for it.
    std::string biblioteca = "libfbclient.so.2";
    // Private working folder; empty: PastaTrabalhoPadrao().
    std::filesystem::path pastaTrabalho;
};

// /tmp/zot-firebird-<uid>: one folder per user, the same for all of its
// processes whatever their environment.
std::filesystem::path PastaTrabalhoPadrao();

// The folders named to the engine, inside the working folder.
struct PastasFirebird {
    std::filesystem::path raiz;    // FIREBIRD
    std::filesystem::path travas;  // FIREBIRD_LOCK
    std::filesystem::path temp;    // FIREBIRD_TMP
};

// Prepares the working folder (first step of IniciaFirebird): creates what
// is missing, refreshes what changed, takes group and other access away.
// Refuses a working folder that is not a folder of this user.
ResultadoBanco<PastasFirebird> PreparaPastasFirebird(const ConfiguracaoFirebird& configuracao);

// Prepares the working folder, sets FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP
// and loads the client library. The first successful call decides; later
// calls do nothing. Connecting calls it with the defaults when nobody did.
// The engine is shut down when the program exits.
ResultadoBanco<void> IniciaFirebird(const ConfiguracaoFirebird& configuracao = {});

}  // namespace zot
