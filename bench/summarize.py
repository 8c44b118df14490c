#!/usr/bin/env python3
"""summarize.py RAW - the markdown table of bench/run.sh: medians over the repetitions, (min-max) in brackets."""
import re
import statistics
import sys

KV = re.compile(r'(\w+)=("([^"]*)"|\S+)')
BUSY = ('busy', 'full')  # the game's scripted round; the peers' comparable frame
LABEL = {'game': 'Skarnfell', 'game_straight': 'Skarnfell, straightforward path', 'sdl': 'SDL2 renderer peer',
         'gl11': 'GL 1.1 batcher peer'}


def parse(line):
    return {m.group(1): m.group(3) if m.group(3) is not None else m.group(2) for m in KV.finditer(line)}


def fmt(xs, prec=2):
    if not xs:
        return 'n/a'
    m = statistics.median(xs)
    return f'{m:.{prec}f}' if len(xs) == 1 else f'{m:.{prec}f} ({min(xs):.{prec}f}-{max(xs):.{prec}f})'


def main():
    runs, draws, cg, kernels, notes = [], {}, [], [], []
    for line in open(sys.argv[1]):
        line = line.rstrip('\n')
        if line.startswith('RESULT '):
            runs.append(parse(line))
        elif line.startswith('DRAWS '):
            d = parse(line)
            draws[d['size']] = float(d['draws_per_frame'])
        elif line.startswith('CALLGRIND '):
            cg.append(parse(line))
        elif line.startswith('KERNEL '):
            kernels.append(line[7:])
        elif line.startswith('#') or line.startswith('FAILED'):
            notes.append(line.lstrip('# '))

    def sel(prog, size, mode, key, scenes=BUSY, load='idle'):
        return [float(r[key]) for r in runs if r.get('prog') == prog and r.get('size') == size
                and r.get('mode') == mode and r.get('scene') in scenes and key in r
                and (mode == 'uncapped' or r.get('load', 'idle') == load)]

    loads = []
    for r in runs:
        if r.get('mode') == 'paced' and r.get('load', 'idle') not in loads:
            loads.append(r.get('load', 'idle'))

    sizes = []
    for r in runs:
        if r.get('size') not in sizes and r.get('scene') in BUSY:
            sizes.append(r['size'])
    print('CPU = the whole process (user + system, every thread including the rasterizer\'s); Xvfb = the X server\'s '
          'CPU over the same run. Uncapped: no sleeping, fixed frames, machine as it is.\n')
    print('| size | program | uncapped CPU ms/frame | of which update | uncapped fps | uncapped Xvfb ms/frame | '
          'draw calls/frame | list entries/frame | peak RSS MB |')
    print('|---|---|---|---|---|---|---|---|---|')
    for z in sizes:
        for p, scenes, label in (('game', BUSY, None), ('game_straight', BUSY, None), ('game', ('title',), 'title'),
                                 ('sdl', BUSY, None), ('gl11', BUSY, None)):
            u = lambda k, p=p, scenes=scenes: sel(p, z, 'uncapped', k, scenes)
            if not u('fps'):
                continue
            d = u('draws_per_frame')
            if p == 'sdl' and z in draws:
                d = [draws[z]]
            rss = [x / 1024 for x in u('peak_rss_kb')]
            name = LABEL[p] + (', title menu' if label else '')
            print(f'| {z} | {name} | {fmt(u("cpu_ms_per_frame"))} | {fmt(u("update_cpu_ms"), 3)} | '
                  f'{fmt(u("fps"), 0)} | {fmt(u("xvfb_ms_per_frame"))} | {fmt([x for x in d if x >= 0], 1)} | '
                  f'{fmt(u("entries_per_frame"), 0)} | {fmt(rss, 0)} |')
    print()
    for z in sizes:
        g, s = sel('game', z, 'uncapped', 'cpu_ms_per_frame'), sel('sdl', z, 'uncapped', 'cpu_ms_per_frame')
        st = sel('game_straight', z, 'uncapped', 'cpu_ms_per_frame')
        if not g or not s:
            continue
        line = f'- {z}: game / SDL2 peer CPU per busy frame, uncapped {statistics.median(g) / statistics.median(s):.2f}x'
        for load in loads:
            gp = sel('game', z, 'paced', 'cpu_ms_per_frame', load=load)
            sp = sel('sdl', z, 'paced', 'cpu_ms_per_frame', load=load)
            if gp and sp:
                line += f', paced ({load}) {statistics.median(gp) / statistics.median(sp):.2f}x'
        if st:
            line += f'; optimised / straightforward path {statistics.median(g) / statistics.median(st):.2f}x'
        print(line)

    print('\nPaced, 60 updates/s with real sleeps, idle (the machine as it is) and busy (one core kept spinning by '
          'the benchmark). A frame is late when it ends one period or more after its update was due (the peers\' own '
          'test); the game also drops a render when a burst runs more than one update. Wake = how late the loop woke '
          'against the due time (game only: the peers do not report it).\n')
    print('| size | load | program | CPU ms/frame | CPU share | late or dropped per 1,000 updates | late / dropped | '
          'wake late ms med / p99 / max | swap ms p99 | load average |')
    print('|---|---|---|---|---|---|---|---|---|---|')
    for z in sizes:
        for load in loads:
            for p, scenes, name in (('game', ('busy',), 'Skarnfell, busy round'), ('game', ('title',), 'Skarnfell, title menu'),
                                    ('sdl', ('full',), LABEL['sdl']), ('gl11', ('full',), LABEL['gl11'])):
                rs = [r for r in runs if r.get('prog') == p and r.get('size') == z and r.get('mode') == 'paced'
                      and r.get('scene') in scenes and r.get('load', 'idle') == load]
                if not rs:
                    continue
                v = lambda k: [float(r[k]) for r in rs if k in r]
                share = [float(r['cpu_s']) / float(r.get('wall_s', r.get('seconds', 0)) or 1) for r in rs]
                if p == 'game':
                    per = v('late_or_dropped_per_1000')
                    lates = f'{fmt(v("late"), 0)} / {fmt(v("dropped"), 0)}'
                    wake = (f'{fmt(v("wake_late_ms_med"))} / {fmt(v("wake_late_ms_p99"))} / '
                            f'{fmt(v("wake_late_ms_max"))}')
                    swap = fmt(v('swap_ms_p99'))
                else:
                    per = [1000.0 * float(r['late']) / float(r['frames']) for r in rs]
                    lates = f'{fmt(v("late"), 0)} / 0'
                    wake, swap = 'n/a', 'n/a'
                print(f'| {z} | {load} | {name} | {fmt(v("cpu_ms_per_frame"))} | {fmt(share, 3)} | {fmt(per, 1)} | '
                      f'{lates} | {wake} | {swap} | {fmt(v("loadavg"), 1)} |')
    print('\nStart-up (from process start; the kernel counts the start in 10 ms ticks):\n')
    for z in sizes:
        s = lambda k: fmt(sel('game', z, 'paced', k, ('startup',)), 0)
        print(f'- {z}: first rendered frame {s("first_frame_ms")} ms, title menu ready {s("title_ready_ms")} ms')
    if cg:
        print('\nCallgrind, instructions per frame inside the measured loop (M = millions; game = the benchmark '
              'binary with the whole game linked in):\n')
        for c in cg:
            rest = ' '.join(f'{k[3:-2]} {v}' for k, v in c.items() if k.startswith('cg_') and k != 'cg_total_M')
            print(f'- {c["prog"]} {c["size"]} ({c["frames"]} frames): total {c["cg_total_M"]} M; {rest}')
    if kernels:
        print('\nKernels (Google Benchmark):\n\n```')
        for k in kernels:
            print(k)
        print('```')
    print('\nNotes:\n')
    for n in notes:
        print('- ' + n)


if __name__ == '__main__':
    main()
