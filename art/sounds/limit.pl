#!/usr/bin/perl
# limit.pl GAIN CAP < f32 > f32: multiplies by GAIN, then a look-ahead peak limiter for mono 32-bit float samples at 22050 Hz.
# The gain falls smoothly over 1.5 ms before a peak, so no sample ends above CAP, and recovers
# over about 60 ms.
use strict;
use warnings;
my ($gain, $cap) = @ARGV;
die "usage: limit.pl GAIN CAP < in.f32 > out.f32\n" unless $cap;
binmode STDIN;
binmode STDOUT;
local $/;
my @x = map { $_ * $gain } unpack 'f<*', <STDIN>;
my $n = @x;
my $L = 33;
my $rel = 1 - exp(-1 / (0.06 * 22050));
my @need = map { my $a = abs $_; $a > $cap ? $cap / $a : 1 } @x;
# the lowest gain needed over the next L samples, let go slowly
my (@m, $g);
$g = 1;
for my $i (0 .. $n - 1) {
  my $lo = 1;
  for my $j ($i .. ($i + $L < $n ? $i + $L : $n - 1)) { $lo = $need[$j] if $need[$j] < $lo }
  $g += (1 - $g) * $rel;
  $g = $lo if $lo < $g;
  $m[$i] = $g;
}
# averaged over the L samples before: the gain at a peak is never above what it needs
my ($sum, @y) = ($L);
for my $i (0 .. $n - 1) {
  $sum += $m[$i];
  $sum -= $i >= $L ? $m[$i - $L] : 1;
  $y[$i] = $x[$i] * $sum / $L;
}
print pack 'f<*', @y;
