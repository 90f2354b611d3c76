#!/usr/bin/env bash
# Builds the libFuzzer target of one of the record importer's line splitters
# and runs it.
#
#   tools/fuzz/fuzz_divisores.sh fixa|csv|norva [seconds [libFuzzer options...]]
#
# fixa: fixed width; csv: values separated by ";"; norva: NORVA lines
# separated by "|". Each splits arbitrary bytes and converts every value to
# every column type (tools/fuzz/fuzz_divisores.cpp). seconds: how long to run
# (default 600); 0 only builds. Installs clang and its sanitizer runtimes
# when they are missing. Builds build/fuzz/fuzz_divisor_<splitter> with
# clang++ -fsanitize=fuzzer,address,undefined straight from the sources it
# needs. New inputs go to build/fuzz/corpus_divisor_<splitter>;
# tools/fuzz/corpus_divisores holds the seeds. A finding is written to
# build/fuzz/ as crash-*, leak-* or timeout-*; run it again with:
# build/fuzz/fuzz_divisor_<splitter> build/fuzz/crash-...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
divisor="${1:-}"
case "$divisor" in
  fixa) macro=ZOT_DIVISOR_FIXA ;;
  csv) macro=ZOT_DIVISOR_CSV ;;
  norva) macro=ZOT_DIVISOR_NORVA ;;
  *) echo "uso: $0 fixa|csv|norva [segundos [opções do libFuzzer...]]" >&2; exit 2 ;;
esac
shift
segundos="${1:-600}"
shift || true

faltam=()
for pacote in clang libclang-rt-14-dev; do
  [[ "$(dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null || true)" == "install ok installed" ]] || faltam+=("$pacote")
done
if ((${#faltam[@]})); then
  sudo=(); [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  echo "fuzz_divisores: instalando ${faltam[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${faltam[@]}" >&2
fi

saida="$root/build/fuzz"
binario="$saida/fuzz_divisor_$divisor"
corpus="$saida/corpus_divisor_$divisor"
mkdir -p "$corpus"
clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -D"$macro" -I"$root/zotvalid" \
  "$root/tools/fuzz/fuzz_divisores.cpp" \
  "$root/zotvalid/engine/DivisaoLinhas.cpp" \
  "$root/zotvalid/engine/ConversaoCampos.cpp" \
  "$root/zotvalid/engine/LeituraValores.cpp" \
  "$root/zotvalid/common/Codificacao.cpp" \
  -o "$binario"
echo "fuzz_divisores: $binario" >&2
((segundos > 0)) || exit 0

cd "$saida"
exec "$binario" -max_total_time="$segundos" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  "$@" "$corpus" "$root/tools/fuzz/corpus_divisores"
