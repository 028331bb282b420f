#!/usr/bin/python3
# Writes the two small fonts that the shaping and waterfall tests read:
#   SpecimenVariable.ttf  two axes (wght 100..900, wdth 75..100) and four named
#                         instances, its glyphs' stems and widths moving with them;
#   SpecimenFeatures.ttf  liga (f i), smcp (a b), onum (zero one), tnum (one),
#                         ss01 (a, named by the font) and kern (a b).
# Every glyph is made of rectangles, each glyph a different set, so that a test can
# tell by pixels and glyph ids which one was drawn.
# Run with python3-fonttools installed: ./make-fixtures.py [output folder]
import os
import sys

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables.TupleVariation import TupleVariation

ASCENT, DESCENT = 800, 200


def glyph(rects):
    pen = TTGlyphPen(None)
    for (x0, y0, x1, y1) in rects:
        pen.moveTo((x0, y0))
        pen.lineTo((x0, y1))
        pen.lineTo((x1, y1))
        pen.lineTo((x1, y0))
        pen.closePath()
    return pen.glyph()


def ring(x0, y0, x1, y1, stem):
    return [(x0, y0, x1, y0 + stem), (x0, y1 - stem, x1, y1),
            (x0, y0 + stem, x0 + stem, y1 - stem), (x1 - stem, y0 + stem, x1, y1 - stem)]


def build(name, style, shapes, cmap, extra=None):
    order = ['.notdef'] + list(shapes)
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    glyphs = {'.notdef': glyph(ring(50, 0, 450, 700, 50))}
    advances = {'.notdef': 500}
    for glyph_name, (advance, rects) in shapes.items():
        glyphs[glyph_name] = glyph(rects)
        advances[glyph_name] = advance
    fb.setupGlyf(glyphs)
    metrics = {}
    for glyph_name in order:
        g = fb.font['glyf'][glyph_name]
        metrics[glyph_name] = (advances[glyph_name], getattr(g, 'xMin', 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({'familyName': name, 'styleName': style})
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, usWinAscent=ASCENT, usWinDescent=DESCENT)
    fb.setupPost()
    if extra:
        extra(fb)
    return fb


def variable(out):
    shapes = {
        'space': (300, []),
        'period': (300, [(100, 0, 200, 100)]),
        'a': (600, [(100, 0, 500, 500)]),
        'b': (600, [(100, 0, 200, 700), (100, 0, 500, 300)]),
        'c': (600, [(100, 0, 500, 100), (100, 0, 200, 500), (100, 400, 500, 500)]),
    }
    cmap = {0x20: 'space', ord('.'): 'period', ord('a'): 'a', ord('b'): 'b', ord('c'): 'c'}

    def axes(fb):
        fb.setupFvar(
            [('wght', 100, 400, 900, 'Weight'), ('wdth', 75, 100, 100, 'Width')],
            [dict(location=dict(wght=100, wdth=100), stylename='Thin'),
             dict(location=dict(wght=400, wdth=100), stylename='Regular'),
             dict(location=dict(wght=900, wdth=100), stylename='Black'),
             dict(location=dict(wght=400, wdth=75), stylename='Condensed')])
        variations = {}
        glyf = fb.font['glyf']
        for glyph_name in shapes:
            g = glyf[glyph_name]
            points = list(g.coordinates) if g.numberOfContours > 0 else []
            advance = shapes[glyph_name][0]
            # Each rectangle's right edge moves: out by 150 units at the heaviest,
            # in by 50 at the lightest; the advance follows. Phantom points last.
            def heavier(d):
                right = {}
                for (x0, y0, x1, y1) in shapes[glyph_name][1]:
                    right[x1] = True
                deltas = [(d if x in right else 0, 0) for (x, y) in points]
                return deltas + [(0, 0), (d if points else 0, 0), (0, 0), (0, 0)]
            # Narrowest: every x three quarters of itself, the advance too.
            narrower = [(-round(x / 4), 0) for (x, y) in points] + [(0, 0), (-round(advance / 4), 0), (0, 0), (0, 0)]
            variations[glyph_name] = [
                TupleVariation({'wght': (0, 1.0, 1.0)}, heavier(150)),
                TupleVariation({'wght': (-1.0, -1.0, 0)}, heavier(-50)),
                TupleVariation({'wdth': (-1.0, -1.0, 0)}, narrower),
            ]
        fb.setupGvar(variations)

    build('Specimen Variable', 'Regular', shapes, cmap, axes).save(os.path.join(out, 'SpecimenVariable.ttf'))


def features(out):
    shapes = {
        'space': (300, []),
        'period': (300, [(100, 0, 200, 100)]),
        'a': (600, [(100, 0, 500, 500)]),
        'b': (600, [(100, 0, 200, 700), (100, 0, 500, 300)]),
        'f': (400, [(100, 0, 200, 700), (100, 400, 400, 500)]),
        'i': (300, [(100, 0, 200, 500), (100, 600, 200, 700)]),
        'zero': (600, ring(100, 0, 500, 700, 100)),
        'one': (400, [(150, 0, 250, 700)]),
        'f_i': (700, [(100, 0, 200, 700), (100, 600, 600, 700), (500, 0, 600, 500)]),
        'a.sc': (500, [(100, 0, 400, 400)]),
        'b.sc': (500, [(100, 0, 200, 550), (100, 0, 400, 250)]),
        'a.ss01': (600, [(100, 0, 500, 100), (400, 0, 500, 500), (100, 200, 500, 300)]),
        'zero.onum': (600, ring(100, 0, 500, 500, 100)),
        'one.onum': (400, [(150, 0, 250, 500)]),
        'one.tnum': (600, [(250, 0, 350, 700)]),
    }
    cmap = {0x20: 'space', ord('.'): 'period', ord('a'): 'a', ord('b'): 'b', ord('f'): 'f', ord('i'): 'i',
            ord('0'): 'zero', ord('1'): 'one'}
    fea = """
languagesystem DFLT dflt;
languagesystem latn dflt;
feature liga { sub f i by f_i; } liga;
feature smcp { sub a by a.sc; sub b by b.sc; } smcp;
feature onum { sub zero by zero.onum; sub one by one.onum; } onum;
feature tnum { sub one by one.tnum; } tnum;
feature ss01 {
    featureNames { name "Single-storey a"; };
    sub a by a.ss01;
} ss01;
feature kern { pos a b -100; } kern;
"""

    def layout(fb):
        addOpenTypeFeaturesFromString(fb.font, fea)

    build('Specimen Features', 'Regular', shapes, cmap, layout).save(os.path.join(out, 'SpecimenFeatures.ttf'))


if __name__ == '__main__':
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    variable(folder)
    features(folder)
