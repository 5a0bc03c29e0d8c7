#!/usr/bin/env bash
# Remakes every sound of the game: the musics from scores played on a General MIDI soundfont,
# the mother's words from festival, the baby's voice from voice.pl, the noises from sox.
#
#   art/sounds/make.sh           make every asset, check it, then replace the files here
#   art/sounds/make.sh NAME...   remake only these assets (the others are checked as they are)
#   art/sounds/make.sh --check   only check the files that are here, with their loudness
#   KEEP_TMP=1 art/sounds/make.sh   also keep the temporary folder with the intermediate parts
#
# The output is the same bytes on every run: sox runs with -R (its repeatable random source), so
# noise, dither and the Ogg stream serial numbers never change.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
SR=22050         # mono, 22.05 kHz: plenty for a phone speaker and keeps the folder small
QUALITY=3        # Vorbis quality (-1..10)
# Every asset is heard at this integrated loudness (EBU R128) once its factor is applied, that is
# at controller volume 1; the check allows LUFS_WINDOW either side.
TARGET_LUFS=-23
LUFS_WINDOW=1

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
    music) echo "45 90" ;;
    loop) echo "1 4" ;;
    once) echo "0.2 3" ;;
  esac
}

die() {
  echo "make.sh: $*" >&2
  exit 1
}

# Debian packages for remaking the sounds; checking them needs only the first three.
CHECK_PACKAGES="sox libsox-fmt-base ffmpeg"
MAKE_PACKAGES="$CHECK_PACKAGES fluidsynth fluid-soundfont-gm festival festvox-us-slt-hts"
SOUNDFONT=/usr/share/sounds/sf2/FluidR3_GM.sf2

# Installs the missing packages as root; otherwise prints the line that does.
need_tools() {
  local p missing=()
  for p in $([ "$1" = all ] && echo "$MAKE_PACKAGES" || echo "$CHECK_PACKAGES"); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "make.sh: missing packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "make.sh: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >/dev/null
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

# Leading silence in seconds: what sox's silence effect cuts below 1% of full scale, as heard
# (a file with a large factor is quieter in proportion: the threshold scales with its cap).
silence_level() { awk -v c="$1" 'BEGIN {printf "%.3f%%", c / 0.9}'; }
lead_silence_of() {
  local n total
  total=$(samples_of "$1")
  n=$(sox "$1" -t s16 - silence 1 1s "$(silence_level "$2")" 2>/dev/null | wc -c)
  awk -v t="$total" -v n="$n" 'BEGIN {printf "%.3f\n", (t - n / 2) / 22050}'
}

trail_silence_of() {
  local n total
  total=$(samples_of "$1")
  n=$(sox "$1" -t s16 - reverse silence 1 1s "$(silence_level "$2")" 2>/dev/null | wc -c)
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

# The headroom cap on a file's peak: at full volume its factor takes it no higher than 0.75, where
# the mixer's soft limit (from 0.9) is still far, and no file peaks above 0.9.
cap_of() {
  awk -v f="$1" 'BEGIN {t = 0.75 / f; if (t > 0.9) t = 0.9; printf "%.4f\n", t}'
}

# Integrated loudness (EBU R128) in LUFS. A sound shorter than the measure's 0.4 s block is
# measured as if followed by silence up to 0.4 s.
loudness_of() {
  ffmpeg -nostdin -hide_banner -nostats -i "$1" -af "apad=whole_dur=0.4,ebur128" -f null - 2>&1 |
    awk '$1 == "I:" {v = $2} END {if (v == "") exit 1; print v}'
}

# Checks one finished file; prints one line and returns non-zero when anything is off.
check_file() {
  local file="$1" factor="$2" kind="$3" name problems=() peak cap level heard dur lo hi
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
  cap=$(cap_of "$factor")
  awk -v p="$peak" -v c="$cap" 'BEGIN {exit !(p <= c)}' || problems+=("peak $peak over its cap $cap")
  level=$(loudness_of "$file") || level=-99
  heard=$(awk -v l="$level" -v f="$factor" 'BEGIN {printf "%.1f", l + 20 * log(f) / log(10)}')
  awk -v h="$heard" -v t="$TARGET_LUFS" -v w="$LUFS_WINDOW" 'BEGIN {exit !(h >= t - w && h <= t + w)}' ||
    problems+=("heard at $heard LUFS, wanted $TARGET_LUFS +-$LUFS_WINDOW")
  dur=$(awk -v s="$(samples_of "$file")" -v r="$SR" 'BEGIN {printf "%.3f\n", s / r}')
  read -r lo hi < <(range_of "$kind")
  if ! awk -v d="$dur" -v lo="$lo" -v hi="$hi" 'BEGIN {exit !(d >= lo && d <= hi)}'; then
    problems+=("length ${dur}s, wanted ${lo}-${hi}s")
  fi
  local extra=""
  if [ "$kind" = once ]; then
    local lead
    lead=$(lead_silence_of "$file" "$cap")
    awk -v l="$lead" 'BEGIN {exit !(l <= 0.05)}' || problems+=("starts with ${lead}s of silence")
  else
    local lead trail seam
    lead=$(lead_silence_of "$file" "$cap")
    trail=$(trail_silence_of "$file" "$cap")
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
  printf 'ok   %-26s %-5s %6.3fs %6.1f LUFS, heard at %5.1f, peak %.3f (cap %.3f)%s\n' "$name" \
    "$kind" "$dur" "$level" "$heard" "$peak" "$cap" "$extra"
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
ONLY=("$@")
for name in "${ONLY[@]}"; do
  grep -q "^$name " <<<"$ASSETS" || die "usage: make.sh [--check | ASSET...]; $name is no asset"
done
need_tools all

START=$(date +%s)
TMP="$(mktemp -d)"; [ -z "${KEEP_TMP:-}" ] || echo "keeping $TMP"
trap '[ -n "${KEEP_TMP:-}" ] || rm -rf "$TMP"' EXIT
OUT="$TMP/out"
mkdir -p "$OUT"
# remaking a few: the others are checked with them as they are
[ ${#ONLY[@]} -eq 0 ] || cp "$HERE"/*.ogg "$OUT/"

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

# ---------------------------------------------------------------------------------------------
# Music: each score is written as a MIDI file (midi.pl beside this script) and played by
# fluidsynth on the General MIDI soundfont. Tokens are NOTE:BEATS (C5:1/2 a C5 for half a beat,
# C4+E4+G4:4 a chord, r:1 a rest), @N a change of instrument, vN a new velocity; drums k, s, h,
# o, c (kick, snare, hat, open hat, crash).

# Chord progressions (CHORD:BEATS ...) turned into accompaniment tokens by pattern, around an
# octave: pad (held chords), stab (chords on the off-beats), waltz (chords on beats 2 and 3),
# alberti (root-fifth-third-fifth eighths), bassq (root and fifth below, one a beat), bassh (the
# same in halves), hold (the root held), one (the root on the first beat only).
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
    else if (pat == "one") out = out " " R ":1" (b > 1 ? " r:" b - 1 : "")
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

# music OUT BPM PART...: each PART is "PROGRAM VELOCITY TOKENS" (PROGRAM a General MIDI
# program, or drums), and every part lasts as long as the first. The score is played twice and
# the second round kept, so what rings past the end of the piece sounds under its start, as when
# the game repeats the file.
music() {
  local o="$1" bpm="$2" period part mid="$TMP/$(basename "$1" .raw.sox).mid"
  shift 2
  period=$(for part in "$@"; do echo "${part//$'\n'/ }"; done |
    perl "$HERE/midi.pl" "$mid" "$bpm" 2) || die "$(basename "$o"): bad score"
  fluidsynth -ni -q -F "$TMP/music.wav" -r 44100 -g 0.4 -o synth.reverb.active=1 \
    -o synth.chorus.active=0 "$SOUNDFONT" "$mid" >/dev/null 2>&1 ||
    die "$(basename "$o"): fluidsynth failed"
  sx "$TMP/music.wav" -r "$SR" "$o" remix - trim "$period" "$period"
}

# ---------------------------------------------------------------------------------------------
# The musics. Each keeps the key and the mood of the game's first version and grows to about a
# minute: its first theme (A), a second one over a neighbouring progression (B), then both again
# with the tune handed to another instrument.

gen_WelcomeSound_Velmora() {
  local pa="C:4 G:4 Am:4 F:4 C:4 G:4 F:2 G:2 C:4" pb="F:4 G:4 Em:4 Am:4 Dm:4 G7:4 C:4 G7:4"
  local a="E5:1/2 G5:1/2 C6:1 G5:1/2 E5:1/2 G5:1 D5:1/2 G5:1/2 B5:1 A5:1/2 G5:1/2 D5:1
    C5:1/2 E5:1/2 A5:1 G5:1/2 E5:1/2 C5:1 F5:1/2 A5:1/2 C6:1 A5:1 G5:1
    E5:1/2 G5:1/2 C6:1 D6:1/2 C6:1/2 G5:1 B5:1/2 A5:1/2 G5:1 D5:1 G5:1
    A5:1/2 G5:1/2 F5:1 D5:1/2 F5:1/2 B5:1 C6:3/2 G5:1/2 E5:1 r:1"
  local b="A5:1 C6:1 A5:1 F5:1 G5:1 B5:1 D6:2 E5:1 G5:1 B5:1 G5:1 A5:2 E5:1 C5:1
    D5:1 F5:1 A5:1 D6:1 B5:1 A5:1 G5:2 E5:1 G5:1 C6:1 E6:1 D6:2 B5:1 G5:1"
  local p="$pa $pb $pa $pb"
  music "$1" 132 \
    "45 92 $a @73 v80 $b @9 v84 $a @71 v82 $b" \
    "24 58 $(prog stab 4 "$p")" \
    "32 84 $(prog bassq 3 "$p")" \
    "drums 46 $(rep 32 "k:1/2 h:1/2 h:1/2 h:1/2 k:1/2 h:1/2 s:1/2 h:1/2")"
}

gen_IngameSound1_Velmora() {
  local pa="G:4 Em:4 C:4 D:4 G:4 Em:4 C:2 D:2 G:4" pb="C:4 D:4 Bm:4 Em:4 Am:4 D:4 G:4 D:4"
  local a="B4:1 D5:1 G5:3/2 F#5:1/2 E5:1 G5:1 B4:2 C5:1 E5:1 G5:1 E5:1 D5:1 F#5:1 A5:2
    B5:1 A5:1/2 G5:1/2 D5:1 B4:1 E5:1 G5:1 B5:3/2 A5:1/2 G5:1 E5:1 F#5:1 A5:1 G5:3 r:1"
  local b="E5:1 G5:1 C6:2 F#5:1 A5:1 D6:2 D6:1 B5:1 F#5:1 D5:1 E5:1 G5:1 B5:2
    C6:1 B5:1 A5:1 E5:1 F#5:1 A5:1 D6:1 C6:1 B5:1 G5:1 D5:1 G5:1 A5:2 F#5:1 D5:1"
  local p="$pa $pb $pa $pb"
  music "$1" 120 \
    "73 86 $a $b @71 $a @73 $b" \
    "46 62 $(prog alberti 4 "$p")" \
    "32 80 $(prog bassh 3 "$p")" \
    "drums 40 $(rep 32 "k:1/2 h:1/2 r:1/2 h:1/2 k:1/2 h:1/2 r:1/2 h:1/2")"
}

gen_IngameSound11_Velmora() {
  local pa="F:4 Dm:4 Bb:4 C:4 F:4 Dm:4 Gm:2 C:2 F:4" pb="Bb:4 C:4 Am:4 Dm:4 Gm:4 C:4 F:4 C:4"
  local a="F5:1/2 A5:1/2 C6:1/2 A5:1/2 F5:1 C5:1 D5:1/2 F5:1/2 A5:1/2 F5:1/2 D5:1 A4:1
    Bb4:1/2 D5:1/2 F5:1/2 D5:1/2 Bb5:1 A5:1 G5:1/2 E5:1/2 C5:1/2 E5:1/2 G5:2
    A5:1/2 G5:1/2 F5:1/2 G5:1/2 A5:1 C6:1 D6:1/2 C6:1/2 A5:1/2 F5:1/2 D5:2
    Bb4:1/2 D5:1/2 G5:1 E5:1/2 G5:1/2 C6:1 F5:2 A4:1 C5:1"
  local b="D6:1/2 C6:1/2 Bb5:1 F5:1 D5:1 E5:1/2 F5:1/2 G5:1 C6:2
    C6:1/2 A5:1/2 E5:1 A5:1 C6:1 D6:2 A5:1 F5:1 Bb5:1/2 A5:1/2 G5:1 D5:1 G5:1
    E5:1 G5:1 C6:1 Bb5:1 A5:1 F5:1 C5:1 F5:1 G5:1 E5:1 C5:2"
  local p="$pa $pb $pa $pb"
  music "$1" 126 \
    "12 96 $a @11 v84 $b @13 v84 $a @12 v96 $b" \
    "24 56 $(prog stab 4 "$p")" \
    "32 82 $(prog bassq 3 "$p")" \
    "drums 44 $(rep 32 "k:1/2 h:1/2 h:1/2 h:1/2 s:1/2 h:1/2 k:1/2 h:1/2")"
}

gen_IngameSound2_Velmora() {
  local pa="D:3 A:3 Bm:3 G:3 D:3 Em:3 A:3 A7:3 D:3 G:3 A:3 D:3"
  local pb="G:3 A:3 F#m:3 Bm:3 Em:3 A:3 D:3 D:3 G:3 A:3 D:3 A7:3"
  local a="F#5:2 A5:1 E5:2 C#5:1 D5:1 F#5:1 B5:1 B5:2 G5:1 F#5:1 E5:1 D5:1 E5:2 G5:1
    A5:2 E5:1 C#5:1 E5:1 G5:1 F#5:2 A5:1 B5:1 A5:1 G5:1 E5:1 F#5:1 E5:1 D5:3"
  local b="B5:2 D6:1 C#6:2 A5:1 A5:1 F#5:1 C#5:1 D5:2 F#5:1 G5:2 E5:1 C#5:1 E5:1 A5:1
    F#5:3 D5:1 F#5:1 A5:1 B5:2 G5:1 A5:1 G5:1 E5:1 F#5:2 D5:1 E5:1 C#5:1 A4:1"
  local p="$pa $pb $pa $pb"
  music "$1" 144 \
    "71 84 $a @21 v76 $b @71 v84 $a @21 v76 $b" \
    "0 56 $(prog waltz 4 "$p")" \
    "32 84 $(prog one 3 "$p")" \
    "drums 34 $(rep 48 "k:1 h:1 h:1")"
}

gen_IngameSound3_Velmora() {
  local pa="A:4 D:4 E:4 A:4 F#m:4 D:4 E:4 A:4" pb="D:4 E:4 C#m:4 F#m:4 Bm:4 E:4 A:4 E:4"
  local a="E5:1/2 r:1/2 C#5:1/2 E5:1/2 A5:1 E5:1 F#5:1/2 r:1/2 D5:1/2 F#5:1/2 A5:1 F#5:1
    G#5:1/2 F#5:1/2 E5:1/2 D5:1/2 B4:1 E5:1 C#5:1 E5:1 A5:2
    C#6:1/2 B5:1/2 A5:1/2 F#5:1/2 C#5:1 F#5:1 D5:1/2 F#5:1/2 A5:1/2 D6:1/2 B5:2
    B5:1/2 A5:1/2 G#5:1/2 A5:1/2 B5:1 G#5:1 A5:2 E5:1 r:1"
  local b="F#5:1/2 A5:1/2 D6:1 A5:1 F#5:1 G#5:1/2 B5:1/2 E6:1 B5:1 G#5:1
    E5:1/2 G#5:1/2 C#6:1 G#5:1 E5:1 F#5:1/2 A5:1/2 C#6:2 r:1
    D6:1/2 C#6:1/2 B5:1 F#5:1 D5:1 E5:1/2 F#5:1/2 G#5:1 B5:1 E6:1
    C#6:1 A5:1 E5:1 A5:1 B5:1/2 r:1/2 G#5:1/2 r:1/2 E5:2"
  local p="$pa $pb $pa $pb"
  music "$1" 116 \
    "13 100 $a @59 v84 $b @13 v100 $a @59 v84 $b" \
    "45 70 $(prog stab 4 "$p")" \
    "58 80 $(prog bassq 2 "$p")" \
    "drums 46 $(rep 32 "k:1/2 h:1/2 s:1/2 h:1/2 k:1/2 k:1/2 s:1/2 h:1/2")"
}

gen_IngameSound4_Velmora() {
  local pa="F:3 Dm:3 Bb:3 C:3 F:3 Bb:3 C:3 F:3" pb="Bb:3 F:3 Gm:3 C:3 Dm:3 Bb:3 C:3 C7:3"
  local a="C6:2 A5:1 D6:2 A5:1 Bb5:1 A5:1 G5:1 E5:2 C5:1 F5:1 A5:1 C6:1 D6:2 Bb5:1
    G5:1 A5:1 E5:1 F5:3"
  local b="D6:2 C6:1 A5:2 F5:1 Bb5:1 A5:1 G5:1 E5:2 G5:1 F5:1 A5:1 D6:1 D6:2 Bb5:1
    C6:1 Bb5:1 G5:1 E5:2 C5:1"
  local p="$pa $pb $pa $pb"
  music "$1" 90 \
    "10 92 $a $b @8 v80 $a @10 v92 $b" \
    "8 46 $(prog alberti 4 "$p")" \
    "49 40 $(prog pad 4 "$p")" \
    "32 60 $(prog hold 3 "$p")"
}

gen_WinSound_Velmora() {
  local pa="C:4 F:4 G:4 C:4 F:2 G:2 C:4" pb="Am:4 F:4 C:4 G:4 F:2 G:2 C:4"
  local a="G4:1/3 G4:1/3 G4:1/3 C5:1 E5:1 G5:1 A5:3/2 F5:1/2 A5:1 C6:1
    B5:1 A5:1/2 G5:1/2 D5:1 G5:1 E5:1/3 E5:1/3 E5:1/3 G5:1 C6:2
    A5:1 C6:1 B5:1 D6:1 C6:3 r:1"
  local b="A5:1 C6:1 E6:2 F5:1 A5:1 C6:2 G5:1/2 A5:1/2 G5:1/2 E5:1/2 C5:1 E5:1
    D5:1 G5:1 B5:1 D6:1 C6:1 A5:1 B5:1 D6:1 C6:2 G5:1 r:1"
  local p="$pa $pb $pa $pb"
  music "$1" 120 \
    "56 100 $a $b $a $b" \
    "61 64 $(prog pad 4 "$p")" \
    "58 80 $(prog bassq 2 "$p")" \
    "47 90 $(prog bassh 2 "$p")" \
    "drums 50 c:1 s:1/2 s:1/2 r:1 s:1 $(rep 4 "r:1 s:1/2 s:1/2 r:1 s:1") r:1 s:1 s:1/4 s:1/4 s:1/4 s:1/4 r:1
      c:1 s:1/2 s:1/2 r:1 s:1 $(rep 4 "r:1 s:1/2 s:1/2 r:1 s:1") r:1 s:1 s:1/4 s:1/4 s:1/4 s:1/4 r:1
      c:1 s:1/2 s:1/2 r:1 s:1 $(rep 4 "r:1 s:1/2 s:1/2 r:1 s:1") r:1 s:1 s:1/4 s:1/4 s:1/4 s:1/4 r:1
      c:1 s:1/2 s:1/2 r:1 s:1 $(rep 4 "r:1 s:1/2 s:1/2 r:1 s:1") r:1 s:1 s:1/4 s:1/4 s:1/4 s:1/4 r:1"
}

gen_LoseSound_Velmora() {
  local pa="Am:4 Dm:4 F:2 E:2 Am:4" pb="F:4 C:4 Dm:2 E:2 Am:4"
  local a="E5:3/2 D5:1/2 C5:1 B4:1 A4:3/2 F4:1/2 A4:1 D5:1 C5:1 A4:1 B4:1 G#4:1 A4:3 r:1"
  local b="A4:1 C5:1 F5:2 E5:1 D5:1 C5:2 D5:1 F5:1 E5:1 G#4:1 A4:3 r:1"
  local p="$pa $pb $pa $pb"
  music "$1" 66 \
    "68 80 $a @73 v74 $b @68 v80 $a @73 v74 $b" \
    "48 50 $(prog pad 3 "$p")" \
    "42 64 $(prog hold 2 "$p")"
}

# ---------------------------------------------------------------------------------------------
# The voices

# The mother: a natural recorded-voice synthesiser (festival with an HTS voice), trimmed.
mother() {
  local o="$1" text="$2"
  shift 2
  echo "$text" | text2wave -eval '(voice_cmu_us_slt_arctic_hts)' -o "$TMP/mother.wav" 2>/dev/null ||
    die "festival failed on: $text"
  sx "$TMP/mother.wav" "$TMP/said.sox" silence 1 0.005 0.5% reverse silence 1 0.005 0.5% reverse
  sx "$TMP/said.sox" -r "$SR" "$o" "$@"
}

# The baby: voice.pl beside this script, a glottal source through a small child's vocal tract,
# with the breath, the wobble of the pitch from one cycle to the next and the vowels gliding; one
# event a line (see voice.pl). voice OUT EVENTS [effects...]
voice() {
  local o="$1" events="$2"
  shift 2
  perl "$HERE/voice.pl" "$TMP/voice.f32" <<<"$events" || die "$(basename "$o"): bad voice events"
  sx -t f32 -r 44100 -c 1 "$TMP/voice.f32" -r "$SR" "$o" "$@"
}

gen_WatchSound_Velmora() {
  # a closed-mouth hm? rising at the end
  voice "$1" "voice at=0 dur=0.45 v=m,m,@,m f0=330,320,420,560 amp=1 br=0.25 att=0.015 rel=0.1"
}

gen_TensedSound_Velmora() {
  # two small catches and an uneasy, wavering uh-uuh
  voice "$1" "voice at=0 dur=0.12 v=@,@ f0=420,400 amp=0.6 br=0.35 att=0.01 rel=0.04
    voice at=0.17 dur=0.12 v=@,@ f0=440,410 amp=0.7 br=0.35 att=0.01 rel=0.04
    voice at=0.36 dur=0.45 v=@,u,u f0=430,470,360 amp=1 br=0.3 att=0.03 rel=0.15 vib=7,0.03"
}

gen_SobSound_Velmora() {
  # short catches of breath, a long falling sob, then the sharp inhale before the next round
  voice "$TMP/sob.sox" "voice at=0 dur=0.1 v=@,@ f0=470,430 amp=0.7 br=0.45 att=0.01 rel=0.03 on=h
    voice at=0.2 dur=0.1 v=@,@ f0=480,440 amp=0.8 br=0.45 att=0.01 rel=0.03 on=h
    voice at=0.42 dur=0.12 v=a,@ f0=500,450 amp=0.85 br=0.45 att=0.01 rel=0.04 on=h
    voice at=0.66 dur=0.6 v=u,@,u f0=520,560,460,360 amp=1 br=0.35 att=0.02 rel=0.2 trem=7,0.5 vib=6,0.02
    breath at=1.3 dur=0.38 v=@,a amp=0.6 att=0.1 rel=0.05"
  loopat "$1" 1.7 "$TMP/sob.sox@0"
}

gen_CrySound_Velmora() {
  # a long wail rising and falling, a shorter one, and the gasp between rounds
  voice "$TMP/cry.sox" "voice at=0 dur=0.95 v=w,a,a,a,@ f0=440,580,620,560,420 amp=1 br=0.25 att=0.05 rel=0.2 trem=5,0.25 vib=5.5,0.02 tilt=0.1 jit=0.02
    voice at=1.1 dur=0.55 v=a,a,@ f0=520,590,450 amp=0.85 br=0.3 att=0.03 rel=0.15 trem=6,0.3 tilt=0.1 jit=0.02
    breath at=1.66 dur=0.34 v=@,a amp=1 att=0.08 rel=0.05"
  loopat "$1" 2.0 "$TMP/cry.sox@0"
}

gen_InjectionCrySound_Velmora() {
  # harder and higher than the ordinary cry, with no pause for breath between the wails
  voice "$TMP/icry.sox" "voice at=0 dur=1.0 v=w,a,a,a,a f0=560,720,760,700,600 amp=1 br=0.3 att=0.03 rel=0.12 trem=7,0.3 vib=6,0.025 tilt=0 jit=0.03 shim=0.12
    voice at=1.05 dur=0.4 v=a,a,@ f0=640,700,560 amp=0.9 br=0.3 att=0.02 rel=0.1 trem=8,0.35 tilt=0 jit=0.03
    voice at=1.5 dur=0.95 v=a,a,a,@ f0=600,740,700,540 amp=0.95 br=0.3 att=0.03 rel=0.15 trem=7,0.3 vib=6,0.025 tilt=0 jit=0.03 shim=0.12
    breath at=2.5 dur=0.22 v=@,a amp=0.9 att=0.12 rel=0.04"
  loopat "$1" 2.72 "$TMP/icry.sox@0"
}

gen_LaughSound_Velmora() {
  # breathy giggles, each a little lower, then a catch of breath
  local i ev="" t
  for i in 0 1 2 3 4 5; do
    t=$(awk -v i="$i" 'BEGIN {print i * 0.17}')
    ev+="voice at=$t dur=0.11 v=a,@ f0=$((560 - i * 25)),$((500 - i * 25)) amp=$(awk -v i="$i" \
      'BEGIN {print 1 - i * 0.06}') br=0.5 att=0.01 rel=0.05 on=h
"
  done
  voice "$TMP/laugh.sox" "$ev breath at=1.05 dur=0.18 v=@,a amp=0.8 att=0.08 rel=0.04"
  loopat "$1" 1.25 "$TMP/laugh.sox@0"
}

gen_NoSound_Velmora() {
  # a protesting nnah! nnah! with no word in it
  voice "$1" "voice at=0 dur=0.3 v=n,a,a f0=460,520,430 amp=1 br=0.2 att=0.02 rel=0.08
    voice at=0.38 dur=0.42 v=n,a,a,@ f0=480,560,470,380 amp=1 br=0.25 att=0.02 rel=0.14 vib=6,0.02"
}

gen_YawnSound_Velmora() {
  # rising into the open yawn, then a long breathy sigh down
  voice "$1" "breath at=0 dur=0.2 v=@,a amp=1 att=0.01 rel=0.05
    voice at=0.12 dur=1.3 v=@,a,A,A,o,m f0=380,460,430,330,280,260 amp=1 br=0.45 att=0.12 rel=0.4 jit=0.02
    breath at=1.3 dur=0.4 v=A,@ amp=0.8 att=0.05 rel=0.3"
}

gen_PainSound_Velmora() {
  # a sharp aah! and a whimper after it
  voice "$1" "voice at=0 dur=0.32 v=a,a,@ f0=620,660,520 amp=1 br=0.3 att=0.01 rel=0.1 tilt=0.1 jit=0.025
    voice at=0.4 dur=0.42 v=@,u,u f0=480,500,380 amp=0.75 br=0.35 att=0.03 rel=0.15 vib=7,0.03"
}

gen_TiredSound_Velmora() {
  # a tired, nasal eh-eh-ehhh of fussing
  voice "$TMP/tired.sox" "voice at=0 dur=0.3 v=E,E,@ f0=430,450,400 amp=0.8 br=0.3 att=0.03 rel=0.1
    voice at=0.42 dur=0.3 v=E,E,@ f0=440,460,400 amp=0.75 br=0.3 att=0.03 rel=0.1
    voice at=0.85 dur=0.9 v=n,E,E,@,@ f0=420,480,460,400,330 amp=1 br=0.35 att=0.05 rel=0.3 trem=5,0.3 vib=5,0.02
    breath at=1.8 dur=0.5 v=@,a amp=1 att=0.08 rel=0.06"
  loopat "$1" 2.3 "$TMP/tired.sox@0"
}

gen_YukSound_Velmora() {
  # a short disgusted uh-eh! grunt
  voice "$1" "voice at=0 dur=0.3 v=@,E,E f0=380,420,330 amp=1 br=0.35 att=0.01 rel=0.08 jit=0.03 shim=0.12"
}

gen_UglySound_Velmora() {
  # eww: a glide from ee down into oo
  voice "$1" "voice at=0 dur=0.5 v=i,i,u,u f0=470,500,420,360 amp=1 br=0.3 att=0.03 rel=0.12"
}

gen_MouthOpen_Velmora() {
  voice "$1" "voice at=0 dur=0.56 v=A,a,a,A f0=400,440,430,390 amp=1 br=0.3 att=0.05 rel=0.15 on=h"
}

gen_TeaseSound_Velmora() {
  # a playful hee-hee!
  voice "$1" "voice at=0 dur=0.14 v=i,i f0=560,600 amp=0.9 br=0.45 att=0.01 rel=0.05 on=h
    voice at=0.22 dur=0.3 v=i,i,e f0=600,680,520 amp=1 br=0.45 att=0.01 rel=0.12 on=h"
}

gen_DislikeSound_Velmora() {
  # a hummed mm-mm of dislike, the second one falling
  voice "$1" "voice at=0 dur=0.26 v=m,m f0=470,480 amp=1 br=0.15 att=0.03 rel=0.06
    voice at=0.32 dur=0.38 v=m,m f0=440,420,320 amp=1 br=0.15 att=0.03 rel=0.12"
}

gen_YummySound_Velmora() {
  # a delighted mmm-ma! and a pleased mmm
  voice "$1" "voice at=0 dur=0.4 v=m,m,a,a f0=420,460,560,520 amp=1 br=0.25 att=0.03 rel=0.08
    voice at=0.48 dur=0.56 v=m,m f0=480,500,380 amp=0.9 br=0.2 att=0.05 rel=0.2 vib=5,0.02"
}

gen_KissSound_Velmora() {
  # mwah: lips closed, opening with a smack
  voice "$TMP/mwah.sox" "voice at=0 dur=0.42 v=m,w,a,a f0=250,260,290,230 amp=1 br=0.3 att=0.02 rel=0.12"
  noise "$TMP/smack.sox" white 5 0.012 highpass 1500 lowpass 6000 fade q 0.002 0 0.008
  mixat "$1" "$(awk -v d="$(secs "$TMP/mwah.sox")" 'BEGIN {print d + 0.03}')" \
    "$TMP/mwah.sox@0.0@0.8" "$TMP/smack.sox@0.12@2"
}

gen_MomTalkSound_Velmora() {
  mother "$1" "Oh, my sweet baby. There, there." fade q 0.01 0 0.08
}

# A hummed syllable with closed lips: the fundamental and a little of the second harmonic.
hum() {
  local o="$1" len="$2" f1="$3" f2="$4"
  shift 4
  sx -r "$SR" -c 2 -n -r "$SR" -c 1 "$o" synth "$len" triangle "$f1-$f2" sine "$(awk -v a="$f1" -v b="$f2" \
    'BEGIN {print 2 * a "-" 2 * b}')" remix 1v0.4,2v0.1 lowpass 900 tremolo 5.5 15 \
    fade h 0.04 0 0.08 "$@"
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
  for i in 0 1 2 3 4 5 6 7 8 9 10 11; do
    noise "$TMP/nib$i.sox" white "4.$i" 0.04 highpass 2000 lowpass 7000 fade q 0.002 0 0.035
    # nibbles in quick groups of four
    specs+=("$TMP/nib$i.sox@$(awk -v i="$i" 'BEGIN {print int(i / 4) * 0.4 + (i % 4) * 0.07}')@$(
      awk -v i="$i" 'BEGIN {print 1 - (i % 4) * 0.15}')")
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
  # the creak of a hinge: a stick-slip buzz whose rate drifts up and back down (a square wave:
  # its even peaks let the limiter raise it to the loudness of the other props)
  syn "$TMP/cr1.sox" 0.5 square 110-190 vol 0.5 highpass 500 sinc -3500 fade h 0.06 0 0.05 vol 0.7
  syn "$TMP/cr2.sox" 0.6 square 190-120 vol 0.5 highpass 500 sinc -3500 fade h 0.05 0 0.2 vol 0.7
  sx "$TMP/cr1.sox" "$TMP/cr2.sox" "$TMP/creak.sox" equalizer 1100 400h 6
  noise "$TMP/latch.sox" white 6.5 0.015 highpass 2000 fade q 0.001 0 0.012
  mixat "$1" 1.15 "$TMP/latch.sox@0@0.1" "$TMP/creak.sox@0.03"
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
  music "$1" 150 "10 96 C6:1/2 E6:1/2 G6:1 E6:1 C6:1 F6:1/2 A6:1/2 G6:1 D6:1 C6:1" \
    "10 64 C5:1 G4:1 E5:1 G4:1 F4:1 A4:1 G4:1 C5:1"
}

# ---------------------------------------------------------------------------------------------
# Finishing: the loudness and the encoding.
#
# The game plays each channel at (controller volume 0..1) x the asset's factor. Every file is
# made as loud as the loudness target less its factor in dB, so that at any one controller volume
# every sound is heard at the same loudness; where that would take a peak over the headroom cap,
# the peaks are limited first.
finish() {
  local name="$1" factor="$2" kind="$3" raw="$TMP/$1.raw.sox" cap want n in=()
  cap=$(cap_of "$factor")
  want=$(awk -v f="$factor" -v t="$TARGET_LUFS" 'BEGIN {printf "%.2f", t - 20 * log(f) / log(10)}')
  if [ "$kind" = once ]; then
    # no click at either end however the sound was cut
    sx "$raw" "$TMP/$name.faded.sox" fade q 0.002 0 0.005
    raw="$TMP/$name.faded.sox"
  fi
  n=$(samples_of "$raw")
  # a loop is limited over two rounds and the second kept, so the seam stays whole
  in=("$raw")
  [ "$kind" = once ] || in+=("$raw")
  sx "${in[@]}" -t f32 "$TMP/$name.f32"
  local gain level peak best=99 miss most
  level=$(loudness_of "$raw")
  gain=$(awk -v w="$want" -v l="$level" 'BEGIN {printf "%.6f", 10 ^ ((w - l) / 20)}')
  # the limiter takes no more than 18 dB off the peaks: past that a sound is squashed
  most=$(awk -v c="$cap" -v p="$(peak_of "$raw")" 'BEGIN {printf "%.6f", 8 * c / p}')
  # Vorbis can ring well over a limited peak (bright noise, sharp edges): then the limiter's
  # ceiling comes down by as much as the encoding overshot, and the gain makes up the loudness
  local c
  c=$(awk -v a="$cap" 'BEGIN {printf "%.5f", a * 0.97}')
  for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do
    gain=$(awk -v g="$gain" -v m="$most" 'BEGIN {print g < m ? g : m}')
    perl "$HERE/limit.pl" "$gain" "$c" <"$TMP/$name.f32" >"$TMP/lim.f32"
    sx -t f32 -r "$SR" -c 1 "$TMP/lim.f32" -C "$QUALITY" "$TMP/try.ogg" \
      $([ "$kind" = once ] || echo "trim ${n}s ${n}s")
    level=$(loudness_of "$TMP/try.ogg")
    peak=$(peak_of "$TMP/try.ogg")
    miss=$(awk -v l="$level" -v w="$want" 'BEGIN {m = l - w; printf "%.3f", m < 0 ? -m : m}')
    if awk -v p="$peak" -v c="$cap" -v m="$miss" -v b="$best" 'BEGIN {exit !(p <= c && m < b)}'; then
      best="$miss"
      cp "$TMP/try.ogg" "$OUT/$name.ogg"
    fi
    awk -v b="$best" 'BEGIN {exit !(b < 0.15)}' && break
    if awk -v p="$peak" -v c="$cap" 'BEGIN {exit !(p > c)}'; then
      c=$(awk -v c="$c" -v a="$cap" -v p="$peak" 'BEGIN {printf "%.5f", c * 0.98 * a / p}')
    else
      gain=$(awk -v g="$gain" -v w="$want" -v l="$level" 'BEGIN {printf "%.6f", g * 10 ^ ((w - l) / 20)}')
    fi
  done
  rm -f "$TMP/try.ogg" "$TMP/lim.f32" "$TMP/$name.f32"
  [ -s "$OUT/$name.ogg" ] || die "$name: no encoding stays under its peak cap $cap"
}

while read -r name factor kind rest; do
  [ -n "$name" ] || continue
  [ ${#ONLY[@]} -eq 0 ] || [[ " ${ONLY[*]} " == *" $name "* ]] || continue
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
