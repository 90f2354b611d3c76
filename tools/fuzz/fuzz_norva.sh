#!/usr/bin/env bash
# Builds the libFuzzer target of the NORVA structural checker and runs it.
#
#   tools/fuzz/fuzz_norva.sh [seconds [libFuzzer options...]]
#
# seconds: how long to run (default 600); 0 only builds. Installs clang and
# its sanitizer runtimes when they are missing. Builds build/fuzz/fuzz_norva
# with clang++ -fsanitize=fuzzer,address,undefined straight from the sources
# it needs. New inputs go to build/fuzz/corpus_norva; tools/fuzz/corpus_norva
# holds the seeds. A finding is written to build/fuzz/ as crash-*, leak-* or
# timeout-*; run it again with: build/fuzz/fuzz_norva build/fuzz/crash-...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
segundos="${1:-600}"
shift || true

faltam=()
for pacote in clang libclang-rt-14-dev; do
  [[ "$(dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null || true)" == "install ok installed" ]] || faltam+=("$pacote")
done
if ((${#faltam[@]})); then
  sudo=(); [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  echo "fuzz_norva: instalando ${faltam[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${faltam[@]}" >&2
fi

saida="$root/build/fuzz"
mkdir -p "$saida/corpus_norva"
clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/zotvalid" \
  "$root/tools/fuzz/fuzz_norva.cpp" \
  "$root/zotvalid/engine/TestaArquivoNorva.cpp" \
  "$root/zotvalid/engine/ValidaNumeros.cpp" \
  "$root/zotvalid/common/LeitorLinhas.cpp" \
  "$root/zotvalid/common/LeituraArquivo.cpp" \
  "$root/zotvalid/common/Codificacao.cpp" \
  -o "$saida/fuzz_norva"
echo "fuzz_norva: $saida/fuzz_norva" >&2
((segundos > 0)) || exit 0

cd "$saida"
exec ./fuzz_norva -max_total_time="$segundos" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/tools/fuzz/norva.dict" "$@" corpus_norva "$root/tools/fuzz/corpus_norva"
