#!/usr/bin/env python3
"""Runs every content generator, in the order their inputs need (the track scenes read the road pieces).
Takes the generators' options and hands them on:
    python3 tools/generate_all.py               rewrite content/
    python3 tools/generate_all.py --check       exit 1 when a committed file differs from what the generators make
    python3 tools/generate_all.py --out DIR     write everything under DIR instead
"""
import os
import subprocess
import sys

GENERATORS = [
    "make_road_elements.py",
    "make_track_scenes.py",
    "voxel_cars.py",
    "make_car_pictures.py",
    "make_menu_pictures.py",
    "synth_sounds.py",
    "make_garage_scene.py",
    "make_economy_scenes.py",
    "make_daily_alert_scene.py",
    "make_quick_race_content.py",
    "make_result_screens.py",
    "make_race_hud.py",
]


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    failed = []
    for name in GENERATORS:
        if subprocess.run([sys.executable, os.path.join(here, name)] + argv, stdout=subprocess.DEVNULL).returncode:
            failed.append(name)
    if failed:
        print("failed: " + ", ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
