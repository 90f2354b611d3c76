#pragma once
// Inside the layer: the loaded client library and its interfaces.
#include "db/ResultadoBanco.h"

#include <firebird/Interface.h>

namespace zot {

using InterpretaStatus = ISC_LONG (*)(ISC_SCHAR*, unsigned int, const ISC_STATUS**);

struct ClienteFirebird {
    Firebird::IMaster* mestre = nullptr;
    Firebird::IProvider* despachante = nullptr;
    Firebird::IUtil* util = nullptr;
    InterpretaStatus interpreta = nullptr;  // fb_interpret
};

// The loaded client, loading it with the default configuration the first
// time. Never null on success.
ResultadoBanco<const ClienteFirebird*> Cliente();

// The error in a status vector, as the engine formats it.
ErroBanco ErroDoStatus(const ClienteFirebird& cliente, const ISC_STATUS* vetor);

}  // namespace zot
