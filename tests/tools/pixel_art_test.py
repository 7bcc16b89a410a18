#!/usr/bin/env python3
"""The text-to-PNG tool: the same text gives the same bytes, a bad grid is refused naming
its file and line, and an imported sheet comes back as the text it was built from."""

import importlib.machinery
import importlib.util
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "pixel-art")
SHIPPED_ART = os.path.join(os.path.dirname(TOOL), "..", "data", "art")


def load_tool():
    loader = importlib.machinery.SourceFileLoader("pixel_art", TOOL)
    spec = importlib.util.spec_from_loader("pixel_art", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


art = load_tool()

PALETTE = "0 #140C1C outline\n6 #D04648 red\nf #DEEED6 white\n"
GOOD = """# a two-frame blink
look: Thing
strip: idle
fps: 4
pivot: 2,3

.00.
0660
0ff0
.00.

.00.
0ff0
0660
.00.
"""


def write(folder, name, text):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


class PixelArtTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.art = os.path.join(self.temp.name, "art")
        write(self.art, "palette.txt", PALETTE)

    def tearDown(self):
        self.temp.cleanup()

    def build(self, out):
        art.build(self.art, os.path.join(self.temp.name, out))
        return os.path.join(self.temp.name, out)

    def test_same_text_gives_the_same_bytes(self):
        write(self.art, "things/thing.idle.txt", GOOD)
        first, second = self.build("a"), self.build("b")
        for name in ("Thing.png", "art.json"):
            self.assertEqual(read_bytes(os.path.join(first, name)),
                             read_bytes(os.path.join(second, name)), name)
        width, height, pixels = art.read_png(os.path.join(first, "Thing.png"))
        self.assertEqual((width, height), (8, 4))
        self.assertEqual(pixels[1][1], (0xD0, 0x46, 0x48, 255))
        self.assertEqual(pixels[0][0], (0, 0, 0, 0))

    def test_bad_grids_are_refused_naming_file_and_line(self):
        cases = [
            ("an unknown palette letter", GOOD.replace("0ff0\n.00.\n\n", "0fx0\n.00.\n\n", 1),
             "thing.idle.txt:9: column 3: 'x' is not a palette letter"),
            ("a ragged row", GOOD.replace("0660\n0ff0", "06600\n0ff0", 1),
             "thing.idle.txt:8: ragged row: 5 pixels wide"),
            ("frames of different heights", GOOD.rstrip("\n").rsplit("\n", 1)[0] + "\n",
             "thing.idle.txt:12: a frame of 3 rows"),
            ("no look", GOOD.replace("look: Thing\n", ""), "thing.idle.txt:1: missing"),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                write(self.art, "thing.idle.txt", text)
                with self.assertRaises(art.ArtError) as caught:
                    art.read_art(self.art)
                self.assertIn(expected, str(caught.exception))

    def test_an_exported_sheet_imports_back_to_the_same_grid(self):
        write(self.art, "thing.idle.txt", GOOD)
        out = self.build("sheet")
        imported = os.path.join(self.temp.name, "again", "thing.idle.txt")
        os.makedirs(os.path.dirname(imported))
        art.import_png(os.path.join(out, "Thing.png"), imported, "Thing", "idle", (4, 4), 0, 4,
                       (2, 3), False, art.read_palette(os.path.join(self.art, "palette.txt")))
        again = art.parse_strip("again", read_bytes(imported).decode("utf-8"),
                                art.read_palette(os.path.join(self.art, "palette.txt")))
        first = art.parse_strip("first", GOOD, art.read_palette(os.path.join(self.art,
                                                                             "palette.txt")))
        for key in ("look", "strip", "fps", "pivot", "frames"):
            self.assertEqual(again[key], first[key], key)

    def test_a_border_reaches_the_index_and_a_bad_one_is_refused(self):
        panel = "look: Frame\nstrip: idle\nborder: 1\n\n000\n0f0\n000\n"
        write(self.art, "ui/frame.idle.txt", panel)
        with open(os.path.join(self.build("out"), "art.json"), encoding="utf-8") as f:
            self.assertIn('"border": 1', f.read())
        cases = [
            ("no middle left", panel.replace("border: 1", "border: 2"),
             "frame.idle.txt:3: border: 2 on each side leaves no middle"),
            ("not a number", panel.replace("border: 1", "border: wide"),
             "frame.idle.txt:3: border: expected a whole number"),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                write(self.art, "ui/frame.idle.txt", text)
                with self.assertRaises(art.ArtError) as caught:
                    art.read_art(self.art)
                self.assertIn(expected, str(caught.exception))
        imported = os.path.join(self.temp.name, "frame.idle.txt")
        art.import_png(os.path.join(self.temp.name, "out", "Frame.png"), imported, "Frame", "idle",
                       (3, 3), 0, 8, None, False,
                       art.read_palette(os.path.join(self.art, "palette.txt")), 1)
        self.assertEqual(art.parse_strip("again", read_bytes(imported).decode("utf-8"),
                                         art.read_palette(os.path.join(self.art, "palette.txt")))
                         ["border"], 1)
        write(self.art, "ui/frame.idle.txt", panel)
        write(self.art, "ui/frame.press.txt", panel.replace("idle", "press").replace(
            "border: 1\n", ""))
        with self.assertRaises(art.ArtError) as caught:
            art.read_art(self.art)
        self.assertIn("frame.press.txt:1: border 0; 'Frame' has 1", str(caught.exception))

    def test_the_shipped_art_builds(self):
        palette, looks = art.read_art(SHIPPED_ART)
        self.assertIn("0", palette)
        self.assertTrue(looks)


if __name__ == "__main__":
    unittest.main()
