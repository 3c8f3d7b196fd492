"""Small source trees for the tests of the checks in scripts/ that read the sources as text."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")


class SourceTreeCase(unittest.TestCase):
    """A test of the check `SCRIPT` (a file name in scripts/) on trees that it writes."""

    SCRIPT = None

    def tree(self, files):
        """A tree of `files`, path to text, removed when the test ends."""
        root = tempfile.mkdtemp()
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", root]))
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        return root

    def check(self, root):
        """The check's exit code on `root`, and what it printed."""
        done = subprocess.run([sys.executable, os.path.join(SCRIPTS, self.SCRIPT), root], capture_output=True,
                              text=True)
        return done.returncode, done.stdout + done.stderr
