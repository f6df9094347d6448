"""Generators for every picture and sound of the game (see tools/make_assets.py)."""
