#!/usr/bin/env bash
# The envelope library's dynamic symbol table defines the fourteen functions
# of its interface and nothing else.
set -euo pipefail
esperados="Abrir GetTamanhoEnvelope GetValor GetValorAdicional GetValorB64 GetValoresAdicionais Limpar LimparTodos ObterEnvelope SalvarEnvelope SetValor SetValorAdicional SetValorB64 TemEnvelope"
definidos="$(nm -D --defined-only "$1" | awk '{print $NF}' | sort | tr '\n' ' ')"
if [[ "${definidos% }" != "$esperados" ]]; then
  echo "esperados: $esperados" >&2
  echo "definidos: ${definidos% }" >&2
  exit 1
fi
echo "ok: $esperados"
