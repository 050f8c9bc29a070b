#!/usr/bin/perl
# SPDX-License-Identifier: MIT
# Writes roster/CaseFoldingTable.h: Unicode's simple case folding for the Latin, Greek and Cyrillic
# blocks, the scripts of the navies a roster names, as runs of code points that fold by one offset.
# Run from the top folder after a Unicode update of Perl: perl tools/case-folding-table.pl
use strict;
use warnings;
use Unicode::UCD qw(casefold);

my @blocks = ([0x0041, 0x024F], [0x0370, 0x03FF], [0x0400, 0x052F], [0x1C80, 0x1C8F],
    [0x1E00, 0x1FFF]);
my @folds;
for my $block (@blocks) {
    for my $point ($block->[0] .. $block->[1]) {
        my $fold = casefold($point);
        next unless $fold && $fold->{simple} ne '';
        push @folds, [$point, hex($fold->{simple}) - $point];
    }
}

# Runs of points one or two apart that fold by the same offset.
my @runs;
for my $fold (@folds) {
    my ($point, $delta) = @$fold;
    my $last = @runs ? $runs[-1] : undef;
    if ($last && $last->{delta} == $delta) {
        my $step = $point - $last->{last};
        if (($last->{first} == $last->{last} && ($step == 1 || $step == 2)) || $step == $last->{stride}) {
            $last->{stride} = $step;
            $last->{last} = $point;
            next;
        }
    }
    push @runs, { first => $point, last => $point, stride => 1, delta => $delta };
}

open(my $out, '>', 'roster/CaseFoldingTable.h') or die "roster/CaseFoldingTable.h: $!";
printf $out <<'HEAD', Unicode::UCD::UnicodeVersion(), scalar(@runs);
// SPDX-License-Identifier: MIT
// Written by tools/case-folding-table.pl from Unicode %s; not to be edited by hand.
#pragma once

#include <array>

namespace keldra {

// Every `stride`-th code point from `first` to `last` folds to itself plus `offset`.
struct CaseFoldRun {
    char32_t first;
    char32_t last;
    int stride;
    int offset;
};

// clang-format off
inline constexpr std::array<CaseFoldRun, %d> caseFoldRuns { {
HEAD
for my $run (@runs) {
    printf $out "    { 0x%04X, 0x%04X, %d, %d },\n", $run->{first}, $run->{last}, $run->{stride}, $run->{delta};
}
print $out <<'TAIL';
} };
// clang-format on

} // namespace keldra
TAIL
close($out);
