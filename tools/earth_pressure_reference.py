#!/usr/bin/env python3
"""Independent reference for the active earth-pressure calculation.

Written separately from the engine's C++ to compute the expected values of its tests: the report
sections of small layered cases (printed in the report layouts) and the distribution checks. Run
it and compare its output with tests/engine/soil/golden/ by eye or with diff; it is not part of
the build or of the tests.

Usage: earth_pressure_reference.py english|si   (prints the report sections)
"""
import math
import sys
from decimal import Decimal, ROUND_HALF_UP

TOL = 1.0e-5


# --- record layouts ------------------------------------------------------------------------
def fit(s, w):
    if len(s) > w:
        z = 1 if s.startswith('-') else 0
        if s[z:z + 2] == '0.':
            s = s[:z] + s[z + 1:]
    return '*' * w if len(s) > w else s.rjust(w)


def E(v, w, d):
    if v == 0:
        return fit('0.' + '0' * d + 'E+00', w)
    a = Decimal(abs(v))
    e = a.adjusted() + 1
    m = a.scaleb(-e).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP)
    if m >= 1:
        e += 1
        m = a.scaleb(-e).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP)
    digits = str(m)[2:]
    return fit(('-' if v < 0 else '') + '0.' + digits + 'E%s%02d' % ('-' if e < 0 else '+', abs(e)), w)


def F(v, w, d):
    q = Decimal(abs(v)).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP)
    s = ('-' if v < 0 else '') + format(q, 'f')
    if s.startswith('.') or s.startswith('-.'):
        s = s.replace('.', '0.', 1)
    return fit(s, w)


def I(v, w):
    return fit(str(v), w)


def banner(title):
    inner = 48
    left = (inner + 1 - len(title)) // 2
    mid = (' ' * left + title).ljust(inner)
    return ['', '', '      ' + '*' * 50, '      *' + mid + '*', '      ' + '*' * 50, '']


# --- the calculation -------------------------------------------------------------------------
def surcharge_pressure(kind, mag, x, wdt, H, z):
    m = x / H
    n = z / H
    if kind == 1:
        if m <= 0.4 + 1e-9:
            return 0.28 * mag / H ** 2 * n ** 2 / (0.16 + n ** 2) ** 3
        return 1.77 * mag / H ** 2 * m ** 2 * n ** 2 / (m ** 2 + n ** 2) ** 3
    if kind == 2:
        if m <= 0.4 + 1e-9:
            return 0.203 * mag / H * n / (0.16 + n ** 2) ** 2
        return 4 / 3.1416 * mag / H * m ** 2 * n / (m ** 2 + n ** 2) ** 2
    if kind == 3:
        a = math.atan((x + wdt / 2) / z)
        b = math.atan((x - wdt / 2) / z)
        beta = a - b
        alpha = (a + b) / 2
        return 0.6366 * mag * (beta - math.sin(beta) * math.cos(2 * alpha))
    return 0.0


def staircase(rows, H, X):
    k = 0
    for i in range(1, 51):
        if i * 0.02 * H < X - 1e-9 * H:
            k = i
    if k == 0:
        return 0.0
    return sum(surcharge_pressure(*r, H, k * 0.02 * H) for r in rows)


def coefficients(phi, beta):
    r = 57.2958
    ska = math.tan((45 - phi / 2) / r)
    ka = ska * ska
    warn = False
    if beta != 0 and abs(beta) < phi:
        cb, cp = math.cos(beta / r), math.cos(phi / r)
        root = math.sqrt(cb * cb - cp * cp)
        ka = cb * (cb - root) / (cb + root)
        ska = math.sqrt(ka)
    elif beta != 0:
        warn = True
    kp = math.tan((45 + phi / 2) / r) ** 2
    return ka, ska, kp, warn


def analyse(case):
    units = case['units']
    gw = 9.81 if units == 2 else 0.036
    H, WT, WTE = case['H'], case['WT'], case['WTE']
    keys = sorted(k for k in (WT, H) if k > TOL)
    if len(keys) == 2 and abs(keys[0] - keys[1]) <= TOL:
        keys = keys[:1]
    layers = []
    top = 0.0
    for (kind, bottom, gamma, c, phi) in case['layers']:
        cuts = [k for k in keys if top + TOL < k < bottom - TOL]
        edges = [top] + cuts + [bottom]
        for a, b in zip(edges, edges[1:]):
            layers.append(dict(kind=kind, ztop=a, t=b - a, gamma=gamma, c=c, phi=phi,
                               drained=kind in (4, 5)))
        top = bottom
    bottom_all = top
    lx = next(i + 1 for i, l in enumerate(layers) if abs(l['ztop'] - H) <= TOL)
    lw = next((i + 1 for i, l in enumerate(layers) if abs(l['ztop'] - WT) <= TOL), 0)
    s = case['q']
    warnings = 0
    for l in layers:
        l['sub'] = l['ztop'] >= WT - TOL
        l['sigvp'] = s - ((l['ztop'] - WT) * gw if (l['drained'] and l['sub']) else 0.0)
        s += l['t'] * l['gamma']
        l['ka'], l['ska'], l['kp'], w = coefficients(l['phi'], case['beta'])
        if w and l['ztop'] < H - TOL:
            warnings += 1
    Fm = case['F']
    for i in range(lx - 1):
        l, nxt = layers[i], layers[i + 1]
        t = l['t']
        wet = l['drained'] and l['sub']
        g = l['gamma'] - gw if wet else l['gamma']
        share = sum(t / 10 * surcharge_pressure(*r, H, l['ztop'] + k * t / 10)
                    for r in case['rows'] for k in range(1, 11))
        l['pa1'] = l['sigvp'] * l['ka'] * t * Fm + share
        l['pa2'] = 0.5 * g * t * t * l['ka'] * Fm
        l['pa3'] = -2 * l['c'] * l['ska'] * t * Fm
        l['pa4'] = 0.0
        l['z1'] = l['ztop'] + t / 2
        l['z2'] = l['ztop'] + 2 * t / 3
        l['z3'] = -1e-5
        l['zc'] = 0.0
        l['tension'] = l['pa1'] + l['pa3'] <= 0 and l['c'] > 0
        if l['tension']:
            l['pa1'] = l['pa2'] = l['pa3'] = 0.0
            ptop = l['sigvp'] * l['ka'] - 2 * l['c'] * l['ska']
            pbot = nxt['sigvp'] * l['ka'] - 2 * l['c'] * l['ska']
            l['zc'] = 0.0 if pbot <= 0 else t if ptop >= pbot else t * pbot / (pbot - ptop)
            l['pa4'] = Fm * l['zc'] * pbot / 2 if pbot > 0 else 0.0
            l['z3'] = nxt['ztop'] - l['zc'] / 3
        l['pw1'] = -(l['ztop'] - WT) * gw * t if wet else 0.0
        l['pw2'] = -0.5 * gw * t * t if wet else 0.0
    net = sum(l['pa1'] + l['pa2'] + l['pa3'] + l['pa4'] - l['pw1'] - l['pw2'] for l in layers[:lx - 1])
    return dict(layers=layers, lx=lx, lw=lw, gw=gw, warnings=warnings, net=net, bottom=bottom_all)


def distribution(case, res):
    units = case['units']
    gw = res['gw']
    layers = res['layers']
    H, WT, WTE = case['H'], case['WT'], case['WTE']
    pts = [(0.0, layers[0]['ka'] * case['q'])]
    P = 0.0
    for i in range(res['lx'] - 1):
        l = layers[i]
        t = l['t']
        v = t * (20 if units == 2 else 1)
        n = int(math.floor(v)) + (1 if v - math.floor(v) >= 0.5 - 1e-9 else 0)
        for k in range(1, n + 1):
            zeta = t if k == n else k * t / n
            X = layers[i + 1]['ztop'] if k == n else l['ztop'] + zeta
            wet = l['drained'] and l['sub']
            if l['tension']:
                d = zeta - (t - l['zc'])
                pe = 2 * l['pa4'] * d / l['zc'] ** 2 if d > 0 and l['zc'] > 0 else 0.0
            else:
                gwe = gw if wet else 0.0
                g = l['gamma'] - gw if wet else l['gamma']
                pe = ((g * l['ka'] * case['F'] + gwe) * zeta + l['sigvp'] * l['ka'] * case['F']
                      - 2 * l['c'] * l['ska'] * case['F'] + (l['ztop'] - WT) * gwe)
            pt = pe + staircase(case['rows'], H, X)
            if X > WTE:
                if l['sub']:
                    pt -= (X - WTE) * gw
                if pt < 1e-5:
                    pt = (len(pts) + 1) * 1e-12
            P += (pts[-1][1] + pt) / 2 * (X - pts[-1][0])
            pts.append((X, pt))
    return pts, P


# --- report ----------------------------------------------------------------------------------
def labels(units):
    return {1: (' IN', ' LBS', 'IN', 'LBS'), 2: ('  M', '  KN', ' M', ' KN')}.get(units, ('  L', '   F', ' L', '  F'))


def report(case):
    res = analyse(case)
    L, Fo, sl, sf = labels(case['units'])
    out = []
    out += banner('WALL INFORMATION')
    for text, v, u in [('FREE HEIGHT OF WALL                    = ', case['H'], L),
                       ('WIDTH FOR EARTH PRESSURE, WA           = ', case['WA'], L),
                       ('WIDTH FOR SOIL RESISTANCE, WP          = ', case['WP'], L),
                       ('DEPTH TO THE WATER TABLE AT BACKFILL   = ', case['WT'], L),
                       ('DEPTH TO THE WATER TABLE AT EXCAVATION = ', case['WTE'], L),
                       ('UNIT WEIGHT OF WATER                   = ', res['gw'], Fo + '/' + sl + '**3'),
                       ('SLOPE OF THE BACKFILL (deg.)           = ', case['beta'], ''),
                       ('MODIFICATION FOR ACTIVE EARTH PRESSURE = ', case['F'], '')]:
        out.append('      ' + text + E(v, 10, 3) + u)
    out += banner('SURCHARGE INFORMATION')
    out.append('')
    out.append('      UNIFORM SURFACE PRESSURE     =' + E(case['q'], 10, 3) + Fo + '/' + sl + '**2')
    for i, (kind, mag, x, wdt) in enumerate(case['rows']):
        out.append('')
        out.append('      SURCHARGE LOADING NO.        = ' + I(i + 1, 10))
        if kind == 1:
            out.append('      POINT LOAD                   = ' + E(mag, 10, 3) + Fo)
        if kind == 2:
            out.append('      LINE LOAD                    = ' + E(mag, 10, 3) + Fo + '/' + sl)
        if kind == 3:
            out.append('      STRIP LOAD                   = ' + E(mag, 10, 3) + Fo + '/' + sl + '**2')
            out.append('      WIDTH OF THE STRIP LOAD      = ' + E(wdt, 10, 3) + L)
        out.append('      HORIZONTAL DISTANCE BETWEEN  = ' + E(x, 10, 3) + L)
        out.append('      THE WALL AND SURCHARGE         ')
    out += banner('SOIL INFORMATION')
    if case['units'] == 1:
        out.append(' ' * 24 + 'TOTAL' + ' ' * 7 + 'TOTAL UNIT')
        out.append('      LAYER THICKNESS COHESION  PHI   WEIGHT   DRAINED  ZTOP')
        out.append('       NO.     IN       PSI     DEG    PCI     T OR F    IN')
    if case['units'] == 2:
        out.append(' ' * 24 + 'TOTAL' + ' ' * 7 + 'TOTAL UNIT')
        out.append('      LAYER THICKNESS COHESION  PHI   WEIGHT   DRAINED  ZTOP')
        out.append('       NO.     M        kPa     DEG   kN/M^3   T OR F    M ')
    for i, l in enumerate(res['layers']):
        out.append(' ' * 7 + I(i + 1, 3) + F(l['t'], 9, 1) + F(l['c'], 11, 1) + F(l['phi'], 6, 1)
                   + F(l['gamma'], 9, 3) + ' ' * 5 + ('T' if l['drained'] else 'F') + F(l['ztop'], 10, 2))
    out += banner('EFFECTIVE OVERBURDEN STRESS')
    out.append('')
    out.append('          DEPTH                     STRESS       ')
    out.append(' ' * 16 + L + ' ' * 22 + Fo + '/' + sl + '**2')
    for l in res['layers']:
        out.append(' ' * 12 + E(l['ztop'], 10, 3) + ' ' * 17 + E(l['sigvp'], 10, 3))
    out += banner('ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT')
    out.append('  LAYER         ACTIVE EARTH     PASSIVE EARTH   ')
    out.append('   NO.          COEFFICIENT      COEFFICIENT     ')
    for i, l in enumerate(res['layers']):
        out.append(' ' * 10 + I(i + 1, 2) + ' ' * 9 + E(l['ka'], 10, 3) + ' ' * 8 + E(l['kp'], 10, 3))
    for _ in range(res['warnings']):
        out += ['', '', '**** WARNING ******',
                "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND."]
    out += banner('ACTIVE EARTH PRESSURE OF EACH LAYER')
    out.append(' LAYER    PA1     Z1       PA2     Z2         PA3     Z3' + '        PA4')
    f = Fo + '/' + sl
    out.append('      ' + '  NO' + ' ' + f + '  ' + L + '  ' + f + '  ' + L + '    ' + f + '  ' + L + '    ' + f)
    for i, l in enumerate(res['layers'][:res['lx'] - 1]):
        out.append('      ' + I(i + 1, 2) + ''.join(' ' + F(a, 10, 2) + ' ' + F(b, 6, 2) for a, b in
                   [(l['pa1'], l['z1']), (l['pa2'], l['z2']), (l['pa3'], l['z3'])]) + ' ' + F(l['pa4'], 10, 2))
    if res['lw'] <= res['lx'] - 1:
        out += banner('ACTIVE WATER PRESSURE OF EACH LAYER')
        out.append(' LAYER    PW1     Z1       PW2     Z2')
        out.append('  NO')
        for i, l in enumerate(res['layers'][:res['lx'] - 1]):
            if l['drained'] and l['sub']:
                out.append(I(i + 1, 2) + ' ' + F(-l['pw1'], 10, 2) + ' ' + F(l['z1'], 6, 2)
                           + ' ' + F(-l['pw2'], 10, 2) + ' ' + F(l['z2'], 6, 2))
    if res['net'] < 1e-5:
        out += ['', '', '     Net active pressure is negative.']
    return '\n'.join(out) + '\n', res


CASES = {
    # A soft clay crust with a tension zone over sand, backfill water table and excavation level
    # inside the sand, a sloping backfill and a strip load (pounds and inches).
    'english': dict(units=1, H=180.0, WA=12.0, WP=12.0, WT=120.0, WTE=200.0, beta=10.0, F=1.0, q=0.5,
                    rows=[(3, 2.0, 60.0, 36.0)],
                    layers=[(1, 60.0, 0.0637, 1.5, 0.0), (4, 300.0, 0.0694, 0.0, 32.0)]),
    # Sand over a drained silt with cohesion over stiff clay, water table at a layer boundary,
    # a point load near the wall and a line load farther away (kilonewtons and metres).
    'si': dict(units=2, H=4.0, WA=1.0, WP=0.6, WT=2.5, WTE=5.0, beta=0.0, F=1.0, q=10.0,
               rows=[(1, 50.0, 1.0, 0.0), (2, 20.0, 2.0, 0.0)],
               layers=[(4, 2.5, 18.0, 0.0, 30.0), (5, 6.0, 19.0, 5.0, 25.0), (2, 10.0, 20.0, 60.0, 0.0)]),
}

if __name__ == '__main__':
    case = CASES[sys.argv[1]]
    text, res = report(case)
    sys.stdout.write(text)
    pts, P = distribution(case, res)
    sys.stderr.write('points %d  force %.10g  net %.10g  sigma_ve %.10g\n'
                     % (len(pts), P, res['net'], res['layers'][res['lx'] - 1]['sigvp']))
