#!/usr/bin/env bash
# File generator speed: 1,000,000 lines of every kind (the main file of each
# set), written into build/bench/gerador/. Needs the release build
# (./zot --help builds it). Prints seconds, peak memory and the size written.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="$root/build/release/tools/gen/zotgera"
saida="$root/build/bench/gerador"
linhas="${1:-1000000}"
rm -rf "$saida"
mkdir -p "$saida"
while read -r nome args; do
  /usr/bin/time -f "%e s  %M KiB  $nome" "$bin" $args --linhas "$linhas" --saida "$saida/$nome" >/dev/null
  printf '      %s em %s\n' "$(du -sh "$saida/$nome" | cut -f1)" "$saida/$nome"
done <<LISTA
norva-ctbfpg norva --periodo 2013 --versao 004 --conteudo CTBFPG
norva-op norva --periodo 2013 --versao 004 --conteudo OP
docfis docfis --periodo 202301
contabil contabil --periodo 2012
prevcsv prevcsv --periodo 202301
prevfixo prevfixo --periodo 2012
autenticacao autenticacao --arquivos 2
LISTA
