"""The pieces of the end-to-end tests that the cases share: checks and their
report, the expected rows, the probe, the meter's run, X input and pings,
screenshots, tmpfs drives, Wine prefixes and CPU pinning, each in a module of
its own."""
