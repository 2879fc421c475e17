#!/usr/bin/env python3
"""Writes the invented sample source lists of the location database into data/settings:
gvz.asc (directory, DOS code page 850), lasten.csv and geopc_de.txt (Windows-1252), all CR LF;
and the two zone maps data/pictures/schneelastzonen.png (393 x 500) and windzonen.png
(447 x 500): the zones of the same made-up rules as areas of exactly the zone finder's
reference colours, no antialiasing, a plain frame and a legend.

Every name, key, postcode, area, population, altitude and zone is made up here with a fixed
seed; no real place or zone data. The program's own build ("INIT" of the zone finder) turns
these lists into wsx.dat, wsy.dat and wsz.dat; the test "Ortsdatenbank.BeispielDatenbank"
rebuilds them and compares (set TEGRION_ORTSDATEN_ERNEUERN=1 to write them anew).

Run from the repository root: python3 scripts/ortsdaten-beispiel.py
"""
import math
import os
import random
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SETTINGS = os.path.join(ROOT, "data", "settings")

rng = random.Random(20261215)


def zufall(a, b):
    return a + (b - a) * rng.random()


def ganz(a, b):
    """A whole number a..b from rng.random() alone (stable across Python versions)."""
    return a + int(rng.random() * (b - a + 1))


def wahl(liste):
    return liste[int(rng.random() * len(liste))]


# ---- The made-up rules: altitude and zones over the map box (5.8-15.1 E, 47.3-55.1 N) ----

def hoehe_regel(lat, lon):
    """A smooth invented relief: low in the north, hills in the middle, high in the south."""
    h = 8 + (55.1 - lat) ** 2 * 14 + 90 * math.sin(lon * 1.3) * math.cos(lat * 0.9)
    if lat < 48.5:
        h += (48.5 - lat) * 420
    return max(1.0, h)


def windzone_regel(lat, lon):
    grenze = 0.35 * math.sin(lon * 0.8)
    if lat > 54.2 + grenze:
        return 4
    if lat > 53.1 + grenze:
        return 3
    if lat > 50.6 + grenze:
        return 2
    return 1


def schneezone_regel(lat, lon, h):
    ost = lon > 10.2 + 0.6 * math.sin(lat * 1.7)
    if h > 700:
        return "3"
    if h > 380:
        return "2a" if ost else "1a"
    return "2" if ost else "1"


# ---- Invented states, districts and places -------------------------------------------------

LAENDER = [
    ("01", "Küstenmark", (53.4, 54.9)),
    ("05", "Mittelgau", (50.6, 53.2)),
    ("09", "Südhöhen", (47.4, 50.4)),
]
KREISNAMEN = [
    "Kreis Haselmoor", "Kreis Birkenwiek", "Kreis Möwenstrand",
    "Kreis Ährental", "Stadtkreis Löwenfurt", "Kreis Eichelgrund",
    "Kreis Gamsbühl", "Kreis Tannenöd", "Kreis Sonnleiten",
]
# Postcode bases of the districts: some begin with 0, as the leading zero is a case of its own.
PLZ_BASIS = [24100, 25300, 26600, 1000, 3400, 6700, 83100, 87400, 94200]

VORSILBEN = ["Alt", "Neu", "Ober", "Unter", "Groß", "Klein", "Hohen", "Nieder", "Wald", "Mühl",
             "Bären", "Eich", "Lind", "Rot", "Weiß", "Grün", "Sonn", "Kalt", "Furt", "Schön",
             "Fuchs", "Otter", "Dachs", "Kranich", "Moos", "Heid", "Lerchen", "Rosen"]
NACHSILBEN = ["bach", "dorf", "hausen", "feld", "heim", "berg", "au", "wald", "brück", "stedt",
              "ingen", "münde", "hagen", "rode", "see", "tal", "weiler", "kirchen", "büttel", "hof"]
ZUSAETZE = [", Stadt", ", Flecken", " am See", " (Heide)", "-Süd", " an der Furt", " - Ost"]


def ortsname():
    name = wahl(VORSILBEN) + wahl(NACHSILBEN)
    r = rng.random()
    if r < 0.12:
        name = "Bad " + name
    elif r < 0.30:
        name += wahl(ZUSAETZE)
    return name


def einwohner():
    r = rng.random()
    if r < 0.45:
        return ganz(120, 1000)
    if r < 0.80:
        return ganz(1001, 10000)
    if r < 0.95:
        return ganz(10001, 100000)
    if r < 0.99:
        return ganz(100001, 500000)
    return ganz(500001, 900000)


def fest(text, breite):
    return text[:breite].ljust(breite)


def zahl(v, breite=11):
    return str(v).rjust(breite)


def main():
    gvz, lasten, geo = [], [], []
    lasten.append('"Schluessel";"Hoehe";"Windzone";"Lage";"Schneelastzone"')
    kreis = 0
    for lkey, lname, (lat0, lat1) in LAENDER:
        gvz.append("10" + " " * 8 + fest(lkey, 8) + " " * 4 + fest(lname, 50))
        for d in range(3):
            dkey = lkey + "%03d" % (d + 1)
            dname = KREISNAMEN[kreis]
            basis = PLZ_BASIS[kreis]
            kreis += 1
            gvz.append("40" + " " * 8 + fest(dkey, 8) + " " * 4 + fest(dname, 50))
            # The district's area inside the state's band.
            lon_a = 6.0 + d * 3.0
            for g in range(1, 36):
                key = dkey + "%03d" % g
                name = ortsname()
                lat = round(zufall(lat0, lat1), 5)
                lon = round(zufall(lon_a, lon_a + 2.9), 5)
                plz = "%05d" % (basis + g * 7)
                flaeche = ganz(300, 16000)
                ew = einwohner()
                dritte = ganz(0, 400)
                fall = rng.random()
                ohne_plz = fall < 0.015
                gvz.append("60" + " " * 8 + key + " " * 4 + fest(name, 50) + " " * 56
                           + zahl(flaeche) + zahl(ew) + zahl(dritte) + " " * 4
                           + fest("" if ohne_plz else plz, 10))
                if ohne_plz:
                    continue
                h = hoehe_regel(lat, lon)
                hoehe = int(round(h + zufall(-15, 15)))
                wz = windzone_regel(lat, lon)
                slz = schneezone_regel(lat, lon, h)
                lage = 1 if wz >= 3 else 0
                r = rng.random()
                if r < 0.03:
                    pass                                      # no load-zone line: no zones, no altitude
                elif r < 0.06:
                    lasten.append('"%s";0;%d;%d;"%s"' % (key, wz, lage, slz))      # no altitude
                elif r < 0.08:
                    lasten.append('"%s";%d;0;%d;""' % (key, hoehe, lage))          # no zones
                else:
                    lasten.append('"%s";%d;%d;%d;"%s"' % (key, hoehe, wz, lage, slz))
                # Geodata: most by the same postcode, some a few postcodes off, some missing.
                r = rng.random()
                geo_name = name.split(",")[0]
                if r < 0.04:
                    continue
                if r < 0.10:
                    geo_plz = "%05d" % (int(plz) + ganz(1, 15))
                else:
                    geo_plz = plz
                if rng.random() < 0.1:
                    geo_name = geo_name + " Mitte"
                geo.append(";".join([
                    '"DE"', '"%s"' % lname, '"%s"' % dname, '""', '""', '""', '""', '""',
                    '"%s"' % geo_plz, '"%s"' % geo_name, '""', '""', "%.5f" % lat, "%.5f" % lon,
                    '"Europe/Berlin"']))
    # A load-zone line whose key lost its leading zero matches no place.
    lasten.append('"1001001";12;4;1;"2"')

    def schreibe(name, zeilen, kodierung):
        with open(os.path.join(SETTINGS, name), "wb") as f:
            f.write(("\r\n".join(zeilen) + "\r\n").encode(kodierung))

    schreibe("gvz.asc", gvz, "cp850")
    schreibe("lasten.csv", lasten, "cp1252")
    schreibe("geopc_de.txt", geo, "cp1252")
    # The database built from these lists is a sample: the statics say so while this file is there.
    schreibe("ortsdaten.txt", [
        "' Beispielwerte - die Ortsdatenbank wsx.dat, wsy.dat, wsz.dat ist erfunden (scripts/ortsdaten-beispiel.py)",
        "' Solange diese Datei hier liegt, gilt jede Statik als \"Beispielwerte \u2013 kein Nachweis\".",
        "' Nach dem Ersetzen durch die g\u00fcltige Ortsdatenbank diese Datei l\u00f6schen."], "cp1252")


# ---- Zone maps ------------------------------------------------------------------------------

# The zone finder's reference colours (rows 1-5 snow-load zones, 6-9 wind zones).
SCHNEEFARBEN = [("1", (255, 250, 156)), ("1a", (196, 190, 102)), ("2", (182, 221, 200)),
                ("2a", (122, 196, 159)), ("3", (69, 145, 107))]
WINDFARBEN = [("1", (246, 196, 145)), ("2", (238, 155, 105)), ("3", (192, 160, 99)), ("4", (149, 127, 103))]
WEISS = (255, 255, 255)
SCHWARZ = (0, 0, 0)
RAHMEN = (128, 128, 128)

# A 5 x 7 pixel font for the legend: only the characters it needs.
GLYPHEN = {
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "n": ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    " ": ["00000"] * 7,
}


def schreibe_png(pfad, breite, hoehe, pixel):
    roh = b"".join(b"\x00" + bytes(c for p in pixel[y * breite:(y + 1) * breite] for c in p)
                   for y in range(hoehe))

    def block(art, daten):
        return (struct.pack(">I", len(daten)) + art + daten
                + struct.pack(">I", zlib.crc32(art + daten) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n" + block(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe, 8, 2, 0, 0, 0))
           + block(b"IDAT", zlib.compress(roh, 9)) + block(b"IEND", b""))
    with open(pfad, "wb") as f:
        f.write(png)


def zonenkarte(pfad, breite, farben, zone_von):
    hoehe = 500
    pixel = [WEISS] * (breite * hoehe)

    def setze(x, y, c):
        if 0 <= x < breite and 0 <= y < hoehe:
            pixel[y * breite + x] = c

    def rechteck(x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                setze(x, y, c)

    def rahmen(x0, y0, x1, y1, c):
        for x in range(x0, x1):
            setze(x, y0, c)
            setze(x, y1 - 1, c)
        for y in range(y0, y1):
            setze(x0, y, c)
            setze(x1 - 1, y, c)

    def text(x, y, t):
        for ch in t:
            for zy, zeile in enumerate(GLYPHEN[ch]):
                for zx, bit in enumerate(zeile):
                    if bit == "1":
                        setze(x + zx, y + zy, SCHWARZ)
            x += 6

    # The map box (5.8-15.1 E, 47.3-55.1 N) with 64 km per degree east and 111 north.
    karte_h = 420
    karte_b = int(round(karte_h * (9.3 * 64) / (7.8 * 111)))
    x0 = (breite - karte_b) // 2
    y0 = 10
    farbe = dict(farben)
    for y in range(karte_h):
        lat = 55.1 - (y + 0.5) / karte_h * 7.8
        for x in range(karte_b):
            lon = 5.8 + (x + 0.5) / karte_b * 9.3
            setze(x0 + x, y0 + y, farbe[zone_von(lat, lon)])
    rahmen(x0 - 1, y0 - 1, x0 + karte_b + 1, y0 + karte_h + 1, RAHMEN)
    rahmen(0, 0, breite, hoehe, RAHMEN)
    # Legend: a box of each zone's colour and its name.
    titel = "SLZ" if len(farben) == 5 else "WZ"
    ly = y0 + karte_h + 20
    text(10, ly + 4, titel)
    lx = 40
    for name, c in farben:
        rechteck(lx, ly, lx + 22, ly + 15, c)
        rahmen(lx - 1, ly - 1, lx + 23, ly + 16, SCHWARZ)
        text(lx + 28, ly + 4, name)
        lx += 28 + 6 * len(name) + 14
    schreibe_png(pfad, breite, hoehe, pixel)


def karten():
    bilder = os.path.join(ROOT, "data", "pictures")
    zonenkarte(os.path.join(bilder, "schneelastzonen.png"), 393, SCHNEEFARBEN,
               lambda lat, lon: schneezone_regel(lat, lon, hoehe_regel(lat, lon)))
    zonenkarte(os.path.join(bilder, "windzonen.png"), 447, WINDFARBEN,
               lambda lat, lon: str(windzone_regel(lat, lon)))


if __name__ == "__main__":
    main()
    karten()
