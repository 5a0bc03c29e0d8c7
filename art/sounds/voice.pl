#!/usr/bin/perl
# voice.pl OUT.raw: a small source-filter voice, one event a line on stdin:
#   [voice|breath] at=S dur=S v=a,e,.. f0=Hz,Hz,.. amp=A br=B att=S rel=S trem=Hz,D vib=Hz,D
#                   jit=J shim=S on=h tilt=T
# Writes 32-bit float mono at 44100 Hz. The vowels and pitch points spread evenly over the
# event and are joined by straight lines (pitch in octaves).
use strict;
use warnings;
my $SR = 44100;
my $PI = 4 * atan2(1, 1);
# formants (Hz) and bandwidths of a small child's vowels; m and n are closed nasals
my %V = (
  a => [1100, 1900, 3900, 130, 160, 250],
  A => [1000, 1450, 3700, 130, 160, 250],
  e => [ 750, 2600, 4000, 100, 160, 250],
  E => [ 900, 2300, 3900, 110, 160, 250],
  i => [ 450, 3200, 4300,  80, 200, 300],
  u => [ 480, 1200, 3500,  80, 150, 250],
  o => [ 700, 1300, 3600, 100, 150, 250],
  '@' => [ 850, 1950, 3800, 120, 160, 250],
  m => [ 320, 1300, 3000, 200, 400, 500],
  n => [ 350, 1800, 3200, 200, 400, 500],
  w => [ 420, 1000, 3400, 100, 200, 300],
);
my $seed = 12345;
sub rnd { $seed = ($seed * 1103515245 + 12345) % 2147483648; return $seed / 2147483648; }
sub gauss { my $s = 0; $s += rnd() for 1 .. 4; return ($s - 2) * 0.866; }

my @out;
my $out = shift or die "usage: voice.pl OUT.raw < events\n";
my $tail = 0;
while (my $line = <STDIN>) {
  $line =~ s/#.*//;
  next unless $line =~ /\S/;
  my @w = split ' ', $line;
  my $kind = ($w[0] =~ /=/) ? 'voice' : shift @w;
  my %p = (at => 0, dur => 0.3, v => 'a', f0 => '400', amp => 1, br => 0.15, att => 0.02,
           rel => 0.05, trem => '0,0', vib => '0,0', jit => 0.012, shim => 0.06, on => '',
           tilt => 0.5);
  for (@w) { my ($k, $x) = split /=/, $_, 2; die "bad field $_\n" unless exists $p{$k}; $p{$k} = $x }
  render($kind, \%p);
}
# trailing quiet
my $n = @out;
open my $fh, '>:raw', $out or die "$out: $!\n";
# the file peaks at half of full scale; the finishing sets the real level
my $peak = 1e-9;
for (@out) { $peak = abs($_) if defined && abs($_) > $peak }
my $buf = '';
for my $i (0 .. $n - 1) {
  my $x = ($out[$i] // 0) * 0.5 / $peak;
  
  $buf .= pack "f<", $x;
}
print $fh $buf;
close $fh;

sub path {   # values spread evenly over [0,1], piecewise linear
  my ($list, $t) = @_;
  my @v = @$list;
  return $v[0] if @v == 1;
  my $x = $t * (@v - 1);
  my $i = int($x); $i = @v - 2 if $i > @v - 2;
  my $f = $x - $i;
  return $v[$i] + ($v[$i + 1] - $v[$i]) * $f;
}

sub render {
  my ($kind, $p) = @_;
  my $n = int($p->{dur} * $SR);
  my $s0 = int($p->{at} * $SR);
  my @vow = map { $V{$_} // die "unknown vowel $_\n" } split /,/, $p->{v};
  my @f0 = map { log($_) } split /,/, $p->{f0};
  my ($tr, $td) = split /,/, $p->{trem};
  my ($vr, $vd) = split /,/, $p->{vib};
  my $voiced = $kind eq 'voice';
  my ($att, $rel) = (int($p->{att} * $SR) || 1, int($p->{rel} * $SR) || 1);
  my @y = map { [0, 0] } 0 .. 4;
  my @c;
  my ($phase, $period, $camp) = (1, 1, 1);
  my ($g1, $lp, $hp1, $hpo) = (0, 0, 0, 0);
  my $onset = $p->{on} eq 'h' ? 0.18 : 0;
  for my $i (0 .. $n - 1) {
    my $t = $i / $n;
    if ($i % 32 == 0) {    # formant coefficients every 32 samples
      @c = ();
      for my $k (0 .. 4) {
        # the first three follow the vowel; two fixed ones above keep the voice bright
        my ($f, $bw) = $k < 3
          ? (path([map { $_->[$k] } @vow], $t), path([map { $_->[$k + 3] } @vow], $t))
          : $k == 3 ? (5000, 400) : (6500, 600);
        my $C = -exp(-2 * $PI * $bw / $SR);
        my $B = 2 * exp(-$PI * $bw / $SR) * cos(2 * $PI * $f / $SR);
        push @c, [1 - $B - $C, $B, $C];
      }
    }
    # the glottal source: one pulse a period, each period a little off (jitter, shimmer)
    my $src = 0;
    my $flow = 0;
    if ($voiced) {
      if ($phase >= 1) {
        $phase -= 1;
        my $f = exp(path(\@f0, $t)) * (1 + $vd * sin(2 * $PI * $vr * $i / $SR));
        $period = $SR / $f * (1 + $p->{jit} * gauss());
        $camp = 1 + $p->{shim} * gauss();
      }
      my $ph = $phase;
      my ($tp, $tn) = (0.45, 0.1);    # a quick closure: the harmonics reach up to 6-8 kHz
      if ($ph < $tp) { $flow = 0.5 * (1 - cos($PI * $ph / $tp)) }
      elsif ($ph < $tp + $tn) { $flow = cos($PI / 2 * ($ph - $tp) / $tn) }
      $flow *= $camp;
      $src = ($flow - $g1) * 20;    # the mouth radiates the flow's slope
      $g1 = $flow;
      $phase += 1 / $period;
    }
    my $noise = rnd() * 2 - 1;
    $hpo = $noise - $hp1; $hp1 = $noise;    # brighter breath
    # a breath alone is noise through the open tract, as loud as a soft voice
    my $br = $voiced ? $p->{br} * (0.4 + 0.6 * $flow) : 8;
    my $voicing = $voiced ? 1 : 0;
    if ($t < $onset) { my $o = $t / $onset; $voicing *= $o * $o; $br = 0.6 + 0.4 * (1 - $o) }
    my $x = $voicing * $src * (1 - 0.5 * $p->{br}) + $br * $hpo * 0.6;
    # cascade of the formants
    for my $k (0 .. 4) {
      my $yy = $c[$k][0] * $x + $c[$k][1] * $y[$k][0] + $c[$k][2] * $y[$k][1];
      $y[$k][1] = $y[$k][0]; $y[$k][0] = $yy;
      $x = $yy;
    }
    # gentle tilt: a one-pole lowpass mixed in
    $lp += 0.35 * ($x - $lp);
    $x = $p->{tilt} * $lp + (1 - $p->{tilt}) * $x;
    my $env = 1;
    $env = 0.5 * (1 - cos($PI * $i / $att)) if $i < $att;
    $env *= 0.5 * (1 - cos($PI * ($n - $i) / $rel)) if $n - $i < $rel;
    $env *= 1 - $td * 0.5 * (1 + cos(2 * $PI * $tr * $i / $SR)) if $td > 0;
    $out[$s0 + $i] += $x * $env * $p->{amp} * 0.25;
  }
}
