#!/usr/bin/perl
# midi.pl OUT.mid BPM ROUNDS < parts: a type-1 MIDI file, one part a line:
#   PROGRAM VELOCITY TOKEN...     PROGRAM is a General MIDI program (0-127) or "drums"
# Tokens: NOTE:BEATS (C4, F#5, Bb3 or a MIDI number; chords as C4+E4+G4), r:BEATS a rest,
# @N a program change, vN the velocity from here on. Drums: k kick, s snare, h hat, o open
# hat, c crash, d ride, b bongo, w wood block. Every part must last as long as the first; the
# whole is written ROUNDS times over, and the file ends at the end of the last round.
use strict;
use warnings;
my ($out, $bpm, $rounds) = @ARGV;
die "usage: midi.pl OUT.mid BPM ROUNDS < parts\n" unless $rounds;
my $TPQ = 480;
my %DRUM = (k => 36, s => 38, h => 42, o => 46, c => 49, d => 51, b => 60, w => 76);
sub midi_of {
  my $n = shift;
  return $n if $n =~ /^\d+$/;
  my ($l, $acc, $oct) = $n =~ /^([A-G])([#b]?)(-?\d)$/ or die "bad note $n\n";
  my $pc = {C => 0, D => 2, E => 4, F => 5, G => 7, A => 9, B => 11}->{$l};
  $pc++ if $acc eq '#';
  $pc-- if $acc eq 'b';
  return 12 * ($oct + 1) + $pc;
}
sub beats { my $b = shift; return $b =~ m{^(\d+)/(\d+)$} ? $1 / $2 : $b }
sub vlq {
  my $v = shift;
  my @b = ($v & 0x7f);
  $v >>= 7;
  while ($v) { unshift @b, 0x80 | ($v & 0x7f); $v >>= 7 }
  return pack 'C*', @b;
}
my @parts = grep { /\S/ } <STDIN>;
my ($len, @tracks);
my $ch = 0;
for my $pi (0 .. $#parts) {
  my ($prog, $vel, @tok) = split ' ', $parts[$pi];
  my $drums = $prog eq 'drums';
  my $c = $drums ? 9 : $ch++;
  $ch++ if $ch == 9;
  my @ev;    # [tick, order, bytes]
  push @ev, [0, 0, pack('C*', 0xC0 | $c, $prog)] unless $drums;
  push @ev, [0, 0, pack('C*', 0xB0 | $c, 91, 50)];    # reverb send
  my $t = 0;
  for my $r (0 .. $rounds - 1) {
    my $v = $vel;
    for my $tk (@tok) {
      if ($tk =~ /^@(\d+)$/) { push @ev, [$t, 0, pack('C*', 0xC0 | $c, $1)]; next }
      if ($tk =~ /^v(\d+)$/) { $v = $1; next }
      my ($notes, $b) = split /:/, $tk;
      die "bad token $tk\n" unless defined $b;
      my $d = int(beats($b) * $TPQ + 0.5);
      if ($notes ne 'r') {
        # a little weight on the beat, the gate a little short of the length
        my $accent = ($t % $TPQ == 0) ? 6 : 0;
        my $vv = $v + $accent > 127 ? 127 : $v + $accent;
        my $off = $drums ? $t + 60 : $t + int($d * 0.92);
        for my $n (split /\+/, $notes) {
          my $m = $drums ? ($DRUM{$n} // die "unknown drum $n\n") : midi_of($n);
          push @ev, [$t, 2, pack('C*', 0x90 | $c, $m, $vv)];
          push @ev, [$off, 1, pack('C*', 0x80 | $c, $m, 0)];
        }
      }
      $t += $d;
    }
    if ($r == 0) {
      $len //= $t;
      die "part " . ($pi + 1) . " lasts " . $t / $TPQ . " beats, the first " . $len / $TPQ . "\n"
        if $t != $len;
    }
  }
  push @tracks, \@ev;
}
my $tempo = int(60_000_000 / $bpm + 0.5);
my $end = $len * $rounds;
my $head = pack('C*', 0, 0xFF, 0x51, 3) . pack('N', $tempo) =~ s/^.//sr;
my $data = '';
$data .= "MTrk" . pack('N', length($head) + length(vlq($end)) + 3) . $head . vlq($end) .
  pack('C*', 0xFF, 0x2F, 0);
for my $ev (@tracks) {
  my $body = '';
  my $last = 0;
  for my $e (sort { $a->[0] <=> $b->[0] || $a->[1] <=> $b->[1] } @$ev) {
    $body .= vlq($e->[0] - $last) . $e->[2];
    $last = $e->[0];
  }
  # the track ends at the end of the last round, so the render lasts that long
  $body .= vlq($end - $last) . pack('C*', 0xFF, 0x2F, 0);
  $data .= "MTrk" . pack('N', length $body) . $body;
}
open my $fh, '>:raw', $out or die "$out: $!\n";
print $fh "MThd" . pack('Nnnn', 6, 1, 1 + @tracks, $TPQ) . $data;
close $fh;
# the round's length in seconds, as the file's tempo makes it
printf "%.6f\n", $len / $TPQ * $tempo / 1e6;
