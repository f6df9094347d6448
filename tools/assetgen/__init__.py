"""Generators for every picture and sound of the game (see tools/make-assets.py)."""
