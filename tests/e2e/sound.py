#!/usr/bin/env python3
"""Measures stretches of a captured WAV (sox decodes it to 16-bit mono at a low rate; times in seconds).

  sound.py level FILE START END              -> "RMS PEAK", both relative to full scale
  sound.py stop FILE START END               -> "STEP AT": the first fall to a silence of at least 50 ms between START
                                                and END (full rate, both sides), the largest step between
                                                neighbouring samples in its last 5 ms in dBFS, and when it falls
  sound.py match FILE SOUND START END        -> "CORRELATION AT": the best normalised correlation of the sound file
                                                SOUND with the capture, over start times from START to END (a copy of
                                                the sound, at any volume, gives 1), and the start time where it is best
"""
import array
import math
import subprocess
import sys

RATE = 2000


def decode(path):
    raw = subprocess.run(['sox', path, '-t', 'raw', '-e', 'signed', '-b', '16', '-c', '1', '-r', str(RATE), '-'],
                         check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    return array.array('h', raw)


def main(argv):
    what, capture = argv[1], decode(argv[2])
    if what == 'level':
        start, end = float(argv[3]), float(argv[4])
        part = capture[max(0, int(start * RATE)):max(0, int(end * RATE))]
        if not part:
            sys.exit('the capture does not reach %s s' % argv[3])
        rms = math.sqrt(sum(s * s for s in part) / len(part)) / 32768
        print('%.5f %.4f' % (rms, max(abs(s) for s in part) / 32768))
    elif what == 'stop':
        start, end = float(argv[3]), float(argv[4])
        raw = subprocess.run(['sox', argv[2], '-t', 'raw', '-e', 'signed', '-b', '16', '-c', '2', '-r', '44100', '-',
                              'trim', '%.4f' % max(0.0, start), '=%.4f' % end],
                             check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        s = array.array('h', raw[:len(raw) // 4 * 4])
        n, gap, quiet, last = len(s) // 2, 2205, 0, -1
        for i in range(n):
            if abs(s[2 * i]) > 2 or abs(s[2 * i + 1]) > 2:
                quiet, last = 0, i
            else:
                quiet += 1
                if quiet == gap and last >= 0:
                    break
        if last < 0 or quiet < gap:
            sys.exit('no fall to silence between %s and %s s' % (argv[3], argv[4]))
        step = max(abs(s[2 * i + c] - s[2 * (i - 1) + c]) for i in range(max(1, last - 220), last + 2) for c in (0, 1))
        print('%.1f %.3f' % (20 * math.log10(max(step, 1) / 32768), start + (last + 1) / 44100))
    elif what == 'match':
        sound = decode(argv[3])
        start, end = int(float(argv[4]) * RATE), int(float(argv[5]) * RATE)
        sound_norm = math.sqrt(sum(s * s for s in sound))
        best, best_at = 0.0, start
        for lag in range(max(0, start), min(end, len(capture) - len(sound)) + 1):
            part = capture[lag:lag + len(sound)]
            dot = sum(a * b for a, b in zip(part, sound))
            norm = math.sqrt(sum(a * a for a in part)) * sound_norm
            if norm > 0 and dot / norm > best:
                best, best_at = dot / norm, lag
        print('%.3f %.3f' % (best, best_at / RATE))
    else:
        sys.exit('unknown request ' + what)


main(sys.argv)
