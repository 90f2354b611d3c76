#!/usr/bin/env bash
# "zotvalid validar" on a generated 1,000,000-line fixed-width period (kind
# "9", PREVCOMPL$FIXO) and on a 1,000,000-line NORVA file (NORVA004$CTB):
# wall time, lines per second and peak memory (/usr/bin/time -v), beside the
# bare-insert reference of the database layer (bench_db_insercao, 1,000,000
# rows through EXECUTE BLOCK) measured in the same run. Needs the release
# build (cmake --preset release && cmake --build --preset release).
# Usage: tools/bench/validar.sh [LINHAS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
rel="$root/build/release"
linhas="${1:-1000000}"
dados="$root/build/bench/validar-$linhas"
home="$dados/home"
# The program runs under pt_BR.UTF-8; the script computes under C.
export LC_ALL=C
rm -rf "$home"
mkdir -p "$dados"
cp -r "$rel/bin/home" "$home"
[[ -d "$dados/prevfixo" ]] || "$rel/tools/gen/zotgera" prevfixo --saida "$dados/prevfixo" --linhas "$linhas" --periodo 2012 >/dev/null
[[ -d "$dados/norva" ]] || "$rel/tools/gen/zotgera" norva --saida "$dados/norva" --linhas "$linhas" --periodo 2013 >/dev/null
norva="$(ls "$dados"/norva/*.txt | head -1)"
fixo="$dados/prevfixo/2012/contribuicoes.txt"

mede() {  # name, line count, command...
  local nome="$1" qtd="$2"; shift 2
  local log="$dados/$nome.time"
  LC_ALL=pt_BR.UTF-8 /usr/bin/time -v "$@" >/dev/null 2>"$log" || true
  local seg mem
  seg="$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,t,":"); s=0; for(i=1;i<=n;i++) s=s*60+t[i]; print s}' "$log")"
  mem="$(awk -F': ' '/Maximum resident/ {print $2}' "$log")"
  printf '%-14s %10s linhas  %8.2f s  %10.0f linhas/s  %8s KiB pico\n' "$nome" "$qtd" "$seg" "$(echo "$qtd / $seg" | bc -l)" "$mem"
  echo "$seg" > "$dados/$nome.seg"
}

z="$rel/bin/zotvalid"
# The first NORVA run fills the company record from the file (--sim).
mede norva "$(wc -l < "$norva")" "$z" --pasta "$home" --sim validar --tipo 'NORVA004$CTB' "$norva"
mede fixo "$(wc -l < "$fixo")" "$z" --pasta "$home" --sim validar --tipo 'PREVCOMPL$FIXO' --periodo 2012 \
  --arquivo "PREVF\$CTRB=$fixo"
# The reference: the engine's own EXECUTE BLOCK insert of as many rows.
"$rel/tools/bench/bench_db_insercao" "$linhas" | tee "$dados/insercao.txt"
ref="$(awk '/EXECUTE BLOCK/ {for(i=1;i<=NF;i++) if ($(i+1)=="s") {print $i; exit}}' "$dados/insercao.txt")"
echo "referência (EXECUTE BLOCK): $ref s"
for n in norva fixo; do
  printf 'razão %s / inserção pura: %.2f\n' "$n" "$(echo "$(cat "$dados/$n.seg") / $ref" | bc -l)"
done
