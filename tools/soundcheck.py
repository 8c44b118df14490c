#!/usr/bin/env python3
"""Listens to the game's sound the way a developer would check a mix: renders or captures it, then measures it.

  soundcheck.py measure WAV [--start S] [--end E] [--from-music] [--length L] [--spectrogram PNG] [--label TEXT]
      integrated loudness (LUFS) and true peak (dBTP) by ITU-R BS.1770 / EBU R128, the loudness of every 10 s
      window (1 s apart), the largest step in the last 5 ms before each fall to silence (a stop's click),
      loudness (RMS and peak per channel), the share of 50 ms windows below -50 dBFS, left/right balance and
      side/mid energy, brightness (first-difference energy against signal energy) and clicks (isolated sample steps
      above -60 dBFS that stand out from their surroundings; measured on the mono mix). --from-music starts the windows at the first one that
      is not silent, so a capture's silent lead-in (loading) does not count.
  soundcheck.py tunecheck title|round SEED... [--more N] [--parallel N] [--build DIR] [--data DIR]
      renders the title tune for 90 s (the round tune for 60 s) from each seed with the game's sequencer, and
      checks that a melodic voice plays within 8 s (it names when the lead or accompaniment first plays, and when
      any melodic voice, the bass included, does), that no 10 s window falls more than 6 LU below the
      rendering's integrated loudness and that the true peak stays at or below -1 dBTP; exits 1 when a seed misses. --more adds N seeds from a fixed sequence, the
      same on every run (the game draws a new seed for every round).
  soundcheck.py effects [--music LUFS] [--build DIR] [--data DIR]
      each sound effect's loudness over its own length and true peak at the volume the game plays it, and how far
      that lies from the music's loudness.
  soundcheck.py compare A.wav[:S:E] B.wav[:S:E]
      how much louder and brighter A is than B, in dB.
  soundcheck.py render TUNE TEMPO SEED SECONDS OUT.wav [--build DIR] [--data DIR]
      plays a tune with the game's sequencer (the tune preview tool) into OUT.wav: OpenAL Soft mixes it on a loopback
      device while the sequencer's clock is stepped, so it takes a moment, not SECONDS.
  soundcheck.py play OUT.wav [--title SECONDS] [--round SECONDS] [--weave] [--sound-clicks N] [--display N]
                   [--build DIR] [--data DIR]
      runs the real game from a fresh folder under Xvfb, lets the title music play for --title seconds, starts a
      round and holds fire at the dragon's eye for --round seconds (--weave: near the top edge, where the
      dragon's volleys are thinnest, so the round lasts), closes the game and prints where each stretch lies in
      the capture.

The game's captures (play) are real time; tune renderings are not. sox decodes everything; loudness comes from libebur128 (through ctypes), the rest is the
Python standard library.
"""
import argparse
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

RATE = 44100
FULL = 32768.0
SILENT_DB = -50.0
CLICK_DB = -60.0
# A click must stand this many times above the typical change of step in the 5 ms on either side.
CLICK_ISOLATION = 5.0
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def db(x):
    return 20 * math.log10(x) if x > 0 else -200.0


def decode(path, start=None, end=None):
    """Interleaved 16-bit stereo samples at 44.1 kHz (mono files are doubled)."""
    cmd = ['sox', path, '-t', 'raw', '-e', 'signed', '-b', '16', '-c', '2', '-r', str(RATE), '-']
    if start is not None or end is not None:
        s = start or 0.0
        cmd += ['trim', '%.4f' % s] + (['=%.4f' % end] if end is not None else [])
    raw = subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    return array.array('h', raw[:len(raw) // 4 * 4])


class Loudness:
    """ITU-R BS.1770 / EBU R128 through libebur128 (Debian's libebur128-dev): integrated loudness, true peak and the
    loudness of sliding windows, all of 16-bit interleaved frames at RATE."""
    MODE_M, MODE_S, MODE_I = 1, 2 | 1, 4 | 1
    MODE_SAMPLE_PEAK, MODE_TRUE_PEAK = 16 | 1, 32 | 1 | 16 | 1

    def __init__(self, channels=2):
        import ctypes
        import ctypes.util
        # The soname first: find_library runs ldconfig and the compiler, which can take many seconds.
        try:
            self.lib = ctypes.CDLL('libebur128.so.1')
        except OSError:
            try:
                self.lib = ctypes.CDLL(ctypes.util.find_library('ebur128') or 'libebur128.so')
            except OSError:
                sys.exit('soundcheck needs libebur128 (apt-get install libebur128-dev)')
        self.c = ctypes
        self.lib.ebur128_init.restype = ctypes.c_void_p
        self.lib.ebur128_init.argtypes = [ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        for f in ('ebur128_add_frames_short', 'ebur128_loudness_global', 'ebur128_true_peak',
                  'ebur128_loudness_window', 'ebur128_loudness_momentary', 'ebur128_destroy'):
            getattr(self.lib, f).restype = ctypes.c_int
        self.channels = channels
        self.st = ctypes.c_void_p(self.lib.ebur128_init(channels, RATE, self.MODE_I | self.MODE_S | self.MODE_TRUE_PEAK))
        self.frames = 0

    def __del__(self):
        if getattr(self, 'st', None):
            self.lib.ebur128_destroy(self.c.byref(self.st))

    def add(self, samples):
        n = len(samples) // self.channels
        if n:
            buf = (self.c.c_short * len(samples)).from_buffer_copy(samples.tobytes())
            self.lib.ebur128_add_frames_short(self.st, buf, self.c.c_size_t(n))
            self.frames += n

    def _value(self, fn, *args):
        out = self.c.c_double()
        fn(self.st, *args, self.c.byref(out))
        return out.value

    def integrated(self):
        return self._value(self.lib.ebur128_loudness_global)

    def window(self, ms):
        """Loudness of the last `ms` milliseconds (ungated), LUFS; up to 3 s, the library's window without
        ebur128_set_max_window."""
        return self._value(self.lib.ebur128_loudness_window, self.c.c_ulong(int(ms)))

    def momentary(self):
        """Loudness of the last 400 ms (ungated), LUFS."""
        return self._value(self.lib.ebur128_loudness_momentary)

    def true_peak(self):
        return db(max(self._value(self.lib.ebur128_true_peak, self.c.c_uint(ch)) for ch in range(self.channels)))


def loudness(samples, window=10.0, hop=1.0):
    """Integrated loudness (LUFS), true peak (dBTP) and the loudness of every `window`-second stretch starting at
    each `hop` seconds (LUFS, ungated). A long window is the mean energy of the library's 400 ms blocks taken every
    100 ms inside it (each moment counted four times, as in the library's own gating blocks): the library's
    ebur128_set_max_window needs minutes and gigabytes for a 10 s window in the version Debian ships."""
    meter = Loudness()
    block, per_window, per_hop = RATE // 10, int(window * 10) - 3, int(hop * 10)
    energies = []
    for at in range(0, len(samples) - 2 * block + 1, 2 * block):
        meter.add(samples[at:at + 2 * block])
        if meter.frames >= 4 * block:
            energies.append(10 ** ((meter.momentary() + 0.691) / 10))
    windows = []
    for first in range(0, len(energies) - per_window + 1, per_hop):
        mean = sum(energies[first:first + per_window]) / per_window
        windows.append((first / 10.0, -0.691 + 10 * math.log10(mean) if mean > 0 else -200.0))
    meter.add(samples[len(samples) // (2 * block) * 2 * block:])
    return {'lufs': meter.integrated(), 'true_peak': meter.true_peak(), 'windows': windows}


def stop_clicks(samples, gap=0.05, tail=0.005, floor=2):
    """Every place where sound falls to a silence of at least `gap` seconds: the largest step between neighbouring
    samples (either side) in the last `tail` seconds before it, in dBFS, as (seconds, dBFS)."""
    n = len(samples) // 2
    need, quiet, last_loud, found = int(gap * RATE), 0, -1, []
    for i in range(n):
        if abs(samples[2 * i]) > floor or abs(samples[2 * i + 1]) > floor:
            if quiet >= need and last_loud >= 0:
                found.append(last_loud + 1)
            quiet, last_loud = 0, i
        else:
            quiet += 1
    if last_loud >= 0 and quiet >= need:
        found.append(last_loud + 1)
    out = []
    for end in found:
        start, step = max(1, end - int(tail * RATE)), 0
        for i in range(start, min(n, end + 1)):  # the step into the silence included
            for c in (0, 1):
                step = max(step, abs(samples[2 * i + c] - samples[2 * (i - 1) + c]))
        out.append((end / RATE, db(step / FULL)))
    return out


def clicks(mono):
    """Isolated steps: a sample-to-sample step that differs from both neighbouring steps by more than -60 dBFS, and
    by CLICK_ISOLATION times the typical such difference in the 5 ms before and in the 5 ms after it. A sound cut mid-wave, a note
    starting away from zero or a one-sample spike does this; a sharp attack that starts from zero (a corner, each
    step like the next) does not. Returns (count, largest in dBFS, the five largest as (dBFS, seconds))."""
    n = len(mono)
    if n < 8:
        return 0, -200.0, []
    d = [0.0] + [mono[i] - mono[i - 1] for i in range(1, n)]
    e = [0.0] + [d[i] - d[i - 1] for i in range(1, n)]  # how each step differs from the one before
    limit = FULL * 10 ** (CLICK_DB / 20)
    # A step stands out from both its neighbours; a corner (a sharp but smooth attack) differs from one side only.
    size = [0.0] * n
    cands = []
    for i in range(1, n - 1):
        v = min(abs(e[i]), abs(e[i + 1]))
        if v > limit:
            size[i] = v
            cands.append(i)
    if not cands:
        return 0, -200.0, []
    pre = [0.0] * (n + 1)
    acc = 0.0
    for i in range(n):
        acc += e[i] * e[i]
        pre[i + 1] = acc
    half = RATE // 200  # 5 ms each side
    found = []
    for i in cands:
        # Against the busier side: a step in the middle of noise (a hat's attack) is not isolated.
        lo, a, b, hi = max(0, i - half), max(0, i - 2), min(n, i + 3), min(n, i + half + 1)
        before = math.sqrt((pre[a] - pre[lo]) / (a - lo)) if a > lo else 0.0
        after = math.sqrt((pre[hi] - pre[b]) / (hi - b)) if hi > b else 0.0
        if size[i] > CLICK_ISOLATION * max(before, after):
            found.append((size[i], i))
    # A sharp corner that comes back within 25 ms is the shape of a waveform (down to 40 Hz), not a click.
    at = sorted(i for _, i in found)
    periodic = set()
    for k, i in enumerate(at):
        for j in at[max(0, k - 40):k + 41]:
            if RATE // 1000 < abs(i - j) < RATE // 40 and size[j] > 0.5 * size[i]:
                periodic.add(i)
                break
    found = [(v, i) for v, i in found if i not in periodic]
    # One event may span a few samples: keep the largest within 2 ms.
    found.sort(reverse=True)
    events = []
    for size, i in found:
        if all(abs(i - j) > RATE // 500 for _, j in events):
            events.append((size, i))
    top = [(db(s / FULL), i / RATE) for s, i in events[:5]]
    return len(events), (top[0][0] if top else -200.0), top


def measure(samples, from_music=False, length=None):
    left, right = samples[0::2], samples[1::2]
    n = len(left)
    if n == 0:
        sys.exit('nothing to measure')
    win = RATE // 20
    windows = []
    for w in range(0, n - win + 1, win):
        e = 0
        for i in range(w, w + win):
            m = left[i] + right[i]
            e += m * m
        windows.append(db(math.sqrt(e / win) / 2 / FULL))
    first = 0
    if from_music:
        while first < len(windows) and windows[first] < SILENT_DB:
            first += 1
    begin = first * win
    if length:
        n = min(n, begin + int(length * RATE))
        windows = windows[:first + int(length * 20)]
    el = er = side = mid = dd = 0.0
    pl = pr = 0
    pm = (left[begin] + right[begin]) if begin < n else 0
    for i in range(begin, n):
        a, b = left[i], right[i]
        el += a * a
        er += b * b
        s, m = a - b, a + b
        side += s * s
        mid += m * m
        dm = m - pm
        dd += dm * dm
        pm = m
        if abs(a) > pl:
            pl = abs(a)
        if abs(b) > pr:
            pr = abs(b)
    count = max(1, n - begin)
    used = windows[first:]
    mono = [(left[i] + right[i]) * 0.5 for i in range(begin, n)]
    nclicks, worst, top = clicks(mono)
    part = samples[2 * begin:2 * n]
    loud = loudness(part)
    stops = [(round(t + begin / RATE, 3), v) for t, v in stop_clicks(part)]
    return {
        'lufs': loud['lufs'], 'true_peak': loud['true_peak'],
        'windows': [(t + begin / RATE, v) for t, v in loud['windows']], 'stops': stops,
        'seconds': count / RATE,
        'music_starts': begin / RATE,
        'rms_l': db(math.sqrt(el / count) / FULL), 'rms_r': db(math.sqrt(er / count) / FULL),
        'rms': db(math.sqrt((el + er) / 2 / count) / FULL),
        'peak_l': db(pl / FULL), 'peak_r': db(pr / FULL),
        'quiet_share': (sum(1 for v in used if v < SILENT_DB) / len(used)) if used else 0.0,
        'balance': db(math.sqrt(el / max(er, 1e-9))),
        'side_mid': 10 * math.log10(max(side, 1e-9) / max(mid, 1e-9)),
        'brightness': 10 * math.log10(max(dd, 1e-9) / max(mid, 1e-9)),
        'clicks': nclicks, 'worst_click': worst, 'click_times': [(round(t + begin / RATE, 3), round(v, 1))
                                                                 for v, t in top],
    }


def music_loudness(samples, length):
    """Loudness only (what the tune checks need, quickly): from the first 50 ms that is not silent, for `length`
    seconds."""
    win, begin = RATE // 20, 0
    while begin + win <= len(samples) // 2:
        e = sum(v * v for v in samples[2 * begin:2 * (begin + win)])
        if db(math.sqrt(e / (2 * win)) / FULL) >= SILENT_DB:
            break
        begin += win
    return loudness(samples[2 * begin:2 * (begin + int(length * RATE))])


def report(label, r):
    print('%s: %.1f s%s' % (label, r['seconds'], ' (music from %.2f s)' % r['music_starts']
                            if r['music_starts'] else ''))
    print('  integrated loudness %.1f LUFS  true peak %.1f dBTP' % (r['lufs'], r['true_peak']))
    if r['windows']:
        low = min(r['windows'], key=lambda w: w[1])
        print('  10 s windows: quietest %.1f LUFS at %.0f s (%+.1f LU against the whole), loudest %.1f LUFS' % (
            low[1], low[0], low[1] - r['lufs'], max(v for _, v in r['windows'])))
        print('    ' + ' '.join('%.0f' % v for _, v in r['windows']))
    if r['stops']:
        print('  falls to silence (largest step in the last 5 ms): ' + ', '.join(
            '%.3f s %.1f dBFS' % (t, v) for t, v in r['stops']))
    print('  RMS %.1f dBFS (L %.1f, R %.1f)  peak L %.1f R %.1f dBFS' % (r['rms'], r['rms_l'], r['rms_r'],
                                                                        r['peak_l'], r['peak_r']))
    print('  50 ms windows below %d dBFS: %.1f%%' % (SILENT_DB, 100 * r['quiet_share']))
    print('  balance L/R %+.1f dB  side/mid %.1f dB  brightness %.1f dB' % (r['balance'], r['side_mid'],
                                                                           r['brightness']))
    print('  clicks above %d dBFS: %d%s' % (CLICK_DB, r['clicks'], '  largest %.1f dBFS at %s' % (
        r['worst_click'], ', '.join('%.3f s' % t for t, _ in r['click_times'])) if r['clicks'] else ''))


def spectrogram(path, png, start, end, title):
    cmd = ['sox', path, '-n']
    if start is not None or end is not None:
        cmd += ['trim', '%.3f' % (start or 0)] + (['=%.3f' % end] if end is not None else [])
    cmd += ['remix', '-', 'rate', '22050', 'spectrogram', '-x', '1000', '-y', '257', '-z', '90', '-t', title,
            '-o', png]
    subprocess.run(cmd, check=True)


def parse_range(text):
    parts = text.split(":")
    start = float(parts[1]) if len(parts) > 1 and parts[1] else None
    end = float(parts[2]) if len(parts) > 2 and parts[2] else None
    return parts[0], start, end


def wave_conf(folder, out):
    conf = os.path.join(folder, 'alsoft.conf')
    with open(conf, 'w') as f:
        f.write('[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\n[wave]\nfile=%s\n'
                % os.path.abspath(out))
    return conf


def preview(tune, tempo, seed, seconds, out, build, data):
    """Starts the preview tool rendering a tune into OUT.wav faster than real time; returns the process (its standard
    error is the bar log) and the folder it runs in."""
    tool = os.path.join(os.path.abspath(build), 'tools', 'tunes', 'skarnfell_tunepreview')
    tmp = tempfile.mkdtemp(prefix='tunecheck-')
    os.symlink(os.path.abspath(data or os.path.join(build, 'game', 'data')), os.path.join(tmp, 'data'))
    return subprocess.Popen([tool, tune, str(tempo), str(seed), str(seconds), '--wav', os.path.abspath(out)],
                            cwd=tmp, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True), tmp


def cmd_render(a):
    proc, tmp = preview(a.tune, a.tempo, a.seed, a.seconds, a.out, a.build, a.data)
    log = proc.communicate()[1]
    shutil.rmtree(tmp, ignore_errors=True)
    sys.stderr.write(log)
    if proc.returncode != 0:
        sys.exit('the preview tool failed (exit %d)' % proc.returncode)


def bars_of(log):
    bars = []
    for line in log.splitlines():
        parts = line.split()
        if parts[:1] == ['bar'] and 'patterns' in parts:
            voices = parts[parts.index('patterns') + 1:]
            bars.append([v.endswith('m') for v in voices])
    return bars


TUNES = {'title': ('Tarnwick/Tune_18', 80, 90), 'round': ('Tarnwick/Tune_17', 100, 60)}


def cmd_tunecheck(a):
    """Renders each seed, then: the first bar in which the lead or the accompaniment (and any melodic voice, the bass
    included) plays, and every 10 s window of the rendering against the tune's integrated loudness."""
    tune, tempo, seconds = TUNES[a.which]
    draw = random.Random(1)
    a.seeds += [draw.randrange(1, 2 ** 31 - 1) for _ in range(a.more)]
    bar_seconds = 64 * (8000 // tempo) / 1000.0
    folder = tempfile.mkdtemp(prefix='tunecheck-')
    results, failed = [], 0
    for at in range(0, len(a.seeds), a.parallel):
        batch = []
        for seed in a.seeds[at:at + a.parallel]:
            out = os.path.join(folder, '%d.wav' % seed)
            proc, tmp = preview(tune, tempo, seed, seconds + 1, out, a.build, a.data)
            batch.append((seed, out, proc, tmp))
        for seed, out, proc, tmp in batch:
            log = proc.communicate()[1]
            shutil.rmtree(tmp, ignore_errors=True)
            if proc.returncode != 0:
                sys.exit('%s seed %d: the preview tool failed (exit %d)\n%s' % (a.which, seed, proc.returncode, log))
            bars = bars_of(log)
            lead = next((i for i, m in enumerate(bars) if not (m[2] and m[3])), None)
            melodic = next((i for i, m in enumerate(bars) if not (m[2] and m[3] and m[4])), None)
            r = music_loudness(decode(out), seconds)
            low = min(v for _, v in r['windows'])
            lead_s = lead * bar_seconds if lead is not None else float('inf')
            melodic_s = melodic * bar_seconds if melodic is not None else float('inf')
            ok = melodic_s < 8 and low - r['lufs'] >= -6 and r['true_peak'] <= -1
            failed += not ok
            print('%s seed %9d: %.1f LUFS, true peak %.1f dBTP, quietest 10 s %+.1f LU; lead or accompaniment from '
                  '%.1f s, a melodic voice from %.1f s  %s' % (a.which, seed, r['lufs'], r['true_peak'],
                                                               low - r['lufs'], lead_s, melodic_s,
                                                               'ok' if ok else 'MISSES'))
            print('    10 s windows: ' + ' '.join('%.0f' % v for _, v in r['windows']))
    shutil.rmtree(folder, ignore_errors=True)
    sys.exit(1 if failed else 0)


def x_display():
    for n in range(90, 140):
        if not os.path.exists('/tmp/.X%d-lock' % n) and not os.path.exists('/tmp/.X11-unix/X%d' % n):
            return n
    sys.exit('no free X display')


def xdo(env, *args):
    return subprocess.run(['xdotool'] + list(args), env=env, stdout=subprocess.PIPE, text=True).stdout.strip()


def cmd_play(a):
    build = os.path.abspath(a.build)
    game = os.path.join(build, 'game', 'skarnfell')
    work = tempfile.mkdtemp(prefix='soundcheck-')
    os.symlink(os.path.abspath(a.data or os.path.join(build, 'game', 'data')), os.path.join(work, 'data'))
    n = a.display or x_display()
    xvfb = subprocess.Popen(['Xvfb', ':%d' % n, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # A fresh player: settings and scores in the scratch folder, not the user's (a sound mode left there would
    # silence the next run).
    env = dict(os.environ, DISPLAY=':%d' % n, ALSOFT_CONF=wave_conf(work, a.out), XDG_CACHE_HOME=work,
               XDG_CONFIG_HOME=work, XDG_DATA_HOME=work, XDG_STATE_HOME=work)
    env.pop('ALSOFT_DRIVERS', None)
    proc = None
    try:
        for _ in range(100):
            if subprocess.run(['xdpyinfo', '-display', ':%d' % n], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                break
            time.sleep(0.05)
        out = open(os.path.join(work, 'out.txt'), 'w')
        t0 = time.time()
        proc = subprocess.Popen([game], cwd=work, env=env, stdout=out, stderr=subprocess.STDOUT)
        wid = ''
        for _ in range(200):
            wid = xdo(env, 'search', '--name', '^Skarnfell$')
            if wid:
                break
            time.sleep(0.05)
        wid = wid.split()[0]
        # The sound button on the title cycles the mode: one click effects only, two music only. Clicks while the
        # assets load are not seen.
        if a.sound_clicks:
            time.sleep(3.0)
        for _ in range(a.sound_clicks):
            time.sleep(1.0)
            xdo(env, 'mousemove', '--window', wid, '32', '240', 'click', '1')
        time.sleep(a.title)
        t_play = time.time() - t0
        xdo(env, 'mousemove', '--window', wid, '448', '144', 'click', '1')
        time.sleep(0.3)
        # The plane follows the pointer and fires left at its own height: level with the eye, it hits.
        xdo(env, 'mousemove', '--window', wid, '460', '134', 'mousedown', '1')
        t_fire = time.time() - t0
        if a.weave:
            # Close to the top edge, drifting a little: the volleys spread from the dragon's mouth, thickest level
            # with it, so up there the plane lives long enough for a round's worth of shots and fire.
            end = time.time() + a.round
            while time.time() < end:
                y = 40 + 20 * math.sin(2 * math.pi * (time.time() - t0) / 3.0)
                xdo(env, 'mousemove', '--window', wid, '560', str(int(y)))
                time.sleep(0.05)
        else:
            time.sleep(a.round)
        t_release = time.time() - t0
        xdo(env, 'mouseup', '1')
        subprocess.run([sys.executable, os.path.join(ROOT, 'tests', 'e2e', 'xclose.py'), wid], env=env)
        proc.wait(timeout=20)
        t_exit = time.time() - t0
        proc = None
        length = float(subprocess.run(['soxi', '-D', a.out], stdout=subprocess.PIPE, text=True).stdout)
        lag = t_exit - length  # the capture starts when the game opens its sound device
        with open(os.path.join(work, 'out.txt')) as f:
            playing = [line.strip() for line in f if line.startswith('Playing')]
        print('capture %s: %.1f s, starts %.2f s into the run' % (a.out, length, lag))
        print('title: 0 to %.2f s of the capture; fire held from %.2f to %.2f s' % (t_play - lag, t_fire - lag,
                                                                                      t_release - lag))
        for line in playing:
            print('  ' + line)
    finally:
        if proc:
            proc.kill()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


# The effects as the game plays them: file, the volume the game gives it, what it is.
EFFECTS = [('002', 0.5, 'shot'), ('003', 1.0, 'round start'), ('004', 1.0, 'fire'), ('005', 1.0, 'fire, second'),
           ('006', 1.0, 'crash'), ('007', 1.0, 'plane hit'), ('098', 0.5, 'click'), ('099', 1.0, 'credits'),
           ('001', 1.0, 'chime (unused)'), ('095', 1.0, 'whoosh (unused)')]


def effect_loudness(path, volume):
    """BS.1770 loudness of a mono effect over its own length, played at `volume` from the centre: a centred source
    comes out 3 dB down in each ear, which the stereo sum of BS.1770 adds back, so the file's own loudness holds."""
    raw = subprocess.run(['sox', path, '-t', 'raw', '-e', 'signed', '-b', '16', '-c', '1', '-r', str(RATE), '-'],
                         check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    mono = array.array('h', raw)
    meter = Loudness(channels=1)
    meter.add(mono)
    seconds = len(mono) / RATE
    return meter.window(seconds * 1000) + db(volume), meter.true_peak() + db(volume), seconds


def cmd_effects(a):
    data = os.path.abspath(a.data or os.path.join(a.build, 'game', 'data'))
    print('effect at its game volume, loudness over its own length, against music at %.1f LUFS' % a.music)
    for name, volume, what in EFFECTS:
        lufs, peak, seconds = effect_loudness(os.path.join(data, 'sfx', name + '.wav'), volume)
        print('  %s %-16s x%.1f  %5.2f s  %6.1f LUFS  %+5.1f LU  true peak %6.1f dBTP' % (
            name, what, volume, seconds, lufs, lufs - a.music, peak))


def cmd_measure(a):
    r = measure(decode(a.wav, a.start, a.end), a.from_music, a.length)
    report(a.label or a.wav, r)
    if a.spectrogram:
        spectrogram(a.wav, a.spectrogram, a.start, a.end, a.label or os.path.basename(a.wav))
        print('  spectrogram: ' + a.spectrogram)


def cmd_compare(a):
    ra = measure(decode(*parse_range(a.a)))
    rb = measure(decode(*parse_range(a.b)))
    report('A ' + a.a, ra)
    report('B ' + a.b, rb)
    print('A against B: %+.1f dB louder (RMS), %+.1f dB brighter' % (ra['rms'] - rb['rms'],
                                                                     ra['brightness'] - rb['brightness']))


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = p.add_subparsers(dest='what', required=True)
    m = sub.add_parser('measure')
    m.add_argument('wav')
    m.add_argument('--start', type=float)
    m.add_argument('--end', type=float)
    m.add_argument('--from-music', action='store_true')
    m.add_argument('--length', type=float, help='measure this many seconds (from the music\'s start with --from-music)')
    m.add_argument('--spectrogram')
    m.add_argument('--label')
    c = sub.add_parser('compare')
    c.add_argument('a')
    c.add_argument('b')
    r = sub.add_parser('render')
    for name, kind in (('tune', str), ('tempo', int), ('seed', int), ('seconds', float), ('out', str)):
        r.add_argument(name, type=kind)
    r.add_argument('--build', default=os.path.join(ROOT, 'build'))
    r.add_argument('--data', help='data folder to play (default: the build\'s game/data)')
    g = sub.add_parser('play')
    g.add_argument('out')
    g.add_argument('--title', type=float, default=72)
    g.add_argument('--round', type=float, default=9)
    g.add_argument('--build', default=os.path.join(ROOT, 'build'))
    g.add_argument('--data', help='data folder to play (default: the build\'s game/data)')
    g.add_argument('--sound-clicks', type=int, default=0,
                   help='clicks on the title\'s sound button first: 1 effects only, 2 music only')
    g.add_argument('--weave', action='store_true', help='fires from near the top edge, where the round lasts longer')
    g.add_argument('--display', type=int, help='X display number for the Xvfb it starts (default: a free one)')
    t = sub.add_parser('tunecheck')
    t.add_argument('which', choices=sorted(TUNES))
    t.add_argument('seeds', type=int, nargs='+')
    t.add_argument('--more', type=int, default=0, help='N more seeds from a fixed sequence')
    t.add_argument('--parallel', type=int, default=3, help='renderings at once')
    t.add_argument('--build', default=os.path.join(ROOT, 'build'))
    t.add_argument('--data', help='data folder (default: the build\'s game/data)')
    e = sub.add_parser('effects')
    e.add_argument('--music', type=float, default=-18.0, help='the music\'s integrated loudness, LUFS')
    e.add_argument('--build', default=os.path.join(ROOT, 'build'))
    e.add_argument('--data', help='data folder (default: the build\'s game/data)')
    a = p.parse_args()
    {'tunecheck': cmd_tunecheck, 'effects': cmd_effects, 'measure': cmd_measure, 'compare': cmd_compare, 'render': cmd_render, 'play': cmd_play}[a.what](a)


if __name__ == '__main__':
    main()
