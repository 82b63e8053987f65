#!/usr/bin/env python3
"""Runs every generator of tools/ into a scratch folder and compares what they make with content/, byte for byte:
the committed content must be exactly what the generators write.
    generators_match_content.py [--velmora BUILD/velmora [--allow-problems FILE]]
With --velmora the generators also check what they write against the registry that executable writes out."""
import argparse
import filecmp
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--velmora")
    parser.add_argument("--allow-problems")
    options = parser.parse_args(argv)
    with tempfile.TemporaryDirectory(prefix="velmora-generated-") as scratch:
        out = os.path.join(scratch, "content")
        generate = [sys.executable, os.path.join(ROOT, "tools", "generate_all.py"), "--out", out]
        if options.velmora:
            registry = os.path.join(scratch, "registry.json")
            if subprocess.run([options.velmora, "--write-registry", registry]).returncode:
                print("velmora could not write its registry")
                return 1
            generate += ["--registry", registry]
            if options.allow_problems:
                generate += ["--allow-problems", options.allow_problems]
        run = subprocess.run(generate)
        if run.returncode:
            print("a generator failed")
            return 1
        problems = []
        made = 0
        for folder, _, files in os.walk(out):
            for name in files:
                made += 1
                rel = os.path.relpath(os.path.join(folder, name), out)
                committed = os.path.join(ROOT, "content", rel)
                if not os.path.exists(committed):
                    problems.append("not in content/: " + rel)
                elif not filecmp.cmp(os.path.join(folder, name), committed, shallow=False):
                    problems.append("differs from content/: " + rel)
        for p in sorted(problems):
            print(p)
        print("%d generated files, %d out of date" % (made, len(problems)))
        return 1 if problems or made == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
