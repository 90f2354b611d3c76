#!/usr/bin/env bash
# "zotvalid validar" on a generated fixed-width period (kind "9",
# PREVCOMPL$FIXO, its contributions file PREVF$CTRB) and on a NORVA file
# (NORVA004$CTB), of LINHAS lines each (default 300,000): clock and CPU
# time, lines per second and peak memory (/usr/bin/time -v), beside two
# references measured on the database each validation left (--manter) by
# bench_mesmo_trabalho:
#   - bare insert: the engine inserting the same rows into the same tables
#     from EXECUTE BLOCK loops;
#   - same work: the engine calling the same record procedures with the same
#     values from EXECUTE BLOCK loops, then SP_9999 (NORVA) or the type's
#     final procedure (PF_PREVCOMPL).
# Both ratios are printed by the clock and by CPU time; the embedded engine
# works inside each process, so CPU time counts all the work and is the
# figure to trust on a busy machine. Needs the release build
# (cmake --preset release && cmake --build --preset release).
# Usage: tools/bench/validar.sh [LINHAS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
rel="$root/build/release"
linhas="${1:-300000}"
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
  local seg cpu mem
  seg="$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,t,":"); s=0; for(i=1;i<=n;i++) s=s*60+t[i]; print s}' "$log")"
  cpu="$(awk -F': ' '/User time|System time/ {s+=$2} END {print s}' "$log")"
  mem="$(awk -F': ' '/Maximum resident/ {print $2}' "$log")"
  printf '%-6s %8s linhas  relógio %7.2f s  CPU %7.2f s  %8.0f linhas/s (CPU)  %8s KiB pico\n' \
    "$nome" "$qtd" "$seg" "$cpu" "$(echo "$qtd / $cpu" | bc -l)" "$mem"
  echo "$seg $cpu" > "$dados/$nome.seg"
}

referencias() {  # name, type, first day, last day: the database the validation kept
  local nome="$1" banco
  banco="$(ls -t "$home"/temp/*.tmp | head -1)"
  "$rel/tools/bench/bench_mesmo_trabalho" "$home" "$banco" "$2" "$3" "$4" | tee "$dados/$nome.ref"
  rm -f "$home"/temp/*.tmp
}

razoes() {  # name
  local nome="$1"
  read -r seg cpu < "$dados/$nome.seg"
  awk -v n="$nome" -v s="$seg" -v c="$cpu" '/^medidas:/ {
    printf "%s: validação / inserção pura    relógio %5.2f  CPU %5.2f\n", n, s / $5, c / $6
    printf "%s: validação / mesmo trabalho   relógio %5.2f  CPU %5.2f\n", n, s / $8, c / $9 }' "$dados/$nome.ref"
}

z="$rel/bin/zotvalid"
# The first NORVA run fills the company record from the file (--sim).
mede norva "$(wc -l < "$norva")" "$z" --pasta "$home" --sim validar --manter --tipo 'NORVA004$CTB' "$norva"
referencias norva 'NORVA004$CTB' 2013-01-01 2013-12-31
mede fixo "$(wc -l < "$fixo")" "$z" --pasta "$home" --sim validar --manter --tipo 'PREVCOMPL$FIXO' --periodo 2012 \
  --arquivo "PREVF\$CTRB=$fixo"
referencias fixo 'PREVCOMPL$FIXO' 2012-01-01 2012-12-31
echo
razoes norva
razoes fixo
