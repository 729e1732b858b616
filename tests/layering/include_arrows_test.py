#!/usr/bin/env python3
"""include_arrows.py on small fixture trees: each wrong arrow is named, a sound tree passes."""
import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import include_arrows  # noqa: E402

# The sound tree every case starts from: main.cpp wires the app layer, the game uses the engine.
SOUND = {
    "main.cpp": '#include "platform/app/App.h"\n#include "menus/Menu.h"\n',
    "platform/core/Entity.h": "",
    "platform/ui/Canvas.h": '#include "platform/core/Entity.h"\n',
    "platform/app/App.h": '#include "platform/ui/Canvas.h"\n',
    "level/Level.h": '#include "platform/ui/Canvas.h"\n',
    "menus/Menu.h": '#include "level/Level.h"\n',
}

CASES = [
    ("engine includes the game", {"platform/core/Entity.h": '#include "level/Level.h"\n'},
     "platform/core/Entity.h: the engine includes the game"),
    ("game includes the app layer", {"level/Level.cpp": '#include "platform/app/App.h"\n'},
     "level/Level.cpp: game code includes the app layer"),
    ("two game folders round a loop", {"level/Level.cpp": '#include "menus/Menu.h"\n'},
     "round a loop", "level -> menus (level/Level.cpp)", "menus -> level (menus/Menu.h)"),
    ("two engine folders round a loop", {"platform/core/Entity.cpp": '#include "platform/ui/Canvas.h"\n'},
     "round a loop", "platform/core -> platform/ui (platform/core/Entity.cpp)",
     "platform/ui -> platform/core (platform/ui/Canvas.h)"),
    ("an include climbs out of its folder", {"level/Level.cpp": '#include "../menus/Menu.h"\n'},
     'level/Level.cpp: includes "../menus/Menu.h", climbing out'),
    ("game code names SDL's keys", {"menus/Menu.cpp": "#include <SDL2/SDL_scancode.h>\n"},
     "menus/Menu.cpp: game code includes SDL (SDL2/SDL_scancode.h)"),
    ("game code reaches the engine's SDL seam", {"level/Level.cpp": '#include "platform/input/SdlKeys.h"\n'},
     "level/Level.cpp: game code includes SDL (platform/input/SdlKeys.h)"),
]


def run(files):
    with tempfile.TemporaryDirectory() as top:
        src = Path(top)
        for name, text in files.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = include_arrows.main(src)
        return code, out.getvalue()


class IncludeArrows(unittest.TestCase):
    def test_a_sound_tree_passes(self):
        self.assertEqual(run(SOUND), (0, ""))

    def test_each_wrong_arrow_is_named(self):
        for what, change, *messages in CASES:
            with self.subTest(what):
                code, out = run({**SOUND, **change})
                self.assertEqual(code, 1, out)
                for message in messages:
                    self.assertIn(message, out)


if __name__ == "__main__":
    unittest.main()
