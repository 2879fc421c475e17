#!/usr/bin/env python3
"""Writes the invented sample source lists of the location database into data/settings:
gvz.asc (directory, DOS code page 850), lasten.csv and geopc_de.txt (Windows-1252), all CR LF.

Every name, key, postcode, area, population, altitude and zone is made up here with a fixed
seed; no real place or zone data. The program's own build ("INIT" of the zone finder) turns
these lists into wsx.dat, wsy.dat and wsz.dat; the test "Ortsdatenbank.BeispielDatenbank"
rebuilds them and compares (set TEGRION_ORTSDATEN_ERNEUERN=1 to write them anew).

Run from the repository root: python3 scripts/ortsdaten-beispiel.py
"""
import math
import os
import random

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


if __name__ == "__main__":
    main()
