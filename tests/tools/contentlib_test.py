#!/usr/bin/env python3
"""The generators' check of what they write against the game's registry (tools/contentlib.py)."""
import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import contentlib  # noqa: E402


def component(fields=(), children=(), abstract=False, bases=(), required_fields=(), required_components=()):
    return {"abstract": abstract, "bases": list(bases), "fields": list(fields), "requiredFields": list(required_fields),
            "requiredComponents": list(required_components), "sceneObjects": [], "sceneComponents": [],
            "children": [{"path": p, "field": f, "component": c, "optional": o} for p, f, c, o in children]}


REGISTRY = {"structs": {}, "components": {
    "Wheel": component(),
    "SportWheel": component(bases=["Wheel"]),
    "Probe": component(),
    "Gauge": component(abstract=True),
    "Dash": component(fields=["target"],
                      children=[("Needle", "", "", False), ("Dial", "", "Wheel", False), ("Glow", "", "", True),
                                ("Handle", "target", "", False)],
                      required_components=["Probe"]),
    "Stage": component(fields=["curtain"], required_fields=["curtain"]),
}}


def dash(children, extra=None, fields=None):
    comps = [{"type": "Probe"}, {"type": "Dash", "fields": fields or {}}]
    return {"name": "Dash", "components": comps + (extra or []), "children": children}


NEEDLE = {"name": "Needle"}
DIAL = {"name": "Dial", "components": [{"type": "SportWheel"}]}


class RegistryCheckTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        contentlib.start(argv=["--out", self.scratch.name])
        with open(os.path.join(self.scratch.name, "Props.template.json"), "w") as f:
            json.dump({"name": "Props", "children": [NEEDLE, DIAL]}, f)
        self.registry = contentlib.Registry(REGISTRY)

    def tearDown(self):
        self.scratch.cleanup()

    def test_each_fault_is_one_line(self):
        cases = [
            ("a complete gauge", dash([NEEDLE, DIAL]), []),
            ("children a template instance brings", {"template": "Props", "name": "Dash",
                                                     "components": [{"type": "Probe"}, {"type": "Dash"}]}, []),
            ("an unknown type", dash([NEEDLE, DIAL], [{"type": "Hologram"}]),
             ["scenes/S.json: Dash: Hologram: unknown component type"]),
            ("an abstract type", dash([NEEDLE, DIAL], [{"type": "Gauge"}]),
             ["scenes/S.json: Dash: Gauge: the type is abstract"]),
            ("an unknown field", dash([NEEDLE, DIAL], fields={"speed": 3}),
             ["scenes/S.json: Dash: Dash.speed: unknown field"]),
            ("a missing child", dash([DIAL]), ["scenes/S.json: Dash: Dash: needs its child 'Needle', which is missing"]),
            ("a child without its component", dash([NEEDLE, {"name": "Dial"}]),
             ["scenes/S.json: Dash: Dash: needs a Wheel on its child 'Dial', which has none"]),
            ("a missing component beside it", {"name": "Dash", "components": [{"type": "Dash"}], "children": [NEEDLE, DIAL]},
             ["scenes/S.json: Dash: Dash: needs a Probe on its own object, which has none"]),
            ("a missing child below a reference", dash([NEEDLE, DIAL, {"name": "Lever"}], fields={"target": {"ref": "Dash/Lever"}}),
             ["scenes/S.json: Dash: Dash: needs the child 'Handle' of its field 'target', which is missing"]),
            ("a required reference left unset", {"name": "Stage", "components": [{"type": "Stage"}]},
             ["scenes/S.json: Stage: Stage.curtain: must name an object, and it is not set"]),
        ]
        for what, node, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.registry.check("scenes/S.json", {"objects": [node]}), expected)

    def test_templates_are_checked_from_their_root_and_data_files_not_at_all(self):
        self.assertEqual(self.registry.check("Props/Gauge.template.json", dash([DIAL])),
                         ["Props/Gauge.template.json: Dash: Dash: needs its child 'Needle', which is missing"])
        self.assertEqual(self.registry.check("RoadElements/Summer.constructorfactory.json", {"_presets": []}), [])

    def test_a_generator_that_writes_a_broken_scene_fails_unless_the_problem_is_allowed(self):
        registry = os.path.join(self.scratch.name, "registry.json")
        allowed = os.path.join(self.scratch.name, "allowed.txt")
        with open(registry, "w") as f:
            json.dump(REGISTRY, f)
        with open(allowed, "w") as f:
            f.write("scenes/*.json: Dash: Dash: needs its child 'Needle', which is missing | being built\n")
        for allow, fails in ((None, True), (allowed, False)):
            with self.subTest(allowed=allow is not None):
                contentlib.start(argv=["--out", self.scratch.name, "--registry", registry]
                                 + (["--allow-problems", allow] if allow else []))
                contentlib.write_json("scenes/S.json", {"objects": [dash([DIAL])]})
                errors = io.StringIO()
                with redirect_stderr(errors):
                    if fails:
                        with self.assertRaises(SystemExit):
                            contentlib.finish()
                        self.assertIn("needs its child 'Needle'", errors.getvalue())
                    else:
                        contentlib.finish()


if __name__ == "__main__":
    unittest.main()
