# SPDX-License-Identifier: MIT
"""The program's sound as heard: WAV files read back, and where in a mix each known sound begins.

The mix comes from OpenAL Soft's wave file output, which writes the mixed output in real time, so a
sample's position in the file is the moment it was played. A cue's sound is found in the mix by two
steps: a sharp rise of the level marks a candidate, and the candidate is taken as the start of sound
S only if the mix there matches S's own file around its impact, sample for sample (normalised
correlation). The rise alone would also fire on the later blasts inside one sound; the match alone
would be too slow to slide over a whole mix in pure Python.

The impact is the first sharp rise of a sound that reaches half its peak: where a sound opens with
something soft that swells (a shell's whistle before its splash, a bomb's before its burst), that
opening makes no sharp rise in a mix, while the impact does, in the mix as in the file.
"""

import array
import math
import operator
import struct

_PCM = 1
_FLOAT = 3
_EXTENSIBLE = 0xFFFE


class Sound:
    def __init__(self, rate, samples):
        self.rate = rate
        self.samples = samples

    def seconds(self):
        return len(self.samples) / self.rate


def read_wav(path):
    """Reads a PCM 16-bit or float 32-bit WAV file, mixing its channels down to one.

    A file whose writer was stopped before it could fill in the chunk lengths still reads: the
    samples then run to the end of the file.
    """
    with open(path, "rb") as file:
        data = file.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path} is not a WAV file")
    offset = 12
    layout = None
    while offset + 8 <= len(data):
        name = data[offset:offset + 4]
        length = struct.unpack_from("<I", data, offset + 4)[0]
        body = offset + 8
        if name == b"fmt ":
            tag, channels, rate = struct.unpack_from("<HHI", data, body)
            bits = struct.unpack_from("<H", data, body + 14)[0]
            if tag == _EXTENSIBLE:
                tag = struct.unpack_from("<H", data, body + 24)[0]
            layout = (tag, channels, rate, bits)
        elif name == b"data":
            if layout is None:
                raise ValueError(f"{path}: samples before their format")
            end = len(data) if length == 0xFFFFFFFF else min(len(data), body + length)
            return _decode(data[body:end], *layout)
        offset = body + length + (length & 1)
    raise ValueError(f"{path} holds no samples")


def _decode(raw, tag, channels, rate, bits):
    if tag == _PCM and bits == 16:
        values, scale = array.array("h"), 1.0 / 32768.0
    elif tag == _FLOAT and bits == 32:
        values, scale = array.array("f"), 1.0
    else:
        raise ValueError(f"sample format {tag} with {bits} bits is not read here")
    usable = len(raw) - len(raw) % (values.itemsize * channels)
    values.frombytes(raw[:usable])
    if channels == 1:
        return Sound(rate, [value * scale for value in values])
    frames = len(values) // channels
    mixed = [sum(values[frame * channels:(frame + 1) * channels]) * scale / channels for frame in range(frames)]
    return Sound(rate, mixed)


def repeated(sound, factor):
    """The sound at `factor` times its rate, each sample repeated: what OpenAL Soft's nearest-sample
    resampler makes of it at an output rate that is an exact multiple of its own."""
    return Sound(sound.rate * factor, [value for value in sound.samples for _ in range(factor)])


def level_rises(sound, frame_ms=1.0, rise=4.0, floor=0.02, lookback_ms=20.0, holdoff_ms=30.0):
    """Sample indices where the level jumps: a frame's peak is `rise` times the loudest of the
    frames before it (over `lookback_ms`, leaving out the two nearest) and at least `floor`."""
    frame = max(1, int(sound.rate * frame_ms / 1000))
    samples = sound.samples
    peaks = [max(map(abs, samples[start:start + frame])) for start in range(0, len(samples) - frame + 1, frame)]
    lookback = max(3, int(lookback_ms / frame_ms))
    holdoff = int(holdoff_ms / frame_ms)
    rises = []
    last = -holdoff
    for index, peak in enumerate(peaks):
        if peak < floor or index - last < holdoff:
            continue
        before = peaks[max(0, index - lookback):max(0, index - 2)]
        if peak >= rise * (max(before) if before else 0.0):
            # The first sample of the frame that reaches half its peak: the front of the rise.
            start = index * frame
            front = next(i for i in range(start, start + frame) if abs(samples[i]) >= peak / 2)
            rises.append(front)
            last = index
    return rises


def impact(sound, within_ms=30.0):
    """The sample where the sound hits: its first sharp rise that reaches half its peak within
    `within_ms`."""
    peak = max(map(abs, sound.samples), default=0.0)
    reach = int(sound.rate * within_ms / 1000)
    for rise in level_rises(sound):
        if max(map(abs, sound.samples[rise:rise + reach])) >= peak / 2:
            return rise
    raise ValueError("the sound has no sharp impact to be found by")


def _slopes(samples):
    """Sample-to-sample differences: they keep a sound's noisy crack and drop its low boom, which
    makes every sound's opening unlike the rest, whose low parts are much alike."""
    return [0.0] + [samples[i] - samples[i - 1] for i in range(1, len(samples))]


class SoundFinder:
    """Finds where known sounds begin in a mix."""

    def __init__(self, sounds, template_ms=10.0, search_ms=2.0, threshold=0.7):
        """`sounds` maps a name to its Sound, at the rate of the mixes to be searched. The threshold
        is the least match that counts: a sound's own impact in a mix scores near 1, and the
        impacts of the other sounds, or a later blast inside one sound, under 0.3."""
        self._threshold = threshold
        self._templates = {}
        self._search = 0
        for name, sound in sounds.items():
            length = int(sound.rate * template_ms / 1000)
            self._search = int(sound.rate * search_ms / 1000)
            # Anchored on the sound's impact, which is where a rise in the mix will point.
            anchor = impact(sound)
            start = max(0, anchor - length // 4)
            template = _slopes(sound.samples)[start:start + length]
            norm = math.sqrt(sum(value * value for value in template))
            self._templates[name] = (anchor, start, [value / norm for value in template])

    def find(self, mix):
        """(name, first sample) of every known sound that begins in the mix, in order of time."""
        slopes = _slopes(mix.samples)
        found = []
        for rise in level_rises(mix):
            best = max((self._match(slopes, rise, name) for name in self._templates), default=None)
            if best is not None and best[0] >= self._threshold:
                _score, name, begin = best
                # Two rises inside one sound can point at the same start; keep it once.
                if not found or found[-1][0] != name or abs(found[-1][1] - begin) > self._search:
                    found.append((name, begin))
        return found

    def _match(self, slopes, rise, name):
        """(score, name, first sample) of the sound's best alignment with the mix near a rise."""
        anchor, start, template = self._templates[name]
        length = len(template)
        best_score, best_begin = -1.0, None
        for shift in range(-self._search, self._search + 1):
            begin = rise - anchor + shift
            at = begin + start
            if at < 0 or at + length > len(slopes):
                continue
            segment = slopes[at:at + length]
            energy = sum(map(operator.mul, segment, segment))
            if energy <= 0.0:
                continue
            score = sum(map(operator.mul, segment, template)) / math.sqrt(energy)
            if score > best_score:
                best_score, best_begin = score, begin
        return best_score, name, best_begin
