#!/usr/bin/env python3
"""Draws the fishing game's sea at build time: every fish kind's swim and
dying frames, the cloud, the six backgrounds and their wave front, the water
overlay, the coins and the coin-count digits.

Each fish comes from a few numbers (where its tail, body and nose are, how
tall it is, its colours and marks), sized to the body outline the game gives
its kind. The script writes SVG drawings and art descriptions into a work
folder and runs the art generator on them (SVG layers for the fish and the
cloud, the generator's own shapes for the rest).

  fishart.py --source SRC --work DIR --artgen BIN --font FONT --out RES [--stamp FILE]
"""
import argparse
import json
import math
import os
import random
import re
import subprocess
import sys

# ---------------------------------------------------------------- kinds

def read_kind_table(source):
    """(swim frames, dying frames) of kinds 0..17 from the game's own table."""
    path = os.path.join(source, "rules", "FISHKindTable.h")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    body = text[text.index("FISHKindTable[FISH_KIND_COUNT]"):]
    rows = re.findall(r"\{\s*(\d+)\s*,\s*(\d+)\s*,\s*[\d.]+f\s*,\s*(\d+)\s*,\s*[\d.]+f\s*\}", body)
    table = [(int(swim), int(dying)) for _, swim, dying in rows[:18]]
    if len(table) != 18:
        sys.exit("fishart: could not read the 18 rows of FISHKindTable")
    return table


# Per kind: image size (w, h), then the fish in its own points (x toward the
# nose, y up, origin at the image centre): tail tip xt, tail root xr, widest
# point xm, nose xn, half heights above/below (ht, hb), body centre line cy,
# tail half spread ts, colours (back, flank, belly, fins, outline) and marks.
FISH = {
    1: dict(size=(34, 18), xt=-16, xr=-9, xm=2, xn=16, ht=6.5, hb=6, ts=6,
            colours=("#8bc34a", "#dce775", "#fff9c4", "#c0ca33", "#33691e"), dorsal=(-4, 6, 3)),
    2: dict(size=(38, 22), xt=-18, xr=-10, xm=2, xn=18, ht=8, hb=7, ts=7,
            colours=("#1565c0", "#4fc3f7", "#e1f5fe", "#29b6f6", "#0d3c70"), dorsal=(-5, 7, 3),
            stripes=[(-2, 3, "#0d47a1", 0.7)]),
    3: dict(size=(44, 26), xt=-21, xr=-13, xm=1, xn=21, ht=9.5, hb=9, ts=8,
            colours=("#e65100", "#ff8f00", "#ffcc80", "#ef6c00", "#4e2000"), dorsal=(-7, 8, 4),
            stripes=[(-9, 3.5, "#ffffff", 0.95), (1, 4, "#ffffff", 0.95), (11, 3, "#ffffff", 0.95)]),
    4: dict(size=(34, 22), xt=-15, xr=-7, xm=3, xn=15, ht=8.5, hb=8, ts=6.5,
            colours=("#ad1457", "#f06292", "#fce4ec", "#ec407a", "#560027"), dorsal=(-2, 6, 3),
            spots=[(0, 3, 1.4), (6, -2, 1.2), (-3, -3, 1.1), (4, 4, 1.0)], spot="#ffffff"),
    5: dict(size=(76, 42), xt=-36, xr=-20, xm=-2, xn=23, ht=17, hb=16, ts=13,
            colours=("#311b92", "#5e35b1", "#b39ddb", "#7e57c2", "#1a0a4a"), dorsal=(-12, 6, 5),
            lure=True, spots=[(-6, 6, 1.6), (0, -5, 1.4), (-12, -2, 1.3), (6, 2, 1.2)], spot="#b2ff59"),
    6: dict(size=(68, 34), xt=-32, xr=-18, xm=-4, xn=33, ht=10, hb=8, ts=15,
            colours=("#0277bd", "#4fc3f7", "#e1f5fe", "#81d4fa", "#01365e"), wings=True),
    7: dict(size=(64, 34), xt=-31, xr=-17, xm=0, xn=31, ht=12, hb=11, ts=10,
            colours=("#558b2f", "#9ccc65", "#f1f8e9", "#33691e", "#1b3a0a"), dorsal=(-12, 10, 7),
            spots=[(-6, 4, 2), (2, 6, 1.8), (8, 1, 1.6), (-2, -3, 1.8), (-10, -1, 1.5)], spot="#29b6f6"),
    8: dict(size=(80, 48), xt=-39, xr=-22, xm=0, xn=39, ht=17, hb=15, ts=13,
            colours=("#f9a825", "#ffee58", "#fffde7", "#fbc02d", "#5d4300"), dorsal=(-16, 12, 9),
            stripes=[(-12, 3, "#212121", 0.85), (-2, 3, "#212121", 0.85), (8, 2.5, "#212121", 0.85)]),
    9: dict(size=(84, 44), xt=-41, xr=-24, xm=2, xn=41, ht=15, hb=13, ts=13,
            colours=("#b71c1c", "#e53935", "#ffcdd2", "#d32f2f", "#4a0000"), dorsal=(-18, 14, 8),
            spiky=True),
    10: dict(size=(64, 60), turtle=True,
             colours=("#2e7d32", "#66bb6a", "#c5e1a5", "#8d6e63", "#1b3d1d")),
    11: dict(size=(142, 54), xt=-70, xr=-46, xm=-10, xn=50, ht=22, hb=22, ts=20,
             colours=("#37474f", "#90a4ae", "#eceff1", "#546e7a", "#16232a"), dorsal=(-30, 14, 14),
             stripes=[(-28, 2.5, "#263238", 0.5), (-16, 2.5, "#263238", 0.5), (-4, 2.5, "#263238", 0.5),
                      (8, 2.5, "#263238", 0.5)]),
    12: dict(size=(166, 54), xt=-80, xr=-56, xm=6, xn=82, ht=22, hb=20, ts=18,
             colours=("#00695c", "#26a69a", "#e0f2f1", "#ffb300", "#00251f"), dorsal=(-40, 40, 10),
             spots=[(-30, 8, 3), (-12, 10, 3), (6, 9, 3), (24, 7, 3), (-20, -4, 2.5), (0, -6, 2.5),
                    (20, -5, 2.5), (40, 3, 2.5)], spot="#ffd54f"),
    13: dict(size=(290, 94), xt=-143, xr=-100, xm=-10, xn=62, ht=27, hb=17, ts=31, cy=4,
             colours=("#0d47a1", "#1e88e5", "#e3f2fd", "#1565c0", "#061e45"), dorsal=(-80, 20, 22),
             sword=141),
    14: dict(size=(140, 110), manta=True,
             colours=("#1a237e", "#3949ab", "#e8eaf6", "#283593", "#080c3a")),
    15: dict(size=(252, 126), xt=-90, xr=-62, xm=30, xn=96, ht=26, hb=21, ts=28,
             colours=("#455a64", "#78909c", "#eceff1", "#546e7a", "#1c272c"), dorsal=(-4, 36, 24),
             hammer=True),
    16: dict(size=(252, 126), xt=-90, xr=-62, xm=30, xn=96, ht=26, hb=21, ts=28,
             colours=("#bf7b00", "#ffb300", "#fff8e1", "#ff8f00", "#4a2e00"), dorsal=(-4, 36, 24),
             hammer=True, spots=[(-30, 8, 3), (-10, 12, 3.5), (10, 10, 3), (50, 12, 3)], spot="#fff176"),
    17: dict(size=(300, 126), xt=-108, xr=-62, xm=72, xn=149, ht=34, hb=32, ts=32, cy=-2,
             colours=("#e65100", "#ffa000", "#fff3e0", "#d84315", "#4a1600"), dorsal=(36, 72, 22),
             belly_fin=(36, 63, 26), crown=True,
             spots=[(0, 12, 4), (24, 18, 4.5), (48, 20, 4), (96, 16, 4), (120, 6, 3.5), (-24, 6, 3.5)],
             spot="#fff59d"),
}

# ---------------------------------------------------------------- SVG fish

def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pt(x, y):
    return f(x) + "," + f(y)


def body_path(p):
    xt, xr, xm, xn, ht, hb, cy = p["xt"], p["xr"], p["xm"], p["xn"], p["ht"], p["hb"], p.get("cy", 0)
    top, bot = cy + ht, cy - hb
    return ("M %s C %s %s %s C %s %s %s L %s C %s %s %s C %s %s %s Z" % (
        pt(xn, cy),
        pt(xn, cy + ht * 0.55), pt(xm + (xn - xm) * 0.35, top), pt(xm, top),
        pt(xm - (xm - xr) * 0.45, top), pt(xr + (xm - xr) * 0.15, cy + ht * 0.4), pt(xr, cy + ht * 0.3),
        pt(xr, cy - hb * 0.3),
        pt(xr + (xm - xr) * 0.15, cy - hb * 0.4), pt(xm - (xm - xr) * 0.45, bot), pt(xm, bot),
        pt(xm + (xn - xm) * 0.35, bot), pt(xn, cy - hb * 0.55), pt(xn, cy)))


def fish_parts(kind, p, phase, dying_step):
    """SVG elements of a fish in its own y-up points."""
    back, flank, belly, fin, ink = p["colours"]
    xt, xr, xm, xn = p["xt"], p["xr"], p["xm"], p["xn"]
    ht, hb, cy, ts = p["ht"], p["hb"], p.get("cy", 0), p["ts"]
    length = xn - xt
    stroke = max(0.7, length / 70.0)
    swing = 14.0 * math.sin(phase) if dying_step < 0 else 28.0 * (1 if dying_step % 2 else -1)
    out = []
    gid = "g%d" % kind
    out.append('<defs><linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%s" x2="0" y2="%s">'
               '<stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/>'
               '<stop offset="1" stop-color="%s"/></linearGradient>'
               '<clipPath id="c%d"><path d="%s"/></clipPath></defs>'
               % (gid, f(cy + ht), f(cy - hb), back, flank, belly, kind, body_path(p)))
    line = 'stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (ink, f(stroke))
    # Fins behind the body.
    if "dorsal" in p:
        x0, x1, dh = p["dorsal"]
        top = cy + ht
        if p.get("spiky"):
            n = 5
            d = "M %s" % pt(x0, top - 2)
            for i in range(n):
                a = x0 + (x1 - x0) * (i + 0.5) / n
                b = x0 + (x1 - x0) * (i + 1) / n
                d += " L %s L %s" % (pt(a, top + dh * (1.0 - 0.08 * i)), pt(b, top + dh * 0.45))
            d += " L %s Z" % pt(x1, top - 2)
        else:
            d = "M %s C %s %s %s Z" % (pt(x0, top - 3), pt(x0 + (x1 - x0) * 0.2, top + dh),
                                       pt(x1 - (x1 - x0) * 0.15, top + dh * 0.9), pt(x1, top - 3))
        out.append('<path d="%s" fill="%s" %s/>' % (d, fin, line))
    if "belly_fin" in p:
        x0, x1, dh = p["belly_fin"]
        bot = cy - hb
        out.append('<path d="M %s C %s %s %s Z" fill="%s" %s/>' % (
            pt(x0, bot + 3), pt(x0 + (x1 - x0) * 0.3, bot - dh), pt(x1, bot - dh * 0.6), pt(x1, bot + 3), fin, line))
    if p.get("wings"):
        flap = 0.75 + 0.25 * math.cos(phase)
        for sign in (1, -1):
            out.append('<path d="M %s C %s %s %s Z" fill="%s" fill-opacity="0.85" %s/>' % (
                pt(xm + 8, cy + sign * 2), pt(xm + 2, cy + sign * 16 * flap), pt(xm - 18, cy + sign * 17 * flap),
                pt(xr + 2, cy + sign * 13 * flap), fin, line))
    # The tail, swinging about its root.
    tail = "M %s L %s Q %s %s L %s Z" % (pt(xr + 3, cy + ht * 0.28), pt(xt, cy + ts), pt(xt + (xr - xt) * 0.45, cy),
                                          pt(xt, cy - ts), pt(xr + 3, cy - hb * 0.28))
    out.append('<g transform="rotate(%s %s)"><path d="%s" fill="%s" %s/></g>' % (
        f(swing), pt(xr, cy), tail, fin, line))
    # The body with its marks.
    out.append('<path d="%s" fill="url(#%s)" %s/>' % (body_path(p), gid, line))
    marks = []
    for x, w, colour, alpha in p.get("stripes", []):
        marks.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" fill-opacity="%s"/>' % (
            f(x - w / 2), f(cy - hb - 2), f(w), f(ht + hb + 4), colour, f(alpha)))
    for x, y, r in p.get("spots", []):
        marks.append('<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="0.85"/>' % (
            f(x), f(cy + y), f(r), p.get("spot", "#ffffff")))
    # A sheen along the back.
    marks.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" fill-opacity="0.18"/>' % (
        f(xm), f(cy + ht * 0.45), f((xn - xr) * 0.3), f(ht * 0.22)))
    out.append('<g clip-path="url(#c%d)">%s</g>' % (kind, "".join(marks)))
    # Gill line and side fin.
    gx = xn - (xn - xr) * 0.3
    out.append('<path d="M %s Q %s %s" fill="none" stroke="%s" stroke-opacity="0.6" stroke-width="%s"/>' % (
        pt(gx, cy + ht * 0.6), pt(gx - ht * 0.25, cy), pt(gx, cy - hb * 0.6), ink, f(stroke)))
    fin_angle = 25 + 18 * math.sin(phase + 1.3)
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s)" fill="%s" fill-opacity="0.9" %s/>'
               % (f(gx - (xn - xr) * 0.08), f(cy - hb * 0.25), f((xn - xr) * 0.09), f(hb * 0.22),
                  f(fin_angle), pt(gx, cy - hb * 0.25), fin, line))
    # The eye.
    er = max(1.5, min(ht, hb) * 0.2)
    ex, ey = xn - (xn - xr) * 0.14, cy + ht * 0.28
    if dying_step >= 0:
        out.append('<path d="M %s L %s M %s L %s" stroke="#202020" stroke-width="%s"/>' % (
            pt(ex - er, ey - er), pt(ex + er, ey + er), pt(ex - er, ey + er), pt(ex + er, ey - er), f(er * 0.5)))
    else:
        out.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" stroke="%s" stroke-width="%s"/>' % (
            f(ex), f(ey), f(er), ink, f(stroke * 0.6)))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="#101010"/>' % (f(ex + er * 0.25), f(ey), f(er * 0.55)))
    # Kind-specific parts in front.
    if p.get("lure"):
        out.append('<path d="M %s Q %s %s" fill="none" stroke="%s" stroke-width="1.4"/>' % (
            pt(xn - 8, cy + ht * 0.8), pt(xn + 4, cy + ht * 1.5), pt(xn + 9, cy + ht * 0.9), ink))
        glow = 0.6 + 0.4 * math.sin(phase * 2)
        out.append('<circle cx="%s" cy="%s" r="4" fill="#ccff90" fill-opacity="%s" stroke="#76ff03"/>' % (
            f(xn + 9), f(cy + ht * 0.9), f(glow)))
    if "sword" in p:
        out.append('<path d="M %s L %s L %s Z" fill="%s" %s/>' % (
            pt(xn - 4, cy + 4), pt(p["sword"], cy + 1), pt(xn - 4, cy - 3), flank, line))
    if p.get("hammer"):
        out.append('<rect x="%s" y="-57" width="24" height="112" rx="11" fill="url(#%s)" %s/>' % (
            f(xn - 2), gid, line))
        for y in (-50, 48):
            out.append('<circle cx="%s" cy="%s" r="4" fill="#ffffff" stroke="%s"/>'
                       '<circle cx="%s" cy="%s" r="2.2" fill="#101010"/>' % (f(xn + 14), y, ink, f(xn + 15), y))
    if p.get("crown"):
        cx0 = xn - 44
        top = cy + ht - 2
        d = "M %s L %s L %s L %s L %s L %s L %s Z" % (
            pt(cx0, top), pt(cx0 - 2, top + 14), pt(cx0 + 6, top + 7), pt(cx0 + 12, top + 17), pt(cx0 + 18, top + 7),
            pt(cx0 + 26, top + 14), pt(cx0 + 24, top))
        out.append('<path d="%s" fill="#ffd600" stroke="#8d6e00" stroke-width="1.2"/>' % d)
    return out


def turtle_parts(phase, dying_step):
    back, flank, belly, fin, ink = FISH[10]["colours"]
    out = ['<defs><radialGradient id="g10"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
           '</radialGradient></defs>' % (flank, back)]
    paddle = 20 * math.sin(phase) if dying_step < 0 else 35 * (1 if dying_step % 2 else -1)
    line = 'stroke="%s" stroke-width="1"' % ink
    for x, y, rx, ry, sign in ((12, 20, 10, 4.5, 1), (12, -20, 10, 4.5, -1), (-18, 15, 6, 3.5, 1), (-18, -15, 6, 3.5, -1)):
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s)" fill="%s" %s/>' % (
            f(x), f(y), f(rx), f(ry), f(sign * (30 + paddle)), pt(x - 4, y * 0.7), fin, line))
    out.append('<path d="M -24,3 L -30,0 L -24,-3 Z" fill="%s" %s/>' % (fin, line))
    out.append('<circle cx="24" cy="0" r="7" fill="%s" %s/>' % (fin, line))
    out.append('<circle cx="27" cy="3" r="1.3" fill="#101010"/><circle cx="27" cy="-3" r="1.3" fill="#101010"/>')
    out.append('<ellipse cx="-2" cy="0" rx="24" ry="21" fill="url(#g10)" stroke="%s" stroke-width="1.4"/>' % ink)
    for x, y in ((-2, 0), (-13, 9), (-13, -9), (9, 9), (9, -9)):
        d = " ".join(pt(x + 5 * math.cos(math.pi / 3 * i), y + 5 * math.sin(math.pi / 3 * i)) for i in range(6))
        out.append('<polygon points="%s" fill="%s" fill-opacity="0.6" stroke="%s" stroke-width="0.8"/>' % (d, belly, ink))
    return out


def manta_parts(phase, dying_step):
    back, flank, belly, fin, ink = FISH[14]["colours"]
    flap = 0.8 + 0.2 * math.cos(phase) if dying_step < 0 else (0.6 if dying_step % 2 else 1.0)
    top, bot = 52 * flap, -53 * flap
    d = "M 65,0 C 60,14 44,%s 28,%s C 14,%s -4,16 -12,9 L -12,-9 C -4,-16 14,%s 29,%s C 44,%s 60,-14 65,0 Z" % (
        f(top * 0.45), f(top), f(top * 0.6), f(bot * 0.6), f(bot), f(bot * 0.45))
    out = ['<defs><linearGradient id="g14" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s"/>'
           '<stop offset="1" stop-color="%s"/></linearGradient></defs>' % (back, flank)]
    whip = 6 * math.sin(phase) if dying_step < 0 else 10
    out.append('<path d="M -10,2 Q -40,%s -68,%s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (
        f(whip), f(2 + whip * 0.5), ink))
    out.append('<path d="%s" fill="url(#g14)" stroke="%s" stroke-width="1.5"/>' % (d, ink))
    for x, y, r in ((20, 12, 3), (30, -10, 2.5), (8, -4, 2.5), (40, 4, 2), (14, 24 * flap, 2.5), (18, -26 * flap, 2.5)):
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="0.8"/>' % (f(x), f(y), f(r), belly))
    for y in (8, -8):
        if dying_step >= 0:
            out.append('<path d="M 56,%s l 4,4 m -4,0 l 4,-4" stroke="#ffffff" stroke-width="1.2"/>' % f(y - 2))
        else:
            out.append('<circle cx="58" cy="%s" r="2.4" fill="#ffffff"/><circle cx="58.6" cy="%s" r="1.3" fill="#101010"/>'
                       % (f(y), f(y)))
    return out


def fish_svg(kind, phase, dying_step):
    p = FISH[kind]
    w, h = p["size"]
    if kind == 10:
        parts = turtle_parts(phase, dying_step)
    elif kind == 14:
        parts = manta_parts(phase, dying_step)
    else:
        parts = fish_parts(kind, p, phase, dying_step)
    inner = "".join(parts)
    if dying_step >= 0:
        # The catch: the fish twists and flashes, a little smaller so that
        # the twist stays in its frame.
        big = w >= 2 * h
        angle = ((7 if big else 12) + 3 * (dying_step % 3)) * (1 if dying_step % 2 else -1)
        flash = 0.25 + 0.2 * (dying_step % 2)
        inner = '<g transform="rotate(%s) scale(%s)">%s</g>' % (f(angle), "0.8" if big else "0.9", inner)
        inner = '<g opacity="%s">%s</g>' % (f(1.0 - flash * 0.4 - 0.05 * dying_step), inner)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<g transform="translate(%s %s) scale(1 -1)">%s</g></svg>\n' % (w, h, w, h, f(w / 2), f(h / 2), inner))


# ---------------------------------------------------------------- the rest

def cloud_svg():
    puffs = [(40, 52, 26), (70, 40, 30), (102, 48, 26), (124, 58, 18), (24, 62, 16), (60, 64, 22), (92, 66, 20)]
    body = "".join('<circle cx="%d" cy="%d" r="%d"/>' % c for c in puffs)
    under = "".join('<circle cx="%d" cy="%d" r="%d"/>' % (x + 3, y + 6, r) for x, y, r in puffs)
    shade = "".join('<circle cx="%d" cy="%d" r="%d"/>' % (x + 2, y + 4, r - 5) for x, y, r in puffs)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="150" height="90" viewBox="0 0 150 90">'
            '<g fill="#546e7a" fill-opacity="0.45">%s</g><g fill="#ffffff" fill-opacity="0.95">%s</g>'
            '<g fill="#eceff1">%s</g></svg>\n' % (under, body, shade))


BACKGROUNDS = [
    ("#0b4f8a", "#06223f", "#c2a56b"),
    ("#0a6e76", "#032f36", "#b89b63"),
    ("#263a8c", "#0b1240", "#a88f66"),
    ("#1b6b4a", "#06281c", "#9e8a5a"),
    ("#123064", "#040b22", "#8d7a58"),
    ("#1189a6", "#053848", "#d0b47a"),
]


def background_item(index):
    top, bottom, sand = BACKGROUNDS[index - 1]
    rnd = random.Random(index * 7919)
    layers = [{"shape": "rect", "fill": {"gradient": [top, bottom], "direction": "vertical"}}]
    for _ in range(5):
        x = rnd.uniform(0, 760)
        layers.append({"shape": "rect", "rect": [x, 0, rnd.uniform(30, 70), 330],
                       "fill": {"gradient": ["#ffffff1c", "#ffffff00"], "direction": "vertical"}})
    layers.append({"shape": "ellipse", "rect": [-200, 372, 1200, 220],
                   "fill": {"gradient": [sand, "#5d4a2c"], "direction": "vertical"}})
    for _ in range(rnd.randint(4, 7)):
        w = rnd.uniform(40, 120)
        hh = w * rnd.uniform(0.4, 0.7)
        layers.append({"shape": "ellipse", "rect": [rnd.uniform(-20, 780), 450 - hh * 0.8 - rnd.uniform(0, 30), w, hh],
                       "fill": {"gradient": ["#6d6d78", "#2c2c34"], "direction": "vertical"}})
    for _ in range(rnd.randint(5, 9)):
        x = rnd.uniform(0, 800)
        base = 440 - rnd.uniform(0, 30)
        colour = rnd.choice(["#2e7d32cc", "#388e3ccc", "#558b2fcc", "#00796bcc"])
        for k in range(rnd.randint(5, 9)):
            layers.append({"shape": "ellipse", "rect": [x + 6 * math.sin(k * 0.9), base - 18 * (k + 1), 10, 24],
                           "fill": colour})
    for _ in range(rnd.randint(2, 4)):
        x = rnd.uniform(20, 760)
        for k in range(6):
            r = rnd.uniform(8, 16)
            layers.append({"shape": "circle", "rect": [x + rnd.uniform(-18, 18), 420 - rnd.uniform(0, 40), r, r],
                           "fill": rnd.choice(["#ff8a80dd", "#f48fb1dd", "#ffab40dd"])})
    for _ in range(rnd.randint(2, 4)):
        s = rnd.uniform(14, 24)
        layers.append({"shape": "star", "rect": [rnd.uniform(20, 760), rnd.uniform(405, 432), s, s],
                       "fill": rnd.choice(["#ff7043", "#ffca28", "#ec407a"])})
    for _ in range(14):
        r = rnd.uniform(3, 9)
        layers.append({"shape": "circle", "rect": [rnd.uniform(0, 800), rnd.uniform(20, 380), r, r],
                       "border": {"width": 1, "color": "#ffffff55"}})
    return {"name": "fishing/bg/FISHBackGround%d.png" % index, "size": [800, 450], "layers": layers}


def wave_front_item():
    layers = [{"shape": "rect", "rect": [30, 0, 110, 450],
               "fill": {"gradient": ["#e0f7fa00", "#4dd0e1aa"], "direction": "horizontal"}}]
    rnd = random.Random(11)
    y = -10
    while y < 460:
        r = rnd.uniform(16, 34)
        x = 36 + 14 * math.sin(y / 37.0)
        layers.append({"shape": "circle", "rect": [x - r / 2, y - r / 2, r, r], "fill": "#ffffffd0"})
        layers.append({"shape": "circle", "rect": [x + r * 0.4, y, r * 0.6, r * 0.6], "fill": "#b2ebf2c0"})
        y += r * 0.55
    return {"name": "fishing/bg/FISHWaveFront.png", "size": [140, 450], "layers": layers}


def water_item(n):
    rnd = random.Random(5)
    phase = 2 * math.pi * (n - 1) / 36.0
    layers = []
    for i in range(22):
        x0, y0 = rnd.uniform(0, 800), rnd.uniform(0, 450)
        w, h = rnd.uniform(70, 160), rnd.uniform(16, 40)
        p = rnd.uniform(0, 2 * math.pi)
        a = int(14 + 10 * (0.5 + 0.5 * math.sin(phase + p)))
        x = x0 + 24 * math.sin(phase + p)
        y = y0 + 10 * math.cos(phase * 2 + p)
        layers.append({"shape": "ellipse", "rect": [x - w / 2, y - h / 2, w, h],
                       "border": {"width": 2, "color": "#ffffff%02x" % (a + 10)}, "fill": "#b3e5fc%02x" % (a // 2)})
    return {"name": "fishing/wave/water_0%d.png" % n, "size": [800, 450], "layers": layers}


def coin_items(prefix, frames, size, star):
    items = []
    for i in range(frames):
        t = abs(math.cos(math.pi * i / frames))
        w = max(3.0, size * t)
        x = (size - w) / 2.0
        layers = [{"shape": "ellipse", "rect": [x, 1, w, size - 2],
                   "fill": {"gradient": ["#fff59d", "#ff8f00"], "direction": "radial"},
                   "border": {"width": max(1, size // 14), "color": "#8d5a00"}}]
        if t > 0.45:
            inner = size * 0.5 * t
            shape = "star" if star else "circle"
            layers.append({"shape": shape, "rect": [(size - inner) / 2, size * 0.25, inner, size * 0.5],
                           "fill": "#ffb300", "border": {"width": 1, "color": "#a86b00"}})
        items.append({"name": "%s_%02d.png" % (prefix, i + 1), "size": [size, size], "layers": layers})
    return items


def coin_count_item():
    chars = "-./0123456789"
    layers = [{"text": c, "size": 30, "color": "#ffe082", "bold": True, "outline": 2, "outlineColor": "#5d3a00",
               "pos": [25 * i + 12.5, 17]} for i, c in enumerate(chars)]
    return {"name": "fishing/tools/COIN_COUNT.png", "size": [25 * len(chars), 34], "layers": layers}


# ---------------------------------------------------------------- main

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--artgen", required=True)
    ap.add_argument("--font", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    args = ap.parse_args()

    table = read_kind_table(args.source)
    descriptions = []

    def description(name, doc):
        path = os.path.join(args.work, name + ".json")
        write(path, json.dumps(doc, indent=1) + "\n")
        descriptions.append(path)

    def picture(kind, frame_name, phase, dying_step):
        w, h = FISH[kind]["size"]
        rel = "svg/fish/%s.svg" % frame_name.replace("/", "_")[:-4]
        write(os.path.join(args.work, rel), fish_svg(kind, phase, dying_step))
        return {"name": frame_name, "size": [w, h], "layers": [{"svg": rel}]}

    for kind in range(1, 18):
        swim, dying = table[kind]
        items = [picture(kind, "FISH_%d_%02d.png" % (kind, i), 2 * math.pi * (i - 1) / swim, -1)
                 for i in range(1, swim + 1)]
        description("FISHFish%d" % kind, {"sheet": "fish%d0" % kind, "sheetDir": "fishing/fish", "items": items})
        items = [picture(kind, "images/FISH_%d_%02d.png" % (kind, swim + i), 0.0, i - 1)
                 for i in range(1, dying + 1)]
        description("FISHFishScare%d" % kind, {"sheet": "fish_scare%d0" % kind,
                                                "sheetDir": "fishing/fish/fish_scare%d" % kind, "items": items})

    write(os.path.join(args.work, "svg/fish/Clouds.svg"), cloud_svg())
    cloud = {"name": "fishing/tools/Clouds.png", "size": [150, 90], "layers": [{"svg": "svg/fish/Clouds.svg"}]}
    description("FISHTools", {"items": [cloud, coin_count_item()]})
    description("FISHCoin1", {"sheet": "coin10", "sheetDir": "fishing/tools/coin1",
                              "items": coin_items("coin1", 8, 26, False)})
    description("FISHCoin10", {"sheet": "coin100", "sheetDir": "fishing/tools/coin10",
                               "items": coin_items("coin10", 8, 38, True)})
    description("FISHBackGround", {"items": [background_item(i) for i in range(1, 7)] + [wave_front_item()]})
    description("FISHWater", {"items": [water_item(n) for n in range(1, 37)]})

    cmd = [args.artgen, "--font", args.font, "--out", args.out] + descriptions
    result = subprocess.run(cmd)
    if result.returncode != 0:
        return result.returncode
    if args.stamp:
        write(args.stamp, "drawn\n")
        os.utime(args.stamp, None)
    return 0


if __name__ == "__main__":
    sys.exit(main())
