#!/usr/bin/env bash
# Remakes every sound of the game from nothing but sox and espeak-ng: the musics from synthesized
# notes, the baby's voice from espeak-ng, the noises from filtered noise and tones.
#
#   art/sounds/make.sh           make every asset, check it, then replace the files here
#   art/sounds/make.sh --check   only check the files that are here (needs sox alone)
#   KEEP_TMP=1 art/sounds/make.sh   also keep the temporary folder with the intermediate parts
#
# The output is the same bytes on every run: sox runs with -R (its repeatable random source), so
# noise, dither and the Ogg stream serial numbers never change.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
SR=22050         # mono, 22.05 kHz: plenty for a phone speaker and keeps the folder small
QUALITY=3        # Vorbis quality (-1..10)

# name | volume factor the game applies | plays (music, loop or once) | what it is
ASSETS="
WelcomeSound_Velmora       0.6 music  welcome screen music: a short cheerful loop
IngameSound1_Velmora       0.6 music  in-game music, level 1 first half and the level cards
IngameSound2_Velmora       0.6 music  level 2 music: a waltz at home
IngameSound3_Velmora       0.6 music  level 3 music: bouncy, at the doctor's
IngameSound4_Velmora       0.6 music  level 4 music: a gentle bedtime lullaby
WinSound_Velmora           0.6 music  win screen music: a triumphant fanfare
LoseSound_Velmora          0.8 music  lose screen music: slow and sad, in a minor key
IngameSound11_Velmora      0.6 music  level 1 second-half music
WatchSound_Velmora         1   once   the baby's curious hm?
TensedSound_Velmora        1   once   the baby's tense whimper
SobSound_Velmora           5   loop   a baby sobbing
CrySound_Velmora           1   loop   a baby crying
LaughSound_Velmora         0.8 loop   a baby laughing
NoSound_Velmora            2   once   the baby refusing: no, no!
EatSound_Velmora           1   once   munching
ClapSound_Velmora          2   loop   clapping hands
DrinkSound_Velmora         2   loop   gulping from a bottle
YawnSound_Velmora          2   once   a yawn
BallSound_Velmora          2   once   a ball bouncing
PainSound_Velmora          2   once   ow, ow: tummy pain
TiredSound_Velmora         5   loop   tired whining and fussing
ClickSound_Velmora         2   once   a button click
DropSound_Velmora          0.3 once   an object flying back and landing
MomTalkSound_Velmora       1   once   the mother talking kindly
StomachSound_Velmora       1   once   a tummy rumble
StethoStomach_Velmora      1   once   a tummy heard through a stethoscope
BeeRockerSound_Velmora     0.3 loop   the bee rocking toy: creak and buzz
WaterDropSound_Velmora     0.3 once   water pouring and dripping
KissSound_Velmora          0.8 once   a kiss: mwah
SwingSound_Velmora         0.3 once   a swing whoosh
stethoSound_Velmora        4   loop   a heartbeat through a stethoscope
DoorSound_Velmora          0.3 once   a door opening with a creak
DoorClose_Velmora          0.8 once   a door closing with a thud
SwichonSound_Velmora       0.5 once   a light switch: click-clack
RabbitEat_Velmora          0.3 once   a rabbit nibbling
InjectionCrySound_Velmora  0.3 loop   a baby crying hard after an injection
syrupDropSound_Velmora     0.3 once   syrup dripping onto a spoon
ToySound_Velmora           0.3 loop   a musical toy (music box)
RattleSound_Velmora        0.3 loop   a rattle being shaken
YukSound_Velmora           0.4 once   yuck!
SyrupDrink_Velmora         0.3 once   swallowing medicine
DislikeSound_Velmora       0.8 once   a hummed mm-mm of dislike
FlushSound_Velmora         0.3 once   a toilet flush
UglySound_Velmora          0.8 once   eww: disgust at ugly food
MouthOpen_Velmora          0.3 once   aah: opening the mouth
SleepSound_Velmora         0.3 loop   soft sleep breathing with a tiny snore
WritingSound_Velmora       0.3 loop   a pen scribbling
TeaseSound_Velmora         0.3 once   a playful teasing ha-ha!
DocWrite_Velmora           0.3 once   a short scribble: a prescription
CookieSound_Velmora        0.5 once   a cookie crunch
YummySound_Velmora         0.8 once   yummy! mmm
"

# Length limits in seconds per kind: musics, loops and one-shot effects.
range_of() {
  case "$1" in
    music) echo "8 20" ;;
    loop) echo "1 4" ;;
    once) echo "0.2 3" ;;
  esac
}

die() {
  echo "make.sh: $*" >&2
  exit 1
}

need_tools() {
  local missing=()
  command -v sox >/dev/null || missing+=("sox (Debian package: sox)")
  if [ "$1" = all ]; then
    command -v espeak-ng >/dev/null || missing+=("espeak-ng (Debian package: espeak-ng)")
  fi
  if command -v sox >/dev/null && ! sox -h 2>/dev/null | grep -qw vorbis; then
    missing+=("Ogg Vorbis support in sox (Debian package: libsox-fmt-base)")
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "make.sh: missing tools:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    echo "install them with: apt-get install -y sox libsox-fmt-base espeak-ng" >&2
    exit 1
  fi
}

# ---------------------------------------------------------------------------------------------
# Measuring

# Peak amplitude (full scale = 1) of a file, as `sox FILE -n stat` reports it.
peak_of() {
  sox "$1" -n stat 2>&1 | awk '
    /^Maximum amplitude/ {mx = $3} /^Minimum amplitude/ {mn = -$3}
    END {if (mx == "") exit 1; printf "%.6f\n", (mx > mn ? mx : mn)}'
}

samples_of() { sox --i -s "$1"; }

# Leading silence in seconds: what sox's silence effect cuts below 1% of full scale.
lead_silence_of() {
  local n total
  total=$(samples_of "$1")
  n=$(sox "$1" -t s16 - silence 1 1s 1% 2>/dev/null | wc -c)
  awk -v t="$total" -v n="$n" 'BEGIN {printf "%.3f\n", (t - n / 2) / 22050}'
}

trail_silence_of() {
  local n total
  total=$(samples_of "$1")
  n=$(sox "$1" -t s16 - reverse silence 1 1s 1% 2>/dev/null | wc -c)
  awk -v t="$total" -v n="$n" 'BEGIN {printf "%.3f\n", (t - n / 2) / 22050}'
}

# For a loop: the jump from its last sample back to its first, against the largest
# sample-to-sample step inside the file. A click at the seam is a jump larger than any inside.
seam_ratio_of() {
  local f="$1" last first maxdelta
  last=$(sox "$f" -t dat - trim -1s 2>/dev/null | awk '!/^;/ {v = $2} END {print v}')
  first=$(sox "$f" -t dat - trim 0 1s 2>/dev/null | awk '!/^;/ {print $2; exit}')
  maxdelta=$(sox "$f" -n stat 2>&1 | awk '/^Maximum delta/ {print $3}')
  awk -v a="$last" -v b="$first" -v m="$maxdelta" 'BEGIN {
    d = a - b; if (d < 0) d = -d; printf "%.3f\n", (m > 0 ? d / m : 0)}'
}

target_peak_of() {
  awk -v f="$1" 'BEGIN {t = 0.75 / f; if (t > 0.9) t = 0.9; printf "%.4f\n", t}'
}

# Checks one finished file; prints one line and returns non-zero when anything is off.
check_file() {
  local file="$1" factor="$2" kind="$3" name problems=() peak target dur lo hi
  name=$(basename "$file" .ogg)
  if [ ! -s "$file" ]; then
    echo "FAIL $name: missing"
    return 1
  fi
  if ! sox --i "$file" >/dev/null 2>&1 || ! sox "$file" -n stat >/dev/null 2>&1; then
    echo "FAIL $name: does not decode"
    return 1
  fi
  [ "$(sox --i -c "$file")" = 1 ] || problems+=("not mono")
  [ "$(sox --i -r "$file")" = "$SR" ] || problems+=("rate is not $SR")
  peak=$(peak_of "$file")
  target=$(target_peak_of "$factor")
  if ! awk -v p="$peak" -v t="$target" 'BEGIN {exit !(p >= t * 0.9 && p <= t * 1.1)}'; then
    problems+=("peak $peak, wanted $target +-10%")
  fi
  dur=$(awk -v s="$(samples_of "$file")" -v r="$SR" 'BEGIN {printf "%.3f\n", s / r}')
  read -r lo hi < <(range_of "$kind")
  if ! awk -v d="$dur" -v lo="$lo" -v hi="$hi" 'BEGIN {exit !(d >= lo && d <= hi)}'; then
    problems+=("length ${dur}s, wanted ${lo}-${hi}s")
  fi
  local extra=""
  if [ "$kind" = once ]; then
    local lead
    lead=$(lead_silence_of "$file")
    awk -v l="$lead" 'BEGIN {exit !(l <= 0.05)}' || problems+=("starts with ${lead}s of silence")
  else
    local lead trail seam
    lead=$(lead_silence_of "$file")
    trail=$(trail_silence_of "$file")
    seam=$(seam_ratio_of "$file")
    awk -v a="$lead" -v b="$trail" 'BEGIN {exit !(a + b <= 0.4)}' ||
      problems+=("silence at the seam: ${lead}s + ${trail}s")
    awk -v s="$seam" 'BEGIN {exit !(s <= 1)}' || problems+=("click at the seam (jump ${seam}x)")
    extra=" seam ${seam}"
  fi
  if [ ${#problems[@]} -gt 0 ]; then
    local IFS=";"
    echo "FAIL $name: ${problems[*]}"
    return 1
  fi
  printf 'ok   %-26s %-5s %6.3fs peak %.3f (want %.3f)%s\n' "$name" "$kind" "$dur" "$peak" \
    "$target" "$extra"
}

# Checks every asset in a folder against the table and the manifest beside them.
check_dir() {
  local dir="$1" fails=0 name factor kind rest
  while read -r name factor kind rest; do
    [ -n "$name" ] || continue
    check_file "$dir/$name.ogg" "$factor" "$kind" || fails=$((fails + 1))
  done <<<"$ASSETS"
  local f
  for f in "$dir"/*.ogg; do
    [ -e "$f" ] || continue
    grep -q "^$(basename "$f" .ogg) " <<<"$ASSETS" || echo "note: $(basename "$f") is not a game asset"
  done
  if [ -f "$dir/manifest.txt" ]; then
    if ! diff -q <(write_manifest "$dir") "$dir/manifest.txt" >/dev/null; then
      echo "FAIL manifest.txt does not match the files"
      fails=$((fails + 1))
    fi
  else
    echo "FAIL manifest.txt: missing"
    fails=$((fails + 1))
  fi
  local size
  size=$(du -cb "$dir"/*.ogg 2>/dev/null | tail -1 | cut -f1)
  echo "total size of the assets: $((size / 1024)) KB"
  [ "$size" -le $((4 * 1024 * 1024)) ] || { echo "FAIL the assets exceed 4 MB"; fails=$((fails + 1)); }
  return "$fails"
}

# One line per asset with its length in milliseconds, for the headless sound model.
write_manifest() {
  local dir="$1"
  echo "# asset-class duration-ms (written by make.sh)"
  local name rest
  while read -r name rest; do
    [ -n "$name" ] || continue
    awk -v s="$(samples_of "$dir/$name.ogg")" -v r="$SR" -v n="$name" \
      'BEGIN {printf "%s %d\n", n, int(s * 1000 / r + 0.5)}'
  done <<<"$ASSETS" | LC_ALL=C sort
}

if [ "${1:-}" = "--check" ]; then
  need_tools check
  if check_dir "$HERE"; then
    echo "all sound assets are fine"
    exit 0
  fi
  echo "some sound assets are wrong: run art/sounds/make.sh to remake them" >&2
  exit 1
fi
[ $# -eq 0 ] || die "usage: make.sh [--check]"
need_tools all

START=$(date +%s)
TMP="$(mktemp -d)"; [ -z "${KEEP_TMP:-}" ] || echo "keeping $TMP"
trap '[ -n "${KEEP_TMP:-}" ] || rm -rf "$TMP"' EXIT
OUT="$TMP/out"
mkdir -p "$OUT"

# ---------------------------------------------------------------------------------------------
# sox helpers. Every sox run goes through sx: it stops the script on any error and on clipping,
# because a clipped intermediate is a mistake in the levels below.
sx() {
  local err
  if ! err=$(sox -R "$@" 2>&1 >/dev/null); then
    local cmd="$*"
    echo "sox failed: sox ${cmd:0:400}" >&2
    echo "$err" >&2
    exit 1
  fi
  if [[ $err == *clipped* ]]; then
    local cmd="$*"
    echo "sox clipped: sox ${cmd:0:400}" >&2
    echo "$err" >&2
    exit 1
  fi
}

# A synthesized sound: syn OUT synth-arguments-and-effects...
syn() {
  local o="$1"
  shift
  sx -n -r "$SR" -c 1 "$o" synth "$@"
}

secs() { awk -v s="$(samples_of "$1")" -v r="$SR" 'BEGIN {printf "%.5f\n", s / r}'; }

# Shared noise, cut at different offsets so that no two bursts are the same noise.
syn "$TMP/white.sox" 8 whitenoise vol 0.7
syn "$TMP/pink.sox" 8 pinknoise vol 0.7
syn "$TMP/brown.sox" 8 brownnoise vol 0.7
# noise OUT white|pink|brown OFFSET LENGTH effects...
noise() {
  local o="$1" kind="$2" off="$3" len="$4"
  shift 4
  sx "$TMP/$kind.sox" "$o" trim "$off" "$len" "$@"
}

# mixat OUT LENGTH FILE@SECONDS[@GAIN]...: lays the files on a silent timeline of LENGTH seconds.
# Every input is halved on the way in, as headroom for where they overlap; finish sets the level.
mixat() {
  local o="$1" len="$2" spec file off gain
  shift 2
  local args=(-m -v 1 "|sox -n -r $SR -c 1 -p trim 0 $len")
  for spec in "$@"; do
    IFS=@ read -r file off gain <<<"$spec"
    args+=(-v "$(awk -v g="${gain:-1}" 'BEGIN {print g / 2}')" "|sox -R $file -r $SR -c 1 -p pad $off")
  done
  sx "${args[@]}" "$o" trim 0 "$len"
}

# loopat OUT PERIOD "FILE@SECONDS[@GAIN] ..." [effects...]: a seamless loop of PERIOD seconds.
# The events are laid twice over two periods, the effects (reverb, filters) run over both, and
# the second period is kept: whatever rings past the end of one round is heard at the start of
# the next, just as it is when the game repeats the file.
loopat() {
  local o="$1" period="$2" events=() spec file off gain specs
  read -r -a specs <<<"${3//$'\n'/ }"
  shift 3
  for spec in "${specs[@]}"; do
    IFS=@ read -r file off gain <<<"$spec"
    events+=("$file@$off@${gain:-1}")
    events+=("$file@$(awk -v a="$off" -v p="$period" 'BEGIN {print a + p}')@${gain:-1}")
  done
  local two
  two=$(awk -v p="$period" 'BEGIN {print 2 * p}')
  mixat "$TMP/loop2.sox" "$two" "${events[@]}"
  sx "$TMP/loop2.sox" "$o" "$@" trim "$period" "$period"
}

# seqloop OUT "FILE@GAP[@GAIN] ..." [effects...]: a loop of the files one after another, each
# followed by GAP seconds; the loop lasts as long as they do.
seqloop() {
  local o="$1" t=0 spec file gap gain specs placed=()
  read -r -a specs <<<"${2//$'\n'/ }"
  shift 2
  for spec in "${specs[@]}"; do
    IFS=@ read -r file gap gain <<<"$spec"
    placed+=("$file@$t@${gain:-1}")
    t=$(awk -v t="$t" -v d="$(secs "$file")" -v g="$gap" 'BEGIN {printf "%.5f", t + d + g}')
  done
  loopat "$o" "$t" "${placed[*]}" "$@"
}

# Speech from espeak-ng, silence trimmed off both ends: say OUT VOICE PITCH WPM TEXT effects...
say() {
  local o="$1" voice="$2" pitch="$3" wpm="$4" text="$5"
  shift 5
  espeak-ng -v "$voice" -p "$pitch" -s "$wpm" -w "$TMP/say.wav" "$text"
  sx "$TMP/say.wav" "$TMP/said.sox" silence 1 0.005 0.5% reverse silence 1 0.005 0.5% reverse
  sx "$TMP/said.sox" -r "$SR" "$o" "$@"
}

# The baby's voice: a high female voice, raised further and shortened in the vocal tract so it
# sounds like a small child rather than a woman talking high.
baby() {
  local o="$1" wpm="$2" text="$3"
  shift 3
  say "$o" en-us+f5 99 "$wpm" "$text" speed 1.12 pitch 250 "$@"
}

# ---------------------------------------------------------------------------------------------
# Music: scores written as tokens NOTE:BEATS, with chords as NOTE+NOTE+NOTE, rests as r, notes as
# names (C4, F#5, Bb3) or MIDI numbers; drums as k (kick), h (hat), s (snare), t (timpani).
cat >"$TMP/score.awk" <<'AWK'
function midi(n,   pc, rest, o) {
  if (n ~ /^[0-9]+$/) return n + 0
  pc = index("C D EF G A B", substr(n, 1, 1)) - 1
  rest = substr(n, 2)
  if (substr(rest, 1, 1) == "#") { pc++; rest = substr(rest, 2) }
  else if (substr(rest, 1, 1) == "b") { pc--; rest = substr(rest, 2) }
  return 12 * (rest + 1) + pc
}
function hz(n) { return sprintf("%.3f", 440 * 2 ^ ((midi(n) - 69) / 12)) }
function beats(b,   p) {
  if (split(b, p, "/") == 2) return p[1] / p[2]
  return b + 0
}
# lengths go to sox in seconds: synth reads a count of samples at the wrong rate on a null input
function S(n) { return sprintf("%.7f", n / sr) }
function clamp(x, hi) { x = int(x); return x > hi ? hi : x }
# One sox effects chain for one note of n samples.
function chain(note, n,   f, a, d, k) {
  if (note == "r" || note == "") return "synth " S(n) " sine 100 vol 0"
  if (inst == "drums") {
    if (note == "k") { k = clamp(0.16 * sr, n); return "synth " S(k) " sine 130-42 fade q " S(10) " " S(k) " " S(k - 10) " pad 0 " S(n - k) }
    if (note == "h") { k = clamp(0.035 * sr, n); return "synth " S(k) " whitenoise vol 0.5 highpass 7000 fade q " S(5) " " S(k) " " S(k - 5) " vol 0.3 pad 0 " S(n - k) }
    if (note == "s") { k = clamp(0.11 * sr, n); return "synth " S(k) " whitenoise vol 0.5 lowpass 4000 highpass 700 fade q " S(10) " " S(k) " " S(k - 10) " vol 0.35 pad 0 " S(n - k) }
    if (note == "t") { k = clamp(0.6 * sr, n); return "synth " S(k) " sine 105-88 fade l " S(20) " " S(k) " " S(k - 20) " pad 0 " S(n - k) }
    print "unknown drum " note > "/dev/stderr"; exit 1
  }
  f = hz(note)
  if (inst == "pluck")  return "synth " S(n) " pluck " f " lowpass 3000 fade q " S(20) " " S(n) " " S(clamp(0.05 * sr, n - 20))
  if (inst == "bell")   return "synth " S(n) " sine " f " fade l " S(15) " " S(n) " " S(n - 15)
  if (inst == "marimba") { d = clamp(0.35 * sr, n - 15); return "synth " S(d) " sine " f " fade l " S(15) " " S(d) " " S(d - 15) " pad 0 " S(n - d) }
  if (inst == "flute")  { a = clamp(0.04 * sr, n / 3); return "synth " S(n) " sine " f " tremolo 5 12 fade h " S(a) " " S(n) " " S(clamp(0.3 * n, n - a)) }
  if (inst == "square") { d = clamp(0.6 * n, n); return "synth " S(d) " square " f " vol 0.5 lowpass 1800 lowpass 2400 fade q " S(20) " " S(d) " " S(clamp(0.5 * d, d - 20)) " pad 0 " S(n - d) }
  if (inst == "brass")  { a = clamp(0.025 * sr, n / 4); return "synth " S(n) " sawtooth " f " vol 0.5 lowpass 1400 lowpass 2200 fade q " S(a) " " S(n) " " S(clamp(0.08 * sr, n - a)) }
  if (inst == "pad")    { a = clamp(0.15 * n, n / 2); return "synth " S(n) " triangle " f " lowpass 1200 fade h " S(a) " " S(n) " " S(clamp(0.3 * n, n - a)) }
  if (inst == "softpad") { a = clamp(0.3 * n, n / 2); return "synth " S(n) " sine " f " fade h " S(a) " " S(n) " " S(clamp(0.4 * n, n - a)) }
  if (inst == "bass")   return "synth " S(n) " triangle " f " lowpass 500 fade q " S(40) " " S(n) " " S(clamp(0.25 * n, n - 40))
  if (inst == "sinebass") return "synth " S(n) " sine " f " fade q " S(60) " " S(n) " " S(clamp(0.3 * n, n - 60))
  print "unknown instrument " inst > "/dev/stderr"; exit 1
}

{
  for (i = 1; i <= NF; i++) tok[++ntok] = $i
}
END {
  spb = 60 / bpm
  pos = 0; poly = 1
  for (i = 1; i <= ntok; i++) {
    if (split(tok[i], nb, ":") != 2) { print "bad token " tok[i] > "/dev/stderr"; exit 1 }
    np = split(nb[1], notes, "+")
    if (np > poly) poly = np
    s0 = int(pos * spb * sr + 0.5); pos += beats(nb[2]); s1 = int(pos * spb * sr + 0.5)
    if (mode == "notes") {
      note = np >= voice ? notes[voice] : "r"
      key = (note == "r" ? "rest" : inst "_" note) "_" (s1 - s0)
      gsub(/#/, "s", key)
      print key "\t" chain(note, s1 - s0)
    }
  }
  if (mode == "poly") print poly
  if (mode == "len") print int(pos * spb * sr + 0.5)
}
AWK

# Chord progressions (CHORD:BEATS ...) turned into accompaniment tokens by pattern, around an
# octave: pad (held chords), stab (chords on the off-beats), waltz (chords on beats 2 and 3),
# alberti (root-fifth-third-fifth eighths), bassq (root and fifth below, one a beat), bassh (the
# same in halves), hold (the root held).
cat >"$TMP/prog.awk" <<'AWK'
function chord(c,   l, pc, q) {
  pc = index("C D EF G A B", substr(c, 1, 1)) - 1
  q = substr(c, 2)
  if (substr(q, 1, 1) == "#") { pc++; q = substr(q, 2) } else if (substr(q, 1, 1) == "b") { pc--; q = substr(q, 2) }
  R = 12 * (oct + 1) + pc
  T3 = R + (q ~ /^m/ ? 3 : 4); T5 = R + 7
  T7 = (q ~ /7/) ? R + 10 : 0
}
function triad() { return R "+" T3 "+" T5 (T7 ? "+" T7 : "") }
{ for (i = 1; i <= NF; i++) tok[++n] = $i }
END {
  out = ""
  for (i = 1; i <= n; i++) {
    split(tok[i], cb, ":"); chord(cb[1]); b = cb[2] + 0
    if (pat == "pad") out = out " " triad() ":" b
    else if (pat == "stab") for (k = 0; k < b; k++) out = out " " (k % 2 ? triad() : "r") ":1"
    else if (pat == "waltz") for (k = 0; k < b; k++) out = out " " (k ? triad() : "r") ":1"
    else if (pat == "alberti") {
      split(R " " T5 " " T3 " " T5, al, " ")
      for (k = 0; k < 2 * b; k++) out = out " " al[k % 4 + 1] ":1/2"
    }
    else if (pat == "bassq") for (k = 0; k < b; k++) out = out " " (k % 2 ? R - 5 : R) ":1"
    else if (pat == "bassh") for (k = 0; k < b; k += 2) out = out " " (k % 4 ? R - 5 : R) ":" (b - k >= 2 ? 2 : b - k)
    else if (pat == "hold") out = out " " R ":" b
    else { print "unknown pattern " pat > "/dev/stderr"; exit 1 }
  }
  print out
}
AWK

prog() { awk -v pat="$1" -v oct="$2" -f "$TMP/prog.awk" <<<"$3"; }

# rep N TOKENS: the tokens N times over.
rep() {
  local i out=""
  for ((i = 0; i < $1; i++)); do out+=" $2"; done
  echo "$out"
}

# track OUT BPM INSTRUMENT SCORE: renders one part; chords become one sequence per voice.
track() {
  local o="$1" bpm="$2" inst="$3" score="$4" poly v mix=(-m)
  poly=$(awk -v mode=poly -v bpm="$bpm" -v sr="$SR" -v inst="$inst" -f "$TMP/score.awk" <<<"$score")
  mkdir -p "$TMP/notes"
  for ((v = 1; v <= poly; v++)); do
    # one file per distinct note (sox cannot be trusted to join many synth chains in one run),
    # then the notes joined end to end
    local key recipe files=()
    while IFS=$'\t' read -r key recipe; do
      # shellcheck disable=SC2086 # the recipe is a list of plain words
      [ -f "$TMP/notes/$key.sox" ] || sx -n -r "$SR" -c 1 "$TMP/notes/$key.sox" $recipe
      files+=("$TMP/notes/$key.sox")
    done < <(awk -v mode=notes -v voice="$v" -v bpm="$bpm" -v sr="$SR" -v inst="$inst" \
      -f "$TMP/score.awk" <<<"$score")
    sx "${files[@]}" "$o.v$v.sox"
    mix+=(-v "$(awk -v p="$poly" 'BEGIN {print 1 / p}')" "$o.v$v.sox")
  done
  if [ "$poly" -eq 1 ]; then
    mv "$o.v1.sox" "$o"
  else
    sx "${mix[@]}" "$o"
  fi
}

# music OUT BPM "effects" PART... where each PART is "GAIN INSTRUMENT SCORE".
# Every part must last exactly as long as the others; the mix becomes a seamless loop through
# loopat, so the reverb tail of the last bar sounds under the first.
music() {
  local o="$1" bpm="$2" fx="$3" n=0 len="" parts=() sum
  shift 3
  # the parts' gains are scaled to add up to 1, so the mix cannot clip; finish sets the level
  sum=$(for part in "$@"; do echo "${part%% *}"; done | awk '{s += $1} END {print s}')
  for part in "$@"; do
    local gain inst score l
    read -r gain inst score <<<"${part//$'\n'/ }"
    l=$(awk -v mode=len -v bpm="$bpm" -v sr="$SR" -f "$TMP/score.awk" <<<"$score")
    if [ -n "$len" ] && [ "$l" != "$len" ]; then
      die "$(basename "$o"): part $((n + 1)) ($inst) lasts $l samples, the first lasts $len"
    fi
    len="$l"
    n=$((n + 1))
    track "$TMP/part$n.sox" "$bpm" "$inst" "$score"
    parts+=("$TMP/part$n.sox@0@$(awk -v g="$gain" -v s="$sum" 'BEGIN {print g / s}')")
  done
  local period
  period=$(awk -v l="$len" -v r="$SR" 'BEGIN {printf "%.6f", l / r}')
  # shellcheck disable=SC2086 # the effects are plain words
  loopat "$o" "$period" "${parts[*]}" $fx
}

# ---------------------------------------------------------------------------------------------
# The musics

gen_WelcomeSound_Velmora() {
  local p="C:4 G:4 Am:4 F:4 C:4 G:4 F:2 G:2 C:4"
  music "$1" 132 "reverb 30 50 60" \
    "0.55 pluck E5:1/2 G5:1/2 C6:1 G5:1/2 E5:1/2 G5:1 D5:1/2 G5:1/2 B5:1 A5:1/2 G5:1/2 D5:1
      C5:1/2 E5:1/2 A5:1 G5:1/2 E5:1/2 C5:1 F5:1/2 A5:1/2 C6:1 A5:1 G5:1
      E5:1/2 G5:1/2 C6:1 D6:1/2 C6:1/2 G5:1 B5:1/2 A5:1/2 G5:1 D5:1 G5:1
      A5:1/2 G5:1/2 F5:1 D5:1/2 F5:1/2 B5:1 C6:3/2 G5:1/2 E5:1 r:1" \
    "0.30 pluck $(prog stab 4 "$p")" \
    "0.50 bass $(prog bassq 3 "$p")" \
    "0.35 drums $(rep 8 "k:1/2 h:1/2 h:1/2 h:1/2 k:1/2 h:1/2 s:1/2 h:1/2")"
}

gen_IngameSound1_Velmora() {
  local p="G:4 Em:4 C:4 D:4 G:4 Em:4 C:2 D:2 G:4"
  music "$1" 120 "reverb 40 50 70" \
    "0.45 flute B4:1 D5:1 G5:3/2 F#5:1/2 E5:1 G5:1 B4:2 C5:1 E5:1 G5:1 E5:1 D5:1 F#5:1 A5:2
      B5:1 A5:1/2 G5:1/2 D5:1 B4:1 E5:1 G5:1 B5:3/2 A5:1/2 G5:1 E5:1 F#5:1 A5:1 G5:3 r:1" \
    "0.30 pluck $(prog alberti 4 "$p")" \
    "0.50 bass $(prog bassh 3 "$p")" \
    "0.25 drums $(rep 16 "k:1/2 h:1/2 r:1/2 h:1/2")"
}

gen_IngameSound11_Velmora() {
  local p="F:4 Dm:4 Bb:4 C:4 F:4 Dm:4 Gm:2 C:2 F:4"
  music "$1" 126 "reverb 30 50 60" \
    "0.55 marimba F5:1/2 A5:1/2 C6:1/2 A5:1/2 F5:1 C5:1 D5:1/2 F5:1/2 A5:1/2 F5:1/2 D5:1 A4:1
      Bb4:1/2 D5:1/2 F5:1/2 D5:1/2 Bb5:1 A5:1 G5:1/2 E5:1/2 C5:1/2 E5:1/2 G5:2
      A5:1/2 G5:1/2 F5:1/2 G5:1/2 A5:1 C6:1 D6:1/2 C6:1/2 A5:1/2 F5:1/2 D5:2
      Bb4:1/2 D5:1/2 G5:1 E5:1/2 G5:1/2 C6:1 F5:2 A4:1 C5:1" \
    "0.30 pluck $(prog stab 4 "$p")" \
    "0.50 bass $(prog bassq 3 "$p")" \
    "0.30 drums $(rep 8 "k:1/2 h:1/2 h:1/2 h:1/2 s:1/2 h:1/2 k:1/2 h:1/2")"
}

gen_IngameSound2_Velmora() {
  local p="D:3 A:3 Bm:3 G:3 D:3 Em:3 A:3 A7:3 D:3 G:3 A:3 D:3"
  music "$1" 144 "reverb 40 50 70" \
    "0.55 pluck F#5:2 A5:1 E5:2 C#5:1 D5:1 F#5:1 B5:1 B5:2 G5:1 F#5:1 E5:1 D5:1 E5:2 G5:1
      A5:2 E5:1 C#5:1 E5:1 G5:1 F#5:2 A5:1 B5:1 A5:1 G5:1 E5:1 F#5:1 E5:1 D5:3" \
    "0.28 pluck $(prog waltz 4 "$p")" \
    "0.55 bass $(prog hold 3 "$p")" \
    "0.20 drums $(rep 12 "k:1 h:1 h:1")"
}

gen_IngameSound3_Velmora() {
  local p="A:4 D:4 E:4 A:4 F#m:4 D:4 E:4 A:4"
  music "$1" 116 "reverb 25 50 50" \
    "0.50 square E5:1/2 r:1/2 C#5:1/2 E5:1/2 A5:1 E5:1 F#5:1/2 r:1/2 D5:1/2 F#5:1/2 A5:1 F#5:1
      G#5:1/2 F#5:1/2 E5:1/2 D5:1/2 B4:1 E5:1 C#5:1 E5:1 A5:2
      C#6:1/2 B5:1/2 A5:1/2 F#5:1/2 C#5:1 F#5:1 D5:1/2 F#5:1/2 A5:1/2 D6:1/2 B5:2
      B5:1/2 A5:1/2 G#5:1/2 A5:1/2 B5:1 G#5:1 A5:2 E5:1 r:1" \
    "0.30 pluck $(prog stab 4 "$p")" \
    "0.50 bass $(prog bassq 3 "$p")" \
    "0.30 drums $(rep 8 "k:1/2 h:1/2 s:1/2 h:1/2 k:1/2 k:1/2 s:1/2 h:1/2")"
}

gen_IngameSound4_Velmora() {
  local p="F:3 Dm:3 Bb:3 C:3 F:3 Bb:3 C:3 F:3"
  music "$1" 90 "reverb 60 60 80" \
    "0.55 bell C6:2 A5:1 D6:2 A5:1 Bb5:1 A5:1 G5:1 E5:2 C5:1 F5:1 A5:1 C6:1 D6:2 Bb5:1
      G5:1 A5:1 E5:1 F5:3" \
    "0.22 bell $(prog alberti 4 "$p")" \
    "0.30 softpad $(prog pad 4 "$p")" \
    "0.45 sinebass $(prog hold 3 "$p")"
}

gen_WinSound_Velmora() {
  local p="C:4 F:4 G:4 C:4 F:2 G:2 C:4"
  music "$1" 120 "reverb 40 50 80" \
    "0.50 brass G4:1/3 G4:1/3 G4:1/3 C5:1 E5:1 G5:1 A5:3/2 F5:1/2 A5:1 C6:1
      B5:1 A5:1/2 G5:1/2 D5:1 G5:1 E5:1/3 E5:1/3 E5:1/3 G5:1 C6:2
      A5:1 C6:1 B5:1 D6:1 C6:3 r:1" \
    "0.28 brass $(prog pad 4 "$p")" \
    "0.45 bass $(prog bassq 3 "$p")" \
    "0.40 drums t:1 s:1/2 s:1/2 t:1 s:1 $(rep 4 "t:1 s:1/2 s:1/2 t:1 s:1") t:1 s:1 s:1/4 s:1/4 s:1/4 s:1/4 t:1"
}

gen_LoseSound_Velmora() {
  local p="Am:4 Dm:4 F:2 E:2 Am:4"
  music "$1" 66 "reverb 60 60 80" \
    "0.50 flute E5:3/2 D5:1/2 C5:1 B4:1 A4:3/2 F4:1/2 A4:1 D5:1 C5:1 A4:1 B4:1 G#4:1 A4:3 r:1" \
    "0.30 pad $(prog pad 3 "$p")" \
    "0.55 sinebass $(prog hold 3 "$p")"
}

# ---------------------------------------------------------------------------------------------
# The baby

gen_WatchSound_Velmora() {
  baby "$TMP/hm.sox" 120 "[[h'@m]]?" bend 0.12,500,0.25 fade q 0.01 0 0.08
  cp "$TMP/hm.sox" "$1"
}

gen_TensedSound_Velmora() {
  baby "$TMP/w1.sox" 230 "[['V]]" tremolo 9 40 fade q 0.01 0 0.05
  baby "$TMP/w2.sox" 110 "[['u:]]" tremolo 8 50 bend 0.05,200,0.15 0.25,-400,0.4 fade q 0.02 0 0.2
  mixat "$1" "$(awk -v d="$(secs "$TMP/w2.sox")" 'BEGIN {print 0.36 + d}')" \
    "$TMP/w1.sox@0@0.8" "$TMP/w1.sox@0.16@0.9" "$TMP/w2.sox@0.36"
}

gen_SobSound_Velmora() {
  # short catches of breath, a long falling sob, then the sharp inhale before the next round
  baby "$TMP/s1.sox" 320 "[[h'V]]" tremolo 12 60 fade q 0.01 0 0.04
  baby "$TMP/s2.sox" 120 "[[h'u:]]" tremolo 7 55 bend 0.05,200,0.1 0.2,-500,0.45 fade q 0.02 0 0.2
  noise "$TMP/in.sox" pink 1 0.28 highpass 1200 lowpass 4000 fade q 0.12 0 0.1 vol 0.5
  seqloop "$1" "$TMP/s1.sox@0.1@0.8 $TMP/s1.sox@0.1@0.9 $TMP/s1.sox@0.12 $TMP/s2.sox@0.25
    $TMP/in.sox@0.1@0.6"
}

gen_CrySound_Velmora() {
  baby "$TMP/c1.sox" 80 "[[w'a:]]" bend 0.05,400,0.25 0.45,-500,0.5 tremolo 5 35 \
    fade q 0.03 0 0.15
  baby "$TMP/c2.sox" 130 "[['a:]]" bend 0.05,200,0.2 tremolo 6 40 fade q 0.02 0 0.12
  noise "$TMP/gasp.sox" pink 2 0.25 highpass 1000 lowpass 3500 fade q 0.1 0 0.08 vol 0.5
  seqloop "$1" "$TMP/c1.sox@0.08 $TMP/c2.sox@0.1@0.85 $TMP/gasp.sox@0.05@0.5"
}

gen_InjectionCrySound_Velmora() {
  # harder and higher than the ordinary cry, with no pause for breath between the wails
  baby "$TMP/i1.sox" 90 "[[w'a:]]" pitch 300 bend 0.02,500,0.15 0.4,-400,0.4 tremolo 7 45 \
    fade q 0.02 0 0.12
  baby "$TMP/i2.sox" 200 "[[w'a: a:]]" pitch 300 tremolo 8 50 fade q 0.02 0 0.1
  noise "$TMP/gasp.sox" pink 3 0.2 highpass 1000 lowpass 3500 fade q 0.08 0 0.06 vol 0.5
  seqloop "$1" "$TMP/i1.sox@0.05 $TMP/i2.sox@0.05@0.9 $TMP/i1.sox@0.05@0.95 $TMP/gasp.sox@0.03@0.5"
}

gen_LaughSound_Velmora() {
  baby "$TMP/l.sox" 210 "[[h'i: h'i: h'i: h'a: h'a: h'a:]]" tremolo 10 30 fade q 0.01 0 0.06
  seqloop "$1" "$TMP/l.sox@0.2"
}

gen_NoSound_Velmora() {
  baby "$1" 180 "no, no!" fade q 0.01 0 0.06
}

gen_YawnSound_Velmora() {
  # rising into the yawn, then a long sigh down
  baby "$TMP/y.sox" 80 "[['A:@]]" tempo 0.55 bend 0.05,300,0.4 0.2,-900,0.7 fade q 0.08 0 0.4
  noise "$TMP/br.sox" pink 4 1.6 highpass 600 lowpass 2500 fade h 0.3 0 0.8 vol 0.25
  mixat "$1" "$(awk -v d="$(secs "$TMP/y.sox")" 'BEGIN {print (d > 1.6 ? d : 1.6) + 0.05}')" \
    "$TMP/y.sox@0" "$TMP/br.sox@0"
}

gen_PainSound_Velmora() {
  baby "$TMP/ow1.sox" 170 "[['aU]]!" pitch 150 tremolo 9 35 fade q 0.01 0 0.06
  baby "$TMP/ow2.sox" 120 "[['aU]]" pitch 150 tremolo 8 45 bend 0.05,-400,0.35 fade q 0.01 0 0.15
  mixat "$1" "$(awk -v d="$(secs "$TMP/ow2.sox")" 'BEGIN {print 0.4 + d}')" \
    "$TMP/ow1.sox@0" "$TMP/ow2.sox@0.4"
}

gen_TiredSound_Velmora() {
  baby "$TMP/t1.sox" 120 "[['E:]]" tremolo 6 40 bend 0.05,-300,0.3 fade q 0.03 0 0.12
  baby "$TMP/t2.sox" 90 "[[m'E: @]]" tremolo 5 40 bend 0.1,200,0.2 0.4,-500,0.5 \
    fade q 0.05 0 0.25
  seqloop "$1" "$TMP/t1.sox@0.12 $TMP/t1.sox@0.12@0.85 $TMP/t2.sox@0.2"
}

gen_YukSound_Velmora() {
  baby "$1" 170 "yuck!" bend 0.05,-200,0.2 fade q 0.01 0 0.05
}

gen_UglySound_Velmora() {
  baby "$1" 100 "[['i:u:]]" bend 0.05,-300,0.25 0.35,200,0.2 fade q 0.03 0 0.12
}

gen_MouthOpen_Velmora() {
  baby "$1" 110 "[['A:]]" bend 0.1,150,0.3 fade q 0.03 0 0.15
}

gen_TeaseSound_Velmora() {
  baby "$TMP/h1.sox" 220 "[[h'A:]]" fade q 0.01 0 0.05
  baby "$TMP/h2.sox" 150 "[[h'A:]]" pitch 300 bend 0.05,-300,0.2 fade q 0.01 0 0.1
  mixat "$1" "$(awk -v d="$(secs "$TMP/h2.sox")" 'BEGIN {print 0.24 + d}')" \
    "$TMP/h1.sox@0" "$TMP/h2.sox@0.24"
}

# A hummed syllable with closed lips: the fundamental and a little of the second harmonic.
hum() {
  local o="$1" len="$2" f1="$3" f2="$4"
  shift 4
  sx -r "$SR" -c 2 -n -r "$SR" -c 1 "$o" synth "$len" triangle "$f1-$f2" sine "$(awk -v a="$f1" -v b="$f2" \
    'BEGIN {print 2 * a "-" 2 * b}')" remix 1v0.4,2v0.1 lowpass 900 tremolo 5.5 15 \
    fade h 0.04 0 0.08 "$@"
}

gen_DislikeSound_Velmora() {
  hum "$TMP/m1.sox" 0.26 470 480
  hum "$TMP/m2.sox" 0.38 430 320
  mixat "$1" 0.72 "$TMP/m1.sox@0" "$TMP/m2.sox@0.32"
}

gen_YummySound_Velmora() {
  baby "$TMP/yum.sox" 170 "yummy!" fade q 0.01 0 0.05
  hum "$TMP/mmm.sox" 0.6 380 440 bend 0.2,-300,0.35
  local d
  d=$(secs "$TMP/yum.sox")
  mixat "$1" "$(awk -v d="$d" 'BEGIN {print d + 0.66}')" \
    "$TMP/yum.sox@0" "$TMP/mmm.sox@$(awk -v d="$d" 'BEGIN {print d + 0.04}')"
}

gen_KissSound_Velmora() {
  say "$TMP/mwah.sox" en-us+f4 70 200 "[[mw'A:]]" fade q 0.01 0 0.1
  noise "$TMP/smack.sox" white 5 0.012 highpass 1500 lowpass 6000 fade q 0.002 0 0.008
  mixat "$1" "$(awk -v d="$(secs "$TMP/mwah.sox")" 'BEGIN {print d + 0.03}')" \
    "$TMP/mwah.sox@0.0@0.8" "$TMP/smack.sox@0.08@2"
}

gen_MomTalkSound_Velmora() {
  say "$1" en-us+f4 62 165 "Oh, my sweet baby. There, there." fade q 0.01 0 0.08
}

# ---------------------------------------------------------------------------------------------
# Noises

gen_ClickSound_Velmora() {
  noise "$TMP/tick.sox" white 0.5 0.006 highpass 2500 fade q 0.001 0 0.004
  syn "$TMP/body.sox" 0.06 sine 1800-1200 fade q 0.001 0 0.055 vol 0.5
  mixat "$1" 0.2 "$TMP/tick.sox@0" "$TMP/body.sox@0"
}

gen_SwichonSound_Velmora() {
  noise "$TMP/k1.sox" white 0.7 0.008 highpass 1500 lowpass 7000 fade q 0.001 0 0.006
  syn "$TMP/b1.sox" 0.04 sine 900-600 fade q 0.001 0 0.035 vol 0.4
  mixat "$TMP/clk.sox" 0.05 "$TMP/k1.sox@0" "$TMP/b1.sox@0"
  mixat "$1" 0.22 "$TMP/clk.sox@0@0.8" "$TMP/clk.sox@0.09"
}

gen_BallSound_Velmora() {
  # a rubber ball: three bounces, each lower, quicker and softer
  syn "$TMP/bump.sox" 0.22 sine 420-140 fade q 0.002 0 0.2
  noise "$TMP/slap.sox" pink 1.2 0.03 lowpass 2500 fade q 0.001 0 0.025
  mixat "$TMP/bounce.sox" 0.22 "$TMP/bump.sox@0" "$TMP/slap.sox@0@0.6"
  mixat "$1" 0.9 "$TMP/bounce.sox@0" "$TMP/bounce.sox@0.38@0.55" "$TMP/bounce.sox@0.62@0.3"
}

gen_DropSound_Velmora() {
  # whistles away through the air, then lands with a soft thud
  syn "$TMP/fly.sox" 0.35 sine 1100-350 fade h 0.03 0 0.1 vol 0.35
  syn "$TMP/thud.sox" 0.2 sine 150-60 fade q 0.002 0 0.19
  noise "$TMP/tap.sox" brown 2.2 0.05 lowpass 900 fade q 0.001 0 0.045
  mixat "$1" 0.6 "$TMP/fly.sox@0" "$TMP/thud.sox@0.36" "$TMP/tap.sox@0.36@0.6"
}

gen_EatSound_Velmora() {
  # soft chews with a little crunch and a closed-mouth mm between them
  local i specs=()
  for i in 0 1 2 3; do
    noise "$TMP/chew$i.sox" pink "$((i + 1)).3" 0.13 bandpass "$((900 + i * 150))" 900h \
      fade h 0.03 0 0.08
    specs+=("$TMP/chew$i.sox@$(awk -v i="$i" 'BEGIN {print i * 0.27}')")
  done
  hum "$TMP/mm.sox" 1.05 240 220 tremolo 3.7 60 vol 0.25
  mixat "$1" 1.15 "${specs[@]}" "$TMP/mm.sox@0.02"
}

gen_CookieSound_Velmora() {
  # crisp crackles: a bite, then two smaller crunches
  noise "$TMP/cr1.sox" white 3.1 0.09 highpass 1200 lowpass 6000 tremolo 70 90 fade q 0.002 0 0.07
  noise "$TMP/cr2.sox" white 3.6 0.07 highpass 1500 lowpass 6000 tremolo 55 90 fade q 0.002 0 0.05
  mixat "$1" 0.65 "$TMP/cr1.sox@0" "$TMP/cr2.sox@0.22@0.7" "$TMP/cr1.sox@0.42@0.5"
}

gen_RabbitEat_Velmora() {
  local i specs=()
  for i in 0 1 2 3 4 5 6 7 8; do
    noise "$TMP/nib$i.sox" white "4.$i" 0.025 highpass 2000 lowpass 7000 fade q 0.002 0 0.02
    # nibbles in quick groups of three
    specs+=("$TMP/nib$i.sox@$(awk -v i="$i" 'BEGIN {print int(i / 3) * 0.4 + (i % 3) * 0.09}')@$(
      awk -v i="$i" 'BEGIN {print 1 - (i % 3) * 0.2}')")
  done
  mixat "$1" 1.2 "${specs[@]}"
}

gen_ClapSound_Velmora() {
  local i evs=""
  for i in 0 1 2 3; do
    noise "$TMP/clap$i.sox" white "5.$i" 0.07 bandpass "$((1100 + i * 120))" 1400h \
      fade q 0.001 0 0.065
    evs+=" $TMP/clap$i.sox@$(awk -v i="$i" 'BEGIN {print i * 0.45}')"
  done
  loopat "$1" 1.8 "$evs" reverb 20 50 30
}

gen_DrinkSound_Velmora() {
  # gulps from a bottle: a throat gulp and the bubbles rising in the bottle
  syn "$TMP/gulp.sox" 0.11 sine 320-140 fade q 0.005 0 0.09
  noise "$TMP/thr.sox" brown 6 0.08 lowpass 700 fade h 0.02 0 0.05 vol 0.5
  mixat "$TMP/g.sox" 0.12 "$TMP/gulp.sox@0" "$TMP/thr.sox@0.01"
  local i evs="$TMP/g.sox@0.02 $TMP/g.sox@0.62@0.9"
  for i in 0 1 2 3; do
    syn "$TMP/bub$i.sox" 0.05 sine "$((500 + i * 130))-$((1100 + i * 180))" fade q 0.003 0 0.04 \
      vol 0.5
    evs+=" $TMP/bub$i.sox@$(awk -v i="$i" 'BEGIN {print 0.22 + i * 0.07}')@0.6"
    evs+=" $TMP/bub$i.sox@$(awk -v i="$i" 'BEGIN {print 0.84 + i * 0.08}')@0.5"
  done
  loopat "$1" 1.2 "$evs"
}

# a gurgle: a tone bending up through the bubbles of a tummy
gurgles() {
  local o="$1" len="$2" lp="$3" i=0 item off f1 f2 specs=()
  for item in $4; do
    IFS=/ read -r off f1 f2 <<<"$item"
    syn "$TMP/gur$i.sox" 0.16 sine "$f1-$f2" tremolo 22 70 lowpass "$lp" fade h 0.02 0 0.1
    specs+=("$TMP/gur$i.sox@$off")
    i=$((i + 1))
  done
  mixat "$o" "$len" "${specs[@]}"
}

gen_StomachSound_Velmora() {
  noise "$TMP/rum.sox" brown 1 1.6 lowpass 400 tremolo 9 70 fade h 0.04 0 0.5
  gurgles "$TMP/gur.sox" 1.6 1200 "0.25/180/420 0.45/220/520 0.6/160/380 0.95/240/600 1.15/200/450"
  mixat "$1" 1.6 "$TMP/rum.sox@0" "$TMP/gur.sox@0@1.2"
}

gen_StethoStomach_Velmora() {
  # the same rumble, muffled by the tube, with a few gurgling bubbles
  noise "$TMP/rum.sox" brown 2.5 1.9 lowpass 250 tremolo 7 80 fade h 0.04 0 0.6
  gurgles "$TMP/gur.sox" 1.9 700 "0.3/150/350 0.5/170/400 0.8/140/330 0.95/190/450 1.3/160/380"
  mixat "$1" 1.9 "$TMP/rum.sox@0" "$TMP/gur.sox@0@1.3"
}

gen_stethoSound_Velmora() {
  # lub-dub at about 90 beats a minute, muffled as through the tube
  # (pitched higher than a real heart so that a small speaker still carries it)
  syn "$TMP/lt.sox" 0.12 sine 160-60 fade q 0.005 0 0.11
  noise "$TMP/ln.sox" brown 1.7 0.06 lowpass 500 fade q 0.003 0 0.05
  mixat "$TMP/lub.sox" 0.12 "$TMP/lt.sox@0" "$TMP/ln.sox@0@0.8"
  syn "$TMP/dt.sox" 0.1 sine 190-75 fade q 0.004 0 0.09
  mixat "$TMP/dub.sox" 0.1 "$TMP/dt.sox@0" "$TMP/ln.sox@0@0.6"
  loopat "$1" 1.34 "$TMP/lub.sox@0.01 $TMP/dub.sox@0.2@0.75 $TMP/lub.sox@0.68 \
    $TMP/dub.sox@0.87@0.75" lowpass 700
}

gen_BeeRockerSound_Velmora() {
  # the bee's buzz swells with each rock, and the wood creaks at each end of the swing
  syn "$TMP/buzz.sox" 2.0 sawtooth 180 vol 0.5 tremolo 1 60 lowpass 1200 highpass 150 vol 0.25
  syn "$TMP/buzz2.sox" 2.0 sawtooth 186 vol 0.5 tremolo 1 60 lowpass 1200 highpass 150 vol 0.18
  syn "$TMP/creak.sox" 0.35 sawtooth 35-70 vol 0.5 highpass 600 lowpass 2500 fade h 0.05 0 0.15 vol 0.6
  loopat "$1" 2.0 "$TMP/buzz.sox@0 $TMP/buzz2.sox@0 $TMP/creak.sox@0.3 $TMP/creak.sox@1.3@0.8"
}

gen_WaterDropSound_Velmora() {
  noise "$TMP/pour.sox" pink 6 1.0 bandpass 900 1200h tremolo 13 40 fade h 0.04 0 0.4 vol 0.6
  local i specs=("$TMP/pour.sox@0")
  for i in 0 1 2 3 4; do
    syn "$TMP/plip$i.sox" 0.06 sine "$((600 + i * 110))-$((1500 + i * 150))" fade q 0.002 0 0.055 \
      vol 0.4
    specs+=("$TMP/plip$i.sox@$(awk -v i="$i" 'BEGIN {print 0.1 + i * 0.19}')")
  done
  mixat "$1" 1.1 "${specs[@]}"
}

gen_syrupDropSound_Velmora() {
  # two thick drops landing on a metal spoon
  syn "$TMP/blop.sox" 0.14 sine 900-380 fade q 0.004 0 0.12 vol 0.6
  syn "$TMP/ting.sox" 0.25 sine 2900 fade l 0.002 0 0.24 vol 0.12
  mixat "$TMP/drop.sox" 0.26 "$TMP/blop.sox@0" "$TMP/ting.sox@0.01"
  mixat "$1" 0.75 "$TMP/drop.sox@0" "$TMP/drop.sox@0.45@0.8"
}

gen_SyrupDrink_Velmora() {
  syn "$TMP/gulp.sox" 0.16 sine 300-120 fade q 0.005 0 0.13
  noise "$TMP/thr.sox" brown 7 0.14 lowpass 600 fade h 0.03 0 0.08 vol 0.6
  hum "$TMP/mm.sox" 0.3 300 250 vol 0.35
  mixat "$1" 0.7 "$TMP/gulp.sox@0.0" "$TMP/thr.sox@0.02" "$TMP/mm.sox@0.35"
}

gen_SwingSound_Velmora() {
  noise "$TMP/w.sox" pink 2.5 0.9 bandpass 700 1000h flanger 0 2 0 70 0.6 sine 25 lin \
    fade h 0.4 0 0.45 vol 1.2
  cp "$TMP/w.sox" "$1"
}

gen_DoorSound_Velmora() {
  # the creak of a hinge: a stick-slip buzz whose rate drifts up and back down
  syn "$TMP/cr1.sox" 0.5 sawtooth 28-60 vol 0.5 highpass 500 lowpass 2600 fade h 0.06 0 0.05 vol 0.7
  syn "$TMP/cr2.sox" 0.6 sawtooth 60-38 vol 0.5 highpass 500 lowpass 2600 fade h 0.05 0 0.2 vol 0.7
  sx "$TMP/cr1.sox" "$TMP/cr2.sox" "$TMP/creak.sox" equalizer 1100 400h 6
  noise "$TMP/latch.sox" white 6.5 0.015 highpass 2000 fade q 0.001 0 0.012
  mixat "$1" 1.15 "$TMP/latch.sox@0@0.5" "$TMP/creak.sox@0.03"
}

gen_DoorClose_Velmora() {
  # the low thud of the door in its frame, the knock of the wood and the latch
  syn "$TMP/thud.sox" 0.35 sine 120-55 fade q 0.003 0 0.33
  noise "$TMP/slam.sox" pink 3.3 0.12 bandpass 450 500h fade q 0.002 0 0.11
  noise "$TMP/latch.sox" white 7.1 0.02 highpass 1800 fade q 0.001 0 0.018
  mixat "$1" 0.55 "$TMP/thud.sox@0" "$TMP/slam.sox@0@0.9" "$TMP/latch.sox@0.09@0.35"
}

gen_FlushSound_Velmora() {
  noise "$TMP/rush.sox" pink 0.2 2.6 lowpass 2200 highpass 120 tremolo 6 25 \
    fade h 0.25 0 1.4 vol 0.9
  noise "$TMP/gurgle.sox" brown 4.5 1.2 lowpass 400 tremolo 11 60 fade h 0.3 0 0.6
  noise "$TMP/lever.sox" white 7.5 0.03 highpass 1500 fade q 0.001 0 0.025
  mixat "$1" 2.7 "$TMP/lever.sox@0@0.4" "$TMP/rush.sox@0.05" "$TMP/gurgle.sox@1.2"
}

gen_SleepSound_Velmora() {
  # a slow breath in, a soft little snore on the way out, and a pause
  noise "$TMP/in.sox" pink 1.5 1.2 bandpass 1400 1500h fade h 0.6 0 0.5 vol 0.7
  syn "$TMP/snore.sox" 1.0 sawtooth 38 vol 0.5 lowpass 300 lowpass 400 fade h 0.3 0 0.6 vol 0.5
  noise "$TMP/out.sox" pink 3.5 1.6 bandpass 900 1000h fade h 0.3 0 1.0 vol 0.6
  mixat "$TMP/breath.sox" 1.6 "$TMP/out.sox@0" "$TMP/snore.sox@0.05@0.6"
  seqloop "$1" "$TMP/in.sox@0.05 $TMP/breath.sox@0.1"
}

# pen strokes: short filtered scratches of different lengths
strokes() {
  local o="$1" len="$2" spec="$3" i=0 specs=() item off d
  for item in $spec; do
    IFS=/ read -r off d <<<"$item"
    noise "$TMP/st$i.sox" white "$(awk -v i="$i" 'BEGIN {print 0.3 + i * 0.31}')" "$d" \
      highpass 2500 lowpass 6500 tremolo 31 35 fade h 0.02 0 0.03 vol 0.6
    specs+=("$TMP/st$i.sox@$off")
    i=$((i + 1))
  done
  if [ "$len" = loop ]; then
    loopat "$o" 1.6 "${specs[*]}"
  else
    mixat "$o" "$len" "${specs[@]}"
  fi
}

gen_WritingSound_Velmora() {
  strokes "$1" loop "0.0/0.18 0.22/0.12 0.38/0.25 0.7/0.1 0.84/0.2 1.1/0.15 1.3/0.22"
}

gen_DocWrite_Velmora() {
  strokes "$1" 0.95 "0.0/0.14 0.17/0.1 0.3/0.22 0.56/0.09 0.68/0.25"
}

gen_RattleSound_Velmora() {
  # each shake throws the beads one way and back: a burst of tiny ticks
  local i evs=""
  for i in 0 1 2 3; do
    noise "$TMP/sh$i.sox" white "$((i + 2)).7" 0.14 highpass 3500 lowpass 9000 tremolo 45 85 \
      fade q 0.01 0 0.1
    evs+=" $TMP/sh$i.sox@$(awk -v i="$i" 'BEGIN {print i * 0.3}')@$(awk -v i="$i" \
      'BEGIN {print i % 2 ? 0.75 : 1}')"
  done
  loopat "$1" 1.2 "$evs"
}

gen_ToySound_Velmora() {
  music "$1" 150 "reverb 30 40 40" \
    "0.6 bell C6:1/2 E6:1/2 G6:1 E6:1 C6:1 F6:1/2 A6:1/2 G6:1 D6:1 C6:1" \
    "0.3 bell C5:1 G4:1 E5:1 G4:1 F4:1 A4:1 G4:1 C5:1"
}

# ---------------------------------------------------------------------------------------------
# Finishing: the level scheme and the encoding.
#
# The game multiplies each channel by (controller volume 0..1) x the asset's factor, up to 5x,
# through a soft limiter. So every file is authored pre-compensated: its peak is
# min(0.9, 0.75 / factor), and at full volume every sound ends up near the same loudness.
finish() {
  local name="$1" factor="$2" kind="$3" raw="$TMP/$1.raw.sox" target db fixed="$TMP/$1.sox"
  target=$(target_peak_of "$factor")
  if [ "$kind" = once ]; then
    # no click at either end however the sound was cut
    sx "$raw" "$TMP/$name.faded.sox" fade q 0.002 0 0.005
    raw="$TMP/$name.faded.sox"
  fi
  db=$(awk -v t="$target" 'BEGIN {printf "%.4f", 20 * log(t) / log(10)}')
  sx "$raw" "$fixed" gain -n "$db"
  # Vorbis moves the peak a little: correct the gain by what the decoded file shows. With bright
  # noise the peak jumps about from one encoding to the next, so the closest try is kept.
  local p gain=1 miss best=99
  sx "$fixed" -C "$QUALITY" "$TMP/try.ogg"
  for _ in 1 2 3 4 5 6 7 8; do
    p=$(peak_of "$TMP/try.ogg")
    miss=$(awk -v p="$p" -v t="$target" 'BEGIN {m = p / t - 1; printf "%.5f", m < 0 ? -m : m}')
    if awk -v m="$miss" -v b="$best" 'BEGIN {exit !(m < b)}'; then
      best="$miss"
      cp "$TMP/try.ogg" "$OUT/$name.ogg"
    fi
    awk -v m="$miss" 'BEGIN {exit !(m < 0.02)}' && break
    gain=$(awk -v g="$gain" -v p="$p" -v t="$target" 'BEGIN {printf "%.5f", g * t / p}')
    sx "$fixed" -C "$QUALITY" "$TMP/try.ogg" vol "$gain"
  done
  rm -f "$TMP/try.ogg"
}

while read -r name factor kind rest; do
  [ -n "$name" ] || continue
  declare -F "gen_$name" >/dev/null || die "no recipe for $name"
  "gen_$name" "$TMP/$name.raw.sox"
  finish "$name" "$factor" "$kind"
done <<<"$ASSETS"

write_manifest "$OUT" >"$OUT/manifest.txt"
if ! check_dir "$OUT"; then
  die "some assets failed their checks; the files here were left as they were"
fi

cp "$OUT"/*.ogg "$OUT/manifest.txt" "$HERE/"
echo "made $(grep -c . <<<"$ASSETS") sound assets in $(($(date +%s) - START)) s into $HERE"
